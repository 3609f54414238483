#include "notation/condition.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "notation/report_line.hpp"
#include "notation/stat_name.hpp"

namespace flame::notation {
namespace {

constexpr auto at_least = LinearCondition::Comparison::at_least;
constexpr auto at_most = LinearCondition::Comparison::at_most;

struct GoodCondition {
  std::string text;
  WeightedSum terms;  // weights in millionths
  LinearCondition::Comparison comparison;
  std::int64_t bound;  // in millionths
  friend void PrintTo(const GoodCondition& c, std::ostream* out) { *out << c.text; }
};

class GoodConditionTest : public ::testing::TestWithParam<GoodCondition> {};

TEST_P(GoodConditionTest, Reads) {
  std::string problem;
  const std::optional<LinearCondition> condition = parse_condition(GetParam().text, problem);
  ASSERT_TRUE(condition) << problem;
  EXPECT_EQ(condition->terms, GetParam().terms);
  EXPECT_EQ(condition->comparison, GetParam().comparison);
  EXPECT_EQ(condition->bound, GetParam().bound);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, GoodConditionTest,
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
                      1},
        // The limits themselves: a bound of 1억 either way, and weights summing to 1억.
        GoodCondition{"STR>=100000000", {{"STR", 1'000'000}}, at_least, 100'000'000'000'000},
        GoodCondition{"STR>=-100000000", {{"STR", 1'000'000}}, at_least, -100'000'000'000'000},
        GoodCondition{"60000000*STR+40000000*DEX>=3",
                      {{"STR", 60'000'000'000'000}, {"DEX", 40'000'000'000'000}},
                      at_least,
                      3'000'000}));

