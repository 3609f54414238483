/*
 * Turns a weighted score's distribution into the figures and rows that are shown.
 * `score_distribution` pairs each value with its chance and the chance of that value or more, and
 * its result feeds `summarize`, `round_width` and `group_scores`. All three rely on the scores
 * being in ascending order. Chances are turned back into whole weights over `outcome_denominator`
 * before they are added or compared, so only the mean is rounded.
 */
#include "exact/score_groups.hpp"

#include <algorithm>
#include <cstdlib>

#include "exact/sum_distribution.hpp"

namespace flame::exact {
namespace {

/// A chance as its weight over `outcome_denominator`, which every chance here divides.
std::uint64_t weight_of(const Fraction& chance) {
  // The division comes first and leaves no remainder, because the chance's denominator divides the
  // common one: 3/4 becomes 3 × (`outcome_denominator` / 4). For a chance of at most 1 the product
  // stays within `outcome_denominator`.
  return static_cast<std::uint64_t>(chance.numerator) * (outcome_denominator / chance.denominator);
}

}  // namespace

std::vector<ScoreChance> score_distribution(const RollTables& tables, const WeightedSum& score) {
  const auto distribution = sum_distribution(tables, score);
  std::vector<ScoreChance> result(distribution.size());
  std::uint64_t at_least = outcome_denominator;
  for (std::size_t i = 0; i < distribution.size(); ++i) {
    const auto& [value, weight] = distribution[i];
    result[i] = {value, chance_of(weight), chance_of(at_least)};
    // Taken off only after the entry is stored, so a score's own chance counts towards reaching
    // it. The first entry therefore gets the whole.
    at_least -= weight;
  }
  return result;
}

ScoreSummary summarize(std::span<const ScoreChance> scores) {
  ScoreSummary summary;
  // The weighted sum stays below the largest score's size times the denominator: 128 bits hold it.
  WideSigned weighted_sum = 0;
  std::uint64_t cumulative = 0;
  bool median_found = false;
  for (const ScoreChance& score : scores) {
    const std::uint64_t weight = weight_of(score.chance);
    weighted_sum += static_cast<WideSigned>(score.score) * weight;
    cumulative += weight;
    // The first score at which the running weight reaches half is the lower median; a sum of
    // exactly half counts. The flag keeps later scores from replacing it.
    if (!median_found && WideUnsigned{cumulative} * 2 >= outcome_denominator) {
      summary.median = score.score;
      median_found = true;
    }
    const WideUnsigned at_least = WideUnsigned{weight_of(score.at_least)} * 100;
    for (std::size_t t = 0; t < top_percents.size(); ++t) {
      // `at_least` falls as scores rise, so the last score to pass this test, the highest, is the
      // one that stays.
      if (at_least >= WideUnsigned{outcome_denominator} * top_percents[t]) {
        summary.top[t] = score.score;
      }
    }
  }
  // The sign is set aside because integer division drops the fraction: adding half to the size and
  // dividing takes 0.5 to 1, and so -0.5 to -1.
  const bool negative = weighted_sum < 0;
  const WideUnsigned magnitude =
      negative ? static_cast<WideUnsigned>(-weighted_sum) : static_cast<WideUnsigned>(weighted_sum);
  const auto rounded =
      static_cast<std::int64_t>((magnitude + outcome_denominator / 2) / outcome_denominator);
  summary.mean = negative ? -rounded : rounded;
  summary.mean_rounded = magnitude % outcome_denominator != 0;
  return summary;
}

std::int64_t round_width(std::span<const ScoreChance> scores, std::size_t most_groups) {
  const std::int64_t span = scores.empty() ? 0 : scores.back().score - scores.front().score;
  const auto groups = static_cast<std::int64_t>(most_groups);
  for (std::int64_t scale = 1;; scale *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      // Widths are tried as 1, 2, 5, 10, 20 and so on, and the first that fits is the smallest. A
      // span of 95 with 30 groups gives 95, 47, then 19, so the width is 5. No scores, or a single
      // one, give 1. `most_groups` must be above 0, as no quotient here is negative.
      if (span / (step * scale) < groups) return step * scale;
    }
  }
}

std::vector<ScoreGroup> group_scores(std::span<const ScoreChance> scores, std::int64_t width,
                                     bool with_empty) {
  const auto floor_to = [width](std::int64_t v) {
    // Rounds down for negative values too: with a width of 5, -3 gives -((3 + 4) / 5) × 5 = -5.
    // Plain division would give 0 and put -3 in one range with 3.
    return (v >= 0 ? v / width : -((-v + width - 1) / width)) * width;
  };
  std::vector<ScoreGroup> groups;
  std::vector<std::uint64_t> weights;
  for (const ScoreChance& score : scores) {
    const std::int64_t low = width == 0 ? score.score : floor_to(score.score);
    // Looking at the last group alone is enough because ascending scores keep each range's members
    // together. The first score's `at_least` also holds for `low`, as no score lies between them.
    if (groups.empty() || groups.back().low != low) {
      groups.push_back({low, width == 0 ? low : low + width, {}, score.at_least, {}});
      weights.push_back(0);
    }
    weights.back() += weight_of(score.chance);
  }
  // The 1 only avoids reading the largest of no weights; without groups the loop below does not
  // run.
  const std::uint64_t likeliest =
      weights.empty() ? 1 : *std::max_element(weights.begin(), weights.end());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    groups[i].chance = chance_of(weights[i]);
    groups[i].of_likeliest = reduced(static_cast<std::int64_t>(weights[i]), likeliest);
  }
  // With a width of 0 there are no gaps to fill, and the loop below would not advance.
  if (!with_empty || width == 0) return groups;
  // An empty range's chance of at least its low end is that of the next range that holds a score.
  std::vector<ScoreGroup> every;
  for (const ScoreGroup& group : groups) {
    // Starts where the last range ended: with a width of 5 and groups at 0 and 15, it adds 5 and
    // 10. The first group gets nothing before it.
    for (std::int64_t low = every.empty() ? group.low : every.back().high; low < group.low;
         low += width) {
      every.push_back({low, low + width, {0, 1}, group.at_least, {0, 1}});
    }
    every.push_back(group);
  }
  return every;
}

}  // namespace flame::exact
