#include "exact/roll_rating.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "every_roll.hpp"
#include "exact/answer.hpp"
#include "exact/condition_odds.hpp"
#include "exact/score_groups.hpp"
#include "exact/sum_distribution.hpp"
#include "exact/summary.hpp"
#include "option_data/stat_names.hpp"

namespace flame::exact {
namespace {

using flame::testing::for_each_rolled;
using Report = std::vector<ReportLine>;

/// A report in a fixed order (that of `stat::names`), so equal reports compare equal.
Report report_of(const Totals& totals) {
  Report report;
  for (const std::string_view stat : stat::names) {
    if (const int* total = totals.find(stat)) report.push_back({stat, *total});
  }
  return report;
}

/// Every report that rolling every outcome with the simulator's own roll gives, with its weight.
std::map<Report, std::uint64_t> reports_by_rolling(const RollTables& tables) {
  std::map<Report, std::uint64_t> reports;
  for_each_rolled(tables, [&reports](const Totals& rolled, std::uint64_t weight) {
    reports[report_of(rolled)] += weight;
  });
  return reports;
}

class RollRatingTest : public ::testing::TestWithParam<Setting> {};

// Against rolling every outcome: each report's chance is exactly the weight the simulator's own
// roll gives it; its explanations' chances sum to it, and given the report to exactly 1; each
// explanation, rolled again through the simulator, gives the report.
TEST_P(RollRatingTest, AgreesWithRollingEveryOutcome) {
  const RollTables tables = roll_tables(GetParam());
  const std::map<Report, std::uint64_t> reports = reports_by_rolling(tables);
  ASSERT_GT(reports.size(), 1000U);
  std::size_t checked = 0;
  std::size_t index = 0;
  for (const auto& [report, weight] : reports) {
    if (index++ % 97 != 0) continue;  // a spread of reports, the first and rarest included
    const RollRating rating = rate_roll(tables, report);
    ASSERT_FALSE(rating.impossible);
    EXPECT_EQ(rating.weight, weight);
    std::uint64_t sum = 0;
    for (const Explanation& explanation : rating.explanations) {
      sum += explanation.weight;
      std::vector<std::size_t> positions;
      std::vector<std::size_t> grades;
      for (const GradedOption& graded : explanation.options) {
        positions.push_back(graded.position);
        grades.push_back(graded.grade);
      }
      flame::testing::ScriptedRandomSource random(positions, grades);
      ASSERT_EQ(report_of(roll(random, tables)), report);
    }
    EXPECT_EQ(sum, rating.weight);
    for (std::size_t i = 1; i < rating.explanations.size(); ++i) {
      EXPECT_GE(rating.explanations[i - 1].weight, rating.explanations[i].weight);
    }
    ++checked;
  }
  EXPECT_GT(checked, 50U);
}

// The score's distribution and the chance of reaching a roll's score, against the same rolling.
TEST_P(RollRatingTest, ScoreAgreesWithRollingEveryOutcome) {
  const RollTables tables = roll_tables(GetParam());
  const WeightedSum score = {{"STR", 1'000'000},
                             {"DEX", 100'000},
                             {"공격력", 4'000'000},
                             {"올스탯", 10'000'000},
                             {"이동속도", 2'500'000}};
  std::map<std::int64_t, std::uint64_t> rolled;
  for (const auto& [report, weight] : reports_by_rolling(tables)) {
    rolled[score_of(report, score)] += weight;
  }
  const std::vector<ScoreChance> exact = score_distribution(tables, score);
  ASSERT_EQ(exact.size(), rolled.size());
  std::uint64_t at_least = outcome_denominator;
  auto expected = rolled.begin();
  for (const ScoreChance& chance : exact) {
    EXPECT_EQ(chance.score, expected->first);
    EXPECT_EQ(chance.chance,
              reduced(static_cast<std::int64_t>(expected->second), outcome_denominator));
    EXPECT_EQ(chance.at_least, reduced(static_cast<std::int64_t>(at_least), outcome_denominator));
    at_least -= expected->second;
    ++expected;
  }
}

// How good a roll is, line by line and all lines at once, against counting every outcome whose
// report is as good or better; a wear level reduction is better the lower it is.
TEST_P(RollRatingTest, StandingAgreesWithRollingEveryOutcome) {
  const RollTables tables = roll_tables(GetParam());
  const std::map<Report, std::uint64_t> reports = reports_by_rolling(tables);
  const auto as_good = [](const Report& report, const ReportLine& line) {
    for (const ReportLine& other : report) {
      if (other.stat != line.stat) continue;
      return line.stat == stat::wear_level_reduction ? other.total <= line.total
                                                     : other.total >= line.total;
    }
    return line.stat == stat::wear_level_reduction ? 0 <= line.total : 0 >= line.total;
  };
  // A dozen reports spread over all, and the first with a wear level reduction.
  const std::size_t step = reports.size() / 12;
  std::size_t index = 0;
  std::size_t checked = 0;
  bool wear_level_seen = false;
  for (const auto& [rated, weight] : reports) {
    const bool wear_level = std::any_of(rated.begin(), rated.end(), [](const ReportLine& line) {
      return line.stat == stat::wear_level_reduction;
    });
    if (index++ % step != 0 && !(wear_level && !wear_level_seen)) continue;
    wear_level_seen = wear_level_seen || wear_level;
    const Answer answer = exact::answer(RateRollQuestion{GetParam(), {}, rated, std::nullopt});
    const Standing& standing = std::get<RateRollAnswer>(answer).standing;
    ASSERT_EQ(standing.lines.size(), rated.size());
    std::vector<std::uint64_t> lines(rated.size(), 0);
    std::uint64_t all = 0;
    for (const auto& [report, report_weight] : reports) {
      bool every = true;
      for (std::size_t i = 0; i < rated.size(); ++i) {
        const bool good = as_good(report, rated[i]);
        if (good) lines[i] += report_weight;
        every = every && good;
      }
      if (every) all += report_weight;
    }
    for (std::size_t i = 0; i < rated.size(); ++i) {
      EXPECT_EQ(standing.lines[i],
                reduced(static_cast<std::int64_t>(lines[i]), outcome_denominator));
    }
    EXPECT_EQ(standing.all_lines, reduced(static_cast<std::int64_t>(all), outcome_denominator));
    EXPECT_GE(all, weight);  // the roll itself is as good as itself
    ++checked;
  }
  EXPECT_GT(checked, 10U);
  EXPECT_TRUE(wear_level_seen);
}

INSTANTIATE_TEST_SUITE_P(Settings, RollRatingTest,
                         ::testing::Values(Setting{2, EquipmentKind::weapon, FlameKind::eternal},
                                           Setting{0, EquipmentKind::armor, FlameKind::strong}),
                         [](const auto& test) {
                           return test.param.kind == EquipmentKind::weapon ? "Weapon200Eternal"
                                                                           : "Armor150Strong";
                         });

TEST(RollRatingTest, WorkedExample) {
  // The example roll: STR 2, STR/DEX 1, boss damage 3, wear level 2 under "영환불" at 200; the
  // only way to this report.
  const RollTables tables = roll_tables({2, EquipmentKind::weapon, FlameKind::eternal});
  const RollRating rating = rate_roll(
      tables,
      Report{
          {"STR", 79}, {"DEX", 24}, {"착용 레벨 감소", -25}, {"보스 몬스터 공격 시 데미지", 12}});
  ASSERT_EQ(rating.explanations.size(), 1U);
  // One set of the 3876, grades 2, 1, 3, 2 with weights 45, 29, 25, 45 in hundredths.
  EXPECT_EQ(rating.weight, std::uint64_t{45} * 29 * 25 * 45);
  const Explanation& only = rating.explanations[0];
  EXPECT_EQ(only.options[0].option->first, "STR");
  EXPECT_EQ(only.options[0].value, 55);
  EXPECT_EQ(only.options[1].option->second, "DEX");
  EXPECT_EQ(only.options[1].value, 24);
  EXPECT_EQ(only.options[3].value, -25);
}

TEST(RollRatingTest, EqualChancesInAFixedOrder) {
  // Four base stats at +40 on level-150 armor come about in many ways, several of them equally
  // likely; those stand by pool positions, then grades, ascending.
  const RollTables tables = roll_tables({0, EquipmentKind::armor, FlameKind::strong});
  const RollRating rating =
      rate_roll(tables, Report{{"STR", 40}, {"DEX", 40}, {"INT", 40}, {"LUK", 40}});
  const auto key = [](const Explanation& e) {
    std::vector<std::size_t> k;
    for (const GradedOption& option : e.options) {
      k.push_back(option.position);
      k.push_back(option.grade);
    }
    return k;
  };
  std::size_t ties = 0;
  for (std::size_t i = 0; i + 1 < rating.explanations.size(); ++i) {
    const Explanation& a = rating.explanations[i];
    const Explanation& b = rating.explanations[i + 1];
    EXPECT_GE(a.weight, b.weight);
    if (a.weight == b.weight) {
      ++ties;
      EXPECT_LT(key(a), key(b)) << i;
    }
  }
  EXPECT_GE(ties, 8U);
}

struct ImpossibleCase {
  Report report;
  Impossibility::Reason reason;
  std::size_t line;
};

class ImpossibleReportTest : public ::testing::TestWithParam<ImpossibleCase> {};

TEST_P(ImpossibleReportTest, NamesTheLineNoRollGives) {
  const RollTables tables = roll_tables({2, EquipmentKind::weapon, FlameKind::eternal});
  const RollRating rating = rate_roll(tables, GetParam().report);
  EXPECT_EQ(rating.weight, 0U);
  EXPECT_TRUE(rating.explanations.empty());
  ASSERT_TRUE(rating.impossible);
  EXPECT_EQ(rating.impossible->reason, GetParam().reason);
  if (GetParam().reason != Impossibility::Reason::line_count) {
    EXPECT_EQ(rating.impossible->line, GetParam().line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ImpossibleReportTest,
    ::testing::Values(
        ImpossibleCase{{{"STR", 33}, {"DEX", 33}}, Impossibility::Reason::line_count, 0},
        ImpossibleCase{{{"STR", 44}, {"이동속도", 5}, {"DEX", 44}, {"INT", 44}},
                       Impossibility::Reason::stat_never_rolled,
                       1},
        // Three lines are as few as a roll shows: the reason is in a line, not the count.
        ImpossibleCase{{{"STR", 44}, {"이동속도", 5}, {"DEX", 44}},
                       Impossibility::Reason::stat_never_rolled,
                       1},
        ImpossibleCase{{{"STR", 33},
                        {"DEX", 33},
                        {"INT", 33},
                        {"LUK", 33},
                        {"최대 HP", 1800},
                        {"공격력", 54},
                        {"마력", 54}},
                       Impossibility::Reason::line_count,
                       0},
        ImpossibleCase{{{"STR", 44}, {"DEX", 44}, {"INT", 44}, {"공격력", 54}},
                       Impossibility::Reason::total_unreached,
                       3},  // 영환불 never grades 0
        ImpossibleCase{{{"STR", 44}, {"DEX", 44}, {"INT", 44}, {"LUK", 44}, {"공격력", 78}},
                       Impossibility::Reason::not_together,
                       0}));

}  // namespace
}  // namespace flame::exact
