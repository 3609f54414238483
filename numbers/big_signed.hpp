#pragma once

#include <compare>
#include <cstdint>
#include <utility>

#include "numbers/big_unsigned.hpp"
#include "numbers/wide_integer.hpp"

namespace flame {

/// A whole number of any size with a sign, for exact values that may fall below zero (a score,
/// less what its uses cost).
class BigSigned {
 public:
  BigSigned() = default;
  BigSigned(bool negative, BigUnsigned magnitude)
      : negative_(negative && magnitude != BigUnsigned()), magnitude_(std::move(magnitude)) {}
  explicit BigSigned(BigUnsigned magnitude) : BigSigned(false, std::move(magnitude)) {}
  explicit BigSigned(WideSigned value)
      : BigSigned(value < 0, BigUnsigned::wide(value < 0 ? -static_cast<WideUnsigned>(value)
                                                         : static_cast<WideUnsigned>(value))) {}

  [[nodiscard]] bool negative() const { return negative_; }
  [[nodiscard]] const BigUnsigned& magnitude() const { return magnitude_; }

  friend BigSigned operator-(const BigSigned& a) { return {!a.negative_, a.magnitude_}; }

  friend BigSigned operator+(const BigSigned& a, const BigSigned& b) {
    if (a.negative_ == b.negative_) return {a.negative_, a.magnitude_ + b.magnitude_};
    // With unlike signs the smaller magnitude is taken from the larger, since the unsigned
    // difference needs a >= b: 5 + -7 gives 2 with the sign of -7.
    if (a.magnitude_ >= b.magnitude_) return {a.negative_, a.magnitude_ - b.magnitude_};
    return {b.negative_, b.magnitude_ - a.magnitude_};
  }

  friend BigSigned operator-(const BigSigned& a, const BigSigned& b) { return a + -b; }

  friend BigSigned operator*(const BigSigned& a, const BigSigned& b) {
    return {a.negative_ != b.negative_, a.magnitude_ * b.magnitude_};
  }

  friend BigSigned operator*(const BigSigned& a, const BigUnsigned& b) {
    return {a.negative_, a.magnitude_ * b};
  }

  friend std::strong_ordering operator<=>(const BigSigned& a, const BigSigned& b) {
    if (a.negative_ != b.negative_) {
      return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Of two negative values the one with the larger magnitude is less, hence the swapped
    // operands.
    return a.negative_ ? b.magnitude_ <=> a.magnitude_ : a.magnitude_ <=> b.magnitude_;
  }
  friend bool operator==(const BigSigned& a, const BigSigned& b) = default;

 private:
  bool negative_ = false;  ///< never set for zero
  BigUnsigned magnitude_;
};

/// A fraction with a sign, its numerator of any size over a denominator of any size.
struct BigRational {
  BigSigned numerator;
  BigUnsigned denominator{1};

  friend std::strong_ordering operator<=>(const BigRational& a, const BigRational& b) {
    // Keeps the order only for denominators above zero: -1/2 against -1/3 compares -3 with -2.
    return a.numerator * b.denominator <=> b.numerator * a.denominator;
  }
  // Compares values, not members, so 2/4 equals 1/2.
  friend bool operator==(const BigRational& a, const BigRational& b) {
    return (a <=> b) == std::strong_ordering::equal;
  }
};

}  // namespace flame
