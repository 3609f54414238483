#include "simulation/engine_random_source.hpp"

#include <algorithm>
#include <array>
#include <functional>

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
  flame::draw_distinct_positions_at_once(engine_, slices_, n, positions);
}

std::size_t EngineRandomSource::draw_weighted_index(std::span<const unsigned> weights) {
  return flame::draw_weighted_index(engine_, slices_, weights);
}

void EngineRandomSource::draw_weighted_indices(std::span<const unsigned> weights,
                                               std::span<std::size_t> indices) {
  flame::draw_weighted_indices_at_once(engine_, slices_, weights, indices);
}

}  // namespace flame
