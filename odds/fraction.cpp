/*
 * Writes exact fractions as text, either as n/d or as a rounded decimal, using integers alone; the
 * decimal and percent forms share one scaling step and differ in factor and places.
 */
#include "odds/fraction.hpp"

#include "simulation/wide_integer.hpp"

namespace flame::odds {

std::string to_string(const Fraction& fraction) {
  std::string text = std::to_string(fraction.numerator);
  if (fraction.denominator != 1) {
    text += '/';
    text += std::to_string(fraction.denominator);
  }
  return text;
}

namespace {

/// `factor` * `fraction` rounded half away from zero to `decimals` (0 to 15) places.
std::string scaled_decimal(const Fraction& fraction, std::uint64_t factor, int decimals) {
  const bool negative = fraction.numerator < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(fraction.numerator)
                                           : static_cast<std::uint64_t>(fraction.numerator);
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const WideUnsigned denominator = fraction.denominator;
  // Doubling both sides and adding one denominator makes the truncating division round halves up.
  // For 4/19 as a percent, (4 * 100 * 100 * 2 + 19) / 38 is 2105, split below into 21 and 05.
  const WideUnsigned scaled =
      (WideUnsigned{magnitude} * factor * scale * 2 + denominator) / (denominator * 2);
  // A negative value that rounds to zero loses its sign: -1/1000 at two places is 0.00.
  std::string text(negative && scaled != 0 ? "-" : "");
  text += std::to_string(static_cast<std::uint64_t>(scaled / scale));
  if (decimals > 0) {
    const std::string digits = std::to_string(static_cast<std::uint64_t>(scaled % scale));
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += digits;
  }
  return text;
}

}  // namespace

std::string to_decimal(const Fraction& fraction, int decimals) {
  return scaled_decimal(fraction, 1, decimals);
}

std::string to_percent(const Fraction& fraction) { return scaled_decimal(fraction, 100, 2) + "%"; }

}  // namespace flame::odds
