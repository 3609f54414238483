#include "exact/set_plan.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace flame::exact {
namespace {

/// A distribution from scores in points and their chances, ascending.
std::vector<ScoreChance> distribution(const std::vector<std::pair<std::int64_t, Fraction>>& given) {
  std::vector<ScoreChance> scores;
  scores.reserve(given.size());
  for (const auto& [points, chance] : given) scores.push_back({points * 1'000'000, chance, {}});
  return scores;
}

/// What an item is worth in money under a rule that keeps the first roll scoring at least
/// `least` (points), worked out the plain way: the worth of E[X | X >= least] less the price over
/// P(X >= least).
long double kept_from(std::span<const ScoreChance> scores, std::int64_t least, std::uint64_t price,
                      std::uint64_t worth) {
  long double chance = 0;
  long double moment = 0;
  for (const ScoreChance& score : scores) {
    if (score.score < least * 1'000'000) continue;
    const long double p = static_cast<long double>(score.chance.numerator) /
                          static_cast<long double>(score.chance.denominator);
    chance += p;
    moment += p * static_cast<long double>(score.score) / 1e6L;
  }
  return static_cast<long double>(worth) * moment / chance -
         static_cast<long double>(price) / chance;
}

// The set's best joint play, found by trying every pair of the items' plays (leave the roll in
// hand, or keep the first roll at least each score), is the plan's: each item by its own rule.
TEST(SetPlanTest, ThePlanIsTheBestJointPlay) {
  const std::vector<ScoreChance> hat = distribution({{0, {1, 2}}, {3, {1, 4}}, {8, {1, 4}}});
  const std::vector<ScoreChance> sword = distribution({{1, {3, 5}}, {4, {3, 10}}, {12, {1, 10}}});
  const std::vector<ScoreChance> ring = distribution({{0, {1, 5}}, {2, {2, 5}}, {5, {2, 5}}});
  for (const std::uint64_t worth : {1U, 3U, 10U, 40U}) {
    const std::vector<SetItem> set = {
        {hat, 7, 3'000'000}, {sword, 5, std::nullopt}, {ring, 2, 2'000'000}};
    const SetPlan plan = plan_set(set, worth);
    long double planned = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
      const ItemPlan& item = plan.items[i];
      planned +=
          item.flame
              ? static_cast<long double>(worth) * item.expected_final / 1e6L - item.expected_cost
              : static_cast<long double>(worth) * static_cast<long double>(*set[i].in_hand) / 1e6L;
    }
    // Every joint play: for each item, a least score kept (an index into its scores) or, with a
    // roll in hand, none (it is left alone: index -1).
    long double best = -std::numeric_limits<long double>::infinity();
    const auto value = [&](std::size_t i, int play) {
      if (play < 0)
        return static_cast<long double>(worth) * static_cast<long double>(*set[i].in_hand) / 1e6L;
      return kept_from(set[i].scores,
                       set[i].scores[static_cast<std::size_t>(play)].score / 1'000'000,
                       set[i].price, worth);
    };
    for (int a = -1; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {  // the sword has no roll in hand: it is flamed
        for (int c = -1; c < 3; ++c) best = std::max(best, value(0, a) + value(1, b) + value(2, c));
      }
    }
    EXPECT_NEAR(static_cast<double>(planned), static_cast<double>(best), 1e-9) << "worth " << worth;
    EXPECT_TRUE(plan.items[1].flame);
  }
}

