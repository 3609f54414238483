#pragma once

#include <cstddef>
#include <span>

namespace flame {

/// The one seam through which randomness enters a roll. The program uses a seeded engine; tests
/// replay fixed draws through the same interface.
class RandomSource {
 public:
  RandomSource() = default;
  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;
  virtual ~RandomSource() = default;

  /// Fills `positions` with distinct positions from 0 to `n` - 1: every set equally likely, in
  /// uniformly random order. Requires `positions.size()` <= `n`.
  virtual void draw_distinct_positions(std::size_t n, std::span<std::size_t> positions) = 0;

  /// One index of `weights`, each with chance proportional to its weight. Requires a positive sum.
  virtual std::size_t draw_weighted_index(std::span<const unsigned> weights) = 0;

  /// Fills `indices` with independent draws by `weights`, in order: the same draws as that many
  /// calls of `draw_weighted_index`, in one call.
  virtual void draw_weighted_indices(std::span<const unsigned> weights,
                                     std::span<std::size_t> indices) {
    for (std::size_t& index : indices) index = draw_weighted_index(weights);
  }

 protected:
  RandomSource(RandomSource&&) = default;
  RandomSource& operator=(RandomSource&&) = default;
};

}  // namespace flame
