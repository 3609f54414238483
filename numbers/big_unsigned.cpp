#include "numbers/big_unsigned.hpp"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <utility>
#include <vector>

namespace flame {
namespace {

/// The limbs of `value`, least significant first, none above the highest.
template <class Unsigned>
void append_limbs(std::vector<std::uint32_t>& limbs, Unsigned value) {
  while (value != 0) {
    limbs.push_back(static_cast<std::uint32_t>(value));
    value >>= 32U;
  }
}

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value) { append_limbs(limbs_, value); }

BigUnsigned BigUnsigned::wide(WideUnsigned value) {
  BigUnsigned number;
  append_limbs(number.limbs_, value);
  return number;
}

void BigUnsigned::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
  BigUnsigned product;
  if (a.limbs_.empty() || b.limbs_.empty()) return product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
      const std::uint64_t sum =
          std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32U;
    }
    // Earlier rows end one limb below this one, so the carry is stored, not added.
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.trim();
  return product;
}

BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b) {
  BigUnsigned sum;
  const std::size_t size = std::max(a.limbs_.size(), b.limbs_.size());
  // One limb more than the longer operand, for the last carry; `trim` drops it when unused.
  sum.limbs_.assign(size + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t limb = std::uint64_t{i < a.limbs_.size() ? a.limbs_[i] : 0} +
                               (i < b.limbs_.size() ? b.limbs_[i] : 0) + carry;
    sum.limbs_[i] = static_cast<std::uint32_t>(limb);
    carry = limb >> 32U;
  }
  sum.limbs_[size] = static_cast<std::uint32_t>(carry);
  sum.trim();
  return sum;
}

