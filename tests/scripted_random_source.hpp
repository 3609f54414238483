#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "simulation/random_source.hpp"

namespace flame::testing {

/// Replays fixed draws: position draws take the next positions in order, grade draws the next
/// grade. Runs out loudly, and refuses a scripted grade that the weights make impossible.
class ScriptedRandomSource final : public RandomSource {
 public:
  ScriptedRandomSource(std::vector<std::size_t> positions, std::vector<std::size_t> grades)
      : positions_(std::move(positions)), grades_(std::move(grades)) {}

  void draw_distinct_positions(std::size_t n, std::span<std::size_t> out) override {
    for (std::size_t& position : out) {
      if (next_position_ == positions_.size()) throw std::logic_error("script has no position");
      position = positions_[next_position_++];
      if (position >= n) throw std::logic_error("scripted position out of range");
    }
  }

  std::size_t draw_weighted_index(std::span<const unsigned> weights) override {
    if (next_grade_ == grades_.size()) throw std::logic_error("script has no grade");
    const std::size_t grade = grades_[next_grade_++];
    if (grade >= weights.size() || weights[grade] == 0) {
      throw std::logic_error("scripted grade cannot be drawn with these weights");
    }
    return grade;
  }

  [[nodiscard]] bool used_up() const {
    return next_position_ == positions_.size() && next_grade_ == grades_.size();
  }

 private:
  std::vector<std::size_t> positions_;
  std::vector<std::size_t> grades_;
  std::size_t next_position_ = 0;
  std::size_t next_grade_ = 0;
};

}  // namespace flame::testing
