#include "odds/dialogue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/lines.hpp"
#include "io/sink.hpp"
#include "journal/journal_file.hpp"
#include "pasted_screen.hpp"
#include "questions/command_line.hpp"
#include "questions/line_words.hpp"
#include "questions/options.hpp"
#include "text/display_width.hpp"

namespace flame::odds {
namespace {

struct Session {
  ExitStatus status;
  std::string out;
  std::string err;
};

Session run(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const ExitStatus status = run_odds_dialogue(in, out, err);
  return {status, out.str(), err.str()};
}

constexpr std::string_view question = question_prompt;

std::size_t count(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// The console program's screen as a terminal shows it: the typed answers on their prompts' lines,
// the two empty lines after the setting, each continue question answered on a line of its own.
// Pasted into the dialogue, it is rated once, its last roll, and no line of it is a question.
TEST(OddsDialogueTest, AScreenAsATerminalShowsItIsRatedOnce) {
  const std::string screen =
      "레벨을 입력하세요: 200\n"
      "아이템의 종류를 입력하세요 [방어구/무기]: 무기\n"
      "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 영환불\n"
      "\n\n"
      "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n"
      "\n계속 진행하시겠습니까? [y/n] \ny\n"
      "STR : +12\nDEX : +12\nINT : +12\n"
      "\n계속 진행하시겠습니까? [y/n] \nn\n";
  const Session session = run("200\n무기\n영환불\n$ ./flame\n" + screen + "$\n공142이상\n");
  EXPECT_EQ(session.err, "");
  EXPECT_EQ(count(session.out, "평가할 결과"), 1U) << session.out;
  EXPECT_NE(session.out.find("평가할 결과 (붙여 넣은 결과 2개 중 마지막 결과):\n  STR : +12"),
            std::string::npos)
      << session.out;
  // The question after the paste is asked and answered as usual.
  EXPECT_NE(session.out.find("조건: 공142이상"), std::string::npos) << session.out;
}

// The Korean words for the options ask what the options ask.
TEST(OddsDialogueTest, KoreanWordsForTheOptions) {
  const auto answers_of = [](const std::string& lines) {
    const Session session = run("200\n무기\n영환불\n" + lines + "끝\n");
    EXPECT_EQ(session.err, "") << lines;
    return session.out;
  };
  const std::string roll = "STR : +79\nDEX : +24\n\n";
  const std::pair<std::string, std::string> same[] = {
      {"비교 보공12%이상\n", "--compare 보공12%이상\n"},
      {"점수 STR\n", "--score STR\n"},
      {"공142+ 횟수 5 가격 3000만\n", "공142+ --uses 5 --price 3000만\n"},
      {"점수 STR 평가\n" + roll, "--score STR --roll -\n" + roll},
      {"주스탯 LUK 부스탯 DEX 횟수 5\n", "--main LUK --sub DEX --uses 5\n"},
      {"주스탯 STR 예산 5억 가격 3000만\n", "--main STR --budget 5억 --price 3000만\n"},
      // A value glued to its word is read apart from it.
      {"주스탯 STR 예산5억 가격3000만\n", "--main STR --budget 5억 --price 3000만\n"},
      {"공142+ 횟수5\n", "공142+ --uses 5\n"},
  };
  for (const auto& [words, options] : same) {
    const std::string answer = answers_of(words);
    EXPECT_EQ(answer, answers_of(options)) << words;
    EXPECT_EQ(answer.find("알 수 없는"), std::string::npos) << answer;
  }
}

// A word that comes near one of the dialogue's is suggested after the problem, as a misspelt
// option is on the command line; a stat's name is not taken for one.
TEST(OddsDialogueTest, AMisspeltWordIsSuggested) {
  const struct {
    std::string line;
    std::string suggested;
  } rows[] = {
      {"예싼 5억", "혹시: 예산?"},
      {"공 142 이상 횟쑤 5", "혹시: 횟수?"},
      {"주스탣 LUK 가격 3000만", "혹시: 주스탯?"},
  };
  for (const auto& row : rows) {
    const Session session = run("200\n무기\n영환불\n" + row.line + "\n끝\n");
    EXPECT_NE(session.err.find(row.suggested), std::string::npos) << session.err;
  }
  const Session stat =
      run("200\n무기\n영환불\n점프 3 이상 공 5 이하 보공 3% 이상 데미 1 이상\n끝\n");
  EXPECT_EQ(stat.err.find("혹시: 가치"), std::string::npos) << stat.err;
}

// 주스탯 (and 부스탯) alone on a line keep a ready score for the questions that rank by one,
// until changed or cleared.
TEST(OddsDialogueTest, MainStatKeptForTheQuestionsThatFollow) {
  const std::string roll =
      "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n";
  const Session session =
      run("200\n무기\n영환불\n주스탯 힘 부스탯 덱스\n" + roll + "횟수 5\n공142이상\n부스탯 없음\n" +
          roll + "주스탯 없음\n" + roll + "주스탯 공격력\n부스탯 DEX\n끝\n");
  const std::string& out = session.out;
  const std::size_t kept =
      out.find("점수 식: STR+0.25DEX+4.1공격력+10올스탯+18.64보공+18.64데미지 (주 능력치 STR");
  ASSERT_NE(kept, std::string::npos) << out;
  // The roll is rated by it, five uses are asked of it in hand; a condition is no score's.
  const std::size_t rated = out.find("점수 308.68: 상위", kept);
  const std::size_t bought = out.find("(남은 5번)", rated);
  const std::size_t condition = out.find("조건: 공142이상", bought);
  EXPECT_NE(rated, std::string::npos) << out;
  EXPECT_NE(bought, std::string::npos) << out;
  EXPECT_NE(condition, std::string::npos) << out;
  // Without the sub stat, then without any: the rating's hint is back.
  const std::size_t without_sub = out.find("점수 302.68 (상위", condition);
  EXPECT_NE(without_sub, std::string::npos) << out;
  const std::size_t cleared = out.find("이제 점수 없이 평가합니다.", without_sub);
  EXPECT_NE(cleared, std::string::npos) << out;
  EXPECT_NE(out.find("한 숫자로 보려면 주 능력치를 주세요", cleared), std::string::npos) << out;
  // A stat that is none of the four, and a sub stat alone, are refused and change nothing.
  EXPECT_NE(session.err.find("주 능력치는 STR, DEX, INT, LUK 가운데 하나입니다"), std::string::npos)
      << session.err;
  EXPECT_NE(session.err.find("부스탯은 주스탯과 함께 씁니다"), std::string::npos) << session.err;
}

// Sessions after the setting 200 무기 영환불: what the answers show, in order, what they never
// show, and how many problems were said.
TEST(OddsDialogueTest, WhatIsKeptAndWhatIsPassedOver) {
  const std::string a_roll =
      "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n";
  const struct {
    std::string lines;
    std::vector<std::string> shown;
    std::string never_shown;
    std::size_t problems;
  } sessions[] = {
      // A ready score set alone applies to a later line that gives only a budget.
      {"주스탯 LUK\n예산 5억 가격 3000만\n",
       {"점수 LUK+4.1공격력+10올스탯+18.64보공+18.64데미지 (주 능력치 LUK): 16번을"},
       "조건:",
       0},
      // A main stat that is the sub stat kept takes its place, and the sub stat goes, said so.
      {"주스탯 LUK 부스탯 DEX\n주스탯 덱스\n횟수 5\n",
       {"부스탯 DEX는 주스탯과 같아 지웠습니다. 점수 식:",
        "점수 DEX+4.1공격력+10올스탯+18.64보공+18.64데미지 (주 능력치 DEX): 5번"},
       "둘 다",
       0},
      // 주스탯 없음 clears the sub stat too: a main stat set again stands alone.
      {"주스탯 LUK 부스탯 DEX\n주스탯 없음\n주스탯 STR\n횟수 5\n",
       {"이제 점수 없이 평가합니다.",
        "점수 STR+4.1공격력+10올스탯+18.64보공+18.64데미지 (주 능력치 STR): 5번"},
       "주 능력치 STR, 부 능력치",
       0},
      // A bare root prompt after a paste, as a terminal's paste ends, passes and is no question.
      {"STR : +79\nDEX : +24\n\nroot@host:~#\nSTR5이상\n",
       {"평가할 결과:\n  STR : +79\n  DEX : +24\n", "조건: STR5이상"},
       "root@",
       0},
      // A line that starts with an option is a question, though its report lines hold colons.
      {"--roll \"STR : +79\" \"DEX : +24\"\nSTR5이상\n",
       {"평가할 결과:\n  STR : +79\n  DEX : +24\n", "조건: STR5이상"},
       "--roll",
       0},
      // The character's totals and a rate given outright are kept with the score, before or
      // after the main stat, and go with it to another item, whose rates follow.
      {"캐릭터 주스탯 30,000 공격력 4,000 보공 300%\n주스탯 STR\n환산 올스탯 1% = 12\n"
       "캐릭터 주스탯 -5\n160 방어구 강환불\n횟수 3\n환산 없음\n",
       {"기억했습니다: 주스탯을 정하면 그 환산에 씁니다.",
        "점수 식: STR+7.63공격력+10올스탯+76.25보공+76.25데미지",
        "내 캐릭터 STR 환산: 공격력=7.63, 보공·데미지 1%=76.25, 올스탯 1%=10",
        "점수 식: STR+7.63공격력+12올스탯+76.25보공+76.25데미지",
        "점수 STR+7.56공격력+12올스탯 (주 능력치 STR): 3번", "점수 식: STR+7.56공격력+10올스탯"},
       "알 수 없는",
       0},
      // A value after 점수, or alone, is a target on the ready score.
      {"주스탯 INT\n점수 600 이상\n600 이상 횟수 10\n",
       {"조건: INT+4.1마력+10올스탯+18.64보공+18.64데미지 600 이상\n한 번에 이룰 확률: 6.06%",
        "조건: INT+4.1마력+10올스탯+18.64보공+18.64데미지 600 이상\n한 번에 이룰 확률: 6.06%",
        "10번 안에 이룰 확률"},
       "알 수 없는",
       0},
      // The roll in hand: uses, a budget or a worth ask whether to stop at it; a new main stat
      // rates it again.
      {"주스탯 STR 부스탯 DEX\nSTR : +79\nDEX : +24\n착용 레벨 감소 : -25\n"
       "보스 몬스터 공격 시 데미지 : +12%\n\n횟수 20\n예산 5억 가격 3000만\n가격 3000만 가치 50만\n"
       "주스탯 LUK\n",
       {"점수 308.68: 상위", "계속하세요: 점수 308.68 (상위 23.06%), 멈출 점수", "(남은 20번)",
        "계속하세요: 점수 308.68 (상위 23.06%), 멈출 점수 570.8 (남은 16번)", "(남은 16번)",
        "계속할 가치", "점수 식: LUK+0.25DEX+4.1공격력+10올스탯+18.64보공+18.64데미지",
        "점수 229.68 (상위"},
       "알 수 없는",
       0},
      // A line that is a setting, in any order or after 설정, switches to it; the ready stats stay,
      // the roll in hand (of another setting) goes.
      {"주스탯 STR\nSTR : +79\nDEX : +24\n\n160 방어구 강환불\n횟수 5\n설정 강환불 방어구 150\n"
       "STR5이상\n",
       {"설정을 바꿉니다: 레벨 160 · 방어구 · 강환불. 이전 설정에서 평가한 결과는\n  지웠습니다.",
        "레벨 160 · 방어구 · 강환불\n점수 STR+4공격력+10올스탯 (주 능력치 STR): 5번",
        "설정을 바꿉니다: 레벨 150 · 방어구 · 강환불.\n",
        "레벨 150 · 방어구 · 강환불\n조건: STR5이상"},
       "알 수 없는",
       0},
      // The help's own example after a main stat: a price and a worth ask for its rule.
      {"주스탯 LUK\n가격 3000만 가치 50만\n",
       {"점수 LUK+4.1공격력+10올스탯+18.64보공+18.64데미지 (주 능력치 LUK): 한 번에"},
       "알 수 없는",
       0},
      // The setting in use named again keeps the roll in hand: uses are asked of it.
      {"주스탯 STR\n" + a_roll + "200 무기 영환불\n횟수 5\n",
       {"설정을 바꿉니다: 레벨 200 · 무기 · 영환불.\n",
        "계속하세요: 점수 302.68 (상위 23.05%), 멈출 점수 401.8 (남은 5번)"},
       "지웠습니다",
       0},
      // Options on a line of their own, JSON among them, are asked of the roll in hand.
      {"주스탯 STR\n" + a_roll + "횟수 20 --json\n",
       {R"("question": "roll")", R"("lines": ["STR : +79", "DEX : +24", "착용 레벨 감소 : -25",)",
        R"("within_uses": {"uses": 20)"},
       "알 수 없는",
       0},
      // A paste asked for and given up (an empty line, or q) returns to the question, not out.
      {"평가\n\n평가\nq\n평가\n끝\nSTR5이상\n", {"조건: STR5이상"}, "평가할 결과", 0},
      // After a refused paste (a line too long), the rest of it up to the empty line is passed
      // over, not rated as another paste.
      {"STR : +79\n" + std::string(70'000, 'x') + "\nINT : +3\nLUK : +4\n\nSTR5이상\n",
       {"조건: STR5이상"},
       "평가할 결과",
       1},
  };
  for (const auto& session_case : sessions) {
    const Session session = run("200\n무기\n영환불\n" + session_case.lines + "끝\n");
    EXPECT_EQ(session.status, exit_success) << session_case.lines;
    std::size_t at = 0;
    for (const std::string& shown : session_case.shown) {
      at = session.out.find(shown, at);
      ASSERT_NE(at, std::string::npos) << shown << "\n" << session.out;
    }
    EXPECT_EQ(session.out.find(session_case.never_shown), std::string::npos) << session.out;
    EXPECT_EQ(count(session.err, "(? 를 입력하면"), session_case.problems) << session.err;
  }
}

TEST(OddsDialogueTest, AsksTheSettingThenAnswersWhatTheCommandLineTakes) {
  const Session session =
      run("200\n무기 \n무기\n영환불\n"
          "공격력142이상\n"
          "\n"  // an empty line asks again
          "공 142 이상 그리고 STR 10 이상 --uses 5 --price 3000만\n"
          "--compare 공격력>=142 --price 강환불=1000만 --price 영환불=3000만\n"
          "험>=3\n"
          "--score 올스탯\n"
          "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n"
          "끝\n"
          "STR5이상\n");  // after 끝: never asked
  EXPECT_EQ(session.status, exit_success);
  // The setting questions of the console program, a refused answer asked again.
  EXPECT_TRUE(
      session.out.starts_with("레벨을 입력하세요: 아이템의 종류를 입력하세요 [방어구/무기]: "
                              "아이템의 종류를 입력하세요 [방어구/무기]: "
                              "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: \n"
                              "레벨 200 · 무기 · 영환불: 한 번의 재설정에서 능력치마다"));
  EXPECT_NE(session.out.find("조건: 공격력142이상\n한 번에 이룰 확률: 5.47% (26/475)\n"),
            std::string::npos);
  EXPECT_NE(session.out.find("조건: 공 142 이상 그리고 STR 10 이상\n"), std::string::npos);
  EXPECT_NE(session.out.find("5번 안에 이룰 확률"), std::string::npos);
  EXPECT_NE(session.out.find("한 번의 가격"), std::string::npos);
  EXPECT_NE(session.out.find("레벨 200 · 무기: 강환불과 영환불 비교"), std::string::npos);
  EXPECT_NE(session.out.find("가격까지 보면 강환불이"), std::string::npos);
  EXPECT_NE(session.out.find("점수 올스탯: 한 번의 재설정에서 나올 수 있는 점수"),
            std::string::npos);
  EXPECT_NE(session.out.find("한 번에 정확히 이 결과가 나올 확률: 0.000379%"), std::string::npos);
  // Eight questions asked and 끝; the empty line and the refused one asked again.
  EXPECT_EQ(count(session.out, question), 8U);
  // Messages speak to the dialogue: no program name, no command-line help.
  EXPECT_EQ(session.err,
            "지원하지 않는 아이템 종류입니다. 입력한 값: \"무기<공백>\". 입력할 수 있는 값: "
            "방어구, 무기\n"
            "조건 \"험\": 알 수 없는 능력치입니다: \"험\".\n"
            "(? 를 입력하면 쓰는 법이 나옵니다)\n");
}

TEST(OddsDialogueTest, HelpAndTheWordsThatEndIt) {
  for (const std::string help : {"?", "help", "도움말", " ? "}) {
    const Session session = run("150\n방어구\n강환불\n" + help + "\nq\n");
    EXPECT_EQ(session.status, exit_success) << help;
    EXPECT_NE(session.out.find("비교 보공12%이상"), std::string::npos) << help;
    EXPECT_NE(session.out.find("끝, q"), std::string::npos) << help;
    EXPECT_EQ(count(session.out, question), 2U) << help;
    EXPECT_EQ(session.err, "");
  }
  for (const std::string end : {"끝", "q", "Q", " 끝 "}) {
    const Session session = run("150\n방어구\n강환불\n\n \t \n" + end + "\nSTR5이상\n");
    EXPECT_EQ(session.status, exit_success) << end;
    EXPECT_EQ(count(session.out, question), 3U) << end;
    EXPECT_EQ(session.out.find("조건:"), std::string::npos) << end;
  }
}

TEST(OddsDialogueTest, EveryOptionWordIsInTheHelpAndTakenForItsOption) {
  const Session help = run("150\n방어구\n강환불\n?\n");
  for (const questions::Option& option : questions::options) {
    if (option.dialogue_word.empty()) continue;
    const std::string listed =
        std::string(option.dialogue_word) + " (" + std::string(option.name) + ")";
    EXPECT_NE(help.out.find(listed), std::string::npos) << option.name;
  }
  // Each word is its option: the word and the option ask the same, and are refused alike.
  for (const questions::Option& option : questions::options) {
    if (option.dialogue_word.empty()) continue;
    const std::string value = option.value == questions::OptionValue::none ? "" : " x";
    const Session by_word = run("150\n방어구\n강환불\n" + std::string(option.dialogue_word) +
                                value + " 공격력1이상\nq\n");
    const Session by_option =
        run("150\n방어구\n강환불\n" + std::string(option.name) + value + " 공격력1이상\nq\n");
    EXPECT_EQ(by_word.out, by_option.out) << option.name;
    EXPECT_EQ(by_word.err, by_option.err) << option.name;
  }
}

TEST(OddsDialogueTest, TheQuestionLeavesRoomToTypeAndTheHelpFitsEightyColumns) {
  const Session session = run("150\n방어구\n강환불\n?\n");
  const std::size_t start = session.out.rfind(question);
  ASSERT_NE(start, std::string::npos);
  const std::string prompt = session.out.substr(start, session.out.find('\n', start) - start);
  // The prompt leaves at least 50 of 80 columns for typing.
  EXPECT_LE(display_width(prompt), 30U) << prompt;
  // And so does the help.
  std::size_t line_start = session.out.find("설정 뒤에");
  ASSERT_NE(line_start, std::string::npos);
  while (line_start < session.out.size()) {
    const std::size_t line_end = session.out.find('\n', line_start);
    const std::string line = session.out.substr(line_start, line_end - line_start);
    EXPECT_LE(display_width(line), 80U) << line;
    line_start = line_end + 1;
  }
}

TEST(OddsDialogueTest, EndOfInputEndsIt) {
  const Session after_setting = run("150\n방어구\n강환불\n올스탯5이상\n");
  EXPECT_EQ(after_setting.status, exit_success);
  EXPECT_EQ(count(after_setting.out, question), 2U);
  EXPECT_TRUE(after_setting.out.ends_with("\n"));

  const Session during_setting = run("150\n방어구\n");
  EXPECT_EQ(during_setting.status, exit_failure);
  EXPECT_EQ(during_setting.err, "\n입력이 끝나 설정을 마치지 못했습니다. 프로그램을 끝냅니다.\n");
}

// The console program's screen pasted whole: its blank lines, its continue question and its
// setting prompts pass; the last roll is rated, and the paste ends at two empty lines.
TEST(OddsDialogueTest, APastedScreenRatesItsLastRoll) {
  const std::string screen(testing::pasted_rolls);
  const Session session = run("150\n방어구\n강환불\n" + screen + "\nSTR5이상\n");
  EXPECT_EQ(session.status, exit_success);
  EXPECT_EQ(session.err, "");
  EXPECT_NE(session.out.find("평가할 결과 (붙여 넣은 결과 2개 중 마지막 결과):\n  STR : +48"),
            std::string::npos)
      << session.out;
  EXPECT_NE(session.out.find("조건: STR5이상"), std::string::npos);

  // Ended by the continue question answered "n": the next line is a question again.
  const Session stopped =
      run("150\n방어구\n강환불\nSTR : +48\nDEX : +32\nINT : +40\n\n"
          "계속 진행하시겠습니까? [y/n] n\nSTR5이상\n");
  EXPECT_EQ(stopped.err, "");
  EXPECT_NE(stopped.out.find("평가할 결과:\n  STR : +48"), std::string::npos) << stopped.out;
  EXPECT_NE(stopped.out.find("조건: STR5이상"), std::string::npos);

  // The shell's prompt that started the program, pasted first, starts the paste and passes.
  const Session with_prompt = run("150\n방어구\n강환불\n$ ./flame\n" + screen + "\nSTR5이상\n");
  EXPECT_EQ(with_prompt.err, "");
  EXPECT_NE(with_prompt.out.find("평가할 결과 (붙여 넣은 결과 2개 중 마지막 결과):\n  STR : +48"),
            std::string::npos)
      << with_prompt.out;

  // A screen pasted with a question right after it: the question is asked next, not taken for a
  // line of the paste.
  const Session then_asked = run("150\n방어구\n강환불\n" + screen + "STR5이상\n\n");
  EXPECT_EQ(then_asked.err, "");
  EXPECT_NE(then_asked.out.find("붙여 넣은 결과 2개 중 마지막 결과"), std::string::npos);
  EXPECT_NE(then_asked.out.find("조건: STR5이상"), std::string::npos) << then_asked.out;

  // The last rolls copied without the setting prompts: the first roll ends at its empty line, and
  // the rest, from the continue question on, is one more paste.
  const Session copied =
      run("150\n방어구\n강환불\n" + screen.substr(screen.find("STR : +12")) + "\n끝\n");
  EXPECT_EQ(copied.err, "");
  EXPECT_NE(copied.out.find("평가할 결과:\n  STR : +12"), std::string::npos) << copied.out;
  EXPECT_NE(copied.out.find("평가할 결과:\n  STR : +48"), std::string::npos) << copied.out;

  // A screen of another setting is rated in its own, which the dialogue then takes.
  const Session other = run("200\n무기\n영환불\n" + screen + "\nSTR5이상\n");
  EXPECT_EQ(other.err, "");
  const std::size_t switched = other.out.find("설정을 바꿉니다: 레벨 150 · 방어구 · 강환불.");
  ASSERT_NE(switched, std::string::npos) << other.out;
  EXPECT_NE(
      other.out.find("레벨 150 · 방어구 · 강환불\n평가할 결과 (붙여 넣은 결과 2개 중", switched),
      std::string::npos)
      << other.out;
  EXPECT_NE(other.out.find("레벨 150 · 방어구 · 강환불\n조건: STR5이상", switched),
            std::string::npos)
      << other.out;
}

// A paste asked for on a terminal is cued on standard error, once; on a pipe, never; nor once the
// paste has begun on the line typed (its first report line).
TEST(OddsDialogueTest, APasteAskedForIsCuedOnATerminal) {
  const struct {
    std::string lines;
    std::size_t cues_on_a_terminal;
  } pastes[] = {
      {"평가\nSTR : +48\nDEX : +32\n\n", 1},
      {"STR : +48\nDEX : +32\n\n", 0},
  };
  for (const auto& paste : pastes) {
    for (const bool typed : {true, false}) {
      std::istringstream in("150\n방어구\n강환불\n" + paste.lines + "끝\n");
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(run_odds_dialogue(in, out, err, typed), exit_success);
      EXPECT_EQ(count(err.str(), "붙여 넣고 빈 줄로 마치세요"),
                typed ? paste.cues_on_a_terminal : 0U)
          << paste.lines << err.str();
      EXPECT_NE(out.str().find("평가할 결과:\n  STR : +48"), std::string::npos) << out.str();
    }
  }
}

TEST(OddsDialogueTest, FailingOutputIsSaid) {
  std::istringstream in("150\n방어구\n강환불\n");
  std::ostream failing(nullptr);
  std::ostringstream err;
  EXPECT_EQ(run_odds_dialogue(in, failing, err), exit_failure);
  EXPECT_EQ(err.str(), "표준 출력에 쓸 수 없어 프로그램을 끝냅니다.\n");
}

TEST(OddsDialogueTest, AnOverlongPastedRollIsRefusedWhole) {
  std::string input = "150\n방어구\n강환불\n";
  for (int i = 0; i < 100; ++i) input += "STR : +24\n";
  input += "\nSTR5이상\n끝\n";
  const Session session = run(input);
  EXPECT_EQ(session.status, exit_success);
  EXPECT_NE(session.err.find("결과 줄이 너무 많습니다"), std::string::npos);
  // The rest of the paste is skipped, not asked as questions; the next question is answered.
  EXPECT_EQ(count(session.err, "결과 줄이 너무 많습니다"), 1U) << session.err;
  EXPECT_NE(session.out.find("조건: STR5이상"), std::string::npos);
}

// A run set over several lines: each roll given counts down the uses and money left, once.
TEST(OddsDialogueTest, ARunCountsDown) {
  const std::string screen =
      "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n";
  const Session session =
      run("200\n무기\n영환불\n주스탯 LUK 부스탯 DEX\n장비 모자\n가격 3천만\n"
          "예산5억원\n" +
          screen + "STR 79 DEX 24 착감 -25 보공 12%\n" + screen + "멈출까\n자세히\n끝\n");
  EXPECT_EQ(session.status, exit_success);
  EXPECT_EQ(session.err, "");
  std::size_t at = 0;
  for (const std::string_view shown :
       {"모자: 0번 씀 (가격과", "모자: 0번 씀, 한 번에 3,000만",
        "모자: 0번 씀, 남은 예산 5억 = 16번, 한 번에 3,000만",
        "모자: 1번 씀 (3,000만), 남은 예산 4억 7,000만 = 15번",
        "계속하세요: 점수 229.68 (상위 31.24%), 멈출 점수 562.7 (남은 15번)",
        "(자세히 보려면 자세히)",
        // The same roll typed on one line is another roll; the first screen again is none.
        "모자: 2번 씀 (6,000만), 남은 예산 4억 4,000만 = 14번", "이미 센 결과입니다",
        "모자: 2번 씀 (6,000만)", "(남은 14번)", "(남은 14번)", "평가할 결과:\n  STR : +79"}) {
    at = session.out.find(shown, at);
    ASSERT_NE(at, std::string::npos) << shown << "\n" << session.out;
  }
  // A budget read with a price of the run needs no price on its line.
  EXPECT_EQ(session.out.find("함께 씁니다"), std::string::npos);
}

// Asking for the verdict or the whole answer before there is one says what to do first.
TEST(OddsDialogueTest, VerdictWordsNeedARoll) {
  const Session session = run("200\n무기\n영환불\n멈출까\n자세히\n끝\n");
  EXPECT_NE(session.err.find("평가할 결과가 아직 없습니다"), std::string::npos) << session.err;
  EXPECT_NE(session.err.find("자세히 볼 답이 아직 없습니다"), std::string::npos) << session.err;
}

// The first prompt takes a level (the setting's other questions follow), a setting on one line,
// or a pasted screen that brings its setting and is rated at once.
TEST(OddsDialogueTest, FirstPromptTakesASettingOrAPaste) {
  const struct {
    std::string input;
    std::vector<std::string_view> shown;
    std::string_view problem;
  } sessions[] = {
      {"150 방어구 강환불\n끝\n", {"레벨 150 · 방어구 · 강환불: 한 번의 재설정에서"}, ""},
      {"설정 무기 200 영환불\n끝\n", {"레벨 200 · 무기 · 영환불: 한 번의 재설정에서"}, ""},
      {testing::pasted_screen() + "끝\n",
       {"설정: 레벨 150 · 방어구 · 강환불 (붙여 넣은 화면에서)",
        "평가할 결과 (붙여 넣은 결과 2개 중 마지막 결과):\n  STR : +48"},
       ""},
      // Report lines alone bring no setting: it is asked for, and the dialogue goes on.
      {"STR : +79\nDEX : +24\n\n200\n무기\n영환불\n끝\n",
       {"레벨 200 · 무기 · 영환불: 한 번의 재설정에서"},
       "레벨, 종류, 불꽃을 주세요"},
      // A refused level is refused as always, and asked again.
      {"2000\n200\n무기\n영환불\n끝\n", {"레벨 200 · 무기 · 영환불: 한 번의 재설정에서"}, "2000"},
  };
  for (const auto& session_case : sessions) {
    const Session session = run(session_case.input);
    EXPECT_EQ(session.status, exit_success) << session_case.input;
    std::size_t at = 0;
    for (const std::string_view shown : session_case.shown) {
      at = session.out.find(shown, at);
      ASSERT_NE(at, std::string::npos) << shown << "\n" << session.out;
    }
    if (session_case.problem.empty()) {
      EXPECT_EQ(session.err, "") << session_case.input;
    } else {
      EXPECT_NE(session.err.find(session_case.problem), std::string::npos) << session.err;
    }
  }
}

// A run's rolls go to the journal; the dialogue opened again offers to take the run up where it
// was left, and "기록" shows the item's rolls with the luck of its best.
TEST(OddsDialogueTest, ARunKeptAndTakenUpAgain) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "flame-dialogue-journal-test";
  std::filesystem::remove_all(folder);
  const journal::Place place{folder};
  const auto session = [&place](const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const ExitStatus status = run_odds_dialogue(in, out, err, false, place);
    return Session{status, out.str(), err.str()};
  };
  const std::string screen =
      "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n";
  // The score of the run, made with the character's totals, is the score it is taken up with.
  const Session first = session(
      "200\n무기\n영환불\n주스탯 STR\n캐릭터 주스탯 30000 공 4000\n장비 모자\n"
      "가격 3000만 횟수 10\n" +
      screen + "DEX 24 STR 79 보공 12% 착감 -25\n끝\n");
  ASSERT_EQ(first.err, "");
  journal::Contents kept;
  std::string problem;
  ASSERT_TRUE(journal::read_journal(place, nullptr, kept, problem)) << problem;
  ASSERT_EQ(kept.entries.size(), 2U);
  EXPECT_EQ(kept.entries[1].item, "모자");
  EXPECT_EQ(kept.entries[1].rolls, 2U);
  EXPECT_EQ(kept.entries[1].spent, 60'000'000U);
  EXPECT_EQ(kept.entries[1].verdict, exact::Decision::go_on);
  // A line torn at the end by a crash is named and passed over.
  std::ofstream(place.file(), std::ios::app) << R"({"journal": 1, "time")";
  const Session again = session("이어서\n기록\n" + screen + "기록 모자 자세히\n끝\n");
  EXPECT_EQ(again.err, "");
  std::size_t at = 0;
  for (const std::string_view shown :
       {"지난 진행 (레벨 200 · 무기 · 영환불): 모자: 2번 씀 (6,000만), 남은 횟수 8번",
        "모자: 2번 씀 (6,000만), 남은 횟수 8번", "계속하세요: 점수 411.76 (상위 23.82%)",
        "(남은 8번)", "1    ", "2    ", "2번 씀, 6,000만",
        "운: 2번 안에 최고 점수 411.76 이상이 나올 확률", "3번째 줄은 읽을 수 없어",
        // The first screen again is no new use.
        "이미 센 결과입니다", "모자: 2번 씀 (6,000만), 남은 횟수 8번",
        // "기록 모자 자세히" lists every roll of the item.
        "모자 · 레벨 200 · 무기 · 영환불 · 점수", "2번 씀, 6,000만"}) {
    at = again.out.find(shown, at);
    ASSERT_NE(at, std::string::npos) << shown << "\n" << again.out;
  }
  // A journal that cannot be written is said once, and the answers go on.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder.parent_path());
  std::ofstream(folder) << "a file where the folder would be";
  const Session blocked = session("200\n무기\n영환불\n주스탯 STR\n횟수 5\n" + screen +
                                  "DEX 24 STR 79 보공 12% 착감 -25\n끝\n");
  EXPECT_EQ(count(blocked.err, "기록을 남길 폴더를 만들 수 없습니다"), 1U) << blocked.err;
  EXPECT_EQ(count(blocked.out, "계속하세요"), 2U) << blocked.out;
  std::filesystem::remove_all(folder);
}

// "세트" plans every item the journal knows, each with its last roll, as the command line plans
// the same items given with those rolls; names pick some of them, and a name the journal lacks
// is named with those it has.
TEST(OddsDialogueTest, ASetOfTheJournalsItems) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "flame-dialogue-set-test";
  std::filesystem::remove_all(folder);
  const journal::Place place{folder};
  std::istringstream in(
      "200\n무기\n영환불\n주스탯 LUK\n가격 5000만 가치 1000만\n장비 무기\n"
      "LUK 79 DEX 24 착감 -25 보공 12%\n"
      // An item named with its setting is rated in it.
      "장비 모자 160 방어구 강환불\nSTR 72 DEX 15 LUK 30 MP 2400\n"
      "세트 가격 강환불=3000만 가격 영환불=5000만\n세트 모자 가격 3000만 예산 3억\n"
      "세트 반지\n끝\n");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(run_odds_dialogue(in, out, err, false, place), exit_success);
  const std::string said = out.str();

  const auto command_line = [](std::vector<std::string_view> args) {
    NoLines none;
    StringSink answer;
    StringSink problems;
    args.insert(args.end(), {"--main", "LUK"});
    questions::run_odds(args, none, answer, answer, problems);
    std::string text = answer.str();
    // The word that asks for the whole differs between the faces.
    text.erase(text.rfind("(자세히 보려면"));
    return text;
  };
  // The item used last comes first.
  const std::string both =
      command_line({"--item", "모자 160 방어구 강환불 STR 72 DEX 15 LUK 30 MP 2400", "--item",
                    "무기 200 무기 영환불 LUK 79 DEX 24 착감 -25 보공 12%", "--price",
                    "강환불=3000만", "--price", "영환불=5000만", "--worth", "1000만"});
  ASSERT_NE(both.find("세트 2개"), std::string::npos) << both;
  EXPECT_NE(said.find(both), std::string::npos) << said << "\n" << both;
  const std::string one =
      command_line({"--item", "모자 160 방어구 강환불 STR 72 DEX 15 LUK 30 MP 2400", "--price",
                    "3000만", "--budget", "3억"});
  EXPECT_NE(said.find(one), std::string::npos) << said << "\n" << one;
  EXPECT_EQ(err.str().find("세트 \"반지\"는 기록에 없는 장비입니다 (기록의 장비: 모자, 무기)"), 0U)
      << err.str();
  std::filesystem::remove_all(folder);
  // With no journal, the run's roll in hand is the set's one item.
  const Session alone =
      run("200\n무기\n영환불\n주스탯 LUK\n장비 검\nLUK 79 DEX 24 착감 -25 보공 12%\n"
          "세트 가격 5000만 가치 1000만\n끝\n");
  EXPECT_NE(alone.out.find("세트 1개 · 영환불 한 번에 5,000만"), std::string::npos) << alone.out;
  EXPECT_NE(alone.out.find("1 검   302.68"), std::string::npos) << alone.out;
}

/// The lines of the table that both faces take, each with the arguments that ask the same.
struct TableLine {
  std::string line;
  std::vector<std::string> args;
};

std::vector<TableLine> table_lines() {
  std::ifstream file(FLAME_DIALOGUE_LINES);
  std::vector<TableLine> lines;
  for (std::string text; std::getline(file, text);) {
    if (text.empty() || text.starts_with('#')) continue;
    std::vector<std::string> cells;
    for (std::size_t at = 0, tab = 0; tab != std::string::npos; at = tab + 1) {
      tab = text.find('\t', at);
      cells.push_back(text.substr(at, tab == std::string::npos ? tab : tab - at));
    }
    lines.push_back({cells.front(), {cells.begin() + 1, cells.end()}});
  }
  return lines;
}

// Each line of the table that the page's question box takes too: the dialogue answers it as
// flame-odds answers the table's arguments, and the page's reading of the line gives those
// arguments.
TEST(OddsDialogueTest, ALineAsksWhatThePagesQuestionBoxAsks) {
  const std::vector<TableLine> lines = table_lines();
  ASSERT_GE(lines.size(), 8U);
  constexpr Setting setting{2, EquipmentKind::weapon, FlameKind::eternal};
  const std::vector<std::string_view> fields = {"--main", "LUK"};
  for (const TableLine& table : lines) {
    std::string problem;
    const std::optional<std::vector<std::string>> command =
        questions::line_command(table.line, setting, fields, questions::Audience::page, problem);
    ASSERT_TRUE(command) << table.line << ": " << problem;
    EXPECT_EQ(*command, table.args) << table.line;
    const std::vector<std::string_view> args(table.args.begin(), table.args.end());
    NoLines no_input;
    StringSink answer;
    StringSink err;
    ASSERT_EQ(questions::run_odds(args, no_input, answer, answer, err), exit_success)
        << table.line << ": " << err.str();
    const Session session = run("200\n무기\n영환불\n주스탯 LUK\n" + table.line + "\n끝\n");
    EXPECT_NE(session.out.find(answer.str()), std::string::npos) << table.line << "\n"
                                                                 << answer.str() << "\nnot in\n"
                                                                 << session.out;
  }
}

}  // namespace
}  // namespace flame::odds
