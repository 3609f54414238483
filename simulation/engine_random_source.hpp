#pragma once

#include <cstdint>
#include <random>

#include "simulation/random_source.hpp"
#include "simulation/uniform_draws.hpp"

namespace flame {

/// The program's random source: a 64-bit Mersenne Twister behind the exact uniform draws. A roll's
/// four positions are one draw, and its four grades another: one engine output serves both.
class EngineRandomSource final : public RandomSource {
 public:
  /// Seeded unpredictably from `std::random_device`, so separate runs draw differently.
  EngineRandomSource();
  /// Seeded from `seed`, for reproducible checks of the distributions.
  explicit EngineRandomSource(std::seed_seq& seed);

  void draw_distinct_positions(std::size_t n, std::span<std::size_t> positions) override;
  std::size_t draw_weighted_index(std::span<const unsigned> weights) override;
  void draw_weighted_indices(std::span<const unsigned> weights,
                             std::span<std::size_t> indices) override;

 private:
  std::mt19937_64 engine_;
  BitSlices slices_;
};

}  // namespace flame
