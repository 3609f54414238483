/*
 * Checks how typed conditions, bare sums, stat names and report lines are read, and whether a
 * report meets a list of conditions. Two sets of rows pin the reading of single conditions to
 * literal numbers in millionths; the table of other spellings is then compared with a plain form
 * as parsed, so it leans on those rows. Refusals are recognised by a part of the Korean message,
 * which ties these tests to its wording. Report lines hold whole numbers instead of millionths,
 * and the last test joins the two by passing parsed conditions and hand-made report lines to
 * `exact::meets`. The tests share no mutable state, so they may run in any order.
 */
#include "notation/condition.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "notation/report_line.hpp"
#include "notation/stat_name.hpp"

namespace flame::notation {
namespace {

// Short names for the two comparisons that include their bound and fill most rows; the strict ones
// and equality are spelled out where they are needed.
constexpr auto at_least = LinearCondition::Comparison::at_least;
constexpr auto at_most = LinearCondition::Comparison::at_most;

// One condition as typed and the exact result expected of it. Expected values are literals instead
// of computed ones, so a wrong scale in the parser can't cancel itself out.
struct GoodCondition {
  std::string text;
  WeightedSum terms;  // weights in millionths
  LinearCondition::Comparison comparison;
  // "12.5" is 12'500'000 here. Even a plain 3000 becomes 3'000'000'000, past the range of a signed
  // 32-bit integer, so the 64-bit type is needed.
  std::int64_t bound;  // in millionths
  // GoogleTest finds this function by argument-dependent lookup and prints the typed text as the
  // parameter; without it, a failing row would show up as the raw bytes of the struct.
  friend void PrintTo(const GoodCondition& c, std::ostream* out) { *out << c.text; }
};

// Adds nothing to the parameter type; it exists so that the two suites of rows below can run
// through one test body.
class GoodConditionTest : public ::testing::TestWithParam<GoodCondition> {};

TEST_P(GoodConditionTest, Reads) {
  std::string problem;
  const std::optional<LinearCondition> condition = parse_condition(GetParam().text, problem);
  // Must be an ASSERT: a refused text leaves the optional empty, and the lines below dereference
  // it. The parser's message is printed to show why the row was refused.
  ASSERT_TRUE(condition) << problem;
  EXPECT_EQ(condition->terms, GetParam().terms);
  EXPECT_EQ(condition->comparison, GetParam().comparison);
  EXPECT_EQ(condition->bound, GetParam().bound);
}

// Rows written with symbols. A weight scales the same way as a bound: 0.1 becomes 100'000, and
// 0.000001, the smallest step, becomes 1. The last row's weights are each well under the limit and
// only their sum, 60'000'000 + 40'000'000, reaches it; the refused rows further down go one
// millionth beyond that.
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

// The forms players write, each read as its plain form.
struct SameForms {
  // Parsed by the test itself to get the expected result, so it has to be an accepted condition
  // too.
  std::string plain;
  std::vector<std::string> forms;
};

// Compares terms, comparison and bound of each form with those of the row's plain form. No literal
// numbers are checked here, so a new kind of plain form should also get a row in
// GoodConditionTest, where its values are pinned.
TEST(ConditionFormsTest, EachFormMeansItsPlainForm) {
  // In the rows for 착용 레벨 감소 both the comparison and the sign of the bound turn over: "착감 5 이상" is
  // typed as at least 5 but has to read as at most -5'000'000, because the stat's own totals are
  // negative. The plain forms there use negative bounds, which are taken as written. Elsewhere in
  // the table, a "+" glued to the value or to its percent mark means 이상, and 퍼 stands for "%".
  const SameForms table[] = {
      {"4*공격력>=100",
       {"4×공격력>=100", "4x공격력>=100", "4X공격력>=100", "4공격력>=100", "4 * 공격력 >= 100",
        "4 x 공격력 >= 100", "공격력*4>=100", "공격력×4>=100", "공격력x4>=100", "공격력 x 4 >= 100",
        "공격력 * 4 >= 100", "4공격력100이상", "공격력x4 100 이상", "4 공 >= 100", "공격x4>=100"}},
      {"DEX*2>=10", {"2xDEX>=10", "DEXx2>=10", "DEX x2>=10", "2덱스>=10", "민첩x2>=10"}},
      {"STR+0.5*DEX>=60", {"STR + 0.5 DEX >= 60", "힘+0.5덱스60이상", "STR+DEX*0.5≥60"}},
      {"공격력>=108",
       {"공격력 108 이상", "공격력≥108", "공108이상", "공격 108이상", "공 108+", "공108+"}},
      {"공격력<=108", {"공격력108이하", "공격력 ≤ 108"}},
      {"공격력>108", {"공격력 108 초과", "공격력108초과"}},
      {"공격력<108", {"공격력 108 미만", "공격력108미만"}},
      {"보스 몬스터 공격 시 데미지>=12%",
       {"보공12%이상", "보스뎀 >= 12", "보공 12 % 이상", "보공 12퍼 이상", "보공12퍼+",
        "보공 12%+"}},
      {"최대 HP>=3000", {"HP3000이상", "체력>=3000", "hp 3000 이상"}},
      {"최대 MP>=3000", {"MP3000이상", "마나>=3000"}},
      // For 착용 레벨 감소 alone, a value above 0 is the size of the reduction.
      {"착용 레벨 감소<=-5", {"착감-5이하", "렙감 <= -5", "착감 5 이상", "착감5+", "렙감>=5"}},
      {"착용 레벨 감소>=-5", {"착감 5 이하", "착감<=5"}},
      {"착용 레벨 감소<-5", {"착감 5 초과"}},
      {"착용 레벨 감소>-5", {"착감 5 미만"}},
      {"착용 레벨 감소=-5", {"착감=5"}},
      {"올스탯>=6%", {"올스6%이상", "올스 6 이상", "올스 6퍼 이상"}},
      {"INT+LUK>=10", {"인트+럭>=10", "지력+운10이상"}},
      {"마력+방어력+이동속도+점프력+데미지>=1",
       {"마+방+이속+점프+뎀>=1", "마공+방어+이속+점프+뎀 1 이상"}},
  };
  for (const SameForms& row : table) {
    std::string problem;
    const std::optional<LinearCondition> plain = parse_condition(row.plain, problem);
    // A refused plain form ends the whole test, since there would be nothing to compare the forms
    // with.
    ASSERT_TRUE(plain) << row.plain << ": " << problem;
    for (const std::string& form : row.forms) {
      const std::optional<LinearCondition> read = parse_condition(form, problem);
      ASSERT_TRUE(read) << form << ": " << problem;
      EXPECT_EQ(read->terms, plain->terms) << form;
      EXPECT_EQ(read->comparison, plain->comparison) << form;
      EXPECT_EQ(read->bound, plain->bound) << form;
    }
  }
}

// Checks both the comparison that was read and what it decides, so that the parser and `holds_for`
// agree on which side of the bound counts.
TEST(ConditionFormsTest, ComparisonsAreStrictOrNot) {
  std::string problem;
  const struct {
    std::string text;
    LinearCondition::Comparison comparison;
  } table[] = {
      {"STR>=5", at_least},
      {"STR<=5", at_most},
      {"STR>5", LinearCondition::Comparison::more_than},
      {"STR<5", LinearCondition::Comparison::less_than},
      {"STR=5", LinearCondition::Comparison::exactly},
      // 착감 is read as the size of a reduction only above 0 and alone: a bound of 0 and a
      // weighted 착감 are totals, as written.
      {"착감 0 이상", at_least},
      {"2착감 5 이상", at_least},
  };
  for (const auto& row : table) {
    const std::optional<LinearCondition> read = parse_condition(row.text, problem);
    ASSERT_TRUE(read) << row.text << ": " << problem;
    EXPECT_EQ(read->comparison, row.comparison) << row.text;
    // The comparison as it decides a sum at the bound and on either side of it.
    const std::int64_t bound = read->bound;
    // True for the three comparisons that let a sum equal to the bound through. With `bound` in
    // millionths, the steps of 1 below are the smallest there are: for "STR>5" the sums 5'000'000,
    // 5'000'001 and 4'999'999 must give false, true and false.
    const bool at = row.comparison == at_least || row.comparison == at_most ||
                    row.comparison == LinearCondition::Comparison::exactly;
    EXPECT_EQ(read->holds_for(bound), at) << row.text;
    EXPECT_EQ(
        read->holds_for(bound + 1),
        row.comparison == at_least || row.comparison == LinearCondition::Comparison::more_than)
        << row.text;
    // Together with the check above, this separates equality from the rest: for "STR=5" both
    // neighbours of the bound must fail.
    EXPECT_EQ(read->holds_for(bound - 1),
              row.comparison == at_most || row.comparison == LinearCondition::Comparison::less_than)
        << row.text;
  }
}

// Covers how a text is cut into conditions. Each kept text leaves out the joining word or sign and
// the blanks around it, but keeps the blanks inside: "공격력>=142 STR + 0.5 DEX >= 60" gives
// "공격력>=142" and "STR + 0.5 DEX >= 60". Group numbers start at 0 and rise by one at each "or": the
// last row gives 0, 1, 2, 2, as its comma stays within the third group.
TEST(ConditionFormsTest, SeveralConditionsKeepTheirOwnTextsAndGroups) {
  const struct {
    std::string text;
    std::vector<std::string> conditions;
    std::vector<std::size_t> groups;
  } table[] = {
      {"공격력142이상 STR50이상", {"공격력142이상", "STR50이상"}, {0, 0}},
      {"공격력 142 이상 그리고 STR 50 이상", {"공격력 142 이상", "STR 50 이상"}, {0, 0}},
      {"공격력>=142,STR>=50", {"공격력>=142", "STR>=50"}, {0, 0}},
      {"공격력>=142 STR + 0.5 DEX >= 60", {"공격력>=142", "STR + 0.5 DEX >= 60"}, {0, 0}},
      {"공격력142이상그리고올스6%이상", {"공격력142이상", "올스6%이상"}, {0, 0}},
      {"보공>=30, 공 > 100 그리고 착감 = -5", {"보공>=30", "공 > 100", "착감 = -5"}, {0, 0, 0}},
      // "그리고" binds tighter than "또는".
      {"공 142 이상 그리고 보공 12% 이상 또는 보공 30% 이상",
       {"공 142 이상", "보공 12% 이상", "보공 30% 이상"},
       {0, 0, 1}},
      {"공142이상또는보공30%이상그리고STR50이상",
       {"공142이상", "보공30%이상", "STR50이상"},
       {0, 1, 1}},
      {"공>=142|보공>=30 || STR>=50, DEX>=50",
       {"공>=142", "보공>=30", "STR>=50", "DEX>=50"},
       {0, 1, 2, 2}},
  };
  for (const auto& row : table) {
    std::string problem;
    const auto read = parse_conditions(row.text, problem);
    ASSERT_TRUE(read) << row.text << ": " << problem;
    std::vector<std::string> texts;
    std::vector<std::size_t> groups;
    // Collects texts and groups into plain vectors, so that one comparison checks their number,
    // order and content, and a failure prints both lists in full.
    for (const exact::GivenCondition& condition : *read) {
      texts.push_back(condition.text);
      groups.push_back(condition.group);
    }
    EXPECT_EQ(texts, row.conditions) << row.text;
    EXPECT_EQ(groups, row.groups) << row.text;
    // Each text read alone gives the same condition.
    for (const exact::GivenCondition& condition : *read) {
      // A kept text has to stand on its own: if the cut left a joiner in it or lost part of the
      // bound, reading it again would fail or give other numbers.
      const std::optional<LinearCondition> alone = parse_condition(condition.text, problem);
      ASSERT_TRUE(alone) << condition.text << ": " << problem;
      EXPECT_EQ(alone->terms, condition.condition.terms);
      EXPECT_EQ(alone->bound, condition.condition.bound);
    }
  }
}

/// A refused condition and a part of the message that must name its problem.
using BadCase = std::pair<std::string, std::string>;

// Each row is a pair, with the typed text in `first` and the expected part of the message in
// `second`.
class BadConditionTest : public ::testing::TestWithParam<BadCase> {};

// A row passes only if the text is refused for the expected reason, so a text that fails on some
// other check is caught by the search in the message.
TEST_P(BadConditionTest, NamesTheProblem) {
  std::string problem;
  EXPECT_FALSE(parse_condition(GetParam().first, problem)) << "accepted " << GetParam().first;
  EXPECT_NE(problem.find(GetParam().second), std::string::npos) << problem;
  // Particles follow the word; the mechanical forms never show.
  for (const std::string_view mechanical : {"이(가)", "을(를)", "은(는)", "(으)로"}) {
    // Korean particles depend on the sound that ends the word before them, so the message has to
    // pick one: the rows below expect "abc" with 가 but "1000000000" with 이. These combined
    // spellings would mean that the choice was left open.
    EXPECT_EQ(problem.find(mechanical), std::string::npos) << problem;
  }
}

// The rows depend on which check speaks first, so reordering checks in the parser can change the
// message a row gets. Some need a second look: in "60000000*STR+60000000*DEX>=3" each weight is
// allowed and only the sum, 120'000'000, is not; the long run of nines has more digits than 64
// bits can hold and must be refused, not wrapped; in "STR>=5 DEX>=5" both conditions are good, but
// `parse_condition` takes exactly one; and the byte 0xFF, which is never valid in UTF-8, must be
// shown in a readable form.
INSTANTIATE_TEST_SUITE_P(
    Conditions, BadConditionTest,
    ::testing::Values(
        // What an unquoted ">=142" leaves after the shell took it for a redirection.
        BadCase{"공격력", "셸이 > 나 < 를 리디렉션으로 가져갔을 수 있습니다: \"공격력>=N\""},
        // Words apart with no comparison: no shell took anything.
        BadCase{"공격력 108", "비교가 없습니다. 값 뒤에 이상"}, BadCase{"STR 3", "비교가 없습니다"},
        BadCase{"STR>=3<=5", "비교가 둘 이상"}, BadCase{"STR>=3이상", "비교가 둘 이상"},
        BadCase{"STR DEX>=3", "\"DEX\"가 올 자리가 아닙니다"},
        BadCase{"험>=3", "알 수 없는 능력치입니다: \"험\"."},
        BadCase{"올스텟>=3", "알 수 없는 능력치입니다: \"올스텟\". 혹시: 올스탯?"},
        BadCase{"공겨력>=3", "혹시: 공격력?"}, BadCase{"STR 이상", "비교 앞에 값이 없습니다"},
        // A misspelt comparison word, a letter of a syllable off: the word it comes near.
        BadCase{"공격력 142 이샹", "를 쓰세요. 혹시: 이상?"},
        BadCase{"공격력142미먄", "혹시: 미만?"}, BadCase{"STR>=", "비교 뒤에 값이 없습니다"},
        BadCase{"STR>=abc", "값 \"abc\"가 올바른"}, BadCase{"STR>=1.", "값 \"1.\"가 올바른"},
        BadCase{"STR>=1.0000001", "값"}, BadCase{"STR>=1000000000", "값 \"1000000000\"이"},
        // One step past each limit.
        BadCase{"STR>=100000001", "값 \"100000001\"이"}, BadCase{"STR>=100000000.000001", "값"},
        BadCase{"STR>=99999999999999999999999", "값"},
        BadCase{"60000000*STR+40000000.000001*DEX>=3", "가중치 합"},
        BadCase{"100000001*STR>=3", "가중치 \"100000001\"이"}, BadCase{"STR+이상", "빈 항"},
        // "%" goes only with a sum of percent-marked stats alone.
        BadCase{"STR+올스탯>=5%", "% 는 올스탯"}, BadCase{"STR+>=3", "빈 항"},
        BadCase{">=3", "빈 항"}, BadCase{"30이상", "가중치 뒤에 능력치가 없습니다"},
        BadCase{"STR+0.5 30이상", "가중치 뒤에 능력치가 없습니다"},
        BadCase{"x*STR>=3", "알 수 없는 능력치입니다: \"x\""},
        BadCase{"-1*STR>=3", "가중치 \"-1\"이"}, BadCase{"*STR>=3", "가중치 \"\""},
        BadCase{"2*3*STR>=3", "가중치 뒤에 능력치가 없습니다"},
        BadCase{"2*STR*3>=3", "앞뒤에 모두"}, BadCase{"STR*>=3", "곱하기 뒤에 가중치가 없습니다"},
        BadCase{"STR>=5%", "% 는 올스탯, 보스 몬스터 공격 시 데미지, 데미지에만"},
        BadCase{"STR>=5 그리고", "잇는 말만"}, BadCase{"STR>=5 DEX>=5", "조건이 하나가 아니라 2개"},
        BadCase{"STR>=5 또는", "잇는 말만"}, BadCase{"STR>=5 |", "잇는 말만"},
        BadCase{"또는 STR>=5", "빈 항"}, BadCase{"STR>=5 그리고 또는 DEX>=5", "빈 항"},
        BadCase{"STR>=5 또는 DEX>=5", "조건이 하나가 아니라 2개"},
        BadCase{"STR-DEX>=5", "올 자리가 아닙니다"},
        BadCase{"60000000*STR+60000000*DEX>=3", "가중치 합"}, BadCase{"\xFF>=3", "\"<0xFF>\""},
        // A "+" apart from the value is no comparison, "퍼" without a value no percent, and "+"
        // is a comparison of its own.
        BadCase{"공 142 +", "비교가 없습니다"}, BadCase{"STR 5퍼", "비교가 없습니다"},
        BadCase{"공 퍼 이상", "\"퍼\"가 올 자리가 아닙니다"}, BadCase{"공 142+이상", "빈 항"}));

// A score is the sum without comparison and bound, so it takes the same weights before or after a
// name and the same short names as a condition does.
TEST(ScoreTest, ReadsAWeightedSumAlone) {
  std::string problem;
  const std::optional<WeightedSum> score = parse_score("STR+0.1*DEX+4공격력+10*올스탯", problem);
  ASSERT_TRUE(score) << problem;
  EXPECT_EQ(
      *score,
      (WeightedSum{
          {"STR", 1'000'000}, {"DEX", 100'000}, {"공격력", 4'000'000}, {"올스탯", 10'000'000}}));
  // A full condition is refused here, and the message must say that a comparison is present. That
  // check has to come before the next call, which may write to the same string.
  EXPECT_FALSE(parse_score("STR>=5", problem));
  EXPECT_NE(problem.find("비교가 있습니다"), std::string::npos);
  // An unfinished sum and an empty one are both refused, so a score that was read has at least one
  // term.
  EXPECT_FALSE(parse_score("STR+", problem));
  EXPECT_FALSE(parse_score("", problem));
  EXPECT_EQ(parse_score("STR+공격력*4+올스탯*10", problem),
            (WeightedSum{{"STR", 1'000'000}, {"공격력", 4'000'000}, {"올스탯", 10'000'000}}))
      << problem;
  EXPECT_EQ(parse_score("힘 + 4x공 + 0.5 덱스", problem),
            (WeightedSum{{"STR", 1'000'000}, {"공격력", 4'000'000}, {"DEX", 500'000}}))
      << problem;
}

// `find_stat` wants a whole name, full or short, and returns the full spelling that the other
// tests compare with; `nearest_stats` gives suggestions for names that it refuses.
TEST(StatNameTest, CaseAndBlanksAreFree) {
  EXPECT_EQ(find_stat("str"), "STR");
  EXPECT_EQ(find_stat("최대hp"), "최대 HP");
  EXPECT_EQ(find_stat(" 최 대 H P "), "최대 HP");
  EXPECT_EQ(find_stat("착용레벨감소"), "착용 레벨 감소");
  EXPECT_EQ(find_stat("공격"), "공격력");
  EXPECT_EQ(find_stat("보 공"), "보스 몬스터 공격 시 데미지");
  // One syllable too many is no match, near as it is: guessing is left to `nearest_stats`.
  EXPECT_FALSE(find_stat("공격력력"));
  EXPECT_FALSE(find_stat(""));
  // A stray byte after a good name must spoil the match instead of being skipped.
  EXPECT_FALSE(find_stat("STR\xFF"));
  EXPECT_EQ(nearest_stats("올스텟"), std::vector<std::string_view>{"올스탯"});
  // A typed part of a name is enough for a suggestion, and when several stats contain it, all that
  // fit within the limit of three are given.
  EXPECT_EQ(nearest_stats("데미"),
            (std::vector<std::string_view>{"보스 몬스터 공격 시 데미지", "데미지"}));
  // It is one letter away from the short name 힘, but that letter is the whole name, so nothing is
  // suggested.
  EXPECT_TRUE(nearest_stats("험").empty());
  // Short names are suggested by the stat they stand for, once.
  EXPECT_EQ(nearest_stats("보스뎀지"), std::vector<std::string_view>{"보스 몬스터 공격 시 데미지"});
  // The typed text is a part of the short name 인트, yet the suggestion is the stat's own name.
  EXPECT_EQ(nearest_stats("인"), std::vector<std::string_view>{"INT"});
  // Both the full name and the short name 보스뎀 contain this, and the stat is still listed once.
  EXPECT_EQ(nearest_stats("보스"), std::vector<std::string_view>{"보스 몬스터 공격 시 데미지"});
  // Nothing comes near an empty name, though it is a part of every name.
  EXPECT_TRUE(nearest_stats("").empty());
  EXPECT_TRUE(nearest_stats("  ").empty());
  // One letter off a two-letter name is half of it: too far.
  EXPECT_TRUE(nearest_stats("마녁").empty());
  EXPECT_EQ(nearest_stats("올스텟"), std::vector<std::string_view>{"올스탯"});
  // A part of four names: the first three in the order of the stat names.
  EXPECT_EQ(nearest_stats("력"), (std::vector<std::string_view>{"공격력", "마력", "방어력"}));
  // An enormous name has to come back with no suggestion, even though it is made of a letter that
  // occurs in STR.
  EXPECT_TRUE(nearest_stats(std::string(100'000, 'S')).empty());
}

// One line of a report with its expected reading; an empty `read` means that the line must be
// refused, and only then is `problem` looked at.
struct ReportLineCase {
  std::string line;
  std::optional<ReportLine> read;
  std::string problem;  // a part of the message when refused
};

class ReportLineTest : public ::testing::TestWithParam<ReportLineCase> {};

// Comparing the optionals covers both outcomes at once: a line that should be refused but was read
// fails here, as does the reverse.
TEST_P(ReportLineTest, ReadsOrNamesTheProblem) {
  std::string problem;
  const std::optional<ReportLine> read = read_report_line(GetParam().line, problem);
  EXPECT_EQ(read, GetParam().read) << problem;
  if (!GetParam().read) {
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
  }
}

// Values stay in whole units, so "+12%" is 12 and "7.9" is refused. Without a colon, the sign is
// what marks the value: "STR +79" is read and "STR 79" is not. The limit of seven counts digits as
// typed, leading zeros included: "-0009999" has exactly seven and gives -9'999, while "+12345678"
// has eight and is refused.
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
                      // Copied without the colon, the value is the last word, with its sign.
                      ReportLineCase{"STR +79", ReportLine{"STR", 79}, ""},
                      ReportLineCase{"보스 몬스터 공격 시 데미지 +12%",
                                     ReportLine{"보스 몬스터 공격 시 데미지", 12}, ""},
                      ReportLineCase{"착용 레벨 감소 -25", ReportLine{"착용 레벨 감소", -25}, ""},
                      ReportLineCase{"STR 79", std::nullopt, "쌍점(:)"},
                      ReportLineCase{"+79", std::nullopt, "쌍점(:)"},
                      ReportLineCase{"STR : +79%", std::nullopt, "STR에는 % 가 붙지 않습니다"},
                      ReportLineCase{"STR : 7.9", std::nullopt, "부호와 정수"},
                      ReportLineCase{"STR : +", std::nullopt, "부호와 정수"},
                      ReportLineCase{"STR : +12345678", std::nullopt, "일곱 자리까지"},
                      ReportLineCase{"STR : +9999999", ReportLine{"STR", 9'999'999}, ""},
                      ReportLineCase{"STR : -0009999", ReportLine{"STR", -9'999}, ""},
                      ReportLineCase{" : +5", std::nullopt, "알 수 없는 능력치입니다: \"\"."},
                      ReportLineCase{"험 : +5", std::nullopt, "알 수 없는 능력치입니다: \"험\""}));

// The lines of a report come back in the order given. A repeated stat is recognised after its name
// is resolved, so "STR" and "str" collide, and a report without lines is refused.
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
  // One line over the limit gets the message about the number of lines, not the one about a
  // repeated stat, which shows that the count is checked first.
  const std::vector<std::string_view> many(max_report_lines + 1, "STR : +1");
  EXPECT_FALSE(read_report(many, problem));
  // Compared in full, unlike the other messages, so any change to this sentence has to be made
  // here too.
  EXPECT_EQ(problem,
            "결과 줄이 너무 많습니다: 한 번의 재설정은 능력치를 3줄에서 6줄까지 보여 줍니다.");
}

// The text makes two groups: 공격력 at least 142 with 보스 몬스터 공격 시 데미지 at least 12, or 착용 레벨 감소 at
// most -30. Reports carry whole numbers and conditions millionths, so `meets` has to bring them to
// one scale: 142 in a report just meets a bound of 142'000'000.
TEST(MeetsTest, SomeGroupHoldsWhole) {
  std::string problem;
  const auto conditions =
      parse_conditions("공 142 이상 그리고 보공 12% 이상 또는 착감 30 이상", problem);
  ASSERT_TRUE(conditions) << problem;
  struct Case {
    std::vector<ReportLine> report;
    bool met;
  };
  // A surplus in one stat doesn't make up for another: 182 with 10 fails, as 10 is below 12. In
  // the fourth row both groups fall short, since -25 is above -30 and the missing boss damage
  // counts as 0.
  const std::vector<Case> cases = {
      {{{"공격력", 142}, {"보스 몬스터 공격 시 데미지", 12}}, true},   // the first group, just
      {{{"공격력", 182}, {"보스 몬스터 공격 시 데미지", 10}}, false},  // half of it
      {{{"STR", 30}, {"착용 레벨 감소", -30}}, true},                  // the second group
      {{{"착용 레벨 감소", -25}, {"공격력", 142}}, false},
      {{{"STR", 30}}, false},  // a stat not listed counts 0
  };
  for (const Case& c : cases) {
    // The first stat of the report labels a failure, so each case needs at least one report line;
    // `front()` on an empty vector is undefined behaviour.
    EXPECT_EQ(exact::meets(c.report, *conditions), c.met) << c.report.front().stat;
  }
}

}  // namespace
}  // namespace flame::notation
