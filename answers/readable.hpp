#pragma once

#include <optional>
#include <string>

#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"

/// Chances as people read them, in the text answers.
namespace flame::answers {

/// A chance (0 to 1) in percent with two decimals: "21.05%".
std::string plain_percent(const Fraction& chance);
std::string plain_percent(const BigFraction& chance);

/// A mean with two decimals, as the stat table writes it: "46.93", "-24.90".
std::string mean_text(const Fraction& mean);
std::string mean_text(const BigFraction& magnitude, bool negative);

/// A chance (0 to 1) in percent as people read it: two decimals from 1% up ("3.12%"), and below
/// that as many as it takes to show three significant digits ("0.0588%", "0.0000000516%"), so a
/// rare chance never shows as 0.00%. Only a chance of exactly 0 is "0%". A chance that nine
/// decimals cannot tell from 0 or 1 is said as players say it: "0.0000001% 미만", "99.99% 넘게".
std::string readable_percent(const Fraction& chance);
std::string readable_percent(const BigFraction& chance);
/// The same, for a chance worked out to the precision of a long double (rounded to 15 decimals
/// first); never an exact figure.
std::string readable_percent(long double chance);

/// For a chance below 1%: "약 1,701번에 1번" (about one in that many), rounded; nothing otherwise.
std::optional<std::string> about_one_in(const Fraction& chance);
std::optional<std::string> about_one_in(const BigFraction& chance);

/// An amount of money as people read it, in Korean units: "3,000만", "1억 5,000만". Beyond
/// 1억 only the two largest units are kept, rounded ("약 5억 4,810만"), and an amount that is no
/// whole number is rounded to 만 from 1만 up ("약 8,852만"); "약" marks any amount that is not
/// shown exactly.
std::string money_text(const BigFraction& amount);
std::string money_text(const BigUnsigned& amount);

}  // namespace flame::answers
