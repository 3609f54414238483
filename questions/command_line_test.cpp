#include "questions/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "io/sink.hpp"
#include "notation/report_line.hpp"
#include "pasted_screen.hpp"
#include "prompts/line_reader.hpp"
#include "questions/options.hpp"
#include "questions/question_reader.hpp"
#include "text/display_width.hpp"
#include "text/wrap.hpp"

namespace flame::questions {
namespace {

struct Outcome {
  ExitStatus status;
  std::string out;
  std::string err;
};

Outcome run(std::vector<std::string_view> args, const std::string& input = "") {
  StringSink out;
  StringSink err;
  std::istringstream in(input);
  StreamLines lines(in);
  const ExitStatus status = run_odds(args, lines, out, out, err);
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
  ASSERT_EQ(rows.size(), 3U + 13U);
  EXPECT_EQ(rows[0], "레벨 150 · 방어구 · 강환불: 한 번의 재설정에서 능력치마다 정확한 값");
  EXPECT_TRUE(rows[3].starts_with("STR "));
  // "착용 레벨 감소": 4/19, mean -22.20, lower median -25, most negative -30.
  EXPECT_EQ(rows[9], "착용 레벨 감소      21.05%          -22.20               -25    -30");
  EXPECT_TRUE(rows[15].starts_with("올스탯 "));
}

TEST(OddsCommandLineTest, ConditionOdds) {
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
  EXPECT_EQ(result.status, exit_success);
  EXPECT_NE(result.out.find("한 번에 이룰 확률: 0% (0)\n"), std::string::npos);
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

TEST(OddsCommandLineTest, HelpListsEveryStatOfEachKind) {
  for (const std::string_view help : {"--help", "-h"}) {
    const Outcome result = run({"150", help});
    EXPECT_EQ(result.status, exit_success);
    EXPECT_TRUE(result.out.starts_with("사용법:\n  flame-odds 레벨 종류 불꽃"));
    EXPECT_NE(
        result.out.find("  방어구: STR, DEX, INT, LUK, 최대 HP, 최대 MP, 착용 레벨 감소, 공격력, "
                        "마력,\n    방어력, 이동속도, 점프력, 올스탯\n"),
        std::string::npos);
    EXPECT_NE(
        result.out.find("  무기: STR, DEX, INT, LUK, 최대 HP, 최대 MP, 착용 레벨 감소, 공격력, "
                        "마력,\n    방어력, 보스 몬스터 공격 시 데미지, 데미지, 올스탯\n"),
        std::string::npos);
    // The form a shell takes unquoted comes before the one it must have quoted.
    EXPECT_LT(result.out.find("공격력142이상"), result.out.find("\"공격력>=142\""));
    EXPECT_EQ(result.err, "");
  }
}

TEST(OddsCommandLineTest, HelpHasEveryOptionAndTheReaderTakesEach) {
  const Outcome help = run({"--help"});
  for (const Option& option : options) {
    EXPECT_NE(help.out.find(std::string(option.name) + " "), std::string::npos) << option.name;
    if (!option.help.empty()) {
      EXPECT_NE(help.out.find("  " + std::string(option.help_form) + " "), std::string::npos)
          << option.name;
    }
    // Every option that takes a value says so when it is the last argument.
    if (option.value == OptionValue::text || option.value == OptionValue::money) {
      const Outcome missing = run({"200", "무기", "영환불", option.name});
      EXPECT_EQ(missing.err, "flame-odds: " + std::string(option.name) +
                                 " 뒤에 값을 주세요.\n도움말: flame-odds --help\n");
    }
  }
}

TEST(OddsCommandLineTest, DoubleDashEndsTheOptions) {
  // After "--", "--help" is no option: here it is a condition, and a bad one.
  const Outcome result = run({"150", "방어구", "강환불", "--", "--help"});
  EXPECT_EQ(result.status, exit_usage);
  EXPECT_TRUE(result.err.starts_with("flame-odds: 조건 \"-")) << result.err;
}

// A stat alone asks for its values: the stat table's own figures for it, and each total with its
// chance; a stat the kind never rolls is said to be 0; other options with it are refused.
TEST(OddsCommandLineTest, AStatAloneGivesItsValues) {
  const Outcome one = run({"200", "무기", "영환불", "공"});
  ASSERT_EQ(one.status, exit_success) << one.err;
  EXPECT_TRUE(
      one.out.starts_with("레벨 200 · 무기 · 영환불: 공격력\n"
                          "나올 확률 21.05%, 나올 때 평균 108.54, 중앙값 108, 최고 182\n\n"
                          "합계   확률(나올 때)   이 합계 이상\n"
                          "78            29.00%        100.00%\n"
                          "108           45.00%         71.00%\n"
                          "142           25.00%         26.00%\n"
                          "182            1.00%          1.00%\n\n"
                          "조건으로 물으려면: 공 182 이상 (또는 \"공>=182\")\n"))
      << one.out;
  const Outcome table = run({"200", "무기", "영환불"});
  EXPECT_NE(table.out.find(
                "공격력                          21.05%          108.54               108    182"),
            std::string::npos)
      << table.out;
  const Outcome never = run({"200", "무기", "영환불", "이속"});
  EXPECT_NE(never.out.find("무기에는 이동속도 옵션이 붙지 않아 늘 0으로 셉니다."),
            std::string::npos)
      << never.out;
  const Outcome with_uses = run({"200", "무기", "영환불", "공", "--uses", "3"});
  EXPECT_EQ(with_uses.status, exit_usage);
  EXPECT_TRUE(with_uses.err.starts_with("flame-odds: 능력치 \"공\" 하나만 물을 때는"))
      << with_uses.err;
}

// The size of a reduction is read as a negative total, and the answer says so; the JSON keeps the
// condition as it was given.
TEST(OddsCommandLineTest, ASizeOfAReductionSaysHowItIsRead) {
  const Outcome text = run({"200", "무기", "영환불", "착감 5 이상"});
  EXPECT_NE(text.out.find("조건: 착감 5 이상 (착용 레벨 감소 -5 이하)\n"
                          "한 번에 이룰 확률: 21.05% (4/19)\n"),
            std::string::npos)
      << text.out;
  const Outcome json = run({"200", "무기", "영환불", "착감 5 이상", "--json"});
  EXPECT_NE(json.out.find("\"conditions\": [\"착감 5 이상\"]"), std::string::npos) << json.out;
}

TEST(OddsCommandLineTest, ImpossibleConditionsSayWhy) {
  const Outcome result = run({"200", "무기", "영환불", "이동속도5이상", "STR 300 이상"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  EXPECT_NE(
      result.out.find("한 번에 이룰 확률: 0% (0)\n이 조건은 어떤 재설정으로도 이룰 수 없습니다.\n"
                      "  조건 \"이동속도5이상\": 무기에는 이동속도 옵션이 붙지 않아 늘 0으로 "
                      "셉니다.\n  조건 \"STR 300 이상\": 합계는 가장 커도 203입니다"),
      std::string::npos)
      << result.out;
}

TEST(OddsCommandLineTest, RareChancesShowDigitsAndOneInN) {
  const Outcome result =
      run({"200", "무기", "영환불", "공격력182이상", "보스몬스터공격시데미지14이상"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  EXPECT_NE(result.out.find("한 번에 이룰 확률: 0.00"), std::string::npos);
  EXPECT_NE(result.out.find("번에 1번; "), std::string::npos);
  EXPECT_EQ(result.out.find("0.00% ("), std::string::npos) << result.out;
}

TEST(OddsCommandLineTest, CompareSaysWhichFlameNeedsFewerUses) {
  const Outcome result = run({"200", "무기", "--compare", "공격력142이상", "--uses", "100"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  EXPECT_TRUE(
      result.out.starts_with("레벨 200 · 무기: 강환불과 영환불 비교\n조건: 공격력142이상\n"));
  // 영환불 grades 142 or more 26% of the time (3 and 4), 강환불 14% (3 alone); a roll holds
  // attack power 4 times in 19: 26/475 and 14/475.
  EXPECT_NE(result.out.find("\n                          강환불    영환불\n"
                            "한 번에 이룰 확률          2.95%     5.47%\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("100번 안에 이룰 확률"), std::string::npos);
  EXPECT_NE(result.out.find("평균으로 보면 영환불이 15.66번 적게 듭니다 (18.27번 대 33.93번).\n"),
            std::string::npos);
}

TEST(OddsCommandLineTest, CompareJsonHasBothFlames) {
  const Outcome result =
      run({"200", "무기", "--compare", "--json", "공격력142이상", "--uses", "2"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  EXPECT_NE(result.out.find("\"flame\": null"), std::string::npos);
  EXPECT_NE(result.out.find("{\"flame\": \"강환불\", \"chance\": {\"fraction\": \"14/475\""),
            std::string::npos);
  // 1 - (461/475)^2 = 13104/225625.
  EXPECT_NE(result.out.find("\"within_uses\": {\"uses\": 2, \"chance\": {\"fraction\": "
                            "\"13104/225625\""),
            std::string::npos)
      << result.out;
  // Only the eternal flame reaches 182: the verdict names the flame that can.
  const Outcome one = run({"200", "무기", "--compare", "--json", "공격력182이상"});
  EXPECT_NE(one.out.find("\"fewer_uses\": {\"verdict\": \"only_one\", \"flame\": \"영환불\", "
                         "\"difference\": null}"),
            std::string::npos)
      << one.out;
}

TEST(OddsCommandLineTest, RatesARollFromArgumentsOrStandardInput) {
  const std::vector<std::string_view> lines = {"STR : +79", "DEX:24", "착용레벨감소 : -25",
                                               "보스 몬스터 공격 시 데미지 : +12%"};
  std::vector<std::string_view> args = {"200", "무기", "영환불", "--roll"};
  args.insert(args.end(), lines.begin(), lines.end());
  const Outcome from_args = run(args);
  ASSERT_EQ(from_args.status, exit_success) << from_args.err;
  // Each line with how good it is, the wear level reduction counted better the lower it is.
  EXPECT_NE(from_args.out.find("평가할 결과:\n  STR : +79                            상위 7.90%\n"
                               "  DEX : +24                           상위 64.78%\n"
                               "  착용 레벨 감소 : -25                상위 14.95%\n"
                               "  보스 몬스터 공격 시 데미지 : +12%    상위 5.47%\n"
                               "모든 줄이 한 번에 이만큼 좋거나 더 좋을 확률: 0.00374% (약 "
                               "26,727번에 1번)\n"
                               "한 숫자로 보려면 주 능력치를 주세요: --main STR (부 능력치는 "
                               "--sub), 또는 식을\n  직접: --score 식\n"),
            std::string::npos)
      << from_args.out;
  // One set of four options with grades weighted 45, 29, 25 and 45 hundredths.
  EXPECT_NE(from_args.out.find("(약 264,010번에 1번;\n  783/206720000)"), std::string::npos)
      << from_args.out;
  EXPECT_NE(from_args.out.find("100.00%  STR 2등급 +55, STR/DEX 1등급 +24,\n           "
                               "보스 몬스터 공격 시 데미지 3등급 +12%, 착용 레벨 감소 2등급 -25\n"),
            std::string::npos);

  // Pasted as copied from the console program's screen: blank lines first (one of a carriage
  // return among blanks), carriage returns,
  // its continue question after the roll.
  const Outcome from_input =
      run({"200", "무기", "영환불", "--roll", "-"},
          "\n\r\t \nSTR : +79\r\nDEX:24\n착용레벨감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n"
          "계속 진행하시겠습니까? [y/n] n\n");
  EXPECT_EQ(from_input.status, exit_success) << from_input.err;
  EXPECT_EQ(from_input.out, from_args.out);
  // The same lines in one argument, as a whole report pasted between quotes.
  const Outcome in_one_argument =
      run({"200", "무기", "영환불", "--roll",
           "STR : +79\nDEX:24\n착용레벨감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n"});
  EXPECT_EQ(in_one_argument.status, exit_success) << in_one_argument.err;
  EXPECT_EQ(in_one_argument.out, from_args.out);
}

// A paste of the console program's screen with a refused answer before its setting.
const std::string screen =
    "레벨을 입력하세요: 170\n"
    "지원하지 않는 레벨입니다. 입력한 값: \"170\". 입력할 수 있는 값: 150, 160, 200\n" +
    testing::pasted_screen();

TEST(OddsCommandLineTest, APastedScreenRatesItsLastRollInItsOwnSetting) {
  const Outcome pasted = run({"--roll", "-"}, screen);
  ASSERT_EQ(pasted.status, exit_success) << pasted.err;
  EXPECT_TRUE(
      pasted.out.starts_with("레벨 150 · 방어구 · 강환불\n"
                             "평가할 결과 (붙여 넣은 결과 2개 중 마지막 결과):\n"
                             "  STR : +48"))
      << pasted.out;
  // The same roll given alone, with the setting on the command line, is rated alike.
  const Outcome alone =
      run({"150", "방어구", "강환불", "--roll", "STR : +48", "DEX : +32", "INT : +40"});
  EXPECT_EQ(pasted.out.substr(pasted.out.find("  STR : +48")),
            alone.out.substr(alone.out.find("  STR : +48")));
  // A setting on the command line that agrees is taken; one that does not is refused.
  EXPECT_EQ(run({"150", "방어구", "강환불", "--roll", "-"}, screen).out, pasted.out);
  const Outcome other = run({"200", "무기", "영환불", "--roll", "-"}, screen);
  EXPECT_EQ(other.status, exit_usage);
  EXPECT_TRUE(
      other.err.starts_with("flame-odds: 설정 (레벨 200 · 무기 · 영환불)과 붙여 넣은 "
                            "화면의 설정 (레벨 150 ·\n  방어구 · 강환불)이 다릅니다.\n"))
      << other.err;
  // Without a setting anywhere, it is asked for.
  const Outcome none = run({"--roll", "-"}, "STR : +48\nDEX : +32\nINT : +40\n");
  EXPECT_TRUE(none.err.starts_with("flame-odds: 레벨, 종류, 불꽃을 주세요")) << none.err;
}

TEST(OddsCommandLineTest, FormsPlayersWriteGiveTheSameAnswer) {
  // Conditions written apart over several arguments, a negative bound that is no option, and
  // short names: the answer is the plain form's but for the condition's own text.
  const auto answer_of = [](const std::vector<std::string_view>& args) {
    const Outcome result = run(args);
    EXPECT_EQ(result.status, exit_success) << result.err;
    return result.out.substr(result.out.find("한 번에 이룰 확률"));
  };
  const std::string plain =
      answer_of({"200", "무기", "영환불", "공격력>=108", "착용 레벨 감소<=-25"});
  EXPECT_EQ(answer_of({"200", "무기", "영환불", "공격력", "108", "이상", "그리고", "착감", "-25",
                       "이하"}),
            plain);
  EXPECT_EQ(answer_of({"200", "무기", "영환불", "공 108 이상, 렙감 -25 이하"}), plain);
  EXPECT_EQ(answer_of({"200", "무기", "영환불", "공>=108", "착감<=-25"}), plain);
  // A strict comparison is strict: more than 107 is at least 108 for a whole total.
  EXPECT_EQ(answer_of({"200", "무기", "영환불", "공격력>107", "착감<-24"}), plain);
}

// A score followed by a value and a comparison is the condition on that score, with every answer a
// condition gets: uses and prices too.
TEST(OddsCommandLineTest, AScoreWithAValueIsATarget) {
  const auto answer_of = [](const std::vector<std::string_view>& args) {
    const Outcome result = run(args);
    EXPECT_EQ(result.status, exit_success) << result.err;
    return result.out.substr(result.out.find("한 번에 이룰 확률"));
  };
  const std::string plain =
      answer_of({"200", "무기", "영환불", "INT+0.25LUK+4.1마력+10올스탯+18.64보공+18.64데미지>=600",
                 "--uses", "20", "--price", "1억"});
  EXPECT_EQ(answer_of({"200", "무기", "영환불", "--main", "INT", "--sub", "LUK", "600", "이상",
                       "--uses", "20", "--price", "1억"}),
            plain);
  EXPECT_EQ(answer_of({"200", "무기", "영환불", "--score",
                       "INT+0.25LUK+4.1마력+10올스탯+18.64보공+18.64데미지", ">=600", "--uses",
                       "20", "--price", "1억"}),
            plain);
  const Outcome compared = run({"200", "무기", "--compare", "--main", "INT", "600", "이상"});
  EXPECT_EQ(compared.status, exit_success) << compared.err;
  EXPECT_NE(compared.out.find("조건: INT+4.1마력+10올스탯+18.64보공+18.64데미지 600 이상"),
            std::string::npos)
      << compared.out;
}

TEST(OddsCommandLineTest, CompareTakesNoFlame) {
  const Outcome result = run({"200", "무기", "--compare", "영환불", "공격력142이상"});
  EXPECT_EQ(result.status, exit_usage);
  EXPECT_EQ(result.err,
            "flame-odds: --compare 는 강환불과 영환불을 모두 답하므로 불꽃을 받지 않습니다:\n"
            "  \"영환불\"을 빼 주세요.\n도움말: flame-odds --help\n");
}

TEST(OddsCommandLineTest, PricesGiveTheCost) {
  const Outcome one = run({"200", "무기", "영환불", "공격력142이상", "--price", "3,000만"});
  ASSERT_EQ(one.status, exit_success) << one.err;
  // 475/26 uses at 3000만 each: 142,500,000,000/26, about 5억 4,808만.
  EXPECT_NE(one.out.find("한 번의 가격                    3,000만\n"
                         "첫 성공까지 평균 비용    약 5억 4,808만\n"
                         "50% 확률로 드는 비용        3억 9,000만\n"),
            std::string::npos)
      << one.out;
  const Outcome json =
      run({"200", "무기", "영환불", "공격력142이상", "--price", "3000만", "--json"});
  EXPECT_NE(json.out.find("\"cost\": {\"price\": 30000000, \"expected\": {\"fraction\": "
                          "\"7125000000/13\", \"decimal\": 548076923.076923076923077}, "
                          "\"for_chance\": {\"50%\": 390000000, \"90%\": 1230000000, \"99%\": "
                          "2460000000}}"),
            std::string::npos)
      << json.out;

  // Each flame its price; the cheaper one on average named with the difference.
  const Outcome compared = run({"200", "무기", "--compare", "공격력142이상", "--price",
                                "강환불=1000만", "--price", "영환불=3000만"});
  ASSERT_EQ(compared.status, exit_success) << compared.err;
  EXPECT_NE(compared.out.find("가격까지 보면 강환불이 평균 약 2억 879만 싸게 듭니다 (약 3억 "
                              "3,929만 대\n  약 5억 4,808만).\n"),
            std::string::npos)
      << compared.out;
  // The same price for both, each named: then the flame that takes fewer uses costs less.
  const Outcome same_price = run({"200", "무기", "--compare", "공격력142이상", "--price",
                                  "강환불=1억", "5000만", "--price", "영환불=1억 5000만"});
  ASSERT_EQ(same_price.status, exit_success) << same_price.err;
  EXPECT_NE(same_price.out.find("가격까지 보면 영환불이"), std::string::npos) << same_price.out;
  // A price that the shell split into three arguments is one price.
  const Outcome three_parts = run(
      {"200", "무기", "영환불", "공격력142이상", "--price", "1조", "2000억", "5000만", "--json"});
  EXPECT_NE(three_parts.out.find("\"cost\": {\"price\": 1200050000000,"), std::string::npos)
      << three_parts.out << three_parts.err;

  // The score of a rated roll: the cost of as good a score again.
  const Outcome rated = run({"150", "방어구", "강환불", "--roll", "STR : +48", "DEX : +32",
                             "INT : +40", "--score", "STR", "--price", "2.5억", "--json"});
  ASSERT_EQ(rated.status, exit_success) << rated.err;
  EXPECT_NE(rated.out.find("\"cost\": {\"price\": 250000000, \"expected\""), std::string::npos)
      << rated.out;
}

TEST(OddsCommandLineTest, ImpossibleRollNamesTheLine) {
  const Outcome result = run(
      {"200", "무기", "영환불", "--roll", "STR : +44", "이동속도 : +5", "DEX : +44", "INT : +44"});
  EXPECT_EQ(result.status, exit_success);
  EXPECT_NE(result.out.find("이 결과는 이 설정의 한 번의 재설정으로 나올 수 없습니다: 무기에는 "
                            "이동속도\n  옵션이 붙지 않습니다 (줄 \"이동속도 : +5\")."),
            std::string::npos)
      << result.out;
}

TEST(OddsCommandLineTest, RollJsonWithScore) {
  const Outcome result =
      run({"--json", "200", "무기", "영환불", "--score", "STR+0.1DEX", "--roll", "STR : +79",
           "DEX : +24", "착용 레벨 감소 : -25", "보스 몬스터 공격 시 데미지 : +12%"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  EXPECT_NE(result.out.find("\"roll\": {\"lines\": [\"STR : +79\", \"DEX : +24\", \"착용 레벨 "
                            "감소 : -25\", \"보스 몬스터 공격 시 데미지 : +12%\"], "
                            "\"rolls_pasted\": 1, \"possible\": true,\n"
                            "    \"standing\": [\n"
                            "      {\"stat\": \"STR\", \"value\": 79, \"as_good_or_better\": "),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("{\"stat\": \"착용 레벨 감소\", \"value\": -25, "), std::string::npos);
  EXPECT_NE(result.out.find("], \"as_good_or_better\": {\"fraction\": "), std::string::npos);
  EXPECT_NE(result.out.find("\"chance\": {\"fraction\": \"783/206720000\""), std::string::npos);
  EXPECT_NE(result.out.find("{\"options\": [{\"option\": \"STR\", \"grade\": 2, \"value\": 55}, "
                            "{\"option\": \"STR/DEX\", \"grade\": 1, \"value\": 24}"),
            std::string::npos);
  EXPECT_NE(result.out.find("\"score\": {\"expression\": \"STR+0.1DEX\", \"value\": 81.4, "
                            "\"at_least\": {\"fraction\": "),
            std::string::npos);
}

TEST(OddsCommandLineTest, ScoreDistributionTable) {
  const Outcome result = run({"150", "방어구", "강환불", "--score", "올스탯"});
  ASSERT_EQ(result.status, exit_success) << result.err;
  // No all-stats option (15 of 19 options, three of four draws... 3060/3876), or one at grade
  // 0 to 3 (3, 4, 5, 6) with weights 20, 30, 36, 14.
  // The mean 444/475, the lower median, the top 10% (2/19 at 5 or more) and 1% (14/475 at 6).
  EXPECT_NE(result.out.find("점수 올스탯: 한 번의 재설정에서 나올 수 있는 점수 5가지\n"
                            "평균       약 0.93\n중앙값           0\n"
                            "상위 10%    5 이상\n상위 1%     6 이상\n\n"
                            "점수     확률   이 점수 이상\n"
                            "0      78.95%        100.00%   ##############################\n"
                            "3       4.21%         21.05%   ##\n"),
            std::string::npos)
      << result.out;
}

// A page's reader is told of its fields, not of the program's options; the program's reader of
// its options.
TEST(OddsCommandLineTest, VersionIsOneLine) {
  const Outcome result = run({"--version"});
  EXPECT_EQ(result.status, exit_success);
  EXPECT_TRUE(result.out.starts_with("flame-odds "));
  EXPECT_EQ(result.out.find('\n'), result.out.size() - 1);
}

struct BadCommandLine {
  std::vector<std::string_view> args;
  std::string message;
  std::string input{};
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, ExitsTwoNamingTheProblem) {
  const Outcome result = run(GetParam().args, GetParam().input);
  EXPECT_EQ(result.status, exit_usage);
  EXPECT_EQ(result.out, "");
  // The problem, wrapped within 80 columns with a hanging indent, and the pointer to the help:
  // short enough to stay on the screen.
  std::string unwrapped = result.err;
  for (std::size_t at = unwrapped.find("\n  "); at != std::string::npos;
       at = unwrapped.find("\n  ", at)) {
    unwrapped.replace(at, 3, " ");
  }
  EXPECT_TRUE(unwrapped.starts_with("flame-odds: " + GetParam().message)) << result.err;
  EXPECT_EQ(std::count(unwrapped.begin(), unwrapped.end(), '\n'), 2) << result.err;
  EXPECT_LE(std::count(result.err.begin(), result.err.end(), '\n'), 4) << result.err;
  EXPECT_TRUE(result.err.ends_with("\n도움말: flame-odds --help\n")) << result.err;
  std::istringstream lines(result.err);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(display_width(line), terminal_width) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::
        Values(BadCommandLine{{}, "레벨, 종류, 불꽃을 모두 주세요.\n도움말: flame-odds --help\n"},
               BadCommandLine{{"150", "무기"}, "레벨, 종류, 불꽃을 모두 주세요."},
               BadCommandLine{{"170", "무기", "강환불"},
                              "지원하지 않는 레벨입니다: \"170\"\n도움말: flame-odds --help\n"},
               BadCommandLine{{"150.0", "무기", "강환불"}, "레벨은 정수로 입력하세요: \"150.0\""},
               BadCommandLine{{"150", "무기 ", "강환불"},
                              "지원하지 않는 아이템 종류입니다: \"무기<공백>\""},
               BadCommandLine{{"150", "무기", "환불"},
                              "지원하지 않는 환생의 불꽃 종류입니다: \"환불\""},
               BadCommandLine{{"150", "무기", "강환불", "--csv"},
                              "알 수 없는 옵션입니다: \"--csv\""},
               BadCommandLine{{"150", "무기", "강환불", "-x"}, "알 수 없는 옵션입니다: \"-x\""},
               BadCommandLine{{"150", "무기", "강환불", "--jsno"},
                              "알 수 없는 옵션입니다: \"--jsno\". 혹시: --json?"},
               BadCommandLine{
                   {"150", "무기", "강환불", "험>=1"},
                   "조건 \"험\": 알 수 없는 능력치입니다: \"험\".\n도움말: flame-odds --help"},
               // Prices: what a price is, which flame it is for, and what takes one.
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--price", "삼천만"},
                              "가격 \"삼천만\": 30,000,000 이나"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--price", "0"},
                              "가격 \"0\": 1 이상"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--price", "1001조"},
                              "가격 \"1001조\": 1 이상 1000조 이하"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--price", "1.00001만"},
                              "가격 \"1.00001만\": 한 번의 값은 정수"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--price", "영환불=3000만"},
                              "--price 는 영환불의 가격인데, 이 질문의 불꽃은 강환불입니다."},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--price", "환불=3000만"},
                              "--price 의 \"환불\"이 불꽃 이름이 아닙니다"},
               BadCommandLine{{"150", "무기", "--compare", "STR5이상", "--price", "강환불=1",
                               "--price", "강환불=2"},
                              "강환불의 가격을 두 번 주었습니다."},
               // With --compare, a price names its flame: one price is never used for both.
               BadCommandLine{{"150", "무기", "--compare", "STR5이상", "--price", "3000만"},
                              "--compare 에는 불꽃마다 가격을 줍니다: --price 강환불=1000만 "
                              "--price 영환불=3000만"},
               BadCommandLine{{"150", "무기", "--compare", "STR5이상", "--price", "3000만",
                               "--price", "강환불=1000만"},
                              "--compare 에는 불꽃마다 가격을 줍니다"},
               BadCommandLine{{"150", "무기", "강환불", "--price", "3000만"}, "--price 는 조건"},
               BadCommandLine{{"150", "무기", "강환불", "--roll", "STR : +3", "--price", "3000만"},
                              "--price 는 조건"},
               BadCommandLine{{"150", "무기", "--compare"}, "--compare 뒤에 비교할 조건을 주세요."},
               BadCommandLine{{"150", "무기", "강환불", "--roll"}, "--roll 뒤에 결과 줄을 주세요"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--roll", "STR : +5"},
                              "--roll 과 조건은 따로"},
               BadCommandLine{{"150", "무기", "강환불", "--score"}, "--score 뒤에 값을 주세요."},
               BadCommandLine{{"150", "무기", "강환불", "--score", "STR>=3"},
                              "점수 식 \"STR>=3\": 비교가"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--uses", "0"},
                              "--uses 의 값은 1에서"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--uses", "10001"},
                              "--uses 의 값은"},
               BadCommandLine{{"150", "무기", "강환불", "--uses", "5"}, "--uses 는 조건"},
               BadCommandLine{{"150", "무기", "--roll", "STR : +3", "--compare", "STR>=3"},
                              "--compare 는 조건, 또는 점수와"},
               BadCommandLine{{"150", "무기", "--compare", "STR>=3", "--score", "STR"},
                              "--score 와 조건은 따로"},
               BadCommandLine{{"150", "무기", "강환불", "--score", "STR", "STR5이상"},
                              "--score 와 조건은 따로"},
               // A ready score: which stats it takes, and what it goes with.
               BadCommandLine{{"150", "무기", "강환불", "--main", "공격력", "--uses", "5"},
                              "주 능력치는 STR, DEX, INT, LUK 가운데 하나입니다 (힘, 덱스, 인트, "
                              "럭 도 됩니다): \"공격력\""},
               BadCommandLine{{"150", "무기", "강환불", "--main", "LUK", "--sub", "최대HP"},
                              "부 능력치는 STR, DEX, INT, LUK 가운데"},
               BadCommandLine{{"150", "무기", "강환불", "--main", "럭", "--sub", "LUK"},
                              "부 능력치는 주 능력치와 다른 능력치여야 합니다: 둘 다 LUK입니다."},
               BadCommandLine{{"150", "무기", "강환불", "--main"}, "--main 뒤에 값을 주세요."},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--budget"},
                              "--budget 뒤에 값을 주세요."},
               // A value with a sign and a point, not an option: the value is what is wrong.
               BadCommandLine{{"150", "무기", "강환불", "착감", "-.5", "이하"},
                              "조건 \"착감 -.5 이하\": 값 \"-.5\"가 올바른 수가 아닙니다"},
               BadCommandLine{{"150", "무기", "--compare", "STR>=3", "--main", "STR"},
                              "--score 와 조건은 따로"},
               BadCommandLine{{"150", "무기", "--compare", "--main", "STR", "--budget",
                               "5억", "--price", "강환불=1000만"},
                              "--budget 은 영환불의 한 번의 가격 --price 와 함께 씁니다."},
               BadCommandLine{{"150", "무기", "--compare", "STR>=3", "--budget",
                               "5억", "--price", "강환불=1000만", "--price", "영환불=6억"},
                              "예산 5억이 한 번의 가격 6억보다 적습니다."},
               // A worth of a point: with a score and a price (each flame's, to compare), money.
               BadCommandLine{
                   {"150", "무기", "강환불", "--main", "STR", "--price", "1억", "--worth", "0"},
                   "--worth: 가격 \"0\": 1 이상"},
               BadCommandLine{
                   {"150", "무기", "강환불", "--main", "STR", "--price", "1억", "--worth", "많이"},
                   "--worth: 가격 \"많이\""},
               BadCommandLine{{"150", "무기", "--compare", "--main",
                               "STR", "--price", "강환불=1000만", "--worth", "50만"},
                              "--compare 와 --worth 는 불꽃마다 가격을 줍니다"},
               BadCommandLine{
                   {"150", "무기", "강환불", "--main", "STR", "--price", "1억", "--worth"},
                   "--worth 뒤에 값을 주세요."},
               // A worth so small that a use would cost more points than any score holds: 1조
               // points a use, exactly, is already too many.
               BadCommandLine{
                   {"150", "무기", "강환불", "--main", "STR", "--price", "1000조", "--worth", "1"},
                   "점수 1점의 값 1로는 한 번에 점수 1조 점 이상이 듭니다"},
               BadCommandLine{
                   {"150", "무기", "강환불", "--main", "STR", "--price", "2조", "--worth", "2"},
                   "점수 1점의 값 2로는 한 번에 점수 1조 점 이상이 듭니다"},
               // A budget: with a price, buying at least one use and no more than can be asked.
               BadCommandLine{{"150", "무기", "강환불", "--main", "STR", "--budget", "2000만",
                               "--price", "3000만"},
                              "예산 2,000만이 한 번의 가격 3,000만보다 적습니다."},
               BadCommandLine{
                   {"150", "무기", "강환불", "STR5이상", "--budget", "100조", "--price", "1000만"},
                   "예산 100조로는 한 번에 1,000만씩 10,000,000번을 씁니다"},
               BadCommandLine{
                   {"150", "무기", "강환불", "STR5이상", "--budget", "오억", "--price", "1억"},
                   "--budget: 가격 \"오억\""},
               // An option ends the report lines: what follows it is a condition again.
               BadCommandLine{{"150", "무기", "강환불", "--roll", "STR : +3", "--json", "DEX : +3"},
                              "--roll 과 조건은 따로"},
               BadCommandLine{{"150", "무기", "강환불", "STR5이상", "--uses", "1_0001"},
                              "--uses 의 값은 1에서 10,000까지의 정수입니다: \"1_0001\""},
               BadCommandLine{{"150", "무기", "강환불", "--roll", "STR : x"},
                              "결과 줄 \"STR : x\": 값은"},
               BadCommandLine{
                   {"150", "무기", "강환불", "--roll", "-"}, "결과 줄이 하나도 없습니다.", ""},
               BadCommandLine{{"150", "무기", "강환불", "--roll", "-"},
                              "결과 줄이 너무 많습니다",
                              [] {
                                std::string lines;
                                for (int i = 0; i < 5000; ++i) lines += "STR : +1\n";
                                return lines;
                              }()},
               BadCommandLine{{"150", "무기", "강환불", "--roll", "-"},
                              "결과 줄이 너무 깁니다",
                              std::string(100'000, 'S') + "\n"},
               // A roll one line too long is refused though a roll follows it.
               BadCommandLine{{"150", "무기", "강환불", "--roll", "-"},
                              "결과 줄이 너무 많습니다",
                              [] {
                                std::string lines;
                                for (std::size_t i = 0; i <= notation::max_report_lines; ++i) {
                                  lines += "STR : +1\n";
                                }
                                return lines + "\nSTR : +48\n";
                              }()},
               // A pasted setting that differs in the kind or the flame alone is named with
               // the command line's.
               BadCommandLine{{"150", "무기", "강환불", "--roll", "-"},
                              "설정 (레벨 150 · 무기 · 강환불)과 붙여 넣은 화면의 설정 (레벨 150 · "
                              "방어구 · 강환불)이 다릅니다.",
                              testing::pasted_screen()},
               // A set's items, as each is read.
               BadCommandLine{{"--item", "", "--main", "LUK", "--price", "1억", "--worth", "1억"},
                              "--item 에 장비를 주세요: \"모자 160 방어구 강환불 120\""},
               BadCommandLine{{"--item", "160 방어구 강환불", "--main", "LUK", "--price", "1억",
                               "--worth", "1억"},
                              "--item \"160 방어구 강환불\"에 장비의 이름이 없습니다"},
               BadCommandLine{{"--item", "모자 161 방어구 강환불 30", "--main", "LUK", "--price",
                               "1억", "--worth", "1억"},
                              "--item \"모자 161 방어구 강환불 30\"의 설정을 읽을 수 없습니다: "
                              "지원하지 않는 레벨입니다: \"161\""},
               BadCommandLine{
                   {"--item", "\xff\xfe 160 방어구 강환불", "--main", "LUK", "--price", "1억",
                    "--worth", "1억"},
                   "--item \"<0xFF><0xFE> 160 방어구 강환불\"의 이름은 UTF-8 로 40자까지 "
                   "줍니다."},
               BadCommandLine{{"--item", "모자 160 방어구", "--main", "LUK", "--price", "1억",
                               "--worth", "1억"},
                              "--item \"모자 160 방어구\"는 레벨, 종류, 불꽃이 없습니다"},
               BadCommandLine{{"--item", "모자 160 방어구 강환불 12점수", "--main", "LUK",
                               "--price", "1억", "--worth", "1억"},
                              "--item \"모자 160 방어구 강환불 12점수\"의 \"12점수\"는 점수도, "
                              "한 줄로 쓴 결과도 아닙니다"},
               BadCommandLine{{"--item", "모자 160 방어구 강환불 STR 30 STR 20", "--main", "LUK",
                               "--price", "1억", "--worth", "1억"},
                              "--item \"모자\"의 결과를 읽을 수 없습니다"},
               BadCommandLine{{"--item", "모자 160 방어구 강환불 STR 3 DEX 3 LUK 3", "--main",
                               "LUK", "--price", "1억", "--worth", "1억"},
                              "--item \"모자\"의 결과는 레벨 160 · 방어구 · 강환불에서 나올 수 "
                              "없습니다"},
               BadCommandLine{{"--item", "모자 160 방어구 강환불", "--item", "모자 200 무기 영환불",
                               "--main", "LUK", "--price", "1억", "--worth", "1억"},
                              "장비 \"모자\"를 두 번 주었습니다"},
               BadCommandLine{{"--item", "모자 160 방어구 강환불", "--item", "검 200 무기 영환불",
                               "--main", "LUK", "--price", "1억", "--worth", "1억"},
                              "장비가 강환불과 영환불을 모두 쓰므로 불꽃마다 가격을 줍니다"},
               BadCommandLine{{"--item", "검 200 무기 영환불", "--main", "LUK", "--price",
                               "강환불=1억", "--worth", "1억"},
                              "장비 \"검\"의 불꽃 영환불의 가격이 없습니다"},
               BadCommandLine{{"--item", "검 200 무기 영환불", "--main", "LUK", "--price", "3000만",
                               "--budget", "2999만"},
                              "예산 2,999만이 가장 싼 한 번의 가격 3,000만보다 적어 어느 장비도 "
                              "돌릴 수 없습니다."},
               BadCommandLine{{"--item", "검 200 무기 영환불", "--main", "LUK", "--price", "1조",
                               "--worth", "1"},
                              "점수 1점의 값 1로는 한 번에 점수 1조 점 이상이 듭니다"},
               BadCommandLine{{"150", "방어구", "영환불", "--roll", "-"},
                              "설정 (레벨 150 · 방어구 · 영환불)과 붙여 넣은 화면의 설정 (레벨 "
                              "150 · 방어구 · 강환불)이 다릅니다.",
                              testing::pasted_screen()}));

/// How the answer to the shared pasted screen starts: its own setting, its last roll.
const std::string pasted_roll_start =
    "레벨 150 · 방어구 · 강환불\n평가할 결과 (붙여 넣은 결과 2개 중 마지막 결과):\n  STR : +48";

struct GoodCommandLine {
  std::vector<std::string_view> args;
  std::string start;  // of standard output
  std::string input{};
};

class GoodCommandLineTest : public ::testing::TestWithParam<GoodCommandLine> {};

TEST_P(GoodCommandLineTest, Answers) {
  const Outcome result = run(GetParam().args, GetParam().input);
  EXPECT_EQ(result.status, exit_success) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.starts_with(GetParam().start)) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLineTest,
    ::testing::Values(
        GoodCommandLine{{"150", "무기", "--compare", "STR>=3", "--uses", "1"},
                        "레벨 150 · 무기: 강환불과 영환불 비교"},
        GoodCommandLine{{"150", "무기", "강환불", "STR5이상", "--uses", "10000"},
                        "레벨 150 · 무기 · 강환불\n조건: STR5이상\n"},
        GoodCommandLine{{"150", "무기", "강환불", "--uses", "1", "STR5이상"},
                        "레벨 150 · 무기 · 강환불\n조건: STR5이상\n"},
        GoodCommandLine{{"150", "무기", "강환불", "--score", "STR"},
                        "레벨 150 · 무기 · 강환불\n점수 STR: "},
        GoodCommandLine{{"150", "무기", "강환불", "--roll", "STR : +48", "DEX : +32", "INT : +40",
                         "--score", "STR", "--uses", "3"},
                        "멈추세요: 점수 48 (상위 9.56%), 멈출 점수 32 (남은 3번)\n"},
        GoodCommandLine{{"150", "무기", "강환불", "--score", "STR", "--uses", "3", "--roll", "-"},
                        "멈추세요: 점수 48 (상위 9.56%), 멈출 점수 32 (남은 3번)\n",
                        "STR : +48\nDEX : +32\nINT : +40\n"},
        // The report lines end at the next option, here --json.
        GoodCommandLine{
            {"150", "무기", "강환불", "--roll", "STR : +48", "DEX : +32", "INT : +40", "--json"},
            "{\n  \"question\": \"roll\",\n  \"level\": 150,"},
        // After --, what looks like an option is a condition.
        GoodCommandLine{{"150", "무기", "강환불", "--", "STR-5이상"},
                        "레벨 150 · 무기 · 강환불\n조건: STR-5이상\n"},
        // A setting prompt left unanswered at the end keeps the answer read before.
        GoodCommandLine{
            {"--roll", "-"}, pasted_roll_start, testing::pasted_screen() + "레벨을 입력하세요: "},
        // A shell's prompts around the screen pass; the rolls are counted alone.
        GoodCommandLine{
            {"--roll", "-"}, pasted_roll_start, "$ ./flame\n" + testing::pasted_screen() + "$\n"},
        GoodCommandLine{{"--roll", "-"},
                        pasted_roll_start,
                        "player@pc:~/flame$ ./build/flame\n" + testing::pasted_screen() +
                            "player@pc:~/flame$ \n"},
        // Lines that start with a carriage return read as they would without it.
        GoodCommandLine{{"--roll", "-"},
                        pasted_roll_start,
                        [] {
                          std::string lines = "\r";
                          for (const char c : testing::pasted_screen()) {
                            lines += c;
                            if (c == '\n') lines += '\r';
                          }
                          return lines;
                        }()},
        // A score that no option adds to: the one score 0, for certain.
        GoodCommandLine{{"150", "방어구", "강환불", "--score", "0*STR"},
                        "레벨 150 · 방어구 · 강환불\n점수 0*STR: 한 번의 재설정에서 "
                        "나올 수 있는 점수 1가지\n평균            0\n중앙값          0\n"
                        "상위 10%   0 이상\n상위 1%    0 이상\n\n"
                        "점수      확률   이 점수 이상\n"
                        "0      100.00%        100.00%"},
        GoodCommandLine{{"150", "방어구", "강환불", "--score", "데미지"},
                        "레벨 150 · 방어구 · 강환불\n점수 데미지: 한 번의 재설정에서 "
                        "나올 수 있는 점수 1가지\n평균            0\n중앙값          0\n"
                        "상위 10%   0 이상\n상위 1%    0 이상\n\n"
                        "점수      확률   이 점수 이상\n"
                        "0      100.00%        100.00%"},
        // A ready score stands for its expression; INT's counts 마력 in place of 공격력. Armour
        // keeps the usual rates; a weapon counts 보공 and 데미지 too, at a typical character's.
        GoodCommandLine{{"200", "방어구", "영환불", "--main", "인트", "--sub", "럭", "--uses", "3"},
                        "레벨 200 · 방어구 · 영환불\n점수 INT+0.1LUK+4마력+10올스탯 (주 능력치 "
                        "INT, 부 능력치 LUK): 3번을 가장 좋은\n  규칙대로 쓰면\n"
                        "  방어구 보통 INT 환산: 마력=4, 올스탯 1%=10, LUK=0.1\n"},
        GoodCommandLine{
            {"200", "무기", "영환불", "--main", "인트", "--sub", "럭", "--uses", "3"},
            "레벨 200 · 무기 · 영환불\n점수 INT+0.25LUK+4.1마력+10올스탯+18.64보공+18.64"
            "데미지 (주 능력치 INT, 부\n  능력치 LUK): 3번을 가장 좋은 규칙대로 쓰면\n"
            "  보통 캐릭터 INT 환산: 마력=4.1, 보공·데미지 1%=18.64, 올스탯 1%=10, "
            "LUK=0.25\n"},
        // The rates of the player's own character, and one given outright.
        GoodCommandLine{
            {"200", "무기", "영환불", "--main", "STR", "--character",
             "주스탯 30,000 공격력 4,000 보공 250 데미지 50", "--rate", "올스탯 1% = 12", "--uses",
             "3", "--detail"},
            "레벨 200 · 무기 · 영환불\n점수 STR+7.63공격력+12올스탯+76.25보공+76.25데미지 "
            "(주 능력치 STR): 3번을 가장\n  좋은 규칙대로 쓰면\n"
            "  내 캐릭터 STR 환산: 공격력=7.63, 보공·데미지 1%=76.25, 올스탯 1%=12 (준 값)\n"
            "    (주스탯 30,000, 부스탯 2,000 (보통), 공격력 4,000, 보공+데미지 300%; 소수\n"
            "    둘째 자리로 반올림: 공격력 7.625)\n"},
        // A typed score of damage on a weapon says what it leaves out.
        GoodCommandLine{
            {"200", "무기", "영환불", "--score", "LUK+4공격력"},
            "레벨 200 · 무기 · 영환불\n점수 LUK+4공격력: 한 번의 재설정에서 나올 수 있는 "
            "점수 320가지\n  점수 식에 없어 0점: 올스탯, 보공, 데미지"},
        // A budget buys the whole uses it pays for: 5억 at 3,000만 is 16 (and 2,000만 left).
        GoodCommandLine{
            {"200", "무기", "영환불", "--main", "STR", "--budget", "5억", "--price", "3000만"},
            "레벨 200 · 무기 · 영환불\n점수 STR+4.1공격력+10올스탯+18.64보공+18.64데미지 (주 "
            "능력치 "
            "STR): 16번을 가장\n  좋은 규칙대로 쓰면\n"
            "  보통 캐릭터 STR 환산: 공격력=4.1, 보공·데미지 1%=18.64, 올스탯 1%=10\n"
            "예산 5억 = 16번 (한 번에 3,000만)\n"},
        // A budget that buys exactly as many uses as can be asked.
        GoodCommandLine{{"150", "무기", "강환불", "STR5이상", "--budget", "1억", "--price", "1만"},
                        "레벨 150 · 무기 · 강환불\n조건: STR5이상\n한 번에 이룰 확률: 64.78% "
                        "(837/1292)\n예산 1억 = 10,000번 (한 번에 1만)\n"},
        // A mean rounded to millionths that end in zeros (0.510000227...) is still about that.
        GoodCommandLine{{"200", "무기", "영환불", "--score", "0.016774STR"},
                        "레벨 200 · 무기 · 영환불\n점수 0.016774STR: 한 번의 재설정에서 나올 수 "
                        "있는 점수 87가지\n  점수 식에 없어 0점: 공격력, 올스탯, 보공, 데미지 "
                        "(주 능력치로 물으면 셉니다)\n평균             약 0.51\n"},
        GoodCommandLine{{"200", "무기", "영환불", "공142이상", "--budget", "3억", "--price", "1억"},
                        "레벨 200 · 무기 · 영환불\n조건: 공142이상\n한 번에 이룰 확률: 5.47% "
                        "(26/475)\n예산 3억 = 3번 (한 번에 1억)\n"}));

// --roll - on a terminal says what to paste and how to end; on a pipe it says nothing.
TEST(OddsCommandLineTest, APasteFromATerminalIsCued) {
  for (const bool typed : {true, false}) {
    std::istringstream in("STR : +48\nDEX : +32\n");
    StreamLines lines(in);
    StringSink out;
    StringSink err;
    const std::vector<std::string_view> args = {"150", "무기", "강환불", "--roll", "-"};
    EXPECT_EQ(run_odds(args, lines, out, out, err, typed), exit_success);
    EXPECT_EQ(err.str().find("붙여 넣고 입력을 마치세요 (Ctrl-D") != std::string::npos, typed)
        << err.str();
    EXPECT_TRUE(out.str().starts_with("레벨 150 · 무기 · 강환불\n평가할 결과:")) << out.str();
  }
}

TEST(OddsCommandLineTest, PastedReportAtItsLimits) {
  // As many lines as a paste may hold are read (and then refused for a stat twice); one more is
  // refused as too many before they are read.
  std::string most;
  for (std::size_t i = 0; i < notation::max_report_lines; ++i) most += "STR : +1\n";
  const Outcome read = run({"150", "무기", "강환불", "--roll", "-"}, most);
  EXPECT_EQ(read.status, exit_usage);
  EXPECT_NE(read.err.find("STR 줄이 두 번"), std::string::npos) << read.err;
  const Outcome refused = run({"150", "무기", "강환불", "--roll", "-"}, most + "STR : +1\n");
  EXPECT_NE(refused.err.find("결과 줄이 너무 많습니다"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace flame::questions
