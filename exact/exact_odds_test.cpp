/*
 * Checks exact distributions and condition chances in two ways: against fractions worked out by
 * hand, and against weights tallied while `for_each_rolled` goes through the rolled outcomes.
 * Tables found for a level, a kind and an item go into `setting_odds`, `chance_weight` or
 * `chance_weight_each`, and the results must match exactly, with no tolerance. Comparisons use
 * integer weights or reduced fractions, so rounding cannot hide a difference. The tests share no
 * mutable state and can run in any order.
 */
#include "exact/exact_odds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "every_roll.hpp"
#include "exact/summary.hpp"
#include "option_data/stat_names.hpp"

namespace flame {

// GoogleTest finds `PrintTo` by argument-dependent lookup, so it stands outside `exact` and the
// unnamed namespace. A failed comparison then shows the fraction as `to_string` writes it.
void PrintTo(const Fraction& fraction, std::ostream* out) { *out << to_string(fraction); }

namespace exact {
namespace {

using flame::testing::for_each_rolled;

// The result refers into `odds`, so `odds` must outlive its use; a temporary lasts only to the end
// of the full expression. A missing stat throws, which fails the calling test instead of comparing
// against an empty entry.
const StatOdds& find_stat(const SettingOdds& odds, std::string_view stat) {
  for (const StatOdds& entry : odds.stats) {
    if (entry.stat == stat) return entry;
  }
  throw std::logic_error("no such stat");
}

// The chance that all the conditions hold together, as no groups are passed. The weight never
// exceeds `outcome_denominator`, so the cast to the signed numerator loses nothing.
Fraction condition_chance(const RollTables& tables,
                          const std::vector<LinearCondition>& conditions) {
  return reduced(static_cast<std::int64_t>(chance_weight(tables, conditions)), outcome_denominator);
}

// Weight and bound are both scaled by a million, so `bound` is given in the stat's own units: 12
// becomes 12'000'000, compared with 1'000'000 times the total.
LinearCondition at_least(std::string_view stat, std::int64_t bound) {
  return {{{stat, 1'000'000}}, LinearCondition::Comparison::at_least, bound * 1'000'000};
}

// Sizes around the edge: with no positions or one too few there is no set, with exactly
// `options_per_roll` there is one, and `pool_size` is the size real rolls use.
TEST(ForEachSetTest, EverySetOnceInLexicographicOrder) {
  for (const std::size_t n : {std::size_t{0}, options_per_roll - 1, options_per_roll, pool_size}) {
    // The sets from the bit masks with as many bits as a roll has options, read low bit first.
    std::vector<PositionSet> expected;
    // The shift needs `n` below 32, the width of the mask. With 19 positions the loop tries 524288
    // masks.
    for (std::uint32_t mask = 0; mask < (std::uint32_t{1} << n); ++mask) {
      // Besides choosing the right sets, this keeps `count` from running past the end of `set`
      // below.
      if (static_cast<std::size_t>(std::popcount(mask)) != options_per_roll) continue;
      PositionSet set{};
      std::size_t count = 0;
      for (std::size_t bit = 0; bit < n; ++bit) {
        if ((mask >> bit & 1U) != 0) set[count++] = bit;
      }
      expected.push_back(set);
    }
    // Mask order is not lexicographic: {1, 2, 3, 4} is mask 30 and {0, 1, 2, 5} is mask 39, yet
    // the second set sorts first.
    std::sort(expected.begin(), expected.end());
    std::vector<PositionSet> visited;
    for_each_set(n, [&visited](const PositionSet& set) { visited.push_back(set); });
    EXPECT_EQ(visited, expected) << n;
    // For too few positions this also requires `choose` to give 0.
    EXPECT_EQ(visited.size(), choose(n, options_per_roll));
  }
}

TEST(ExactOddsTest, ChanceOfAWeightIsInLowestTerms) {
  // Against Euclid's algorithm: each prime of the denominator to none, some and all of its power,
  // and past it.
  std::vector<std::uint64_t> weights = {0,
                                        1,
                                        outcome_denominator,
                                        outcome_denominator - 1,
                                        1024,
                                        2048,
                                        9,
                                        323,  // 17 * 19
                                        390'625,
                                        1'953'125,  // 5^9
                                        78'300,
                                        53'430'776'861};
  // Adds 1, 20, 153, 1084 and so on, each about seven times the last, to cover every magnitude
  // below the denominator. The last product stays far within 64 bits.
  for (std::uint64_t w = 1; w < outcome_denominator; w = w * 7 + 13) weights.push_back(w);
  for (const std::uint64_t weight : weights) {
    EXPECT_EQ(chance_of(weight), reduced(static_cast<std::int64_t>(weight), outcome_denominator))
        << weight;
  }
}

// Pins the constants to the literal 3 and 6 that later tests use for the possible line counts.
TEST(ExactOddsTest, ReportLinesFromThreeToSix) {
  EXPECT_EQ(fewest_report_lines, 3U);
  EXPECT_EQ(most_report_lines, 6U);
}

TEST(ExactOddsTest, ResultsCheckableByHand) {
  const RollTables armor150 = find_roll_tables(150, "방어구", "강환불").value();
  const SettingOdds odds = setting_odds(armor150);
  // One of 19 positions among four: 4/19.
  EXPECT_EQ(summarize(find_stat(odds, "착용 레벨 감소")).chance, (Fraction{4, 19}));
  // "STR" is named by four positions: reported unless all four come from the other fifteen.
  EXPECT_EQ(summarize(find_stat(odds, "STR")).chance, reduced(3876 - 1365, 3876));
  // Grade 4 never comes under "강환불": 3150 is out of reach; 2250 or more is grade 2 or 3.
  EXPECT_EQ(condition_chance(armor150, {at_least("최대 HP", 3150)}), (Fraction{0, 1}));
  // 2000 lies above what grade 1 gives, so grades 2 and 3 count, with weights 36 and 14 of 100:
  // 4/19 * 50/100 = 2/19.
  EXPECT_EQ(condition_chance(armor150, {at_least("최대 HP", 2000)}),
            reduced(std::int64_t{4} * 50, std::uint64_t{19} * 100));
  // Under "영환불", 4200 needs grade 4 (1%).
  const RollTables weapon200 = find_roll_tables(200, "무기", "영환불").value();
  // 4/19 for the position times 1/100 for the grade: 4/1900, or 1/475 reduced.
  EXPECT_EQ(condition_chance(weapon200, {at_least("최대 HP", 4200)}),
            reduced(4, std::uint64_t{19} * 100));
  // A stat the kind cannot roll counts 0.
  EXPECT_EQ(condition_chance(armor150, {at_least("데미지", 0)}), (Fraction{1, 1}));
  // The counterpart of the bound 0 above: an absent stat's total of 0 meets "at least 0" in every
  // roll and "at least 1" in none.
  EXPECT_EQ(condition_chance(armor150, {at_least("데미지", 1)}), (Fraction{0, 1}));
}

TEST(ExactOddsTest, SummaryOfWearLevel) {
  // The distribution is taken among the rolls that report the stat, so its chances are the grade
  // weights over 100 (14/100 = 7/50), not over all rolls. `find_stat` refers into a temporary
  // here, so `summarize` has to run within the same statement.
  const StatSummary wear = summarize(
      find_stat(setting_odds(find_roll_tables(160, "무기", "강환불").value()), "착용 레벨 감소"));
  // Grades 0 to 3 with weights 20, 30, 36, 14 of -15, -20, -25, -30.
  EXPECT_EQ(wear.distribution, (std::vector<std::pair<int, Fraction>>{
                                   {-30, {7, 50}}, {-25, {9, 25}}, {-20, {3, 10}}, {-15, {1, 5}}}));
  // (300 + 600 + 900 + 420) / 100 with the sign turned: -22.2, kept as the fraction -111/5.
  EXPECT_EQ(wear.mean, reduced(-(15 * 20 + 20 * 30 + 25 * 36 + 30 * 14), 100));
  // Pins a tie: -30 and -25 together weigh 14 + 36 = 50, exactly half, and the lower of the two
  // middle values is the one expected.
  EXPECT_EQ(wear.median, -25);
  EXPECT_EQ(wear.extreme, -30);
}

// Covers every accepted level with every kind and every item, so a weight lost or counted twice in
// one setting shows up here.
TEST(ExactOddsTest, DistributionsSumToOneExactly) {
  for (const std::int64_t level : accepted_levels) {
    for (const std::string_view kind : equipment_kind_names) {
      for (const std::string_view item : flame_kind_names) {
        const SettingOdds odds = setting_odds(find_roll_tables(level, kind, item).value());
        std::uint64_t lines = 0;
        for (std::size_t count = 0; count < odds.report_lines.size(); ++count) {
          // The vector is indexed from 0, so it has entries for counts that no roll gives; those
          // must weigh 0.
          EXPECT_TRUE(odds.report_lines[count] == 0 || (count >= 3 && count <= 6)) << count;
          lines += odds.report_lines[count];
        }
        // Each outcome has exactly one number of report lines, so these weights share out the
        // whole denominator. A stat's totals sum only to its own `reported`, as checked below.
        EXPECT_EQ(lines, outcome_denominator);
        for (const StatOdds& stat : odds.stats) {
          std::uint64_t sum = 0;
          for (const auto& [total, weight] : stat.totals) sum += weight;
          EXPECT_EQ(sum, stat.reported) << stat.stat;
          // Over the common denominator `reported`, the reduced chances add up to exactly 1.
          std::uint64_t numerators = 0;
          for (const auto& [total, chance] : summarize(stat).distribution) {
            // Without exact divisibility the integer division below would drop a remainder and the
            // sum would mean nothing, so the test stops here. With `reported` 100, the chance 7/50
            // adds 7 * 2 = 14.
            ASSERT_EQ(stat.reported % chance.denominator, 0U);
            numerators +=
                static_cast<std::uint64_t>(chance.numerator) * (stat.reported / chance.denominator);
          }
          EXPECT_EQ(numerators, stat.reported) << stat.stat;
        }
      }
    }
  }
}

TEST(ExactOddsTest, StatTableListsOnlyLineCountsThatHappen) {
  // `SettingOdds` keeps zero weights for impossible counts, while the table must leave them out
  // and list the rest in ascending order.
  const StatTable table = stat_table(roll_tables({2, EquipmentKind::weapon, FlameKind::eternal}));
  std::vector<std::size_t> lines;
  for (const ReportLinesChance& entry : table.report_lines) {
    lines.push_back(entry.lines);
    EXPECT_GT(entry.chance.numerator, 0) << entry.lines;
  }
  EXPECT_EQ(lines, (std::vector<std::size_t>{3, 4, 5, 6}));
}

// The reference result: tallies each outcome's weight under every stat it reports and that stat's
// total. A stat that no roll reports gets no entry, and a roll that lacks a stat adds nothing to
// it, so each inner map sums to the weight of the rolls reporting that stat. The keys are owned
// strings, independent of the views in `Totals`.
std::map<std::string, std::map<int, std::uint64_t>> distributions_by_rolling(
    const RollTables& tables) {
  std::map<std::string, std::map<int, std::uint64_t>> totals;
  for_each_rolled(tables, [&totals](const Totals& rolled, std::uint64_t weight) {
    for (const StatTotal& total : rolled) totals[std::string(total.stat)][total.total] += weight;
  });
  return totals;
}

// The parameter is the level and the kind; the item is fixed in the test body.
class AgreesWithRollTest : public ::testing::TestWithParam<std::pair<int, std::string>> {};

TEST_P(AgreesWithRollTest, EveryStatDistribution) {
  const RollTables tables = find_roll_tables(GetParam().first, GetParam().second, "영환불").value();
  const auto rolled = distributions_by_rolling(tables);
  const SettingOdds odds = setting_odds(tables);
  for (const StatOdds& stat : odds.stats) {
    // `at` throws for a stat that rolling never reports. Together with the size check at the end,
    // this makes both sides list the same stats, not just agree on the shared ones.
    const auto& expected = rolled.at(std::string(stat.stat));
    const std::map<int, std::uint64_t> exact(stat.totals.begin(), stat.totals.end());
    EXPECT_EQ(exact, expected) << stat.stat;
    // Each total's chance of it or better, when reported: at least it, or at most it for a stat
    // better lower, counted over every rolled outcome.
    const StatSummary summary = summarize(stat);
    const bool lower = stat::lower_is_better(stat.stat);
    std::uint64_t reported = 0;
    for (const auto& [total, weight] : expected) reported += weight;
    // The loop reads both vectors with one index, so unequal lengths must stop the test first.
    ASSERT_EQ(summary.as_good_or_better.size(), summary.distribution.size());
    for (std::size_t i = 0; i < summary.distribution.size(); ++i) {
      const int total = summary.distribution[i].first;
      std::uint64_t better = 0;
      for (const auto& [other, weight] : expected) {
        if (lower ? other <= total : other >= total) better += weight;
      }
      EXPECT_EQ(summary.as_good_or_better[i], reduced(static_cast<std::int64_t>(better), reported))
          << stat.stat << " " << total;
    }
  }
  EXPECT_EQ(rolled.size(), odds.stats.size());
}

INSTANTIATE_TEST_SUITE_P(EternalFlame, AgreesWithRollTest,
                         ::testing::Values(std::pair<int, std::string>{200, "무기"},
                                           std::pair<int, std::string>{160, "방어구"}),
                         [](const auto& test) {
                           // GoogleTest allows only ASCII letters, digits and underscores in these
                           // names, so the Korean kind is replaced: "200Weapon" and "160Armor".
                           // Names must also stay unique, so two parameters may not share both
                           // level and kind.
                           return std::to_string(test.param.first) +
                                  (test.param.second == "무기" ? "Weapon" : "Armor");
                         });

TEST(ExactOddsTest, ConditionChanceAgreesWithRolling) {
  // Weighted sums over stats that share options (the pairs), a stat the kind lacks, and a bound
  // from above: the chance by rolling every outcome is the same exact number.
  const RollTables tables = find_roll_tables(160, "무기", "영환불").value();
  // Both conditions must hold in the same roll, so the result cannot be had by multiplying two
  // separate chances.
  const std::vector<LinearCondition> conditions = {
      {{{"STR", 1'000'000}, {"DEX", 500'000}, {"최대 HP", 1'000}, {"이동속도", 3'000'000}},
       LinearCondition::Comparison::at_least,
       40'000'000},
      {{{"공격력", 1'000'000}, {"마력", 1'000'000}},
       LinearCondition::Comparison::at_most,
       63'000'000},
  };
  std::uint64_t rolled = 0;
  for_each_rolled(tables, [&](const Totals& totals, std::uint64_t weight) {
    // `find` gives null for a stat the roll does not report, which counts 0, the same rule that
    // `WeightedSum` follows.
    const auto total = [&totals](std::string_view stat) {
      const int* found = totals.find(stat);
      return found != nullptr ? std::int64_t{*found} : 0;
    };
    // The first condition divided by 500: weights 1'000'000, 500'000 and 1'000 become 2'000, 1'000
    // and 2, and the bound 40'000'000 becomes 80'000. "이동속도" is left out because it counts 0 for
    // this kind.
    const bool first = total("STR") * 2'000 + total("DEX") * 1'000 + total("최대 HP") * 2 >= 80'000;
    const bool second = total("공격력") + total("마력") <= 63;
    if (first && second) rolled += weight;
  });
  // Rolling counts each set once, with weights over 100^4: the same denominator.
  EXPECT_EQ(chance_weight(tables, conditions), rolled);
  // Strictly between none and all, so that a result of 0 or of the whole denominator could not
  // pass.
  EXPECT_GT(rolled, 0U);
  EXPECT_LT(rolled, outcome_denominator);
}

TEST(ExactOddsTest, GroupsOfConditionsAgreeWithRolling) {
  // Which conditions hold is counted once for every outcome; each way of grouping them is then
  // met when every condition of one of its groups holds.
  const RollTables tables = find_roll_tables(200, "무기", "영환불").value();
  const std::vector<LinearCondition> conditions = {
      at_least("공격력", 142),
      at_least("보스 몬스터 공격 시 데미지", 12),
      {{{"STR", 1'000'000}, {"DEX", 100'000}}, LinearCondition::Comparison::at_least, 60'000'000},
      {{{"착용 레벨 감소", 1'000'000}}, LinearCondition::Comparison::at_most, -30'000'000},
  };
  // Keyed by a bit mask in which bit c says that condition c holds. One pass over the outcomes
  // then serves every grouping below.
  std::map<unsigned, std::uint64_t> weight_of_holding;
  for_each_rolled(tables, [&](const Totals& totals, std::uint64_t weight) {
    const auto total = [&totals](std::string_view stat) {
      const int* found = totals.find(stat);
      return found != nullptr ? std::int64_t{*found} : 0;
    };
    // The bit order must follow the order of `conditions`. The third test is its condition divided
    // by 100'000: STR * 10 + DEX against 600.
    const unsigned holding = (total("공격력") >= 142 ? 1U : 0U) |
                             (total("보스 몬스터 공격 시 데미지") >= 12 ? 2U : 0U) |
                             (total("STR") * 10 + total("DEX") >= 600 ? 4U : 0U) |
                             (total("착용 레벨 감소") <= -30 ? 8U : 0U);
    weight_of_holding[holding] += weight;
  });
  // Entry c is condition c's group, and equal numbers stand side by side, as `chance_weight`
  // requires. {0, 0, 0, 0} asks for all four conditions, {0, 1, 2, 3} for at least one, and {0, 1,
  // 1, 2} for the first, the middle two or the last.
  const std::vector<std::vector<std::size_t>> groupings = {
      {0, 0, 0, 0}, {0, 1, 2, 3}, {0, 0, 1, 1}, {0, 1, 1, 2}, {0, 0, 0, 1}};
  for (const std::vector<std::size_t>& groups : groupings) {
    std::uint64_t rolled = 0;
    for (const auto& [holding, weight] : weight_of_holding) {
      std::map<std::size_t, bool> group_holds;
      for (std::size_t c = 0; c < groups.size(); ++c) {
        const bool holds = (holding >> c & 1U) != 0;
        // A group starts as true at its first condition and stays true only while each of its
        // conditions holds. Mask 6 (conditions 1 and 2) meets {0, 1, 1, 2} through group 1, but no
        // group of {0, 0, 1, 1}.
        group_holds.try_emplace(groups[c], true).first->second &= holds;
      }
      if (std::any_of(group_holds.begin(), group_holds.end(),
                      [](const auto& group) { return group.second; })) {
        rolled += weight;
      }
    }
    EXPECT_EQ(chance_weight(tables, conditions, groups), rolled)
        << ::testing::PrintToString(groups);
    EXPECT_GT(rolled, 0U);
  }
  // Without groups, every condition must hold.
  EXPECT_EQ(chance_weight(tables, conditions), weight_of_holding[15]);
}

TEST(ExactOddsTest, ConditionsThatOptionsOnlyBringNearerAgreeWithRolling) {
  // Lower bounds on sums no option lowers and upper bounds on sums no option raises, strict or
  // not: the walk passes over outcomes whose fate is decided early, and must count the same.
  using Comparison = LinearCondition::Comparison;
  const RollTables tables = find_roll_tables(200, "무기", "영환불").value();
  const std::vector<LinearCondition> conditions = {
      {{{"공격력", 1'000'000}}, Comparison::more_than, 108'000'000},
      {{{"착용 레벨 감소", 1'000'000}}, Comparison::less_than, -25'000'000},
      {{{"STR", 1'000'000}, {"DEX", 500'000}}, Comparison::at_least, 60'000'000},
      {{{"STR", 1'000'000}, {"DEX", 1'000'000}, {"INT", 1'000'000}, {"LUK", 1'000'000}},
       Comparison::at_least,
       150'000'000},
      {{{"보스 몬스터 공격 시 데미지", 1'000'000}}, Comparison::at_most, 10'000'000},
  };
  std::map<unsigned, std::uint64_t> weight_of_holding;
  for_each_rolled(tables, [&](const Totals& totals, std::uint64_t weight) {
    const auto total = [&totals](std::string_view stat) {
      const int* found = totals.find(stat);
      return found != nullptr ? std::int64_t{*found} : 0;
    };
    // Listed in the order of `conditions`, since the index becomes the bit. The third is divided
    // by 500'000, which turns 60'000'000 into 120; the strict comparisons stay strict.
    const bool holding[] = {total("공격력") > 108, total("착용 레벨 감소") < -25,
                            total("STR") * 2 + total("DEX") >= 120,
                            total("STR") + total("DEX") + total("INT") + total("LUK") >= 150,
                            total("보스 몬스터 공격 시 데미지") <= 10};
    unsigned mask = 0;
    for (std::size_t c = 0; c < std::size(holding); ++c) mask |= holding[c] ? 1U << c : 0U;
    weight_of_holding[mask] += weight;
  });
  // Sums every mask that contains the asked bits, whatever the others are: `1U << c` gives
  // condition c alone, 15 the first four together and 31 all five.
  const auto rolled = [&](unsigned all_of) {
    std::uint64_t weight = 0;
    for (const auto& [mask, mask_weight] : weight_of_holding) {
      if ((mask & all_of) == all_of) weight += mask_weight;
    }
    return weight;
  };
  const std::vector<std::uint64_t> each = chance_weight_each(tables, conditions);
  ASSERT_EQ(each.size(), conditions.size());
  for (std::size_t c = 0; c < conditions.size(); ++c) {
    EXPECT_EQ(each[c], rolled(1U << c)) << c;
    // A span over one element: asking for a single condition must agree with the pass that handles
    // them all at once.
    EXPECT_EQ(chance_weight(tables, {&conditions[c], 1}), each[c]) << c;
  }
  // Together, and the first four together (the fifth goes the other way).
  EXPECT_EQ(chance_weight(tables, conditions), rolled(31U));
  EXPECT_EQ(chance_weight(tables, std::span(conditions).first(4)), rolled(15U));
  // The first four can hold together, so the equality above does not just compare 0 with 0.
  EXPECT_GT(rolled(15U), 0U);
}

TEST(ExactOddsTest, ConditionsAllHold) {
  const RollTables armor = find_roll_tables(200, "방어구", "영환불").value();
  const LinearCondition str = at_least("STR", 1);
  const LinearCondition dex = at_least("DEX", 1);
  // Four positions name "STR", four name "DEX", seven name either: both are reported unless the
  // set avoids one of them (inclusion and exclusion over C(15, 4) and C(12, 4) sets).
  EXPECT_EQ(condition_chance(armor, {str}), reduced(3876 - 1365, 3876));
  // Sets without "STR" and sets without "DEX" are both taken off, and the 495 with neither, taken
  // off twice, are added back once: 1641/3876, or 547/1292.
  EXPECT_EQ(condition_chance(armor, {str, dex}), reduced(3876 - 1365 - 1365 + 495, 3876));
  LinearCondition sum{
      {{"STR", 1'000'000}, {"DEX", 1'000'000}}, LinearCondition::Comparison::at_least, 0};
  // Holds in every roll, including those that report neither stat, where the sum is exactly 0.
  EXPECT_EQ(condition_chance(armor, {sum}), (Fraction{1, 1}));
  LinearCondition at_most_zero{{{"STR", 500'000}}, LinearCondition::Comparison::at_most, 0};
  // Any reported "STR" puts the sum above 0, even at half weight, so only the C(15, 4) = 1365 sets
  // that avoid the stat remain. This is the complement of the first chance above.
  EXPECT_EQ(condition_chance(armor, {at_most_zero}), reduced(1365, 3876));
}

}  // namespace
}  // namespace exact
}  // namespace flame
