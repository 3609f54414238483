#pragma once

#include <cstddef>
#include <cstdint>

namespace flame {

/// `base` to the power `exponent`, by repeated squaring; for any type with `*` and a constructor
/// from 1 (the built-in integers, `WideUnsigned`, `BigUnsigned`). The caller keeps it in range.
template <class Number>
constexpr Number power(Number base, std::uint64_t exponent) {
  Number result(1);
  while (exponent != 0) {
    if ((exponent & 1U) != 0) result = result * base;
    exponent >>= 1U;
    if (exponent != 0) base = base * base;
  }
  return result;
}

/// Ways to choose `k` things of `n`; exact while the result fits 64 bits.
constexpr std::uint64_t choose(std::size_t n, std::size_t k) {
  if (k > n) return 0;
  std::uint64_t ways = 1;
  for (std::size_t i = 0; i < k; ++i) ways = ways * (n - i) / (i + 1);
  return ways;
}

static_assert(power<std::uint64_t>(10, 15) == 1'000'000'000'000'000 && choose(19, 4) == 3876);

}  // namespace flame
