#pragma once

#include <compare>
#include <cstdint>
#include <numeric>
#include <string>

#include "numbers/wide_integer.hpp"

namespace flame {

/// An exact fraction in lowest terms, with a positive denominator.
struct Fraction {
  std::int64_t numerator = 0;
  std::uint64_t denominator = 1;

  friend bool operator==(const Fraction&, const Fraction&) = default;
  /// Exact, by cross-multiplying in 128 bits.
  friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
    const bool a_negative = a.numerator < 0;
    const bool b_negative = b.numerator < 0;
    if (a_negative != b_negative) {
      return a_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    const auto magnitude = [](std::int64_t n) {
      return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    };
    const WideUnsigned left = WideUnsigned{magnitude(a.numerator)} * b.denominator;
    const WideUnsigned right = WideUnsigned{magnitude(b.numerator)} * a.denominator;
    return a_negative ? right <=> left : left <=> right;
  }
};

/// `numerator` / `denominator` in lowest terms; `denominator` must be positive.
constexpr Fraction reduced(std::int64_t numerator, std::uint64_t denominator) {
  const std::uint64_t magnitude = numerator < 0 ? 0 - static_cast<std::uint64_t>(numerator)
                                                : static_cast<std::uint64_t>(numerator);
  const std::uint64_t divisor = std::gcd(magnitude, denominator);
  return {numerator / static_cast<std::int64_t>(divisor), denominator / divisor};
}

/// ceil(`fraction` * `factor`), for a fraction from 0 to 1 and a factor below 2^63.
constexpr std::uint64_t ceil_times(const Fraction& fraction, std::uint64_t factor) {
  const WideUnsigned numerator =
      WideUnsigned{static_cast<std::uint64_t>(fraction.numerator)} * factor;
  return static_cast<std::uint64_t>((numerator + fraction.denominator - 1) / fraction.denominator);
}

/// "n/d", or "n" when the denominator is 1.
std::string to_string(const Fraction& fraction);

}  // namespace flame
