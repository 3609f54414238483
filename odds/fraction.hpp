#pragma once

#include <cstdint>
#include <numeric>
#include <string>

namespace flame::odds {

/// An exact fraction in lowest terms, with a positive denominator.
struct Fraction {
  std::int64_t numerator = 0;
  std::uint64_t denominator = 1;

  friend bool operator==(const Fraction&, const Fraction&) = default;
};

/// `numerator` / `denominator` in lowest terms; `denominator` must be positive.
constexpr Fraction reduced(std::int64_t numerator, std::uint64_t denominator) {
  const std::uint64_t magnitude = numerator < 0 ? 0 - static_cast<std::uint64_t>(numerator)
                                                : static_cast<std::uint64_t>(numerator);
  const std::uint64_t divisor = std::gcd(magnitude, denominator);
  return {numerator / static_cast<std::int64_t>(divisor), denominator / divisor};
}

/// "n/d", or "n" when the denominator is 1.
std::string to_string(const Fraction& fraction);

/// The fraction as a decimal text with exactly `decimals` (0 to 15) digits after the point,
/// rounded half away from zero; exact, with no floating point.
std::string to_decimal(const Fraction& fraction, int decimals);

/// The fraction times 100 with two decimals and "%", for example "21.05%".
std::string to_percent(const Fraction& fraction);

}  // namespace flame::odds
