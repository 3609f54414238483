#include "simulation/simulator.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scripted_random_source.hpp"

namespace flame {
namespace {

using testing::ScriptedRandomSource;

std::vector<StatTotal> as_vector(const Totals& totals) { return {totals.begin(), totals.end()}; }

struct ScriptedRoll {
  std::string name;
  std::int64_t level;
  std::string kind;
  std::string item;
  std::vector<std::size_t> positions;
  std::vector<std::size_t> grades;  // in division order, not draw order
  std::vector<StatTotal> totals;    // in the order each stat was first added
  std::string report;
  friend void PrintTo(const ScriptedRoll& c, std::ostream* out) { *out << c.name; }
};

class ScriptedRollTest : public ::testing::TestWithParam<ScriptedRoll> {};

TEST_P(ScriptedRollTest, ReportsAndReturnsTotals) {
  const ScriptedRoll& c = GetParam();
  ScriptedRandomSource random(c.positions, c.grades);
  std::ostringstream out;
  const Totals totals = Simulator(random, c.level, c.kind, c.item, out);
  EXPECT_EQ(out.str(), c.report);
  EXPECT_EQ(as_vector(totals), c.totals);
  EXPECT_TRUE(random.used_up());
}

const ScriptedRoll scripted_rolls[] = {
    // Positions 13, 0, 17, 4 are ordered by division to "STR", "STR"/"DEX", boss damage, wear
    // level; the grades go to them in that order.
    {"WeaponTwoHundredEternal",
     200,
     "무기",
     "영환불",
     {13, 0, 17, 4},
     {2, 1, 3, 2},
     {{"STR", 79}, {"DEX", 24}, {"보스 몬스터 공격 시 데미지", 12}, {"착용 레벨 감소", -25}},
     "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n"},
    // Within one division the draw order decides: "INT" before "STR".
    {"DrawOrderWithinDivision",
     160,
     "방어구",
     "강환불",
     {3, 0, 11, 13},
     {1, 3, 0, 0},
     {{"INT", 36}, {"STR", 54}, {"최대 HP", 1440}, {"착용 레벨 감소", -15}},
     "STR : +54\nINT : +36\n최대 HP : +1440\n착용 레벨 감소 : -15\n"},
    // Grades go to the classified entries, not to the draw order.
    {"GradesFollowDivisions",
     200,
     "무기",
     "영환불",
     {15, 4, 5, 0},
     {4, 1, 3, 2},
     {{"STR", 137}, {"DEX", 24}, {"INT", 36}, {"공격력", 108}},
     "STR : +137\nDEX : +24\nINT : +36\n공격력 : +108\n"},
    {"SingleAndPairSum",
     150,
     "방어구",
     "강환불",
     {4, 0, 14, 18},
     {0, 0, 2, 1},
     {{"STR", 44}, {"방어력", 24}, {"DEX", 20}, {"점프력", 4}},
     "STR : +44\nDEX : +20\n방어력 : +24\n점프력 : +4\n"},
    // Three stats: the fewest a roll can report. "착용 레벨 감소" always takes a minus sign.
    {"ThreeStats",
     150,
     "방어구",
     "강환불",
     {4, 5, 0, 1},
     {0, 3, 1, 2},
     {{"STR", 60}, {"DEX", 64}, {"INT", 20}},
     "STR : +60\nDEX : +64\nINT : +20\n"},
    // Six stats: two pairs without a common stat and two options outside the base stats.
    {"SixStatsArmorSmallRow",
     200,
     "방어구",
     "강환불",
     {4, 9, 10, 15},
     {1, 2, 0, 3},
     {{"STR", 24}, {"DEX", 24}, {"INT", 30}, {"LUK", 30}, {"올스탯", 3}, {"공격력", 6}},
     "STR : +24\nDEX : +24\nINT : +30\nLUK : +30\n공격력 : +6\n올스탯 : +3%\n"},
};

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ScriptedRollTest, ::testing::ValuesIn(scripted_rolls),
                         [](const auto& test) { return test.param.name; });

/// Sends standard output to a string while it lives.
class CapturedStdout {
 public:
  CapturedStdout() : saved_(std::cout.rdbuf(captured_.rdbuf())) {}
  ~CapturedStdout() { std::cout.rdbuf(saved_); }
  CapturedStdout(const CapturedStdout&) = delete;
  CapturedStdout& operator=(const CapturedStdout&) = delete;
  [[nodiscard]] std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* saved_;
};

TEST(SimulatorTest, DefaultsToStrongFlameAndStandardOutput) {
  CapturedStdout stdout_text;
  // Grade 4 has no chance under "강환불", so the scripted source refuses it; grade 0 has one.
  ScriptedRandomSource refused({0, 1, 2, 3}, {4, 0, 0, 0});
  EXPECT_THROW(Simulator(refused, 150, "방어구"), std::logic_error);
  ScriptedRandomSource random({0, 1, 2, 3}, {0, 0, 0, 0});
  EXPECT_EQ(Simulator(random, 150, "방어구")[0], (StatTotal{"STR", 24}));
  EXPECT_EQ(stdout_text.text(), "STR : +24\nDEX : +24\nINT : +24\nLUK : +24\n");
}

struct BadSetting {
  std::int64_t level;
  std::string kind;
  std::string item;
  friend void PrintTo(const BadSetting& c, std::ostream* out) {
    *out << c.level << " '" << c.kind << "' '" << c.item << "'";
  }
};

class BadSettingTest : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadSettingTest, ThrowsBeforeDrawingOrWriting) {
  ScriptedRandomSource random({}, {});  // any draw would throw logic_error instead
  std::ostringstream out;
  EXPECT_THROW(Simulator(random, GetParam().level, GetParam().kind, GetParam().item, out),
               std::invalid_argument);
  EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    OutsideAcceptedSets, BadSettingTest,
    ::testing::Values(BadSetting{170, "무기", "강환불"}, BadSetting{-150, "무기", "강환불"},
                      BadSetting{INT64_MAX, "무기", "강환불"}, BadSetting{150, "무기 ", "강환불"},
                      BadSetting{150, "", "강환불"}, BadSetting{150, "무기", "강환불\r"},
                      BadSetting{150, "무기", "영환불 "}));

TEST(SimulatorTest, PositionOutsideThePoolNeverReadsOutOfBounds) {
  class OutOfRange final : public RandomSource {
    void draw_distinct_positions(std::size_t /*n*/, std::span<std::size_t> out) override {
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = 19 + i;
    }
    std::size_t draw_weighted_index(std::span<const unsigned> /*weights*/) override { return 0; }
  } random;
  std::ostringstream out;
  EXPECT_THROW(Simulator(random, 150, "무기", "강환불", out), std::out_of_range);
}

}  // namespace
}  // namespace flame
