#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "odds/big_unsigned.hpp"
#include "odds/fraction.hpp"

namespace flame::odds {

/// Digits grouped in threes: "1,938,000,000".
std::string grouped(std::uint64_t value);

/// A non-negative fraction as a decimal with `decimals` places (0 to 15), rounded half away from
/// zero, its whole part grouped in threes: "1,234.57".
std::string grouped_decimal(const Fraction& fraction, int decimals);

/// A chance (0 to 1) in percent as people read it: two decimals from 1% up ("3.12%"), and below
/// that as many as it takes to show three significant digits ("0.0588%", "0.0000000516%"), so a
/// rare chance never shows as 0.00%. Only a chance of exactly 0 is "0%".
std::string readable_percent(const Fraction& chance);
std::string readable_percent(const BigUnsigned& numerator, const BigUnsigned& denominator);

/// For a chance below 1%: "약 1,701번에 1번" (about one in that many), rounded; nothing otherwise.
std::optional<std::string> about_one_in(const Fraction& chance);
std::optional<std::string> about_one_in(const BigUnsigned& numerator,
                                        const BigUnsigned& denominator);

/// numerator / denominator as a decimal with `decimals` places (0 to 15), rounded half up; the
/// value must be below 9,000.
std::string big_decimal(const BigUnsigned& numerator, const BigUnsigned& denominator, int decimals);

}  // namespace flame::odds
