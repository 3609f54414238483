/*
 * Runs the odds command in memory, from argument list to exit status and captured text, so the
 * tests pin the exact wording and numbers a user sees. Accepted command lines check a stat table,
 * a condition's chance as text and as JSON, an unreachable target and the help. Refused ones sit
 * in a parameter table that shares one test body. Each case goes through run(), which keeps no
 * state between calls.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "odds/command_line.hpp"

namespace flame::odds {
namespace {

struct Outcome {
  ExitStatus status;
  std::string out;
  std::string err;
};

// Hands the same stream to both output parameters of run_odds, so text written to either lands in
// `out`, while errors stay apart in `err`.
Outcome run(std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  const ExitStatus status = run_odds(args, out, out, err);
  return {status, out.str(), err.str()};
}

TEST(OddsCommandLineTest, StatTableHasEveryStatOfTheKindInReportOrder) {
  const Outcome result = run({"+1_50", "방어구", "강환불"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  EXPECT_EQ(result.err, "");
  std::istringstream lines(result.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  // Three heading rows, then thirteen stats at indices 3 to 15. An ASSERT, because with fewer rows
  // the indexing below would read past the end of the vector.
  ASSERT_EQ(rows.size(), 3U + 13U);
  EXPECT_EQ(rows[0], "레벨 150 · 방어구 · 강환불: 한 번의 재설정에서 능력치마다 정확한 값");
  EXPECT_TRUE(rows[3].starts_with("STR "));
  // "착용 레벨 감소": 4/19, mean -22.20, lower median -25, most negative -30.
  EXPECT_EQ(rows[9], "착용 레벨 감소      21.05%          -22.20               -25    -30");
  EXPECT_TRUE(rows[15].starts_with("올스탯 "));
}

TEST(OddsCommandLineTest, ConditionAnswer) {
  // The mean wait is 475/71 = 6.69 rolls. Each count is the smallest n for which 1 - (404/475)^n
  // reaches the percentage: four rolls give 47.7% and five give 55.5%, hence 5 for 50%.
  const Outcome result = run({"200", "무기", "영환불", "최대 HP>=3000"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  EXPECT_EQ(result.out,
            "레벨 200 · 무기 · 영환불\n"
            "조건: 최대 HP>=3000\n"
            "한 번에 이룰 확률: 14.95% (71/475)\n"
            "첫 성공까지 평균 횟수    6.69번\n"
            "50% 확률로 이루는 횟수      5번\n"
            "90% 확률로 이루는 횟수     15번\n"
            "99% 확률로 이루는 횟수     29번\n");
}

TEST(OddsCommandLineTest, ImpossibleTargetSaysSo) {
  const Outcome result = run({"150", "방어구", "강환불", "최대 HP>=3150"});
  // A target out of reach is still a valid question, so it is answered with success.
  EXPECT_EQ(result.status, exit_success);
  EXPECT_NE(result.out.find("한 번에 이룰 확률: 0.00% (0)\n"), std::string::npos);
  EXPECT_NE(result.out.find("이룰 수 없습니다"), std::string::npos);
}

TEST(OddsCommandLineTest, JsonCarriesConditionAnswer) {
  const Outcome result = run({"--json", "150", "방어구", "강환불", "최대 HP>=2000"});
  ASSERT_EQ(result.status, exit_success);
  EXPECT_NE(result.out.find("\"chance\": {\"fraction\": \"2/19\""), std::string::npos);
  EXPECT_NE(result.out.find("\"expected_rolls\": {\"fraction\": \"19/2\", \"decimal\": 9.5"),
            std::string::npos);
  EXPECT_NE(result.out.find("\"rolls_for_chance\": {\"50%\": 7, \"90%\": 21, \"99%\": 42}"),
            std::string::npos);
}

TEST(OddsCommandLineTest, HelpGoesToStandardOutput) {
  // Without --help, a lone level would be refused as incomplete; the help takes precedence.
  const Outcome result = run({"150", "--help"});
  EXPECT_EQ(result.status, exit_success);
  EXPECT_TRUE(result.out.starts_with("사용법: flame-odds"));
  EXPECT_EQ(result.err, "");
}

struct BadCommandLine {
  std::vector<std::string_view> args;
  // Compared as a prefix of the error text, so an entry may stop before the usage text.
  std::string message;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, ExitsTwoNamingTheProblem) {
  const Outcome result = run(GetParam().args);
  EXPECT_EQ(result.status, exit_usage);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.starts_with(GetParam().message)) << result.err;
}

// Values must match exactly: 150.0 and 무기 with a trailing blank are refused, not normalised.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(
        BadCommandLine{{}, "레벨, 종류, 불꽃을 모두 주세요.\n\n사용법:"},
        BadCommandLine{{"150", "무기"}, "레벨, 종류, 불꽃을 모두 주세요."},
        BadCommandLine{{"170", "무기", "강환불"}, "지원하지 않는 레벨입니다: 170\n\n사용법:"},
        BadCommandLine{{"150.0", "무기", "강환불"}, "지원하지 않는 레벨입니다: 150.0"},
        BadCommandLine{{"150", "무기 ", "강환불"}, "지원하지 않는 아이템 종류입니다: 무기 "},
        BadCommandLine{{"150", "무기", "환불"}, "지원하지 않는 환생의 불꽃 종류입니다: 환불"},
        BadCommandLine{{"150", "무기", "강환불", "--csv"}, "알 수 없는 옵션입니다: --csv"},
        BadCommandLine{{"150", "무기", "강환불", "힘>=1"},
                       "조건 \"힘>=1\"의 \"힘\"은(는) 알 수 없는 능력치입니다.\n도움말:"}));

}  // namespace
}  // namespace flame::odds
