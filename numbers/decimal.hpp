#pragma once

#include <cstdint>
#include <string>

#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"

/// Exact numbers as decimal text: every decimal that the programs write goes through
/// `decimal_text`.
namespace flame {

/// How a scaled whole number is written.
struct DecimalStyle {
  int decimals = 0;            ///< digits after the point, 0 to 18
  bool grouped = false;        ///< the whole part in groups of three: "1,234"
  bool trailing_zeros = true;  ///< false: "2.5" for 2.500000, and no point for a whole number
};

/// `scaled` / 10^`style.decimals` as text, with "-" before it when `negative` and it is not 0.
std::string decimal_text(std::uint64_t scaled, DecimalStyle style, bool negative = false);

/// A whole number of any size scaled by 10^`style.decimals`, as text.
std::string decimal_text(const BigUnsigned& scaled, DecimalStyle style);

/// |`fraction`| * 10^`exponent`, rounded half up: exact, for results below 2^64 (`exponent` 0 to
/// 18).
std::uint64_t scaled_magnitude(const Fraction& fraction, int exponent);
std::uint64_t scaled_magnitude(const BigFraction& fraction, int exponent);
/// The same for a result of any size.
BigUnsigned big_scaled_magnitude(const BigFraction& fraction, int exponent);

/// The fraction rounded half away from zero to `style.decimals` places: "0.13", "-1,234.57".
std::string decimal_text(const Fraction& fraction, DecimalStyle style);
std::string decimal_text(const BigFraction& fraction, DecimalStyle style);

/// Digits grouped in threes: "1,938,000,000".
std::string grouped(std::uint64_t value);

/// A number held in millionths: digits, and a point with the decimals that are not zero ("2.5",
/// "-0.07", "30").
std::string millionths_text(std::int64_t millionths);

}  // namespace flame
