#include "exact/answer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flame::exact {
namespace {

using Reason = Unreachable::Reason;

constexpr Setting weapon_200_eternal{2, EquipmentKind::weapon, FlameKind::eternal};

GivenCondition at_least(std::string_view stat, std::int64_t bound) {
  return {std::string(stat),
          {{{stat, 1'000'000}}, LinearCondition::Comparison::at_least, bound * 1'000'000}};
}

GivenCondition at_most(std::string_view stat, std::int64_t bound) {
  GivenCondition condition = at_least(stat, bound);
  condition.condition.comparison = LinearCondition::Comparison::at_most;
  return condition;
}

ConditionsAnswer conditions_answer(std::vector<GivenCondition> conditions) {
  return std::get<ConditionsAnswer>(
      answer(ConditionsQuestion{weapon_200_eternal, std::move(conditions)}));
}

TEST(UnreachableTest, EachConditionGetsItsReasonsInOrder) {
  const ConditionsAnswer found =
      conditions_answer({at_least("STR", 3), at_least("이동속도", 1), at_least("착용 레벨 감소", 1),
                         at_most("공격력", -1)});
  ASSERT_EQ(found.reasons.size(), 3U);
  EXPECT_EQ(found.reasons[0].reason, Reason::stat_never_rolled);
  EXPECT_EQ(found.reasons[0].condition, 1U);
  EXPECT_EQ(found.reasons[0].stat, "이동속도");
  // 착용 레벨 감소 is never above 0 (0 when the roll does not report it).
  EXPECT_EQ(found.reasons[1].reason, Reason::above_highest);
  EXPECT_EQ(found.reasons[1].condition, 2U);
  EXPECT_EQ(found.reasons[1].limit, 0);
  EXPECT_EQ(found.reasons[2].reason, Reason::below_lowest);
  EXPECT_EQ(found.reasons[2].condition, 3U);
  EXPECT_EQ(found.reasons[2].limit, 0);
}

TEST(UnreachableTest, ReachableOneByOneButNotTogether) {
  const ConditionsAnswer found =
      conditions_answer({at_least("공격력", 182), at_least("마력", 182), at_least("STR", 77),
                         at_least("DEX", 77), at_least("INT", 77)});
  ASSERT_EQ(found.reasons.size(), 1U);
  EXPECT_EQ(found.reasons[0].reason, Reason::not_together);
  EXPECT_TRUE(conditions_answer({at_least("공격력", 182)}).reasons.empty());
}

TEST(UnreachableTest, HighestIsTheLargestSum) {
  // A single 공격력 option at grade 4 gives 182 on a level-200 weapon.
  const ConditionsAnswer found = conditions_answer({at_least("공격력", 183)});
  ASSERT_EQ(found.reasons.size(), 1U);
  EXPECT_EQ(found.reasons[0].limit, 182'000'000);
  // More than the largest sum itself: the same reason, at the same limit.
  GivenCondition more_than = at_least("공격력", 182);
  more_than.condition.comparison = LinearCondition::Comparison::more_than;
  const ConditionsAnswer strict = conditions_answer({more_than});
  ASSERT_EQ(strict.reasons.size(), 1U);
  EXPECT_EQ(strict.reasons[0].reason, Reason::above_highest);
  EXPECT_EQ(strict.reasons[0].limit, 182'000'000);
}

GivenCondition in_group(GivenCondition condition, std::size_t group) {
  condition.group = group;
  return condition;
}

// A side of an "either" that no roll meets is named with its reason, its conditions counted in
// the whole list, while the chance counts the sides that can be met; sides that can be met, and a
// single group, name nothing.
TEST(UnreachableTest, SidesOfAnEitherThatNoRollMeets) {
  const ConditionsAnswer found = conditions_answer(
      {in_group(at_least("공격력", 142), 0), in_group(at_least("공격력", 183), 1),
       in_group(at_least("공격력", 182), 2), in_group(at_most("공격력", 100), 2)});
  EXPECT_EQ(found.result.chance, conditions_answer({at_least("공격력", 142)}).result.chance);
  EXPECT_TRUE(found.result.expected_rolls.has_value());
  ASSERT_EQ(found.reasons.size(), 2U);
  EXPECT_EQ(found.reasons[0].reason, Reason::above_highest);
  EXPECT_EQ(found.reasons[0].condition, 1U);
  EXPECT_EQ(found.reasons[0].limit, 182'000'000);
  EXPECT_EQ(found.reasons[1].reason, Reason::not_together);
  EXPECT_EQ(found.reasons[1].condition, 2U);

  EXPECT_TRUE(
      conditions_answer({in_group(at_least("공격력", 142), 0), in_group(at_least("마력", 142), 1)})
          .reasons.empty());
  EXPECT_TRUE(conditions_answer({at_least("공격력", 142)}).reasons.empty());
  // When no side can be met, every side has its reasons, as before.
  const ConditionsAnswer none = conditions_answer(
      {in_group(at_least("공격력", 183), 0), in_group(at_least("이동속도", 1), 1)});
  EXPECT_FALSE(none.result.expected_rolls.has_value());
  EXPECT_EQ(none.reasons.size(), 2U);
}

CompareAnswer compare(std::vector<GivenCondition> conditions) {
  return std::get<CompareAnswer>(
      answer(CompareQuestion{2, EquipmentKind::weapon, std::move(conditions)}));
}

// The cost is the price times the engine's own expected uses and uses for each chance, exactly,
// and the cheaper flame is the one whose expected cost is lower, by the exact difference.
TEST(CostTest, PriceTimesTheUses) {
  const auto big = [](std::uint64_t n) { return BigUnsigned(n); };
  const std::uint64_t strong_price = 10'000'000;
  const std::uint64_t eternal_price = 999'999'999'999'937;  // a prime near the largest price
  const auto found = std::get<CompareAnswer>(answer(CompareQuestion{
      2, EquipmentKind::weapon, {at_least("공격력", 142)}, {}, {strong_price, eternal_price}}));
  const std::uint64_t prices[] = {strong_price, eternal_price};
  for (std::size_t flame = 0; flame < 2; ++flame) {
    const ConditionOdds& uses = found.results[flame];
    const Cost& cost = *found.costs[flame];
    EXPECT_EQ(cost.price, prices[flame]);
    // price * n / d == expected, cross-multiplied.
    EXPECT_EQ(big(prices[flame]) * big(static_cast<std::uint64_t>(uses.expected_rolls->numerator)) *
                  cost.expected->denominator,
              cost.expected->numerator * big(uses.expected_rolls->denominator));
    EXPECT_EQ(reduced(*cost.expected), *cost.expected);
    for (std::size_t i = 0; i < target_percents.size(); ++i) {
      EXPECT_EQ((*cost.for_targets)[i], big(prices[flame]) * big((*uses.rolls_for_targets)[i]));
    }
  }
  const FlameComparison& cheaper = *found.cost_comparison;
  EXPECT_EQ(cheaper.verdict, FlameComparison::Verdict::less);
  EXPECT_EQ(cheaper.flame, FlameKind::strong);
  EXPECT_EQ(reduced(cheaper.difference), cheaper.difference);  // in lowest terms
  const BigFraction& strong = *found.costs[0]->expected;
  const BigFraction& eternal = *found.costs[1]->expected;
  // eternal - strong == difference: (e.n * s.d - s.n * e.d) * diff.d == diff.n * e.d * s.d.
  EXPECT_EQ((eternal.numerator * strong.denominator - strong.numerator * eternal.denominator) *
                cheaper.difference.denominator,
            cheaper.difference.numerator * eternal.denominator * strong.denominator);
  // Without both prices there is no cost comparison; a roll that no flame gives costs nothing.
  const auto one_price = std::get<CompareAnswer>(answer(
      CompareQuestion{2, EquipmentKind::weapon, {at_least("점프력", 1)}, {}, {strong_price, {}}}));
  EXPECT_FALSE(one_price.cost_comparison);
  EXPECT_FALSE(one_price.costs[0]->expected);
  EXPECT_FALSE(one_price.costs[0]->for_targets);
  EXPECT_FALSE(one_price.costs[1]);
}

TEST(CompareTest, VerdictsAndTheExactDifference) {
  using Verdict = FlameComparison::Verdict;
  EXPECT_EQ(compare({at_least("점프력", 1)}).comparison.verdict, Verdict::neither);
  const FlameComparison only = compare({at_least("공격력", 182)}).comparison;
  EXPECT_EQ(only.verdict, Verdict::only_one);
  EXPECT_EQ(only.flame, FlameKind::eternal);
  EXPECT_EQ(compare({at_least("STR", 0)}).comparison.verdict, Verdict::same);
  // 강환불 2/19 (19/2 uses), 영환불 71/475 (475/71 uses): 19/2 - 475/71 = 399/142 fewer.
  const FlameComparison fewer = compare({at_least("공격력", 108)}).comparison;
  EXPECT_EQ(fewer.verdict, Verdict::less);
  EXPECT_EQ(fewer.flame, FlameKind::eternal);
  EXPECT_EQ(fewer.difference.numerator * BigUnsigned(142),
            fewer.difference.denominator * BigUnsigned(399));
  // And the other way round: 강환불 gives low grades more often.
  const FlameComparison low = compare({at_most("공격력", 54), at_least("공격력", 1)}).comparison;
  EXPECT_EQ(low.verdict, Verdict::only_one);
  EXPECT_EQ(low.flame, FlameKind::strong);
}

// Each flame names the sides that its own rolls never meet: 공격력 182 is 영환불's alone.
TEST(CompareTest, EachFlameNamesTheSidesOutOfItsReach) {
  const CompareAnswer found =
      compare({in_group(at_least("공격력", 142), 0), in_group(at_least("공격력", 182), 1)});
  ASSERT_EQ(found.reasons.size(), 2U);
  ASSERT_EQ(found.reasons[index_of(FlameKind::strong)].size(), 1U);
  EXPECT_EQ(found.reasons[index_of(FlameKind::strong)][0].condition, 1U);
  EXPECT_TRUE(found.reasons[index_of(FlameKind::eternal)].empty());
  EXPECT_TRUE(found.results[index_of(FlameKind::strong)].expected_rolls.has_value());
}

TEST(RatingAnswerTest, ExplanationChancesAndRestsAddUp) {
  const RateRollQuestion question{Setting{0, EquipmentKind::armor, FlameKind::strong},
                                  {},
                                  {{"STR", 40}, {"DEX", 40}, {"INT", 40}, {"LUK", 40}},
                                  RollScore{{"STR", {{"STR", 1'000'000}}}, {.uses = 10}}};
  const auto found = std::get<RateRollAnswer>(answer(question));
  const std::vector<Explanation>& ways = found.rating.explanations;
  ASSERT_GT(ways.size(), 8U);
  for (std::size_t i = 0; i + 1 < ways.size(); ++i) {
    // What comes after a way is the next way and what comes after that.
    const Fraction rest = ways[i].rest;
    const Fraction next = ways[i + 1].chance;
    const Fraction after_next = ways[i + 1].rest;
    EXPECT_EQ(WideUnsigned{static_cast<std::uint64_t>(rest.numerator)} * next.denominator *
                  after_next.denominator,
              (WideUnsigned{static_cast<std::uint64_t>(next.numerator)} * after_next.denominator +
               WideUnsigned{static_cast<std::uint64_t>(after_next.numerator)} * next.denominator) *
                  rest.denominator);
  }
  EXPECT_EQ(ways.back().rest, (Fraction{0, 1}));
  ASSERT_TRUE(found.score);
  EXPECT_EQ(found.score->value, 40'000'000);
  // A better score is rarer than as good a one.
  EXPECT_LT(found.score->better.chance, found.score->at_least.chance);
  EXPECT_TRUE(found.score->at_least.within_uses);
}

TEST(ScoreGroupsTest, RangesCoverEveryScoreOnce) {
  const auto found = std::get<ScoreAnswer>(
      answer(ScoreQuestion{weapon_200_eternal, {"", {{"STR", 1'000'000}, {"DEX", 2'000'000}}}}));
  const std::int64_t width = round_width(found.distribution, 30);
  EXPECT_EQ(width, 20'000'000);  // the sums run from 0 to 558
  const std::vector<ScoreGroup> groups = group_scores(found.distribution, width);
  std::uint64_t total = 0;  // in 1/outcome_denominator
  std::uint64_t likeliest = 0;
  for (const ScoreGroup& group : groups) {
    EXPECT_EQ(group.high - group.low, width);
    EXPECT_EQ(group.low % width, 0);
    total += static_cast<std::uint64_t>(group.chance.numerator) *
             (outcome_denominator / group.chance.denominator);
    likeliest += group.of_likeliest == Fraction{1, 1} ? 1U : 0U;
  }
  EXPECT_EQ(total, outcome_denominator);
  EXPECT_GE(likeliest, 1U);
  EXPECT_EQ(groups.front().at_least, (Fraction{1, 1}));
  // One by one, each score is its own group.
  EXPECT_EQ(group_scores(found.distribution, 0).size(), found.distribution.size());

  // With the empty ranges (a sum of the four base stats has none from 20 to 40): one range after
  // another from the lowest to the highest, the same ranges that hold a score, and each range's
  // chance of at least its low end the sum of the chances from it on.
  const auto base = std::get<ScoreAnswer>(answer(ScoreQuestion{
      weapon_200_eternal,
      {"", {{"STR", 1'000'000}, {"DEX", 1'000'000}, {"INT", 1'000'000}, {"LUK", 1'000'000}}}}));
  const std::int64_t base_width = round_width(base.distribution, 30);
  const std::vector<ScoreGroup> holding_groups = group_scores(base.distribution, base_width);
  const std::vector<ScoreGroup> every = group_scores(base.distribution, base_width, true);
  EXPECT_GT(every.size(), holding_groups.size());
  EXPECT_EQ(every.front().low, holding_groups.front().low);
  EXPECT_EQ(every.back().high, holding_groups.back().high);
  std::uint64_t from_here = outcome_denominator;
  std::size_t holding = 0;
  for (std::size_t i = 0; i < every.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(every[i].low, every[i - 1].high);
    }
    EXPECT_EQ(every[i].at_least, chance_of(from_here)) << every[i].low;
    const std::uint64_t weight = static_cast<std::uint64_t>(every[i].chance.numerator) *
                                 (outcome_denominator / every[i].chance.denominator);
    from_here -= weight;
    if (weight > 0) {
      EXPECT_EQ(every[i].low, holding_groups[holding++].low);
    }
  }
  EXPECT_EQ(holding, holding_groups.size());
  EXPECT_EQ(from_here, 0U);
}

}  // namespace
}  // namespace flame::exact

