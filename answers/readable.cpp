#include "answers/readable.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "numbers/decimal.hpp"
#include "numbers/power.hpp"

namespace flame::answers {
namespace {

/// The most decimals of a percentage.
constexpr int max_decimals = 15;

/// A chance above 0 that rounds to 0 at nine decimals, and one below 1 that rounds to 1.
constexpr std::string_view below_billionth = "0.0000001% 미만";
constexpr std::string_view all_but_billionth = "99.99% 넘게";

BigFraction big(const Fraction& chance) {
  return {BigUnsigned(static_cast<std::uint64_t>(chance.numerator)),
          BigUnsigned(chance.denominator)};
}

/// The units of money, each 10^4 times the one before it.
constexpr std::array<std::string_view, 8> money_units = {"",   "만", "억", "조",
                                                         "경", "해", "자", "양"};
constexpr std::uint64_t unit_step = 10'000;

}  // namespace

std::string plain_percent(const Fraction& chance) {
  return decimal_text(scaled_magnitude(chance, 4), {.decimals = 2}, chance.numerator < 0) + "%";
}

std::string plain_percent(const BigFraction& chance) {
  return decimal_text(scaled_magnitude(chance, 4), {.decimals = 2}) + "%";
}

std::string mean_text(const Fraction& mean) { return decimal_text(mean, {.decimals = 2}); }

std::string mean_text(const BigFraction& magnitude, bool negative) {
  return decimal_text(scaled_magnitude(magnitude, 2), {.decimals = 2}, negative);
}

namespace {

/// `readable_percent` of either kind of fraction: exact 128-bit arithmetic for a `Fraction`,
/// which is most chances, and arithmetic of any size for a `BigFraction`.
template <class AnyFraction>
std::string percent_text(const AnyFraction& chance, bool zero, bool whole) {
  if (zero) return "0%";
  // A chance that nine decimals cannot tell from 0 or 1 is said as players say it; the digits
  // that would tell it apart are noise to them (the exact fraction stays in the JSON).
  constexpr std::uint64_t nine_decimals = 1'000'000'000;
  const std::uint64_t billionths = scaled_magnitude(chance, 9);
  if (billionths == 0) return std::string(below_billionth);
  if (billionths == nine_decimals && !whole) return std::string(all_but_billionth);
  // Three significant digits below 1%; and a chance below 1 never shows as 100%: it gets the
  // decimals that tell it apart.
  int decimals = 2;
  std::uint64_t value = scaled_magnitude(chance, decimals + 2);
  while (value < 100 && decimals < max_decimals) {
    value = scaled_magnitude(chance, ++decimals + 2);
  }
  while (!whole && value == 100 * power<std::uint64_t>(10, static_cast<std::uint64_t>(decimals)) &&
         decimals < max_decimals) {
    value = scaled_magnitude(chance, ++decimals + 2);
  }
  if (value == 0) return "0%";
  return decimal_text(value, {.decimals = decimals, .grouped = true}) + "%";
}

}  // namespace

std::string readable_percent(const Fraction& chance) {
  return percent_text(chance, chance.numerator == 0,
                      static_cast<std::uint64_t>(chance.numerator) == chance.denominator);
}

std::string readable_percent(const BigFraction& chance) {
  return percent_text(chance, chance.numerator == BigUnsigned(),
                      chance.numerator == chance.denominator);
}

std::string readable_percent(long double chance) {
  constexpr std::uint64_t scale = 1'000'000'000'000'000;
  const long double clamped = std::clamp(chance, 0.0L, 1.0L);
  return readable_percent(BigFraction{BigUnsigned(static_cast<std::uint64_t>(
                                          std::llround(clamped * static_cast<long double>(scale)))),
                                      BigUnsigned(scale)});
}

std::optional<std::string> about_one_in(const Fraction& chance) {
  if (chance.numerator < 0) return std::nullopt;
  return about_one_in(big(chance));
}

std::optional<std::string> about_one_in(const BigFraction& chance) {
  if (chance.numerator == BigUnsigned() ||
      chance.numerator * BigUnsigned(100) >= chance.denominator) {
    return std::nullopt;
  }
  // The reciprocal, rounded half up.
  const std::uint64_t count =
      scaled_magnitude(BigFraction{chance.denominator, chance.numerator}, 0);
  return "약 " + grouped(count) + "번에 1번";
}

std::string money_text(const BigFraction& amount) {
  // The largest unit the amount reaches, and the one below it: the two that are shown.
  const BigUnsigned step(unit_step);
  std::size_t top = 0;
  BigUnsigned next = step * amount.denominator;  // the next unit, over the amount's denominator
  while (top + 1 < money_units.size() && next <= amount.numerator) {
    next = next * step;
    ++top;
  }
  // An amount that is no whole number (an expected cost) is rounded as players write money: to
  // 만 from 1만 up.
  const bool whole =
      quotient(amount.numerator, amount.denominator) * amount.denominator == amount.numerator;
  const std::size_t lowest = top == 0 ? 0 : (top == 1 && !whole ? 1 : top - 1);
  BigUnsigned unit(1);
  for (std::size_t i = 0; i < lowest; ++i) unit = unit * step;
  // The amount in the lowest unit shown, rounded half up: below 10^8 but for the last unit.
  const BigUnsigned scaled_denominator = amount.denominator * unit;
  const BigUnsigned count = quotient(amount.numerator * BigUnsigned(2) + scaled_denominator,
                                     scaled_denominator * BigUnsigned(2));
  const bool exact = count * scaled_denominator == amount.numerator;
  std::vector<std::string> parts;
  BigUnsigned rest = count;
  for (std::size_t i = lowest; rest != BigUnsigned(); ++i) {
    if (i + 1 == money_units.size()) {  // the largest unit takes all that is left
      parts.push_back(decimal_text(rest, {.grouped = true}) + std::string(money_units[i]));
      break;
    }
    const BigUnsigned above = quotient(rest, step);
    const std::uint64_t group = small_quotient(rest - above * step, BigUnsigned(1));
    if (group != 0) parts.push_back(grouped(group) + std::string(money_units[i]));
    rest = above;
  }
  std::string text = exact ? "" : "약 ";
  if (parts.empty()) return text + "0";
  for (std::size_t i = parts.size(); i-- > 0;) {
    text += parts[i];
    if (i != 0) text += ' ';
  }
  return text;
}

std::string money_text(const BigUnsigned& amount) {
  return money_text(BigFraction{amount, BigUnsigned(1)});
}

}  // namespace flame::answers
