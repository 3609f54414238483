#include "odds/dialogue.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

constexpr std::string_view question = "질문을 입력하세요 (";

std::size_t count(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

TEST(OddsDialogueTest, AsksTheSettingThenAnswersQuestionsUntilAnEmptyOne) {
  const Session session =
      run("200\n무기 \n무기\n영환불\n"
          "공격력142이상\n"
          "힘>=3\n"
          "--score 올스탯\n"
          "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n"
          "\n"
          "STR5이상\n");  // after the empty question: never asked
  EXPECT_EQ(session.status, exit_success);
  // The setting questions of the console program, a refused answer asked again.
  EXPECT_TRUE(
      session.out.starts_with("레벨을 입력하세요: 아이템의 종류를 입력하세요 [방어구/무기]: "
                              "아이템의 종류를 입력하세요 [방어구/무기]: "
                              "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: \n"
                              "레벨 200 · 무기 · 영환불: 한 번의 재설정에서 능력치마다"));
  EXPECT_NE(session.out.find("조건: 공격력142이상\n한 번에 이룰 확률: 5.47% (26/475)\n"),
            std::string::npos);
  EXPECT_NE(session.out.find("점수 올스탯: 한 번의 재설정에서 나올 수 있는 점수"),
            std::string::npos);
  EXPECT_NE(session.out.find("한 번에 정확히 이 결과가 나올 확률: 0.000379%"), std::string::npos);
  EXPECT_EQ(count(session.out, question), 5U);  // four questions and the empty one
  EXPECT_EQ(session.err,
            "지원하지 않는 아이템 종류입니다. 입력한 값: \"무기<공백>\". 입력할 수 있는 값: "
            "방어구, 무기\n"
            "조건 \"힘>=3\": 알 수 없는 능력치입니다: \"힘\". 능력치 이름은 flame-odds --help 에 "
            "있습니다.\n");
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

TEST(OddsDialogueTest, AQuestionOfBlanksEndsItLikeAnEmptyOne) {
  for (const std::string blanks : {"", " ", " \t "}) {
    const Session session = run("150\n방어구\n강환불\n" + blanks + "\nSTR5이상\n");
    EXPECT_EQ(session.status, exit_success) << blanks;
    EXPECT_EQ(count(session.out, question), 1U) << blanks;
    EXPECT_EQ(session.err, "");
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
  input += "\nSTR5이상\n\n";
  const Session session = run(input);
  EXPECT_EQ(session.status, exit_success);
  EXPECT_NE(session.err.find("결과 줄이 너무 많습니다"), std::string::npos);
  // The rest of the paste is skipped, not asked as questions; the next question is answered.
  EXPECT_EQ(count(session.err, "\n"), 1U) << session.err;
  EXPECT_NE(session.out.find("조건: STR5이상"), std::string::npos);
}

}  // namespace
}  // namespace flame::odds