// With a < b the last borrow would be lost and the result wrong, so callers must order the
// operands first.
BigUnsigned operator-(const BigUnsigned& a, const BigUnsigned& b) {
  BigUnsigned difference = a;
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
    std::int64_t limb = std::int64_t{difference.limbs_[i]} - borrow -
                        (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
    borrow = limb < 0 ? 1 : 0;
    // 2^32 - 1 has limbs {0, 1}: the low one becomes -1, is lifted to 2^32 - 1 and borrows; the
    // high one becomes 0 and is trimmed.
    if (limb < 0) limb += std::int64_t{1} << 32U;
    difference.limbs_[i] = static_cast<std::uint32_t>(limb);
  }
  difference.trim();
  return difference;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  // From the most significant limb down: the first that differs decides.
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

std::string BigUnsigned::to_string() const {
  if (limbs_.empty()) return "0";
  std::vector<std::uint32_t> rest = limbs_;
  std::vector<std::uint32_t> groups;  // of nine digits, least significant first
  constexpr std::uint32_t billion = 1'000'000'000;
  while (!rest.empty()) {
    std::uint64_t remainder = 0;
    for (std::size_t i = rest.size(); i-- > 0;) {
      // The remainder is below 10^9, so this fits 64 bits and its quotient by a billion fits one
      // limb.
      const std::uint64_t current = (remainder << 32U) | rest[i];
      rest[i] = static_cast<std::uint32_t>(current / billion);
      remainder = current % billion;
    }
    groups.push_back(static_cast<std::uint32_t>(remainder));
    while (!rest.empty() && rest.back() == 0) rest.pop_back();
  }
  std::string text = std::to_string(groups.back());
  for (std::size_t i = groups.size() - 1; i-- > 0;) {
    const std::string digits = std::to_string(groups[i]);
    // Lower groups need their leading zeros: 1000000005 has groups {5, 1} and prints as "1" then
    // "000000005".
    text.append(9 - digits.size(), '0');
    text += digits;
  }
  return text;
}

std::uint64_t small_quotient(const BigUnsigned& a, const BigUnsigned& b) {
  // The quotient bit by bit from the top: each bit stays when q * b still fits under a.
  std::uint64_t quotient = 0;
  // The first bit tried is 62, so the result is at most 2^63 - 1.
  for (unsigned bit = 63; bit-- > 0;) {
    const std::uint64_t candidate = quotient | (std::uint64_t{1} << bit);
    if (BigUnsigned(candidate) * b <= a) quotient = candidate;
  }
  return quotient;
}

BigUnsigned quotient(const BigUnsigned& a, const BigUnsigned& b) {
  // b doubled until it passes a, then halved back down: each double that still fits under what
  // is left of a adds its power of two to the quotient.
  std::vector<BigUnsigned> doubles{b};
  // `doubles[i]` is b * `powers[i]` throughout. A zero b would never pass a, and the loop would
  // not end.
  std::vector<BigUnsigned> powers{BigUnsigned(1)};
  while (doubles.back() <= a) {
    doubles.push_back(doubles.back() + doubles.back());
    powers.push_back(powers.back() + powers.back());
  }
  BigUnsigned rest = a;
  BigUnsigned result;
  // 23 / 5 has doubles 5, 10, 20, 40: only 20 fits, leaving 3, and its power 4 is the quotient.
  for (std::size_t i = doubles.size(); i-- > 0;) {
    if (doubles[i] <= rest) {
      rest = rest - doubles[i];
      result = result + powers[i];
    }
  }
  return result;
}

BigFraction reduced(const BigFraction& fraction) {
  BigUnsigned a = fraction.numerator;
  BigUnsigned b = fraction.denominator;
  while (b != BigUnsigned()) {
    // The remainder of a / b, taken before `b` is moved into `a`.
    BigUnsigned rest = a - quotient(a, b) * b;
    a = std::move(b);
    b = std::move(rest);
  }
  // `a` is now the greatest common divisor. It is 0 only when both parts are 0, and dividing by it
  // must be avoided; at 1 there is nothing to reduce.
  if (a == BigUnsigned() || a == BigUnsigned(1)) return fraction;
  return {quotient(fraction.numerator, a), quotient(fraction.denominator, a)};
}

std::string to_string(const BigFraction& fraction) {
  std::string text = fraction.numerator.to_string();
  if (fraction.denominator != BigUnsigned(1)) text += "/" + fraction.denominator.to_string();
  return text;
}

namespace {

std::optional<BigUnsigned> parse_digits(std::string_view digits) {
  // The length is checked first, as the work below grows with its square.
  if (digits.empty() || digits.size() > max_fraction_digits) return std::nullopt;
  BigUnsigned value;
  const BigUnsigned billion(1'000'000'000);
  // Nine digits at a time, the first group as long as the rest leaves over.
  std::size_t group = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
  // The step moves past the group just read, then sets nine for the rest: ten digits are read as
  // one and nine.
  for (std::size_t at = 0; at < digits.size(); at += group, group = 9) {
    std::uint64_t chunk = 0;
    for (const char c : digits.substr(at, group)) {
      if (c < '0' || c > '9') return std::nullopt;
      chunk = chunk * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // 10^`group`, which makes room for the new digits below those already read.
    BigUnsigned scale(1);
    for (std::size_t i = 0; i < group; ++i) scale = scale * BigUnsigned(10);
    value = value * scale + BigUnsigned(chunk);
  }
  return value;
}

}  // namespace

std::optional<BigFraction> parse_fraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  // Without a slash, `substr` up to `npos` takes the whole text.
  const std::optional<BigUnsigned> numerator = parse_digits(text.substr(0, slash));
  if (!numerator) return std::nullopt;
  if (slash == std::string_view::npos) return BigFraction{*numerator, BigUnsigned(1)};
  const std::optional<BigUnsigned> denominator = parse_digits(text.substr(slash + 1));
  // Tests the value, so "00" is refused as well as "0".
  if (!denominator || *denominator == BigUnsigned()) return std::nullopt;
  return BigFraction{*numerator, *denominator};
}

}  // namespace flame
