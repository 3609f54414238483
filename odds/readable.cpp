/*
 * Words exact fractions for people, as percentages or as "one in so many". The Fraction overloads
 * widen to BigFraction and hand over, so the choice of decimals is made in one place;
 * plain_percent stays apart, with two fixed decimals and a sign.
 */
#include "odds/readable.hpp"

#include <cstdint>

#include "numbers/decimal.hpp"
#include "numbers/power.hpp"

namespace flame::odds {
namespace {

/// The most decimals of a percentage.
constexpr int max_decimals = 15;

// Needs a numerator of 0 or more, as the cast would wrap a negative one.
BigFraction big(const Fraction& chance) {
  return {BigUnsigned(static_cast<std::uint64_t>(chance.numerator)),
          BigUnsigned(chance.denominator)};
}

}  // namespace

std::string plain_percent(const Fraction& chance) {
  return decimal_text(scaled_magnitude(chance, 4), {.decimals = 2}, chance.numerator < 0) + "%";
}

std::string readable_percent(const Fraction& chance) { return readable_percent(big(chance)); }

std::string readable_percent(const BigFraction& chance) {
  if (chance.numerator == BigUnsigned()) return "0%";
  // Three significant digits below 1%; and a chance below 1 never shows as 100%: it gets the
  // decimals that tell it apart.
  int decimals = 2;
  std::uint64_t value = scaled_magnitude(chance, decimals + 2);
  // For 0.000588 the value goes 6, 59, 588 and stops at four decimals: 0.0588%.
  while (value < 100 && decimals < max_decimals) {
    value = scaled_magnitude(chance, ++decimals + 2);
  }
  // For 0.99999 two decimals give 10000, that is 100%; three give 99999, so 99.999%.
  while (chance.numerator != chance.denominator &&
         value == 100 * power<std::uint64_t>(10, static_cast<std::uint64_t>(decimals)) &&
         decimals < max_decimals) {
    value = scaled_magnitude(chance, ++decimals + 2);
  }
  if (value == 0) return "0%";
  return decimal_text(value, {.decimals = decimals, .grouped = true}) + "%";
}

std::optional<std::string> about_one_in(const Fraction& chance) {
  // Must come before big(), which cannot carry a sign.
  if (chance.numerator < 0) return std::nullopt;
  return about_one_in(big(chance));
}

std::optional<std::string> about_one_in(const BigFraction& chance) {
  // Compares with 1% without dividing; exactly 1/100 gives nothing.
  if (chance.numerator == BigUnsigned() ||
      chance.numerator * BigUnsigned(100) >= chance.denominator) {
    return std::nullopt;
  }
  // The reciprocal, rounded half up.
  const std::uint64_t count =
      scaled_magnitude(BigFraction{chance.denominator, chance.numerator}, 0);
  return "약 " + grouped(count) + "번에 1번";
}

}  // namespace flame::odds
