#pragma once

#include <array>
#include <cstddef>

#include "option_data/settings.hpp"
#include "option_data/value_rows.hpp"

namespace flame {

/// The weights of grades 0 to 4, in hundredths: a grade's chance is its weight over their sum,
/// 100. Whole hundredths keep every chance an exact fraction.
using GradeWeights = std::array<unsigned, grade_count>;

/// The grade odds of each flame kind, indexed by `FlameKind`: "강환불" never gives grade 4,
/// "영환불" never gives grade 0.
inline constexpr std::array<GradeWeights, flame_kind_names.size()> probs = {{
    {20, 30, 36, 14, 0},
    {0, 29, 45, 25, 1},
}};

/// The sum of every flame kind's weights.
inline constexpr unsigned grade_weight_total = 100;

/// The grade odds of a flame kind.
constexpr const GradeWeights& probs_of(FlameKind flame) { return probs[index_of(flame)]; }

namespace detail {
constexpr bool weights_sum_to_total() {
  for (const GradeWeights& weights : probs) {
    unsigned sum = 0;
    for (unsigned weight : weights) sum += weight;
    if (sum != grade_weight_total) return false;
  }
  return true;
}
}  // namespace detail

static_assert(detail::weights_sum_to_total());
static_assert(probs_of(FlameKind::strong)[4] == 0, "강환불 never gives grade 4");
static_assert(probs_of(FlameKind::eternal)[0] == 0, "영환불 never gives grade 0");

}  // namespace flame
