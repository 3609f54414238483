#include "exact/stopping.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "exact/outcomes.hpp"
#include "exact/score_groups.hpp"
#include "simulation/roll_tables.hpp"

namespace flame::exact {
namespace {

/// A distribution from scores (in millionths) and their chances, ascending.
std::vector<ScoreChance> distribution(const std::vector<std::pair<std::int64_t, Fraction>>& given) {
  std::vector<ScoreChance> scores;
  scores.reserve(given.size());
  for (const auto& [score, chance] : given) scores.push_back({score, chance, {}});
  return scores;
}

/// C_N worked out the plain way: C_n = sum of w_i * max(s_i, C_(n-1)) / D - k, over one
/// denominator D that every chance divides, in whole numbers of any size, with C_0 below every
/// score.
BigRational plain_stop_at(std::span<const ScoreChance> scores, std::uint64_t uses, UseCost cost) {
  const BigUnsigned denominator(outcome_denominator);
  std::optional<BigRational> previous;
  for (std::uint64_t n = 1; n <= uses; ++n) {
    const BigUnsigned below = previous ? previous->denominator : BigUnsigned(1);
    BigSigned sum;  // over below * D
    for (const ScoreChance& score : scores) {
      const BigSigned s = BigSigned(static_cast<WideSigned>(score.score)) * below;
      const BigSigned& kept = previous && previous->numerator > s ? previous->numerator : s;
      sum = sum + kept * BigUnsigned(static_cast<std::uint64_t>(score.chance.numerator) *
                                     (outcome_denominator / score.chance.denominator));
    }
    // sum / (below * D) - price * 10^6 / worth
    const BigUnsigned worth(cost.worth);
    previous =
        BigRational{sum * worth - BigSigned(static_cast<WideSigned>(cost.price) * 1'000'000) *
                                      below * denominator,
                    below * denominator * worth};
  }
  return *previous;
}

/// The best expected final score less the uses' cost, over every rule that keeps a roll by a
/// least score for each number of uses left, found by trying them all (long double).
long double best_of_every_rule(std::span<const ScoreChance> scores, std::uint64_t uses,
                               long double k) {
  const std::size_t size = scores.size();
  std::vector<std::size_t> least(uses, 0);  // per uses left (index n - 1): the least kept index
  long double best = -std::numeric_limits<long double>::infinity();
  const std::function<void(std::size_t)> choose = [&](std::size_t at) {
    if (at + 1 < uses) {  // a least for each of 1 to N - 1 uses left; none left keeps anything
      for (std::size_t j = 0; j <= size; ++j) {
        least[at] = j;
        choose(at + 1);
      }
      return;
    }
    // Play the rule: use once, then with `left` uses in hand keep a roll at or above its least.
    long double value = 0;
    long double going_on = 1;
    for (std::uint64_t left = uses; left-- > 0;) {
      value -= going_on * k;
      long double stays = 0;
      for (std::size_t i = 0; i < size; ++i) {
        const long double p =
            static_cast<long double>(scores[i].chance.numerator) / scores[i].chance.denominator;
        if (left == 0 || i >= least[left - 1]) {
          value += going_on * p * static_cast<long double>(scores[i].score);
        } else {
          stays += p;
        }
      }
      going_on *= stays;
    }
    best = std::max(best, value);
  };
  choose(0);
  return best;
}

/// A fresh run of `uses` played forward by the exact C_n of `plain_stop_at`, a roll scoring
/// exactly C_n kept (stopping then saves a use): its expected uses, the chance that it ends on
/// each score, and for each number of uses left the least score kept.
struct PlayedRun {
  long double uses = 0;
  std::vector<long double> final_chances;
  std::vector<std::int64_t> least_kept;
};

PlayedRun play_forward(std::span<const ScoreChance> scores, std::uint64_t uses, UseCost cost) {
  PlayedRun run{0, std::vector<long double>(scores.size(), 0), {}};
  std::vector<BigRational> stop_at;  // C_n at index n - 1
  for (std::uint64_t n = 1; n <= uses; ++n) {
    stop_at.push_back(plain_stop_at(scores, n, cost));
    const auto kept = std::find_if(scores.begin(), scores.end(), [&](const ScoreChance& score) {
      return BigRational{BigSigned(static_cast<WideSigned>(score.score)), BigUnsigned(1)} >=
             stop_at.back();
    });
    run.least_kept.push_back(kept->score);
  }
  long double going_on = 1;
  for (std::uint64_t left = uses; left-- > 0;) {
    run.uses += going_on;
    long double stays = 0;
    for (std::size_t i = 0; i < scores.size(); ++i) {
      const long double p =
          static_cast<long double>(scores[i].chance.numerator) / scores[i].chance.denominator;
      if (left == 0 || scores[i].score >= run.least_kept[left - 1]) {
        run.final_chances[i] += going_on * p;
      } else {
        stays += p;
      }
    }
    going_on *= stays;
  }
  return run;
}

TEST(StoppingRuleTest, TheRuleIsTheBestOfEveryRuleOnSmallDistributions) {
  const std::vector<std::vector<std::pair<std::int64_t, Fraction>>> cases = {
      {{0, {1, 2}}, {10, {1, 2}}},
      {{-3, {1, 5}}, {1, {2, 5}}, {4, {1, 4}}, {9, {3, 20}}},
      {{2, {1, 3}}, {5, {1, 3}}, {6, {1, 6}}, {20, {1, 6}}},
      // C_1 = 3 is a score itself: a roll of 3 with one use left is kept.
      {{0, {1, 3}}, {3, {1, 3}}, {6, {1, 3}}},
  };
  for (const auto& given : cases) {
    const std::vector<ScoreChance> scores = distribution(given);
    // The last cost is more than the mean less the lowest score: every C_n is below every score,
    // and the first roll is kept.
    for (const UseCost cost :
         {UseCost{0, 1}, UseCost{1, 2'000'000}, UseCost{3, 1'000'000}, UseCost{7, 1'000'000}}) {
      const long double k = static_cast<long double>(cost.price) * 1e6L / cost.worth;
      for (std::uint64_t uses = 1; uses <= 4; ++uses) {
        const std::optional<UseCost> rule_cost =
            cost.price == 0 ? std::nullopt : std::optional(cost);
        const StoppingRule rule = stopping_rule(scores, uses, rule_cost);
        EXPECT_EQ(run_value(rule, scores), plain_stop_at(scores, uses, cost)) << uses;
        EXPECT_NEAR(static_cast<double>(rule.stop_at.back()),
                    static_cast<double>(best_of_every_rule(scores, uses, k)), 1e-9)
            << uses;
        // The run played by the rule: its final score less what its uses cost is C_N.
        EXPECT_NEAR(static_cast<double>(rule.expected_final - k * rule.expected_uses),
                    static_cast<double>(rule.stop_at.back()), 1e-9);
        // Its uses, where it ends and the rule's rows, as a plain forward pass plays it.
        const PlayedRun played = play_forward(scores, uses, cost);
        EXPECT_EQ(least_kept(rule, scores), played.least_kept) << uses;
        EXPECT_NEAR(static_cast<double>(rule.expected_uses), static_cast<double>(played.uses),
                    1e-12)
            << uses;
        ASSERT_EQ(rule.final_chances.size(), scores.size());
        for (std::size_t i = 0; i < scores.size(); ++i) {
          EXPECT_NEAR(static_cast<double>(rule.final_chances[i]),
                      static_cast<double>(played.final_chances[i]), 1e-12)
              << uses << " uses, score " << scores[i].score;
        }
      }
    }
  }
}

class RealScoreTest : public ::testing::Test {
 protected:
  const RollTables tables = find_roll_tables(200, "무기", "영환불").value();
  const std::vector<ScoreChance> scores = score_distribution(
      tables,
      {{"LUK", 1'000'000}, {"DEX", 100'000}, {"공격력", 4'000'000}, {"올스탯", 10'000'000}});
};

TEST_F(RealScoreTest, ExactValuesAgreeWithThePlainSum) {
  for (const std::uint64_t uses : {1U, 2U, 3U}) {
    for (const std::optional<UseCost> cost :
         {std::optional<UseCost>(), std::optional(UseCost{30'000'000, 500'000})}) {
      const StoppingRule rule = stopping_rule(scores, uses, cost);
      const BigRational exact = run_value(rule, scores);
      EXPECT_EQ(exact, plain_stop_at(scores, uses, cost.value_or(UseCost{0, 1}))) << uses;
      EXPECT_NEAR(static_cast<double>(StoppingRule::to_long_double(exact)),
                  static_cast<double>(rule.stop_at.back()), 1e-6);
    }
  }
}

TEST_F(RealScoreTest, WithoutAWorthTheRunEndsOnAverageAtItsValue) {
  for (const std::uint64_t uses : {1U, 16U, 10'000U}) {
    const StoppingRule rule = stopping_rule(scores, uses, std::nullopt);
    EXPECT_NEAR(static_cast<double>(rule.expected_final / rule.stop_at.back()), 1.0, 1e-12);
    long double total = 0;
    for (const long double chance : rule.final_chances) total += chance;
    EXPECT_NEAR(static_cast<double>(total), 1.0, 1e-12);
    // More uses are worth more, and the least score kept never falls as uses grow.
    EXPECT_TRUE(std::is_sorted(rule.stop_at.begin(), rule.stop_at.end()));
    const std::vector<std::int64_t> least = least_kept(rule, scores);
    EXPECT_TRUE(std::is_sorted(least.begin(), least.end()));
  }
  // 16 uses by the rule end near 495.07 on average, well below the mean best of 16 (547.21).
  EXPECT_NEAR(static_cast<double>(stopping_rule(scores, 16, std::nullopt).expected_final) / 1e6,
              495.07, 0.005);
}

TEST_F(RealScoreTest, TheThresholdWithoutALimitMeetsTheCostExactly) {
  for (const UseCost cost :
       {UseCost{30'000'000, 500'000}, UseCost{1, 1}, UseCost{1'000'000'000, 1}}) {
    const StoppingRule rule = stopping_rule(scores, std::nullopt, cost);
    const BigRational t = *rule.threshold;
    // E[(X - t)+], summed plainly over the one denominator, is k.
    BigSigned excess;  // over t's denominator times D
    for (const ScoreChance& score : scores) {
      const BigSigned above =
          BigSigned(static_cast<WideSigned>(score.score)) * t.denominator - t.numerator;
      if (above <= BigSigned()) continue;
      excess = excess + above * BigUnsigned(static_cast<std::uint64_t>(score.chance.numerator) *
                                            (outcome_denominator / score.chance.denominator));
    }
    EXPECT_EQ(excess * BigUnsigned(cost.worth),
              BigSigned(static_cast<WideSigned>(cost.price) * 1'000'000) * t.denominator *
                  BigUnsigned(outcome_denominator));
    // A fresh run with no limit is worth t, and ends on average at E[X | X >= t].
    EXPECT_NEAR(
        static_cast<double>((rule.expected_final - static_cast<long double>(cost.price) * 1e6L /
                                                       cost.worth * rule.expected_uses) /
                            StoppingRule::to_long_double(t)),
        1.0, 1e-9);
  }
}

// A value of any size in a long double, from its parts' leading digits: parts of one digit, of more
// digits than 64 bits hold, and of more than the 30 digits read.
TEST(StoppingRuleTest, AnExactValueOfAnySizeAsALongDouble) {
  const auto ten_to = [](int n) {
    BigUnsigned power(1);
    for (int i = 0; i < n; ++i) power = power * BigUnsigned(10);
    return power;
  };
  struct Case {
    BigRational value;
    long double expected;
  };
  const Case cases[] = {
      {{BigSigned(true, BigUnsigned(5)), BigUnsigned(2)}, -2.5L},
      {{BigSigned(false, BigUnsigned(1)), BigUnsigned(3)}, 1.0L / 3},
      {{BigSigned(false, BigUnsigned(12'345'678'901'234'567) * ten_to(6) + BigUnsigned(890'123)),
        BigUnsigned(1)},
       12'345'678'901'234'567'890'123.0L},
      {{BigSigned(false, ten_to(45) + BigUnsigned(7)), BigUnsigned(3) * ten_to(40)},
       100'000.0L / 3},
      {{BigSigned(true, BigUnsigned(7)), ten_to(60)}, -7e-60L},
  };
  for (const Case& c : cases) {
    // Within a few units in the last place of a long double.
    const long double error = std::fabs(StoppingRule::to_long_double(c.value) / c.expected - 1);
    EXPECT_LT(error, 16 * std::numeric_limits<long double>::epsilon())
        << static_cast<double>(c.expected);
  }
}

TEST(StoppingDecisionTest, TiesAreDecidedExactly) {
  // One use of 0 or 10 (even chances) is worth 5: a roll of 5 is worth exactly as much.
  const std::vector<ScoreChance> even = distribution({{0, {1, 2}}, {10, {1, 2}}});
  const StoppingRule one = stopping_rule(even, 1, std::nullopt);
  EXPECT_EQ(decide(one, even, 5), Decision::equal);
  EXPECT_EQ(decide(one, even, 4), Decision::go_on);
  EXPECT_EQ(decide(one, even, 6), Decision::stop);
  // Scores large enough that a long double cannot tell a cost of 10^-12 from none: a roll at the
  // mean is still worth keeping, exactly, once a use costs anything.
  const std::vector<ScoreChance> large = distribution({{0, {1, 2}}, {200'000'000'000'000, {1, 2}}});
  const std::int64_t mean = 100'000'000'000'000;
  EXPECT_EQ(decide(stopping_rule(large, 1, std::nullopt), large, mean), Decision::equal);
  const StoppingRule costly = stopping_rule(large, 1, UseCost{1, 1'000'000'000'000'000'000});
  EXPECT_EQ(decide(costly, large, mean), Decision::stop);
  EXPECT_EQ(decide(costly, large, mean - 1), Decision::go_on);
  // Without a limit, t itself is a tie.
  const StoppingRule forever = stopping_rule(even, std::nullopt, UseCost{1, 1'000'000});
  // E[(X - t)+] = (10 - t) / 2 = 1: t = 8.
  EXPECT_EQ(*forever.threshold, (BigRational{BigSigned(WideSigned{8}), BigUnsigned(1)}));
  EXPECT_EQ(decide(forever, even, 8), Decision::equal);
  EXPECT_EQ(decide(forever, even, 7), Decision::go_on);
  // A t that is a score itself is the stop score, kept: E[(X - 5)+] = 5/3 for 0, 5, 10.
  const std::vector<ScoreChance> thirds = distribution({{0, {1, 3}}, {5, {1, 3}}, {10, {1, 3}}});
  const StoppingRule at_five = stopping_rule(thirds, std::nullopt, UseCost{5, 3'000'000});
  EXPECT_EQ(*at_five.threshold, (BigRational{BigSigned(WideSigned{5}), BigUnsigned(1)}));
  EXPECT_EQ(least_kept(at_five, thirds), std::vector<std::int64_t>{5});
  EXPECT_NEAR(static_cast<double>(at_five.expected_uses), 1.5, 1e-15);
  EXPECT_EQ(decide(at_five, thirds, 5), Decision::equal);
  // A value that cancels to zero through negative scores is zero: a roll of 0 is a tie.
  const std::vector<ScoreChance> around_zero = distribution({{-10, {1, 2}}, {10, {1, 2}}});
  const StoppingRule zero = stopping_rule(around_zero, 1, std::nullopt);
  EXPECT_EQ(run_value(zero, around_zero), BigRational{});
  EXPECT_EQ(decide(zero, around_zero, 0), Decision::equal);
  EXPECT_EQ(decide(zero, around_zero, -1), Decision::go_on);
}

TEST(StoppingDecisionTest, RunsCompareExactly) {
  const std::vector<ScoreChance> even = distribution({{0, {1, 2}}, {10, {1, 2}}});
  const std::vector<ScoreChance> sure = distribution({{5, {1, 1}}});
  const StoppingRule even_one = stopping_rule(even, 1, std::nullopt);
  const StoppingRule sure_one = stopping_rule(sure, 1, std::nullopt);
  EXPECT_EQ(compare_runs(even_one, even, sure_one, sure), std::strong_ordering::equal);
  EXPECT_EQ(compare_runs(stopping_rule(even, 2, std::nullopt), even, sure_one, sure),
            std::strong_ordering::greater);
  // Two runs a long double cannot tell apart (a use costing 10^-12 of a point at scores of 10^8
  // points) are ordered exactly, either way round.
  const std::vector<ScoreChance> large = distribution({{0, {1, 2}}, {200'000'000'000'000, {1, 2}}});
  const StoppingRule free = stopping_rule(large, 1, std::nullopt);
  const StoppingRule costly = stopping_rule(large, 1, UseCost{1, 1'000'000'000'000'000'000});
  EXPECT_EQ(compare_runs(costly, large, free, large), std::strong_ordering::less);
  EXPECT_EQ(compare_runs(free, large, costly, large), std::strong_ordering::greater);
  EXPECT_EQ(compare_runs(costly, large, costly, large), std::strong_ordering::equal);
}

// The rules made ready once are the rules made one at a time, at every cost.
TEST(StoppingRuleTest, RulesMadeReadyOnceAreTheSame) {
  const std::vector<ScoreChance> thirds = distribution({{0, {1, 3}}, {5, {1, 3}}, {10, {1, 3}}});
  const std::vector<ScoreChance> skewed =
      distribution({{-2'000'000, {1, 10}}, {1'000'000, {7, 10}}, {9'000'000, {1, 5}}});
  for (const auto& scores : {thirds, skewed}) {
    const OpenRules rules(scores);
    for (const UseCost cost :
         {UseCost{1, 1}, UseCost{3, 1'000'000}, UseCost{7, 2}, UseCost{1, 1'000'000'000}}) {
      const StoppingRule rule = stopping_rule(scores, std::nullopt, cost);
      const OpenRules::Run run = rules.run(cost);
      EXPECT_EQ(run.threshold, *rule.threshold);
      EXPECT_NEAR(static_cast<double>(run.expected_uses), static_cast<double>(rule.expected_uses),
                  1e-9);
      EXPECT_NEAR(static_cast<double>(run.expected_final), static_cast<double>(rule.expected_final),
                  1e-6);
      for (const ScoreChance& score : scores) {
        EXPECT_EQ(OpenRules::decide(score.score, run.threshold), decide(rule, scores, score.score));
      }
    }
  }
}

}  // namespace
}  // namespace flame::exact