// Forms a shell takes unquoted, names in any case and without blanks, and the report's "%".
INSTANTIATE_TEST_SUITE_P(
    Letters, GoodConditionTest,
    ::testing::Values(
        GoodCondition{"공격력142이상", {{"공격력", 1'000'000}}, at_least, 142'000'000},
        GoodCondition{"최대HP3000이하", {{"최대 HP", 1'000'000}}, at_most, 3'000'000'000},
        GoodCondition{
            "STR+0.5DEX30이상", {{"STR", 1'000'000}, {"DEX", 500'000}}, at_least, 30'000'000},
        GoodCondition{"착용레벨감소-30이하", {{"착용 레벨 감소", 1'000'000}}, at_most, -30'000'000},
        GoodCondition{"str >= 5", {{"STR", 1'000'000}}, at_least, 5'000'000},
        GoodCondition{"공격력 142 이상", {{"공격력", 1'000'000}}, at_least, 142'000'000},
        GoodCondition{"올스탯>=5%", {{"올스탯", 1'000'000}}, at_least, 5'000'000},
        GoodCondition{"올스탯5%이상", {{"올스탯", 1'000'000}}, at_least, 5'000'000},
        GoodCondition{"2보스몬스터공격시데미지+데미지20%이상",
                      {{"보스 몬스터 공격 시 데미지", 2'000'000}, {"데미지", 1'000'000}},
                      at_least,
                      20'000'000}));

/// A refused condition and a part of the message that must name its problem.
using BadCase = std::pair<std::string, std::string>;

class BadConditionTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadConditionTest, NamesTheProblem) {
  std::string problem;
  EXPECT_FALSE(parse_condition(GetParam().first, problem)) << "accepted " << GetParam().first;
  EXPECT_NE(problem.find(GetParam().second), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, BadConditionTest,
    ::testing::Values(
        // What an unquoted ">=142" leaves after the shell took it for a redirection.
        BadCase{"공격력", "셸이 > 나 < 를 리디렉션으로 가져갔을 수 있습니다: \"공격력>=N\""},
        BadCase{"STR>3", "> 나 < 만으로는"}, BadCase{"STR 3", "어느 비교도 없습니다"},
        BadCase{"STR>=3<=5", "비교가 둘 이상"},
        BadCase{"힘>=3", "알 수 없는 능력치입니다: \"힘\". 능력치 이름은 flame-odds --help"},
        BadCase{"올스텟>=3", "알 수 없는 능력치입니다: \"올스텟\". 혹시: 올스탯?"},
        BadCase{"공격>=3", "혹시: 공격력, "}, BadCase{"STR>=", "값 \"\""},
        BadCase{"STR>=abc", "값 \"abc\""}, BadCase{"STR>=1.", "값 \"1.\""},
        BadCase{"STR>=1.0000001", "값"}, BadCase{"STR>=1000000000", "값"},
        // One step past each limit.
        BadCase{"STR>=100000001", "값 \"100000001\""}, BadCase{"STR>=100000000.000001", "값"},
        BadCase{"STR>=99999999999999999999999", "값"},
        BadCase{"60000000*STR+40000000.000001*DEX>=3", "가중치 합"},
        BadCase{"100000001*STR>=3", "가중치 \"100000001\""},
        // A sign with no digits after it is no number: the sum ends in an empty term.
        BadCase{"STR+이상", "빈 항"},
        // "%" goes only with a sum of percent-marked stats alone.
        BadCase{"STR+올스탯>=5%", "% 는 올스탯"}, BadCase{"STR+>=3", "빈 항"},
        BadCase{">=3", "빈 항"}, BadCase{"30이상", "빈 항"},
        BadCase{"STR+0.5 30이상", "항 \"0.5\"에 능력치가 없습니다"},
        BadCase{"x*STR>=3", "가중치 \"x\""}, BadCase{"-1*STR>=3", "가중치 \"-1\""},
        BadCase{"*STR>=3", "가중치 \"\""}, BadCase{"2*3*STR>=3", "\"3*STR\""},
        BadCase{"STR>=5%", "% 는 올스탯, 보스 몬스터 공격 시 데미지, 데미지에만"},
        BadCase{"60000000*STR+60000000*DEX>=3", "가중치 합"}, BadCase{"\xFF>=3", "\"<0xFF>\""}));

TEST(ScoreTest, ReadsAWeightedSumAlone) {
  std::string problem;
  const std::optional<WeightedSum> score = parse_score("STR+0.1*DEX+4공격력+10*올스탯", problem);
  ASSERT_TRUE(score) << problem;
  EXPECT_EQ(
      *score,
      (WeightedSum{
          {"STR", 1'000'000}, {"DEX", 100'000}, {"공격력", 4'000'000}, {"올스탯", 10'000'000}}));
  EXPECT_FALSE(parse_score("STR>=5", problem));
  EXPECT_NE(problem.find("비교가 있습니다"), std::string::npos);
  EXPECT_FALSE(parse_score("STR+", problem));
  EXPECT_FALSE(parse_score("", problem));
}

TEST(StatNameTest, CaseAndBlanksAreFree) {
  EXPECT_EQ(find_stat("str"), "STR");
  EXPECT_EQ(find_stat("최대hp"), "최대 HP");
  EXPECT_EQ(find_stat(" 최 대 H P "), "최대 HP");
  EXPECT_EQ(find_stat("착용레벨감소"), "착용 레벨 감소");
  EXPECT_FALSE(find_stat("공격"));
  EXPECT_FALSE(find_stat(""));
  EXPECT_FALSE(find_stat("STR\xFF"));
  EXPECT_EQ(nearest_stats("올스텟"), std::vector<std::string_view>{"올스탯"});
  EXPECT_EQ(nearest_stats("데미"),
            (std::vector<std::string_view>{"보스 몬스터 공격 시 데미지", "데미지"}));
  EXPECT_TRUE(nearest_stats("힘").empty());
  // Nothing comes near an empty name, though it is a part of every name.
  EXPECT_TRUE(nearest_stats("").empty());
  EXPECT_TRUE(nearest_stats("  ").empty());
  // One letter off a two-letter name is half of it: too far.
  EXPECT_TRUE(nearest_stats("마녁").empty());
  EXPECT_EQ(nearest_stats("올스텟"), std::vector<std::string_view>{"올스탯"});
  // A part of four names: the first three in the order of the stat names.
  EXPECT_EQ(nearest_stats("력"), (std::vector<std::string_view>{"공격력", "마력", "방어력"}));
  EXPECT_TRUE(nearest_stats(std::string(100'000, 'S')).empty());
}

struct ReportLineCase {
  std::string line;
  std::optional<ReportLine> read;
  std::string problem;  // a part of the message when refused
};

class ReportLineTest : public ::testing::TestWithParam<ReportLineCase> {};

TEST_P(ReportLineTest, ReadsOrNamesTheProblem) {
  std::string problem;
  const std::optional<ReportLine> read = read_report_line(GetParam().line, problem);
  EXPECT_EQ(read, GetParam().read) << problem;
  if (!GetParam().read) {
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReportLineTest,
    ::testing::Values(ReportLineCase{"STR : +79", ReportLine{"STR", 79}, ""},
                      ReportLineCase{"STR:+79", ReportLine{"STR", 79}, ""},
                      ReportLineCase{"  dex  :  24 ", ReportLine{"DEX", 24}, ""},
                      ReportLineCase{"착용 레벨 감소 : -25", ReportLine{"착용 레벨 감소", -25}, ""},
                      ReportLineCase{"보스 몬스터 공격 시 데미지 : +12%",
                                     ReportLine{"보스 몬스터 공격 시 데미지", 12}, ""},
                      ReportLineCase{"보스몬스터공격시데미지:+12",
                                     ReportLine{"보스 몬스터 공격 시 데미지", 12}, ""},
                      ReportLineCase{"STR +79", std::nullopt, "쌍점(:)"},
                      ReportLineCase{"STR : +79%", std::nullopt, "STR에는 % 가 붙지 않습니다"},
                      ReportLineCase{"STR : 7.9", std::nullopt, "부호와 정수"},
                      ReportLineCase{"STR : +", std::nullopt, "부호와 정수"},
                      ReportLineCase{"STR : +12345678", std::nullopt, "일곱 자리까지"},
                      ReportLineCase{"STR : +9999999", ReportLine{"STR", 9'999'999}, ""},
                      ReportLineCase{"STR : -0009999", ReportLine{"STR", -9'999}, ""},
                      ReportLineCase{" : +5", std::nullopt,
                                     "알 수 없는 능력치입니다: \"\". 능력치 이름은"},
                      ReportLineCase{"힘 : +5", std::nullopt, "알 수 없는 능력치입니다: \"힘\""}));

TEST(ReportTest, ReadsLinesOnceEach) {
  std::string problem;
  const std::vector<std::string_view> lines = {"STR : +79", "DEX : +24", "LUK : +30"};
  EXPECT_EQ(read_report(lines, problem),
            (std::vector<ReportLine>{{"STR", 79}, {"DEX", 24}, {"LUK", 30}}));
  const std::vector<std::string_view> twice = {"STR : +79", "str : +5"};
  EXPECT_FALSE(read_report(twice, problem));
  EXPECT_NE(problem.find("STR 줄이 두 번"), std::string::npos);
  EXPECT_FALSE(read_report({}, problem));
  // As many lines as may be read are read (and here refused for a stat twice); one more is too
  // many to read at all.
  const std::vector<std::string_view> most(max_report_lines, "STR : +1");
  EXPECT_FALSE(read_report(most, problem));
  EXPECT_NE(problem.find("STR 줄이 두 번"), std::string::npos) << problem;
  const std::vector<std::string_view> many(max_report_lines + 1, "STR : +1");
  EXPECT_FALSE(read_report(many, problem));
  EXPECT_EQ(problem,
            "결과 줄이 너무 많습니다: 한 번의 재설정은 능력치를 3줄에서 6줄까지 보여 줍니다.");
}

}  // namespace
}  // namespace flame::notation
