#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace flame::odds {

/// A whole number of any size, for the exact chance of a success within many uses, whose
/// denominator is a power of a roll's.
class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);

  friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
  /// a - b, for a >= b.
  friend BigUnsigned operator-(const BigUnsigned& a, const BigUnsigned& b);
  friend BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b);
  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) = default;

  /// `base` to the power `exponent`.
  static BigUnsigned power(std::uint64_t base, std::uint64_t exponent);

  /// Decimal digits.
  [[nodiscard]] std::string to_string() const;

 private:
  std::vector<std::uint32_t> limbs_;  ///< least significant first, no leading zero limbs
  void trim();
};

/// floor(a / b) for a quotient below 2^63, and b > 0.
std::uint64_t small_quotient(const BigUnsigned& a, const BigUnsigned& b);

}  // namespace flame::odds
