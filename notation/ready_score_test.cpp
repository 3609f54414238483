#include "notation/ready_score.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "every_roll.hpp"
#include "exact/answer.hpp"

namespace flame::notation {
namespace {

/// The ready score of a roll's totals, in tenths, counted from the totals themselves.
std::int64_t tenths_of(const Totals& totals, std::string_view main, std::string_view sub) {
  const auto total = [&totals](std::string_view stat) {
    const int* found = totals.find(stat);
    return found != nullptr ? std::int64_t{*found} : 0;
  };
  const std::string_view power = main == stat::int_ ? stat::magic_power : stat::attack_power;
  return 10 * total(main) + (sub.empty() ? 0 : total(sub)) + 40 * total(power) +
         100 * total(stat::all_stats);
}

TEST(ReadyScoreTest, WritesTheExpressionItStandsFor) {
  std::string problem;
  const auto luk = ready_score("럭", "dex", problem);
  ASSERT_TRUE(luk) << problem;
  EXPECT_EQ(luk->text, "LUK+0.1DEX+4공격력+10올스탯");
  EXPECT_EQ(luk->main_stat, "LUK");
  EXPECT_EQ(luk->sub_stat, "DEX");
  // INT counts 마력 in place of 공격력; without a sub stat there is no term for one.
  const auto int_alone = ready_score("인트", std::nullopt, problem);
  ASSERT_TRUE(int_alone) << problem;
  EXPECT_EQ(int_alone->text, "INT+4마력+10올스탯");
  EXPECT_EQ(int_alone->sub_stat, "");
  const exact::WeightedSum expected = {
      {"INT", 1'000'000}, {"마력", 4'000'000}, {"올스탯", 10'000'000}};
  EXPECT_EQ(int_alone->sum, expected);
}

TEST(ReadyScoreTest, RefusesWhatIsNoCharacterStat) {
  const struct {
    std::string_view main;
    std::optional<std::string_view> sub;
    std::string_view problem;
  } table[] = {
      {"공격력", std::nullopt, "주 능력치는 STR, DEX, INT, LUK 가운데 하나입니다"},
      {"없는것", std::nullopt, "\"없는것\""},
      {"STR", "올스", "부 능력치는 STR, DEX, INT, LUK 가운데 하나입니다"},
      {"힘", "STR", "부 능력치는 주 능력치와 다른 능력치여야 합니다: 둘 다 STR입니다."},
  };
  for (const auto& row : table) {
    std::string problem;
    EXPECT_FALSE(ready_score(row.main, row.sub, problem)) << row.main;
    EXPECT_NE(problem.find(row.problem), std::string::npos) << problem;
  }
}

TEST(ReadyScoreTest, RankAndBetterAgreeWithCountingEveryRoll) {
  // A few rolls on two settings, each rated by a ready score; the rank (at least as much) and the
  // chance of a better score are counted again from every outcome of the setting.
  const struct {
    Setting setting;
    std::string_view main;
    std::string_view sub;
    std::vector<exact::ReportLine> report;
  } table[] = {
      {{2, EquipmentKind::weapon, FlameKind::eternal},
       "LUK",
       "DEX",
       {{"LUK", 79}, {"DEX", 24}, {"공격력", 108}, {"올스탯", 5}}},
      {{2, EquipmentKind::weapon, FlameKind::eternal},
       "INT",
       "",
       {{"INT", 36}, {"마력", 142}, {"공격력", 78}, {"데미지", 6}}},
      {{1, EquipmentKind::armor, FlameKind::strong},
       "STR",
       "DEX",
       {{"STR", 40}, {"DEX", 40}, {"INT", 40}, {"LUK", 40}}},
  };
  for (const auto& row : table) {
    std::string problem;
    const std::optional<exact::GivenScore> score =
        ready_score(row.main, row.sub.empty() ? std::nullopt : std::optional(row.sub), problem);
    ASSERT_TRUE(score) << problem;
    const auto answer = std::get<exact::RateRollAnswer>(exact::answer(
        exact::RateRollQuestion{row.setting, {}, row.report, exact::RollScore{*score}}));
    ASSERT_TRUE(answer.score);
    Totals totals;
    for (const exact::ReportLine& line : row.report) totals.add(line.stat, line.total);
    const std::int64_t value = tenths_of(totals, row.main, row.sub);
    EXPECT_EQ(answer.score->value, value * 100'000) << row.main;

    std::uint64_t at_least = 0;
    std::uint64_t more = 0;
    testing::for_each_rolled(roll_tables(row.setting),
                             [&](const Totals& rolled, std::uint64_t weight) {
                               const std::int64_t tenths = tenths_of(rolled, row.main, row.sub);
                               at_least += tenths >= value ? weight : 0;
                               more += tenths > value ? weight : 0;
                             });
    EXPECT_EQ(answer.score->at_least.chance, exact::chance_of(at_least)) << row.main;
    EXPECT_EQ(answer.score->better.chance, exact::chance_of(more)) << row.main;
    EXPECT_LT(more, at_least);
  }
}

}  // namespace
}  // namespace flame::notation