namespace flame::exact {
namespace {

// A set's answer plays each item as a score question with its price and the set's worth would:
// the same least score kept, the same decision for the roll in hand, the same expected run.
TEST(SetAnswerTest, EachItemAsItsOwnRuleWouldPlayIt) {
  const WeightedSum luk = {{"LUK", 1'000'000}, {"공격력", 4'000'000}};
  const GivenScore score{"LUK+4공격력", luk};
  SetQuestion question;
  question.items = {{"모자", {1, EquipmentKind::armor, FlameKind::strong}, score, 120'000'000},
                    {"신발", {0, EquipmentKind::armor, FlameKind::eternal}, score, 10'000'000},
                    {"장갑", {2, EquipmentKind::armor, FlameKind::strong}, score, std::nullopt}};
  question.prices = {30'000'000, 50'000'000};
  question.worth = 10'000'000;
  question.budget = 500'000'000;
  const auto set = std::get<SetAnswer>(answer(question));
  ASSERT_EQ(set.keep_from.size(), question.items.size());
  for (std::size_t i = 0; i < question.items.size(); ++i) {
    const GivenItem& item = question.items[i];
    const Spending spending{std::nullopt, question.price_of(item), std::nullopt, question.worth};
    const auto alone = std::get<ScoreAnswer>(answer(ScoreQuestion{item.setting, score, spending}));
    ASSERT_TRUE(alone.stopping);
    EXPECT_EQ(set.keep_from[i], alone.least_kept.front()) << item.name;
    const bool goes_on = !item.in_hand || decide(*alone.stopping, alone.distribution,
                                                 *item.in_hand) == Decision::go_on;
    EXPECT_EQ(set.plan.items[i].flame, goes_on) << item.name;
    if (goes_on) {
      EXPECT_NEAR(static_cast<double>(set.plan.items[i].expected_uses),
                  static_cast<double>(alone.stopping->expected_uses), 1e-9);
    }
  }
  // The roll in hand of the first is kept, the others are flamed.
  EXPECT_FALSE(set.plan.items[0].flame);
  EXPECT_TRUE(set.plan.items[1].flame && set.plan.items[2].flame);
  ASSERT_TRUE(set.lasts);
  EXPECT_GT(*set.lasts, 0);
  EXPECT_LE(*set.lasts, 1);
}

}  // namespace
}  // namespace flame::exact
