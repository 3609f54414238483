#include "notation/ready_score.hpp"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "every_roll.hpp"
#include "exact/answer.hpp"

namespace flame::notation {
namespace {

/// A score's weights as the test states them: each stat with its weight in millionths.
using Weights = std::vector<std::pair<std::string_view, std::int64_t>>;

/// The score of a roll's totals, in millionths, counted from the totals themselves.
std::int64_t millionths_of(const Totals& totals, const Weights& weights) {
  std::int64_t sum = 0;
  for (const auto& [stat, weight] : weights) {
    const int* found = totals.find(stat);
    sum += found != nullptr ? weight * *found : 0;
  }
  return sum;
}

constexpr std::size_t level_200 = 2;

std::optional<exact::GivenScore> ready(std::string_view main, std::optional<std::string_view> sub,
                                       EquipmentKind kind, std::string& problem,
                                       std::string_view character = {},
                                       std::span<const std::string> rates = {}) {
  return ready_score(ReadyStats{main, sub, character, rates}, level_200, kind, problem);
}

TEST(ReadyScoreTest, WritesTheExpressionItStandsFor) {
  std::string problem;
  // Armour without totals keeps the usual score.
  const auto luk = ready("럭", "dex", EquipmentKind::armor, problem);
  ASSERT_TRUE(luk) << problem;
  EXPECT_EQ(luk->text, "LUK+0.1DEX+4공격력+10올스탯");
  EXPECT_EQ(luk->main_stat, "LUK");
  EXPECT_EQ(luk->sub_stat, "DEX");
  // INT counts 마력 in place of 공격력; without a sub stat there is no term for one.
  const auto int_alone = ready("인트", std::nullopt, EquipmentKind::armor, problem);
  ASSERT_TRUE(int_alone) << problem;
  EXPECT_EQ(int_alone->text, "INT+4마력+10올스탯");
  EXPECT_EQ(int_alone->sub_stat, "");
  const exact::WeightedSum expected = {
      {"INT", 1'000'000}, {"마력", 4'000'000}, {"올스탯", 10'000'000}};
  EXPECT_EQ(int_alone->sum, expected);
  // A weapon counts 보공 and 데미지 too, at the typical character's rates; a rate of 0 drops its
  // term, and the rates are kept beside the expression.
  const auto weapon = ready("STR", "DEX", EquipmentKind::weapon, problem);
  ASSERT_TRUE(weapon) << problem;
  EXPECT_EQ(weapon->text, "STR+0.25DEX+4.1공격력+10올스탯+18.64보공+18.64데미지");
  ASSERT_TRUE(weapon->rates);
  EXPECT_EQ(weapon->rates->rates.size(), 5U);
  const std::vector<std::string> no_damage = {"데미지 1% = 0", "보공 1% = 공 5"};
  const auto mine = ready("STR", std::nullopt, EquipmentKind::weapon, problem,
                          "주스탯 30,000 공 4000 보공 250% 데미지 50", no_damage);
  ASSERT_TRUE(mine) << problem;
  // (4 × 30,000 + 2,000) ÷ 4 × 4,000 = 7.625, rounded to 7.63; 보공 5 × 7.63.
  EXPECT_EQ(mine->text, "STR+7.63공격력+10올스탯+38.15보공");
}

TEST(ReadyScoreTest, RanksBossDamageAboveAFewPointsOfTheMainStatOnAWeapon) {
  // Two 200 weapon rolls of 영환불 alike but for one line: 보공 12% and LUK 74.
  std::string problem;
  const auto score = ready("LUK", std::nullopt, EquipmentKind::weapon, problem);
  ASSERT_TRUE(score) << problem;
  const std::vector<exact::ReportLine> boss = {
      {"공격력", 142}, {"보스 몬스터 공격 시 데미지", 12}, {"최대 HP", 3000}, {"방어력", 55}};
  const std::vector<exact::ReportLine> luk = {
      {"LUK", 74}, {"공격력", 142}, {"최대 HP", 3000}, {"방어력", 55}};
  EXPECT_GT(exact::score_of(boss, score->sum), exact::score_of(luk, score->sum));
}

TEST(ReadyScoreTest, RefusesWhatIsNoCharacterStat) {
  const struct {
    std::string_view main;
    std::optional<std::string_view> sub;
    std::string_view character;
    std::vector<std::string> rates;
    std::string_view problem;
  } table[] = {
      {"공격력", std::nullopt, {}, {}, "주 능력치는 STR, DEX, INT, LUK 가운데 하나입니다"},
      {"없는것", std::nullopt, {}, {}, "\"없는것\""},
      {"STR", "올스", {}, {}, "부 능력치는 STR, DEX, INT, LUK 가운데 하나입니다"},
      {"힘", "STR", {}, {}, "부 능력치는 주 능력치와 다른 능력치여야 합니다: 둘 다 STR입니다."},
      {"STR", std::nullopt, "주스탯 -5", {}, "1에서 10,000,000까지의 정수로"},
      {"STR", std::nullopt, {}, {"STR 1 = 3"}, "모든 환산의 단위라 환산을 주지 않습니다"},
      {"STR", std::nullopt, {}, {"부스탯 1 = 0.3"}, "부 능력치를 정했을 때"},
      {"STR", std::nullopt, {}, {"마력 1 = 3"}, "마력은 이 점수에 들지 않아"},
      {"STR", std::nullopt, {}, {"보공 1% = 데미지 1", "데미지 1% = 보공 1"}, "서로를 가리킵니다"},
  };
  for (const auto& row : table) {
    std::string problem;
    EXPECT_FALSE(ready(row.main, row.sub, EquipmentKind::weapon, problem, row.character, row.rates))
        << row.main;
    EXPECT_NE(problem.find(row.problem), std::string::npos) << row.problem << ": " << problem;
  }
}

TEST(ReadyScoreTest, RankAndBetterAgreeWithCountingEveryRoll) {
  // A few rolls on two settings, each rated by a ready score; the rank (at least as much) and the
  // chance of a better score are counted again from every outcome of the setting, by weights the
  // test states.
  const Weights weapon_luk = {{"LUK", 1'000'000},
                              {"DEX", 250'000},
                              {"공격력", 4'100'000},
                              {"올스탯", 10'000'000},
                              {"보스 몬스터 공격 시 데미지", 18'640'000},
                              {"데미지", 18'640'000}};
  const Weights weapon_int = {{"INT", 1'000'000},
                              {"마력", 4'100'000},
                              {"올스탯", 10'000'000},
                              {"보스 몬스터 공격 시 데미지", 18'640'000},
                              {"데미지", 18'640'000}};
  const Weights armour_str = {
      {"STR", 1'000'000}, {"DEX", 100'000}, {"공격력", 4'000'000}, {"올스탯", 10'000'000}};
  const struct {
    Setting setting;
    std::string_view main;
    std::string_view sub;
    const Weights& weights;
    std::vector<exact::ReportLine> report;
  } table[] = {
      {{2, EquipmentKind::weapon, FlameKind::eternal},
       "LUK",
       "DEX",
       weapon_luk,
       {{"LUK", 79}, {"DEX", 24}, {"공격력", 108}, {"올스탯", 5}}},
      {{2, EquipmentKind::weapon, FlameKind::eternal},
       "INT",
       "",
       weapon_int,
       {{"INT", 36}, {"마력", 142}, {"공격력", 78}, {"데미지", 6}}},
      {{1, EquipmentKind::armor, FlameKind::strong},
       "STR",
       "DEX",
       armour_str,
       {{"STR", 40}, {"DEX", 40}, {"INT", 40}, {"LUK", 40}}},
  };
  for (const auto& row : table) {
    std::string problem;
    const std::optional<exact::GivenScore> score =
        ready_score(ReadyStats{row.main, row.sub.empty() ? std::nullopt : std::optional(row.sub)},
                    row.setting, problem);
    ASSERT_TRUE(score) << problem;
    const auto answer = std::get<exact::RateRollAnswer>(exact::answer(
        exact::RateRollQuestion{row.setting, {}, row.report, exact::RollScore{*score}}));
    ASSERT_TRUE(answer.score);
    Totals totals;
    for (const exact::ReportLine& line : row.report) totals.add(line.stat, line.total);
    const std::int64_t value = millionths_of(totals, row.weights);
    EXPECT_EQ(answer.score->value, value) << row.main;

    std::uint64_t at_least = 0;
    std::uint64_t more = 0;
    testing::for_each_rolled(roll_tables(row.setting),
                             [&](const Totals& rolled, std::uint64_t weight) {
                               const std::int64_t score_value = millionths_of(rolled, row.weights);
                               at_least += score_value >= value ? weight : 0;
                               more += score_value > value ? weight : 0;
                             });
    EXPECT_EQ(answer.score->at_least.chance, exact::chance_of(at_least)) << row.main;
    EXPECT_EQ(answer.score->better.chance, exact::chance_of(more)) << row.main;
    EXPECT_LT(more, at_least);
  }
}

}  // namespace
}  // namespace flame::notation
