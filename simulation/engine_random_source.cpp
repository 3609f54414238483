#include "simulation/engine_random_source.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace flame {
namespace {

std::mt19937_64 seeded_from_device() {
  std::random_device device;
  // The engine's state is far larger than one word; eight words of entropy through a seed_seq
  // spread over all of it.
  std::array<std::random_device::result_type, 8> entropy{};
  std::generate(entropy.begin(), entropy.end(), std::ref(device));
  std::seed_seq seed(entropy.begin(), entropy.end());
  return std::mt19937_64(seed);
}

__extension__ using Wide = unsigned __int128;

}  // namespace

EngineRandomSource::EngineRandomSource() : engine_(seeded_from_device()) {}

EngineRandomSource::EngineRandomSource(std::seed_seq& seed) : engine_(seed) {}

std::uint64_t EngineRandomSource::below(std::uint64_t n) {
  // Lemire's multiply-and-shift, exactly uniform: the rare low products that would favour some
  // results are drawn again, and only then is a division needed to know which they are. A
  // division on every draw would cost more than the rest of a roll. Small bounds use 16-bit
  // slices of an engine output: one output serves four draws, where an output costs more than
  // all the rest of a draw.
  if (n > small_bound) return below_wide(n);
  for (;;) {
    if (slices_left_ == 0) {
      slices_ = engine_();
      slices_left_ = 4;
    }
    const std::uint64_t product = (slices_ & 0xFFFFU) * n;
    slices_ >>= 16U;
    --slices_left_;
    const std::uint64_t low = product & 0xFFFFU;
    if (low >= n || low >= (small_bound - n) % n) return product >> 16U;
  }
}

std::uint64_t EngineRandomSource::below_wide(std::uint64_t n) {
  static_assert(std::mt19937_64::min() == 0 && std::mt19937_64::max() == UINT64_MAX);
  Wide product = Wide{engine_()} * n;
  auto low = static_cast<std::uint64_t>(product);
  if (low < n) {
    const std::uint64_t threshold = (0 - n) % n;  // 2^64 mod n
    while (low < threshold) {
      product = Wide{engine_()} * n;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64U);
}

void EngineRandomSource::draw_distinct_positions(std::size_t n, std::span<std::size_t> positions) {
  if (positions.size() > n) throw std::invalid_argument("more distinct positions than exist");
  // Each position is uniform among those not drawn yet, so every ordered sequence of distinct
  // positions is equally likely.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto rank = static_cast<std::size_t>(below(n - i));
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

std::size_t EngineRandomSource::draw_weighted_index(std::span<const unsigned> weights) {
  std::uint64_t total = 0;
  for (const unsigned weight : weights) total += weight;
  if (total == 0) throw std::invalid_argument("weights with no positive sum");
  std::uint64_t point = below(total);
  std::size_t index = 0;
  while (point >= weights[index]) {
    point -= weights[index];
    ++index;
  }
  return index;
}

}  // namespace flame
