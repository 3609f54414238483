#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/wide_integer.hpp"

namespace flame {

/// A whole number of any size, for exact chances whose denominators are powers of a roll's.
class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);
  /// A number of 128 bits (a named maker: a constructor would make `BigUnsigned(1)` ambiguous).
  static BigUnsigned wide(WideUnsigned value);

  friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
  /// a - b, for a >= b.
  friend BigUnsigned operator-(const BigUnsigned& a, const BigUnsigned& b);
  friend BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b);
  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) = default;

  /// Decimal digits.
  [[nodiscard]] std::string to_string() const;

 private:
  std::vector<std::uint32_t> limbs_;  ///< least significant first, no leading zero limbs
  void trim();
};

/// floor(a / b) for a quotient below 2^63, and b > 0.
std::uint64_t small_quotient(const BigUnsigned& a, const BigUnsigned& b);

/// floor(a / b) of any size, for b > 0.
BigUnsigned quotient(const BigUnsigned& a, const BigUnsigned& b);

/// A fraction of whole numbers of any size.
struct BigFraction {
  BigUnsigned numerator;
  BigUnsigned denominator{1};
  friend bool operator==(const BigFraction&, const BigFraction&) = default;
};

/// The fraction in lowest terms, by Euclid's algorithm: for fractions of a few hundred digits at
/// most, such as differences of two exact answers.
BigFraction reduced(const BigFraction& fraction);

/// "n/d", or "n" when the denominator is 1.
std::string to_string(const BigFraction& fraction);

/// The most digits that `parse_fraction` reads in a numerator or a denominator.
inline constexpr std::size_t max_fraction_digits = 20'000;

/// Reads "n/d" or "n", as `to_string` writes them: digits, and a denominator that is not 0.
/// Nothing for anything else, or for more than `max_fraction_digits` digits in either part.
std::optional<BigFraction> parse_fraction(std::string_view text);

}  // namespace flame
