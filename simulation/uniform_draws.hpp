#pragma once

// Exactly uniform draws from any uniform random bit generator whose outputs are 64 uniform bits
// (std::mt19937_64, or a test's generator that replays chosen words). No std:: distribution is
// used: their outputs differ between standard libraries, and these must be exact everywhere.

#include <algorithm>
#include <array>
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

/// The rank-th position from 0 up that is not among `drawn`: the smallest c with c = rank +
/// (drawn positions <= c), reached from below by stepping over drawn positions.
constexpr std::size_t undrawn_position(std::size_t rank, std::span<const std::size_t> drawn) {
  std::size_t candidate = rank;
  for (;;) {
    std::size_t skipped = 0;
    for (const std::size_t position : drawn) skipped += position <= candidate ? 1 : 0;
    if (rank + skipped == candidate) return candidate;
    candidate = rank + skipped;
  }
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
    positions[i] = undrawn_position(rank, positions.first(i));
  }
}

/// The sum of `weights`. Throws `std::invalid_argument` when it is not positive.
constexpr std::uint64_t weight_total(std::span<const unsigned> weights) {
  std::uint64_t total = 0;
  for (const unsigned weight : weights) total += weight;
  if (total == 0) throw std::invalid_argument("weights with no positive sum");
  return total;
}

/// Fills `indices` with independent draws by `weights`, each index with chance proportional to
/// its weight; the sum is taken once. Throws `std::invalid_argument` when the weights have no
/// positive sum.
template <SixtyFourBitGenerator Bits>
void draw_weighted_indices(Bits& bits, BitSlices& slices, std::span<const unsigned> weights,
                           std::span<std::size_t> indices) {
  const std::uint64_t total = weight_total(weights);
  for (std::size_t& index : indices) {
    std::uint64_t point = uniform_below(bits, slices, total);
    index = 0;
    while (point >= weights[index]) {
      point -= weights[index];
      ++index;
    }
  }
}

/// Products of bounds up to this are drawn at once, from 32 bits: two slices of an output.
inline constexpr std::uint64_t batch_bound = std::uint64_t{1} << 32U;

/// The product of `count` positive bounds, the i-th `bound_of(i)`, or `batch_bound` + 1 when the
/// product is past `batch_bound`.
template <class BoundOf>
constexpr std::uint64_t batch_product(std::size_t count, BoundOf bound_of) {
  std::uint64_t product = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t bound = bound_of(i);
    if (bound > batch_bound / product) return batch_bound + 1;
    product *= bound;
  }
  return product;
}

/// Fills `digits` with independent uniform draws, `digits[i]` from 0 to `bound_of(i)` - 1, where
/// the bounds' product `product` is at most `batch_bound`: Lemire's draw below the product, from
/// the next two slices of `slices`, taken one bound at a time. With x the 32 bits and L the low
/// half so far (x at first), L * bound's high half is the next digit and its low half the next
/// L; together the digits are the high half of x * product, written in the bounds' mixed radix,
/// and the last L its low half. A last L below 2^32 mod product would favour some draws: the
/// draw is made again from the next 32 bits. One output thus serves draws that would take four
/// slices or more one by one.
template <SixtyFourBitGenerator Bits, class BoundOf>
void uniform_digits(Bits& bits, BitSlices& slices, std::uint64_t product,
                    std::span<std::size_t> digits, BoundOf bound_of) {
  constexpr std::uint64_t low_half = batch_bound - 1;
  if (product == 1) {  // every bound is 1: nothing to draw
    std::fill(digits.begin(), digits.end(), 0);
    return;
  }
  for (;;) {
    if (slices.left < 2) {
      slices.bits = bits();
      slices.left = 4;
    }
    std::uint64_t low = slices.bits & low_half;
    slices.bits >>= 32U;
    slices.left -= 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const std::uint64_t next = low * bound_of(i);
      digits[i] = static_cast<std::size_t>(next >> 32U);
      low = next & low_half;
    }
    if (low >= product || low >= (batch_bound - product) % product) return;
  }
}

/// Positions up to this many are drawn at once.
inline constexpr std::size_t batch_positions = 64;

/// Fills `positions` with distinct positions from 0 to `n` - 1, every ordered sequence equally
/// likely, as `draw_distinct_positions` does, but with their ranks drawn at once by
/// `uniform_digits` when n <= `batch_positions` and n (n - 1) ... fits in `batch_bound`
/// (otherwise one draw each, as there). The i-th rank r, from 0 to n - i - 1, picks among the
/// positions not drawn yet by a step of Fisher and Yates's shuffle: the position at i + r of the
/// positions' list, which then takes the one at i in its place. Every sequence of ranks gives
/// another sequence of positions, so each is equally likely.
template <SixtyFourBitGenerator Bits>
void draw_distinct_positions_at_once(Bits& bits, BitSlices& slices, std::size_t n,
                                     std::span<std::size_t> positions) {
  if (positions.size() > n) throw std::invalid_argument("more distinct positions than exist");
  const auto bound_of = [n](std::size_t i) { return std::uint64_t{n - i}; };
  const std::uint64_t product = batch_product(positions.size(), bound_of);
  if (n > batch_positions || product > batch_bound) {
    draw_distinct_positions(bits, slices, n, positions);
    return;
  }
  uniform_digits(bits, slices, product, positions, bound_of);
  static constexpr std::array<std::uint8_t, batch_positions> in_order = [] {
    std::array<std::uint8_t, batch_positions> list{};
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<std::uint8_t>(i);
    return list;
  }();
  std::array<std::uint8_t, batch_positions> left = in_order;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const std::size_t at = i + positions[i];
    positions[i] = left[at];
    left[at] = left[i];
  }
}

/// Weights up to this many are drawn from at once.
inline constexpr std::size_t batch_weights = 8;

/// The same draws as `draw_weighted_indices`, each index with chance proportional to its weight,
/// but their points drawn at once by `uniform_digits` when there are at most `batch_weights`
/// weights and their sum to the power of the number of draws fits in `batch_bound` (otherwise one
/// draw each, as there). A point's index is the number of partial sums of the weights, the last
/// left out, that are at most the point: the same index as stepping through the weights.
template <SixtyFourBitGenerator Bits>
void draw_weighted_indices_at_once(Bits& bits, BitSlices& slices, std::span<const unsigned> weights,
                                   std::span<std::size_t> indices) {
  const std::uint64_t total = weight_total(weights);
  const auto bound_of = [total](std::size_t /*i*/) { return total; };
  const std::uint64_t product = batch_product(indices.size(), bound_of);
  if (weights.size() > batch_weights || product > batch_bound) {
    draw_weighted_indices(bits, slices, weights, indices);
    return;
  }
  uniform_digits(bits, slices, product, indices, bound_of);
  std::array<std::uint64_t, batch_weights> partial_sums{};
  std::uint64_t partial_sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    partial_sum += weights[i];
    partial_sums[i] = partial_sum;
  }
  for (std::size_t& index : indices) {
    const std::size_t point = index;
    index = 0;
    for (std::size_t i = 0; i + 1 < weights.size(); ++i) {
      index += point >= partial_sums[i] ? 1U : 0U;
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
