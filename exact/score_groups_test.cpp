/*
 * Checks `summarize` in two ways: on small distributions worked out by hand, where ties and signs
 * decide the result, and against a full enumeration of weighted rolls. The hand-made ones go
 * through `distribution`, which builds the same structure as `score_distribution`. The enumeration
 * goes through `score_distribution` itself, so a mistake in either step shows up as a different
 * mean, median or top score.
 */
#include "exact/score_groups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "every_roll.hpp"

namespace flame::exact {
namespace {

using flame::testing::for_each_rolled;

/// A distribution of a few scores (in millionths) with chances given as weights over
/// `outcome_denominator`, as `score_distribution` makes them.
std::vector<ScoreChance> distribution(const std::vector<std::pair<std::int64_t, Fraction>>& given) {
  // The pairs must come in ascending order of score with chances that sum to 1, since the chance
  // of each score or more is what remains after the scores before it.
  std::vector<ScoreChance> scores;
  std::uint64_t at_least = outcome_denominator;
  for (const auto& [score, chance] : given) {
    scores.push_back({score, chance, chance_of(at_least)});
    at_least -=
        static_cast<std::uint64_t>(chance.numerator) * (outcome_denominator / chance.denominator);
  }
  return scores;
}

TEST(ScoreSummaryTest, RoundsTheMeanHalfAwayFromZeroAndTakesTheLowerMedian) {
  // Two even halves: the mean falls on half a millionth, the median between the two.
  const ScoreSummary up = summarize(distribution({{0, {1, 2}}, {1, {1, 2}}}));
  EXPECT_EQ(up.mean, 1);
  EXPECT_TRUE(up.mean_rounded);
  EXPECT_EQ(up.median, 0);
  const ScoreSummary down = summarize(distribution({{-1, {1, 2}}, {0, {1, 2}}}));
  // The mean is -0.5, which goes to -1; adding a half and rounding down would give 0. The first
  // score already holds half the weight, so it is the median.
  EXPECT_EQ(down.mean, -1);
  EXPECT_EQ(down.median, -1);
  // The top 10% reach 20 exactly (a chance of exactly 1/10 counts); the top 1% reach 30.
  const ScoreSummary top =
      summarize(distribution({{0, {17, 20}}, {10, {1, 20}}, {20, {9, 100}}, {30, {1, 100}}}));
  EXPECT_EQ(top.top, (std::array<std::int64_t, 2>{20, 30}));
  // The score 0 alone has a chance of 17/20, past one half.
  EXPECT_EQ(top.median, 0);
  EXPECT_EQ(top.mean, 3);  // 10/20 + 20·9/100 + 30/100 = 2.6
  EXPECT_TRUE(top.mean_rounded);
  const ScoreSummary whole = summarize(distribution({{-3, {1, 2}}, {1, {1, 2}}}));
  // (-3 + 1) / 2 is exactly -1, so a negative mean without a remainder must not be marked as
  // rounded.
  EXPECT_EQ(whole.mean, -1);
  EXPECT_FALSE(whole.mean_rounded);
}

TEST(ScoreSummaryTest, AgreesWithRollingEveryOutcome) {
  for (const Setting setting : {Setting{0, EquipmentKind::armor, FlameKind::strong},
                                Setting{2, EquipmentKind::weapon, FlameKind::eternal}}) {
    const RollTables tables = roll_tables(setting);
    for (const WeightedSum& sum :
         {WeightedSum{{"STR", 1'000'000}, {"DEX", 100'000}, {"공격력", 4'000'000}},
          WeightedSum{{"착용 레벨 감소", 1'000'000}, {"LUK", 333'333}}}) {
      // Different rolls can give the same value, so their weights are added up under it. The map
      // keeps the values ascending, which the walks below depend on.
      std::map<std::int64_t, std::uint64_t> rolled;
      for_each_rolled(tables, [&](const Totals& totals, std::uint64_t weight) {
        std::int64_t value = 0;
        for (const auto& [stat, stat_weight] : sum) {
          // A stat missing from a roll's totals adds nothing to the score.
          if (const int* total = totals.find(stat)) value += stat_weight * *total;
        }
        rolled[value] += weight;
      });
      const ScoreSummary summary = summarize(score_distribution(tables, sum));
      long double mean = 0;
      for (const auto& [value, weight] : rolled) {
        mean += static_cast<long double>(value) * static_cast<long double>(weight) /
                static_cast<long double>(outcome_denominator);
      }
      // The summary's mean is a whole number of millionths, so it may be half a one away from the
      // true mean; the small extra allows for floating-point error in the sum.
      EXPECT_LE(std::fabs(mean - static_cast<long double>(summary.mean)), 0.5L + 1e-6L);
      // The median from the bottom up; each top score from the top down.
      std::uint64_t below = 0;
      for (const auto& [value, weight] : rolled) {
        below += weight;
        // Stops at the first value that brings the weight to half, the same tie rule as the lower
        // median.
        if (below * 2 >= outcome_denominator) {
          EXPECT_EQ(summary.median, value);
          break;
        }
      }
      for (std::size_t t = 0; t < top_percents.size(); ++t) {
        std::uint64_t above = 0;
        for (auto it = rolled.rbegin(); it != rolled.rend(); ++it) {
          above += it->second;
          // Going downwards, the first value whose weight from the top reaches the percent is the
          // highest one that qualifies. `summarize` finds it going upwards, so the two searches do
          // not share their logic.
          if (above * 100 >= outcome_denominator * top_percents[t]) {
            EXPECT_EQ(summary.top[t], it->first) << top_percents[t];
            break;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace flame::exact
