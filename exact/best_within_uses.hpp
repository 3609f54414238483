#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "exact/condition_odds.hpp"
#include "exact/score_groups.hpp"

namespace flame::exact {

/// The best score that a number of uses reaches: the best of `uses` independent rolls is below
/// a score s with chance P(score < s)^uses.
struct BestWithinUses {
  std::uint64_t uses = 0;
  /// For each target chance: the highest score (in millionths) that the best of the uses reaches
  /// with at least that chance, chosen by an exact comparison.
  std::array<std::int64_t, target_percents.size()> score_for_targets{};
  /// The expected best score, in millionths, to the precision of a long double.
  long double expected = 0;
};

/// What `uses` uses reach of the score whose distribution is `scores` (ascending, as
/// `score_distribution` gives it). For 1 to `max_uses` uses.
BestWithinUses best_within_uses(std::span<const ScoreChance> scores, std::uint64_t uses);

/// The chance that the best of `uses` rolls falls in each of `groups` (as `group_scores` makes
/// them, ascending, from one distribution), to the precision of a long double; they sum to 1.
std::vector<long double> best_in_groups(std::span<const ScoreGroup> groups, std::uint64_t uses);

}  // namespace flame::exact
