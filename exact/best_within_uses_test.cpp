#include "exact/best_within_uses.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "exact/score_groups.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/power.hpp"

namespace flame::exact {
namespace {

/// A distribution from scores and their chances, ascending, with the chance of at least each.
std::vector<ScoreChance> distribution(const std::vector<std::pair<std::int64_t, Fraction>>& given) {
  std::vector<ScoreChance> scores;
  scores.reserve(given.size());
  for (const auto& [score, chance] : given) scores.push_back({score * 1'000'000, chance, {}});
  Fraction from_here{1, 1};
  for (ScoreChance& score : scores) {
    score.at_least = from_here;
    from_here =
        reduced(from_here.numerator * static_cast<std::int64_t>(score.chance.denominator) -
                    score.chance.numerator * static_cast<std::int64_t>(from_here.denominator),
                from_here.denominator * score.chance.denominator);
  }
  return scores;
}

/// Whether the best of `uses` reaches a score whose chance of at least it in one roll is
/// `at_least`, with `percent`% or more: 100 * (d - n)^uses <= (100 - percent) * d^uses, in whole
/// numbers of any size.
bool reaches_exactly(const Fraction& at_least, std::uint64_t uses, unsigned percent) {
  const BigUnsigned below = power(
      BigUnsigned(at_least.denominator - static_cast<std::uint64_t>(at_least.numerator)), uses);
  const BigUnsigned all = power(BigUnsigned(at_least.denominator), uses);
  return below * BigUnsigned(100) <= all * BigUnsigned(100 - percent);
}

TEST(BestWithinUsesTest, AScoreExactlyAtATargetIsReached) {
  // Two uses: a score that one roll reaches with 9/10 is reached with exactly 99/100, and one a
  // roll reaches with 89/100 with 9879/10000.
  const std::vector<ScoreChance> scores =
      distribution({{0, {1, 10}}, {7, {1, 100}}, {9, {89, 100}}});
  const BestWithinUses best = best_within_uses(scores, 2);
  EXPECT_EQ(best.uses, 2U);
  EXPECT_EQ(best.score_for_targets, (std::array<std::int64_t, 3>{9'000'000, 9'000'000, 7'000'000}));
  // 0 with (1/10)^2, 7 with (11/100)^2 - (1/10)^2, 9 with the rest.
  EXPECT_NEAR(static_cast<double>(best.expected), 8.9058e6, 1e-3);
  // One use: 1/2 is exactly 50%.
  const BestWithinUses one = best_within_uses(distribution({{1, {1, 2}}, {3, {1, 2}}}), 1);
  EXPECT_EQ(one.score_for_targets, (std::array<std::int64_t, 3>{3'000'000, 1'000'000, 1'000'000}));
  EXPECT_NEAR(static_cast<double>(one.expected), 2e6, 1e-6);
}

TEST(BestWithinUsesTest, AgreesWithExactPowersOnARealScore) {
  const RollTables tables = find_roll_tables(200, "무기", "영환불").value();
  const std::vector<ScoreChance> scores = score_distribution(
      tables,
      {{"LUK", 1'000'000}, {"DEX", 100'000}, {"공격력", 4'000'000}, {"올스탯", 10'000'000}});
  for (const std::uint64_t uses : {1U, 7U, 40U}) {
    const BestWithinUses best = best_within_uses(scores, uses);
    for (std::size_t t = 0; t < target_percents.size(); ++t) {
      // The highest score reached, counted score by score with exact powers.
      std::int64_t highest = scores.front().score;
      for (const ScoreChance& score : scores) {
        if (reaches_exactly(score.at_least, uses, target_percents[t])) highest = score.score;
      }
      EXPECT_EQ(best.score_for_targets[t], highest) << uses << " uses, " << target_percents[t];
    }
    // The chances of the ranges of best scores add up to 1, and more uses move the best up.
    const std::vector<ScoreGroup> groups = group_scores(scores, round_width(scores, 30));
    long double total = 0;
    for (const long double chance : best_in_groups(groups, uses)) total += chance;
    EXPECT_NEAR(static_cast<double>(total), 1.0, 1e-12);
  }
  EXPECT_LT(best_within_uses(scores, 1).expected, best_within_uses(scores, 7).expected);
  EXPECT_LE(best_within_uses(scores, 7).score_for_targets[0],
            best_within_uses(scores, 40).score_for_targets[0]);
}

}  // namespace
}  // namespace flame::exact
