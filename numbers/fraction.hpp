#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>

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

/// A fraction's text made on the stack: "n/d", or "n" when the denominator is 1. For writers of
/// many fractions, which need no string of their own.
class FractionText {
 public:
  explicit FractionText(const Fraction& fraction);
  [[nodiscard]] std::string_view view() const { return {text_.data(), size_}; }

 private:
  // A sign and nineteen digits, the slash, twenty digits.
  static constexpr std::size_t numerator_room = 20;
  std::array<char, numerator_room + 1 + 20> text_{};
  std::size_t size_ = 0;
};

/// "n/d", or "n" when the denominator is 1.
inline std::string to_string(const Fraction& fraction) {
  return std::string(FractionText(fraction).view());
}

}  // namespace flame
