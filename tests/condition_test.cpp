/*
 * Checks parse_condition from both sides with two parameterized tables. Accepted texts must yield
 * the exact terms, comparison and bound, all in whole millionths so that equality needs no
 * tolerance. Refused texts must yield no condition and a message that names the fault.
 */
#include "odds/condition.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace flame::odds {
namespace {

using Terms = std::vector<std::pair<std::string_view, std::int64_t>>;
constexpr auto at_least = LinearCondition::Comparison::at_least;
constexpr auto at_most = LinearCondition::Comparison::at_most;

struct GoodCondition {
  std::string text;
  // Compared as a vector, so terms must come in the order they are written in the text.
  Terms terms;  // weights in millionths
  LinearCondition::Comparison comparison;
  std::int64_t bound;  // in millionths
  // GoogleTest finds this by argument-dependent lookup and shows the condition's text when a case
  // fails.
  friend void PrintTo(const GoodCondition& c, std::ostream* out) { *out << c.text; }
};

class GoodConditionTest : public ::testing::TestWithParam<GoodCondition> {};

TEST_P(GoodConditionTest, Reads) {
  std::string problem;
  const std::optional<LinearCondition> condition = parse_condition(GetParam().text, problem);
  // Stops here on a refusal, since the checks below dereference the optional.
  ASSERT_TRUE(condition) << problem;
  EXPECT_EQ(problem, "");
  EXPECT_EQ(condition->terms, GetParam().terms);
  EXPECT_EQ(condition->comparison, GetParam().comparison);
  EXPECT_EQ(condition->bound, GetParam().bound);
}

// A stat without a weight counts as 1'000'000, and 0.1 becomes 100'000. Spaces around a term are
// dropped, but those inside a stat's name stay.
INSTANTIATE_TEST_SUITE_P(
    Conditions, GoodConditionTest,
    ::testing::Values(
        GoodCondition{"최대 HP>=3000", {{"최대 HP", 1'000'000}}, at_least, 3'000'000'000},
        GoodCondition{"STR<=0", {{"STR", 1'000'000}}, at_most, 0},
        GoodCondition{"착용 레벨 감소<=-30", {{"착용 레벨 감소", 1'000'000}}, at_most, -30'000'000},
        GoodCondition{"STR+0.1*최대 HP>=150",
                      {{"STR", 1'000'000}, {"최대 HP", 100'000}},
                      at_least,
                      150'000'000},
        GoodCondition{" 2 * STR + DEX >= 12.5 ",
                      {{"STR", 2'000'000}, {"DEX", 1'000'000}},
                      at_least,
                      12'500'000},
        GoodCondition{"0.000001*보스 몬스터 공격 시 데미지>=+0.000001",
                      {{"보스 몬스터 공격 시 데미지", 1}},
                      at_least,
                      1}));

/// A refused condition and a part of the message that must name its problem.
using BadCase = std::pair<std::string, std::string>;

class BadConditionTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadConditionTest, NamesTheProblem) {
  std::string problem;
  EXPECT_FALSE(parse_condition(GetParam().first, problem)) << "accepted " << GetParam().first;
  // Matches only a part, so the rest of the message may be reworded freely.
  EXPECT_NE(problem.find(GetParam().second), std::string::npos) << problem;
}

// Names must match exactly, in case and inner spaces. 1.0000001 has seven decimals, finer than a
// millionth. 2*3*STR splits at its first star, which leaves "3*STR" as the unknown name.
INSTANTIATE_TEST_SUITE_P(
    Conditions, BadConditionTest,
    ::testing::Values(
        BadCase{"STR", ">= 또는 <= 가 없습니다"}, BadCase{"STR>3", ">= 또는 <= 가 없습니다"},
        BadCase{"STR>=3<=5", "비교가 둘 이상"}, BadCase{"힘>=3", "\"힘\"은(는) 알 수 없는 능력치"},
        BadCase{"str>=3", "\"str\"은(는) 알 수 없는"}, BadCase{"최대HP>=3", "알 수 없는 능력치"},
        BadCase{"STR>=", "값 \"\""}, BadCase{"STR>=abc", "값 \"abc\""},
        BadCase{"STR>=1.", "값 \"1.\""}, BadCase{"STR>=1.0000001", "값"},
        BadCase{"STR>=1000000000", "값"}, BadCase{"STR+>=3", "빈 항"}, BadCase{">=3", "빈 항"},
        BadCase{"x*STR>=3", "가중치 \"x\""}, BadCase{"-1*STR>=3", "가중치 \"-1\""},
        BadCase{"*STR>=3", "가중치 \"\""}, BadCase{"2*3*STR>=3", "\"3*STR\""},
        BadCase{"60000000*STR+60000000*DEX>=3", "가중치 합"}));

}  // namespace
}  // namespace flame::odds
