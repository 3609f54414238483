#pragma once

#include <cstdint>
#include <random>

#include "simulation/random_source.hpp"

namespace flame {

/// The program's random source: a 64-bit Mersenne Twister.
class EngineRandomSource final : public RandomSource {
 public:
  /// Seeded unpredictably from `std::random_device`, so separate runs draw differently.
  EngineRandomSource();
  /// Seeded from `seed`, for reproducible checks of the distributions.
  explicit EngineRandomSource(std::seed_seq& seed);

  void draw_distinct_positions(std::size_t n, std::span<std::size_t> positions) override;
  std::size_t draw_weighted_index(std::span<const unsigned> weights) override;

 private:
  /// Bounds up to this are drawn from 16-bit slices of an engine output.
  static constexpr std::uint64_t small_bound = 1U << 16U;

  /// A uniform draw from 0 to `n` - 1 (n > 0).
  std::uint64_t below(std::uint64_t n);
  /// The same for bounds past `small_bound`, from whole engine outputs.
  std::uint64_t below_wide(std::uint64_t n);

  std::mt19937_64 engine_;
  std::uint64_t slices_ = 0;  ///< uniform bits of an engine output not used yet
  unsigned slices_left_ = 0;  ///< 16-bit slices in `slices_`
};

}  // namespace flame
