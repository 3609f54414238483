#pragma once

// Exactly uniform draws from any uniform random bit generator whose outputs are 64 uniform bits
// (std::mt19937_64, or a test's generator that replays chosen words). No std:: distribution is
// used: their outputs differ between standard libraries, and these must be exact everywhere.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>

#include "numbers/wide_integer.hpp"

namespace flame {

/// Bounds up to this are drawn from 16-bit slices of a generator output.
inline constexpr std::uint64_t slice_bound = std::uint64_t{1} << 16U;

/// The 16-bit slices of one generator output that no draw has used yet, lowest first.
struct BitSlices {
  std::uint64_t bits = 0;
  unsigned left = 0;
};

template <class Bits>
concept SixtyFourBitGenerator = requires(Bits& bits) {
  { bits() } -> std::same_as<std::uint64_t>;
}
&&Bits::min() == 0 && Bits::max() == std::numeric_limits<std::uint64_t>::max();

/// A uniform draw from 0 to `n` - 1 (0 < n) from whole outputs: Lemire's multiply-and-shift. The
/// high half of output * n is the draw; the rare products whose low half is below 2^64 mod n
/// would favour some results and are drawn again. Only a low half below n can be one of them,
/// so the division that finds 2^64 mod n is rarely needed.
template <SixtyFourBitGenerator Bits>
std::uint64_t uniform_below_wide(Bits& bits, std::uint64_t n) {
  WideUnsigned product = WideUnsigned{bits()} * n;
  auto low = static_cast<std::uint64_t>(product);
  if (low < n) {
    const std::uint64_t threshold = (0 - n) % n;  // 2^64 mod n
    while (low < threshold) {
      product = WideUnsigned{bits()} * n;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64U);
}

/// The same draw for 0 < n <= `slice_bound`, from the next 16-bit slice of `slices`: one output
/// serves four draws, where an output costs more than all the rest of a draw. A slice whose
/// product with n has a low half below 2^16 mod n is passed over.
template <SixtyFourBitGenerator Bits>
std::uint64_t uniform_below_sliced(Bits& bits, BitSlices& slices, std::uint64_t n) {
  for (;;) {
    if (slices.left == 0) {
      slices.bits = bits();
      slices.left = 4;
    }
    const std::uint64_t product = (slices.bits & 0xFFFFU) * n;
    slices.bits >>= 16U;
    --slices.left;
    const std::uint64_t low = product & 0xFFFFU;
    if (low >= n || low >= (slice_bound - n) % n) return product >> 16U;
  }
}

/// A uniform draw from 0 to `n` - 1 (0 < n): from slices for small bounds, else whole outputs.
template <SixtyFourBitGenerator Bits>
std::uint64_t uniform_below(Bits& bits, BitSlices& slices, std::uint64_t n) {
  return n > slice_bound ? uniform_below_wide(bits, n) : uniform_below_sliced(bits, slices, n);
}

/// Fills `positions` with distinct positions from 0 to `n` - 1, every ordered sequence equally
/// likely: each is uniform among those not drawn yet. Throws `std::invalid_argument` when more
/// positions are asked for than exist.
template <SixtyFourBitGenerator Bits>
void draw_distinct_positions(Bits& bits, BitSlices& slices, std::size_t n,
                             std::span<std::size_t> positions) {
  if (positions.size() > n) throw std::invalid_argument("more distinct positions than exist");
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto rank = static_cast<std::size_t>(uniform_below(bits, slices, n - i));
    // The rank-th position not drawn yet: the smallest c with c = rank + (drawn positions <= c),
    // reached from below by stepping over drawn positions.
    const std::span<const std::size_t> drawn = positions.first(i);
    std::size_t candidate = rank;
    for (;;) {
      const auto skipped = static_cast<std::size_t>(std::count_if(
          drawn.begin(), drawn.end(), [candidate](std::size_t p) { return p <= candidate; }));
      if (rank + skipped == candidate) break;
      candidate = rank + skipped;
    }
    positions[i] = candidate;
  }
}

/// Fills `indices` with independent draws by `weights`, each index with chance proportional to
/// its weight; the sum is taken once. Throws `std::invalid_argument` when the weights have no
/// positive sum.
template <SixtyFourBitGenerator Bits>
void draw_weighted_indices(Bits& bits, BitSlices& slices, std::span<const unsigned> weights,
                           std::span<std::size_t> indices) {
  std::uint64_t total = 0;
  for (const unsigned weight : weights) total += weight;
  if (total == 0) throw std::invalid_argument("weights with no positive sum");
  for (std::size_t& index : indices) {
    std::uint64_t point = uniform_below(bits, slices, total);
    index = 0;
    while (point >= weights[index]) {
      point -= weights[index];
      ++index;
    }
  }
}

/// One index of `weights`, as `draw_weighted_indices` draws each.
template <SixtyFourBitGenerator Bits>
std::size_t draw_weighted_index(Bits& bits, BitSlices& slices, std::span<const unsigned> weights) {
  std::size_t index = 0;
  draw_weighted_indices(bits, slices, weights, std::span<std::size_t>(&index, 1));
  return index;
}

}  // namespace flame
