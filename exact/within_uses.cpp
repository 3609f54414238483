#include "exact/within_uses.hpp"

#include "numbers/power.hpp"

namespace flame::exact {

BigFraction chance_within(const Fraction& p, std::uint64_t uses) {
  if (p.numerator <= 0 || uses == 0) return {};
  const auto successes = static_cast<std::uint64_t>(p.numerator);
  // With p = n/d in lowest terms the result is (d^u - (d - n)^u) / d^u, in lowest terms too: a
  // prime that divides d^u divides d, so not d - n, so not the numerator.
  const BigUnsigned all = power(BigUnsigned(p.denominator), uses);
  const BigUnsigned failures = power(BigUnsigned(p.denominator - successes), uses);
  return {all - failures, all};
}

}  // namespace flame::exact
