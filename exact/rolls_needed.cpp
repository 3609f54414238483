#include "exact/rolls_needed.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "exact/within_uses.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/power.hpp"
#include "numbers/wide_integer.hpp"

namespace flame::exact {
namespace {

/// Whether n rolls reach the chance: (1 - p)^n <= (100 - percent) / 100.
bool reaches(std::uint64_t failures, std::uint64_t denominator, std::uint64_t n, unsigned percent) {
  // With b^n below 2^120 both sides are exact in 128 bits; ties, which only small n can give,
  // are decided exactly.
  if (static_cast<double>(n) * std::log2(static_cast<double>(denominator)) < 120.0) {
    return power<WideUnsigned>(failures, n) * 100 <=
           power<WideUnsigned>(denominator, n) * (100 - percent);
  }
  const long double per_roll =
      std::log1p(-static_cast<long double>(denominator - failures) / denominator);
  const long double left = static_cast<long double>(n) * per_roll;
  const long double right = std::log((100.0L - percent) / 100.0L);
  // The logarithms are off by a few units in their last place; where the two sides come nearer
  // than that could matter, and the numbers are of a size to write out, they are compared whole.
  constexpr long double near = 1e-12L;
  if (std::fabs(left - right) <= near * std::max(1.0L, std::fabs(left)) && n <= max_uses) {
    return power(BigUnsigned(failures), n) * BigUnsigned(100) <=
           power(BigUnsigned(denominator), n) * BigUnsigned(100 - percent);
  }
  return left <= right;
}

}  // namespace

bool reached_within(const Fraction& p, std::uint64_t rolls, unsigned percent) {
  if (p.numerator <= 0) return false;
  return reaches(p.denominator - static_cast<std::uint64_t>(p.numerator), p.denominator, rolls,
                 percent);
}

std::uint64_t rolls_for_chance(const Fraction& p, unsigned percent) {
  if (p.numerator <= 0 || static_cast<std::uint64_t>(p.numerator) > p.denominator || percent < 1 ||
      percent > 99) {
    throw std::invalid_argument("rolls_for_chance needs 0 < p <= 1 and a percent of 1 to 99");
  }
  const std::uint64_t failures = p.denominator - static_cast<std::uint64_t>(p.numerator);
  const long double per_roll = std::log1p(-static_cast<long double>(p.numerator) / p.denominator);
  const long double estimate = std::log((100.0L - percent) / 100.0L) / per_roll;  // 0 when p = 1
  std::uint64_t n = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(estimate)));
  // The estimate is off by rounding at most; settle on the exact smallest n.
  while (n > 1 && reaches(failures, p.denominator, n - 1, percent)) --n;
  while (!reaches(failures, p.denominator, n, percent)) ++n;
  return n;
}

}  // namespace flame::exact
