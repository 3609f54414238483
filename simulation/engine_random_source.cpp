#include "simulation/engine_random_source.hpp"

#include <algorithm>
#include <array>
#include <numeric>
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

}  // namespace

EngineRandomSource::EngineRandomSource() : engine_(seeded_from_device()) {}

EngineRandomSource::EngineRandomSource(std::seed_seq& seed) : engine_(seed) {}

void EngineRandomSource::draw_distinct_positions(std::size_t n, std::span<std::size_t> positions) {
  if (positions.size() > n) throw std::invalid_argument("more distinct positions than exist");
  if (n == 0) return;
  // Each position is uniform over those not yet drawn (a redraw on a repeat), so every ordered
  // sequence of distinct positions is equally likely. The draws are few and n is small.
  std::uniform_int_distribution<std::size_t> uniform(0, n - 1);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::size_t candidate = 0;
    do {
      candidate = uniform(engine_);
    } while (std::find(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(i),
                       candidate) != positions.begin() + static_cast<std::ptrdiff_t>(i));
    positions[i] = candidate;
  }
}

std::size_t EngineRandomSource::draw_weighted_index(std::span<const unsigned> weights) {
  const unsigned long long total = std::accumulate(weights.begin(), weights.end(), 0ULL);
  if (total == 0) throw std::invalid_argument("weights with no positive sum");
  unsigned long long point =
      std::uniform_int_distribution<unsigned long long>(0, total - 1)(engine_);
  std::size_t index = 0;
  while (point >= weights[index]) {
    point -= weights[index];
    ++index;
  }
  return index;
}

}  // namespace flame
