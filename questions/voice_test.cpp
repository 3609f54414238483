#include "questions/voice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/lines.hpp"
#include "questions/question_reader.hpp"

namespace flame::questions {
namespace {

// A rule is worded once; each face names its fields: the option on a command line (with the
// particle its name is read with), the dialogue's word, the page's field.
TEST(VoiceTest, EachFaceNamesTheFieldsOfOneRule) {
  struct Row {
    Problem problem;
    std::string command_line;
    std::string dialogue;
    std::string page;
  };
  const std::vector<Row> rows = {
      {{"{--budget 은} {--price+ 와} 함께 씁니다."},
       "--budget 은 한 번의 가격 --price 와 함께 씁니다.",
       "예산은 가격과 함께 씁니다.",
       "예산은 한 번의 가격과 함께 씁니다."},
      {{"{--worth 은} 점수 ({--main 이나} {--score}) 와 함께 씁니다."},
       "--worth 는 점수 (--main 이나 --score) 와 함께 씁니다.",
       "가치는 점수 (주스탯이나 점수) 와 함께 씁니다.",
       "점수 1점의 값은 점수 (주 능력치나 점수 식) 와 함께 씁니다."},
      {{"{--uses 의} 값은 1에서 {}까지의 정수입니다: {}", {"10,000", "\"{--uses}\""}},
       "--uses 의 값은 1에서 10,000까지의 정수입니다: \"{--uses}\"",
       "횟수의 값은 1에서 10,000까지의 정수입니다: \"{--uses}\"",
       "횟수의 값은 1에서 10,000까지의 정수입니다: \"{--uses}\""},
      {{"{--roll 과} 조건은 따로 물어 주세요."},
       "--roll 과 조건은 따로 물어 주세요.",
       "평가와 조건은 따로 물어 주세요.",
       "평가할 결과와 조건은 따로 물어 주세요."},
      // A field with no word of a face's own goes by its option's name there.
      {problem_in("--json", "읽을 수 없습니다."), "--json: 읽을 수 없습니다.",
       "--json: 읽을 수 없습니다.", "--json: 읽을 수 없습니다."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(worded(row.problem, Audience::command_line), row.command_line);
    EXPECT_EQ(worded(row.problem, Audience::dialogue), row.dialogue);
    EXPECT_EQ(worded(row.problem, Audience::page), row.page);
  }
}

// Problems as the reader says them: on a page no option name is left.
TEST(VoiceTest, AReadersProblemsNameTheFieldsOfEachFace) {
  struct Case {
    std::vector<std::string_view> args;
    std::string command_line;
    std::string page;
  };
  const std::vector<Case> cases = {
      {{"200", "무기", "영환불", "공142이상", "--uses", "abc"},
       "--uses 의 값은 1에서 10,000까지의 정수입니다",
       "횟수의 값은 1에서 10,000까지의 정수입니다"},
      {{"200", "무기", "--compare", "--main", "LUK", "--budget", "1억", "--price", "강환불=1000만"},
       "--budget 은 영환불의 한 번의 가격 --price 와 함께 씁니다.",
       "예산은 영환불의 한 번의 가격과 함께 씁니다."},
      {{"200", "무기", "영환불", "--main", "LUK", "--budget", "많이", "--price", "1000만"},
       "--budget: ",
       "예산: "},
      // A sum with no comparison beside conditions: only a shell takes a ">", and a page has none.
      {{"200", "무기", "영환불", "공 142 이상 또는 STR+DEX"},
       "셸이 > 나 < 를 리디렉션으로",
       "비교와 값이 없습니다: STR+DEX N 이상 (또는 N 이하)처럼 쓰세요."},
  };
  for (const Case& c : cases) {
    for (const Audience audience : {Audience::command_line, Audience::page}) {
      NoLines no_input;
      std::string problem;
      EXPECT_FALSE(read_question(c.args, no_input, {audience, std::nullopt, nullptr}, problem));
      const std::string& expected = audience == Audience::page ? c.page : c.command_line;
      EXPECT_NE(problem.find(expected), std::string::npos) << problem;
      if (audience == Audience::page) {
        EXPECT_EQ(problem.find("--"), std::string::npos) << problem;
      }
    }
  }
}

}  // namespace
}  // namespace flame::questions
