/*
 * Turns exact values into decimal text in two steps: the magnitude is scaled by a power of ten and
 * rounded to a whole number, then the digits of that number receive their point, commas and sign.
 * Rounding is done in whole numbers, with no floating point. The sign travels apart from the
 * magnitude until the text is put together.
 */
#include "numbers/decimal.hpp"

#include "numbers/power.hpp"
#include "numbers/wide_integer.hpp"

namespace flame {
namespace {

std::uint64_t magnitude_of(std::int64_t value) {
  // Subtracting in unsigned arithmetic gives 2^63 for INT64_MIN, which a signed negation could not
  // hold.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::uint64_t scale_of(int exponent) {
  return power<std::uint64_t>(10, static_cast<std::uint64_t>(exponent));
}

/// The decimal digits of a scaled whole number as text.
std::string digits_text(std::string digits, DecimalStyle style, bool negative) {
  const auto decimals = static_cast<std::size_t>(style.decimals);
  // Leaves at least one digit before the point: 7 with two decimals becomes "007", then "0.07".
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  const std::string whole = digits.substr(0, digits.size() - decimals);
  // Digits that are all zero after rounding take no minus.
  std::string text(negative && digits.find_first_not_of('0') != std::string::npos ? "-" : "");
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes where a multiple of three digits remains: in "1234" before the 2.
    if (style.grouped && i != 0 && (whole.size() - i) % 3 == 0) text += ',';
    text += whole[i];
  }
  if (decimals == 0) return text;
  std::string part = digits.substr(whole.size());
  if (!style.trailing_zeros) {
    while (!part.empty() && part.back() == '0') part.pop_back();
    if (part.empty()) return text;
  }
  return text + "." + part;
}

}  // namespace

std::string decimal_text(std::uint64_t scaled, DecimalStyle style, bool negative) {
  return digits_text(std::to_string(scaled), style, negative);
}

std::string decimal_text(const BigUnsigned& scaled, DecimalStyle style) {
  return digits_text(scaled.to_string(), style, false);
}

std::uint64_t scaled_magnitude(const Fraction& fraction, int exponent) {
  const WideUnsigned denominator = fraction.denominator;
  // Adding half before the floor, as floor((2n + d) / 2d), rounds halves up: 1/8 to two places is
  // (200 + 8) / 16 = 13.
  return static_cast<std::uint64_t>(
      (WideUnsigned{magnitude_of(fraction.numerator)} * scale_of(exponent) * 2 + denominator) /
      (denominator * 2));
}

std::uint64_t scaled_magnitude(const BigFraction& fraction, int exponent) {
  // 2 * 10^18 still fits 64 bits, so the doubling can precede the conversion.
  return small_quotient(
      fraction.numerator * BigUnsigned(2 * scale_of(exponent)) + fraction.denominator,
      fraction.denominator * BigUnsigned(2));
}

std::string decimal_text(const Fraction& fraction, DecimalStyle style) {
  return decimal_text(scaled_magnitude(fraction, style.decimals), style, fraction.numerator < 0);
}

BigUnsigned big_scaled_magnitude(const BigFraction& fraction, int exponent) {
  return quotient(fraction.numerator * BigUnsigned(2 * scale_of(exponent)) + fraction.denominator,
                  fraction.denominator * BigUnsigned(2));
}

std::string decimal_text(const BigFraction& fraction, DecimalStyle style) {
  // Takes the quotient of any size, so a large whole part is written in full.
  return decimal_text(big_scaled_magnitude(fraction, style.decimals), style);
}

std::string grouped(std::uint64_t value) { return decimal_text(value, {.grouped = true}); }

std::string millionths_text(std::int64_t millionths) {
  return decimal_text(magnitude_of(millionths), {.decimals = 6, .trailing_zeros = false},
                      millionths < 0);
}

}  // namespace flame
