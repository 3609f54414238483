/*
 * Turns whole-number weights into reduced fractions and the figures that follow from them. Chances
 * of a roll are taken over outcome_denominator, while a stat's mean and distribution are taken
 * over the rolls that report it. Each sum is finished in integers before it is reduced, so the
 * fractions stay exact.
 */
#include "odds/summary.hpp"

#include <cstdlib>

#include "odds/rolls_needed.hpp"

namespace flame::odds {

StatSummary summarize(const StatOdds& odds) {
  StatSummary summary;
  summary.stat = odds.stat;
  summary.chance = reduced(static_cast<std::int64_t>(odds.reported), outcome_denominator);
  std::int64_t weighted_sum = 0;  // at most a few thousand times the denominator: fits easily
  std::uint64_t cumulative = 0;
  bool median_found = false;
  for (const auto& [total, weight] : odds.totals) {
    weighted_sum += total * static_cast<std::int64_t>(weight);
    cumulative += weight;
    // Relies on ascending totals. With two totals of weight 1, the first already gives 1 * 2 >= 2,
    // so the lower one is the median.
    if (!median_found && cumulative * 2 >= odds.reported) {
      summary.median = total;
      median_found = true;
    }
    // On a tie in distance from zero, the total met first stays.
    if (std::abs(total) > std::abs(summary.extreme)) summary.extreme = total;
    summary.distribution.emplace_back(total,
                                      reduced(static_cast<std::int64_t>(weight), odds.reported));
  }
  summary.mean = reduced(weighted_sum, odds.reported);
  return summary;
}

ConditionAnswer answer(const RollTables& tables, std::span<const LinearCondition> conditions,
                       std::optional<std::uint64_t> uses) {
  const std::uint64_t weight = chance_weight(tables, conditions);
  ConditionAnswer result;
  result.chance = reduced(static_cast<std::int64_t>(weight), outcome_denominator);
  if (uses) result.within_uses = chance_within(result.chance, *uses);
  // Leaves before the reciprocal, which would divide by 0; within_uses is already set by then.
  if (weight == 0) return result;
  result.expected_rolls = reduced(static_cast<std::int64_t>(result.chance.denominator),
                                  static_cast<std::uint64_t>(result.chance.numerator));
  std::array<std::uint64_t, target_percents.size()> rolls{};
  for (std::size_t i = 0; i < target_percents.size(); ++i) {
    rolls[i] = rolls_for_chance(result.chance, target_percents[i]);
  }
  result.rolls_for_targets = rolls;
  return result;
}

SumRange sum_range(const RollTables& tables, const WeightedSum& sum) {
  const auto distribution = sum_distribution(tables, sum);
  // The ends are the extremes because the distribution ascends.
  return {distribution.front().first, distribution.back().first};
}

std::vector<ScoreChance> score_distribution(const RollTables& tables, const WeightedSum& score) {
  const auto distribution = sum_distribution(tables, score);
  std::vector<ScoreChance> result(distribution.size());
  // Starts with all rolls and drops each weight after use: weights 5, 3 and 2 of 10 give 1, 1/2
  // and 1/5.
  std::uint64_t at_least = outcome_denominator;
  for (std::size_t i = 0; i < distribution.size(); ++i) {
    const auto& [value, weight] = distribution[i];
    result[i] = {value, reduced(static_cast<std::int64_t>(weight), outcome_denominator),
                 reduced(static_cast<std::int64_t>(at_least), outcome_denominator)};
    at_least -= weight;
  }
  return result;
}

}  // namespace flame::odds
