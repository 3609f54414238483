#include "questions/combinations.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flame::questions {
namespace {

// The options of a question after its setting, with the count of condition arguments and whether
// it ranks by a score, as the reader has found them: the problem said on a command line, or none.
struct Row {
  std::vector<std::string_view> options;
  std::size_t conditions;
  bool scored;
  std::string problem;  ///< empty: the combination is answered
};

TEST(CombinationsTest, EachRuleRefusedAndItsNeighbourAnswered) {
  const std::vector<Row> rows = {
      {{"--main", "LUK", "--score", "STR"},
       0,
       true,
       "--main 은 점수 식을 대신하므로 --score 와 함께 쓰지 않습니다."},
      {{"--roll", "STR : +3", "--sub", "DEX"}, 0, false, "--sub 는 --main 과 함께 씁니다."},
      {{"--roll", "STR : +3", "--main", "LUK", "--sub", "DEX"}, 0, true, ""},
      {{"--item", "a", "--compare", "--main", "LUK", "--worth", "1"},
       0,
       true,
       "--item 은 장비마다 따로 답하므로 --compare 나 --roll 과 함께 쓰지 않습니다."},
      {{"--item", "a", "--main", "LUK", "--worth", "1", "--price", "1"},
       1,
       true,
       "--item 의 장비는 저마다 설정이 있으므로 레벨, 종류, 불꽃이나 조건을 따로 주지 "
       "않습니다."},
      {{"--item", "a", "--main", "LUK", "--uses", "5", "--price", "1"},
       0,
       true,
       "--item 에는 --uses 대신 --budget 이나 --worth 를 줍니다."},
      {{"--item", "a", "--budget", "5억", "--price", "1"},
       0,
       false,
       "--item 은 점수 (--main 이나 --score) 와 함께 씁니다."},
      {{"--item", "a", "--main", "LUK", "--price", "1"},
       0,
       true,
       "--item 에는 --budget 이나 --worth 를 줍니다: 예산으로, 또는 점수 1점의 값으로 정합니다."},
      {{"--item", "a", "--main", "LUK", "--budget", "5억"},
       0,
       true,
       "--item 은 한 번의 가격 --price 와 함께 씁니다 (불꽃이 둘이면 --price 강환불=3000만 "
       "--price 영환불=5000만)."},
      {{"--item", "a", "--main", "LUK", "--budget", "5억", "--price", "1"}, 0, true, ""},
      {{"--item", "a", "--main", "LUK", "--worth", "1", "--budget", "5억", "--price", "1"},
       0,
       true,
       ""},
      {{"--compare", "--roll", "STR : +3"},
       1,
       false,
       "--compare 는 조건, 또는 점수와 --uses (--budget) 와 함께 씁니다."},
      {{"--compare", "--main", "STR"},
       0,
       true,
       "--compare 와 점수는 --uses 나 --budget (또는 --worth) 과 함께 씁니다."},
      {{"--compare", "--main", "STR", "--uses", "5"}, 0, true, ""},
      {{"--compare"}, 0, false, "--compare 뒤에 비교할 조건을 주세요."},
      {{"--compare"}, 1, false, ""},
      {{"--roll", "STR : +5"}, 1, false, "--roll 과 조건은 따로 물어 주세요."},
      {{"--roll"}, 0, false, "--roll 뒤에 결과 줄을 주세요 (또는 - 로 표준 입력에서 읽기)."},
      {{"--roll", "-", "STR : +3"}, 0, false, "--roll 뒤에는 결과 줄이나 - 가운데 하나만 주세요."},
      {{"--roll", "-"}, 0, false, ""},
      {{"--score", "STR"}, 1, true, "--score 와 조건은 따로 물어 주세요."},
      {{"--roll", "STR : +3", "--uses", "5"},
       0,
       false,
       "--uses 는 조건, 또는 --score (--main) 와 함께 씁니다."},
      {{"--uses", "5"}, 1, false, ""},
      {{"--uses", "3", "--budget", "5억", "--price", "1억"},
       1,
       false,
       "--uses 와 --budget 은 하나만 주세요."},
      {{"--budget", "5억", "--price", "1억"},
       0,
       false,
       "--budget 은 조건, 또는 --score (--main) 와 함께 씁니다."},
      {{"--main", "STR", "--budget", "5억"},
       0,
       true,
       "--budget 은 한 번의 가격 --price 와 함께 씁니다."},
      {{"--main", "STR", "--budget", "5억", "--price", "1억"}, 0, true, ""},
      {{"--price", "3000만"}, 0, false, "--price 는 조건, 또는 --score (--main) 와 함께 씁니다."},
      {{"--price", "1억", "--worth", "50만"},
       1,
       false,
       "--worth 는 점수 (--main 이나 --score) 와 함께 씁니다."},
      {{"--main", "STR", "--worth", "50만"},
       0,
       true,
       "--worth 는 한 번의 가격 --price 와 함께 씁니다."},
      {{"--main", "STR", "--price", "1억", "--worth", "50만"}, 0, true, ""},
  };
  for (const Row& row : rows) {
    Problem problem;
    const std::optional<Arguments> sorted = sort_arguments(row.options, problem);
    ASSERT_TRUE(sorted) << worded(problem, Audience::command_line);
    const std::optional<Problem> refused = combination_problem(*sorted, row.conditions, row.scored);
    EXPECT_EQ(refused ? worded(*refused, Audience::command_line) : "", row.problem)
        << row.options.front();
  }
}

// The asker's ready score (a dialogue's 주스탯) ranks a question that takes a score and gives none.
TEST(CombinationsTest, TheAskersScoreRanksWhatTakesOne) {
  Problem problem;
  const std::vector<std::string_view> rate = {"--roll", "STR : +3"};
  EXPECT_TRUE(scored(*sort_arguments(rate, problem), 0, true));
  EXPECT_FALSE(scored(*sort_arguments(rate, problem), 0, false));
  const std::vector<std::string_view> uses = {"--uses", "5"};
  EXPECT_TRUE(scored(*sort_arguments(uses, problem), 0, true));
  // Conditions are asked of their own: the asker's score stays aside.
  EXPECT_FALSE(scored(*sort_arguments(uses, problem), 1, true));
}

}  // namespace
}  // namespace flame::questions