// A roll in hand worth exactly what going on is worth is kept; a better buy comes first, and of
// equal buys the one the set gives first.
TEST(SetPlanTest, TiesKeepTheRollAndTheSetsOrder) {
  // Half 0, half 4 points at a price of one point: t = 4 - 2 = 2.
  const std::vector<ScoreChance> even = distribution({{0, {1, 2}}, {4, {1, 2}}});
  const std::vector<ScoreChance> rich = distribution({{0, {1, 2}}, {40, {1, 2}}});
  const std::vector<SetItem> set = {{even, 1, 2'000'000}, {even, 1, 0}, {rich, 1, 0}, {even, 1, 0}};
  const SetPlan plan = plan_set(set, 1);
  EXPECT_FALSE(plan.items[0].flame);
  EXPECT_EQ(plan.items[0].expected_cost, 0);
  EXPECT_EQ(plan.items[0].expected_final, 2'000'000);
  EXPECT_EQ(plan.order, (std::vector<std::size_t>{2, 1, 3}));
  // t = 2 keeps the 4: two uses on average, ending at 4.
  EXPECT_NEAR(static_cast<double>(plan.items[1].expected_uses), 2, 1e-12);
  EXPECT_NEAR(static_cast<double>(plan.items[1].expected_final), 4'000'000, 1e-6);
  EXPECT_NEAR(static_cast<double>(plan.items[1].gain), 4 - 2, 1e-12);
  EXPECT_NEAR(static_cast<double>(plan.expected_cost), 2 + 2 + 2, 1e-12);
  // Three items flamed from 0, each ending at 40 or 4 on average.
  EXPECT_NEAR(static_cast<double>(plan.expected_gain),
              static_cast<double>(plan.items[1].expected_final + plan.items[2].expected_final +
                                  plan.items[3].expected_final),
              1e-6);
}

// The chance that a plan's spending stays within a budget, against every count of uses that does
// (each item's uses until a roll is kept: n >= 1 of chance q (1 - q)^(n - 1)).
TEST(SetPlanTest, TheBudgetsChanceCountsEveryWayToSpendIt) {
  const std::vector<ScoreChance> hat = distribution({{0, {1, 2}}, {3, {1, 4}}, {8, {1, 4}}});
  const std::vector<ScoreChance> ring = distribution({{0, {1, 5}}, {2, {2, 5}}, {5, {2, 5}}});
  const std::vector<SetItem> set = {{hat, 6, std::nullopt}, {ring, 4, std::nullopt}, {ring, 10, 0}};
  const SetPlan plan = plan_set(set, 5);
  ASSERT_EQ(plan.order.size(), 3U);
  for (const std::uint64_t budget : {0U, 19U, 20U, 57U, 200U}) {
    long double every = 0;
    const auto kept = [&](std::size_t i) { return 1 / plan.items[i].expected_uses; };
    for (std::uint64_t a = 1; a * 6 <= budget; ++a) {
      for (std::uint64_t b = 1; a * 6 + b * 4 <= budget; ++b) {
        for (std::uint64_t c = 1; a * 6 + b * 4 + c * 10 <= budget; ++c) {
          const auto way = [&](std::size_t i, std::uint64_t n) {
            return kept(i) * std::pow(1 - kept(i), static_cast<long double>(n - 1));
          };
          every += way(0, a) * way(1, b) * way(2, c);
        }
      }
    }
    const std::optional<long double> lasts = budget_lasts(plan, set, budget);
    ASSERT_TRUE(lasts);
    EXPECT_NEAR(static_cast<double>(*lasts), static_cast<double>(every), 1e-12) << budget;
  }
}

// With a budget, the plan is the one at the highest worth whose expected cost stays within it.
TEST(SetPlanTest, ABudgetPlansAtTheHighestWorthItAffords) {
  const std::vector<ScoreChance> hat = distribution({{0, {1, 2}}, {3, {1, 4}}, {8, {1, 4}}});
  const std::vector<ScoreChance> sword = distribution({{1, {3, 5}}, {4, {3, 10}}, {12, {1, 10}}});
  const std::vector<SetItem> set = {{hat, 3'000, std::nullopt}, {sword, 5'000, 4'000'000}};
  for (const std::uint64_t budget : {10'000U, 30'000U}) {
    const BudgetPlan planned = plan_set_for_budget(set, budget);
    EXPECT_LE(planned.plan.expected_cost, static_cast<long double>(budget));
    EXPECT_GT(plan_set(set, planned.plan.worth + 1).expected_cost,
              static_cast<long double>(budget));
    ASSERT_TRUE(planned.lasts);
    EXPECT_GT(*planned.lasts, 0);
    EXPECT_LE(*planned.lasts, 1);
  }
  // More than any plan spends (each item kept at its best score alone: 3,000 × 4 + 5,000 × 10 on
  // average): the lowest worth that plans it.
  const BudgetPlan all = plan_set_for_budget(set, 100'000);
  EXPECT_NEAR(static_cast<double>(all.plan.expected_cost), 62'000, 1e-6);
  EXPECT_LT(plan_set(set, all.plan.worth - 1).expected_cost, all.plan.expected_cost);
}

}  // namespace
}  // namespace flame::exact
