/*
 * Prices the uses of a chance and compares such costs exactly, in big integers, so that no product
 * overflows or rounds.
 */
#include "exact/cost.hpp"

#include <numeric>

namespace flame::exact {

Cost cost_of(const ConditionOdds& answer, std::uint64_t price) {
  Cost cost{price, std::nullopt, std::nullopt};
  if (answer.expected_rolls) {
    // n/d in lowest terms: dividing the price and d by what they share keeps the product so.
    const Fraction& uses = *answer.expected_rolls;
    // Price 10 with 19/2 uses shares 2, giving 95/1; price 0 shares the whole denominator, giving
    // 0/1.
    const std::uint64_t common = std::gcd(price, uses.denominator);
    cost.expected = BigFraction{
        BigUnsigned(price / common) * BigUnsigned(static_cast<std::uint64_t>(uses.numerator)),
        BigUnsigned(uses.denominator / common)};
  }
  if (answer.rolls_for_targets) {
    std::array<BigUnsigned, target_percents.size()> costs;
    for (std::size_t i = 0; i < costs.size(); ++i) {
      costs[i] = BigUnsigned(price) * BigUnsigned((*answer.rolls_for_targets)[i]);
    }
    cost.for_targets = costs;
  }
  return cost;
}

std::strong_ordering compare(const BigFraction& a, const BigFraction& b) {
  // Cross-multiplying needs positive denominators but not lowest terms: 1/2 and 2/4 compare 4 with
  // 4.
  return a.numerator * b.denominator <=> b.numerator * a.denominator;
}

BigFraction difference(const BigFraction& a, const BigFraction& b) {
  // The common denominator is a plain product, so 3/4 - 1/4 is 8/16 until reduced to 1/2.
  return reduced(BigFraction{a.numerator * b.denominator - b.numerator * a.denominator,
                             a.denominator * b.denominator});
}

}  // namespace flame::exact
