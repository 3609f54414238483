#include "questions/question_words.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "io/lines.hpp"
#include "questions/question_reader.hpp"

namespace flame::questions {
namespace {

TEST(QuestionWordsTest, WhatWordsAsk) {
  const std::vector<std::pair<std::string_view, WordsAsk>> rows = {
      {"공격력", WordsAsk::stat},
      {"보공", WordsAsk::stat},
      {"LUK+0.1DEX+4공격력", WordsAsk::score},
      {"STR + DEX", WordsAsk::score},
      {"공격력 142 이상", WordsAsk::conditions},
      {"LUK+DEX 100 이상 또는 공 10 이상", WordsAsk::conditions},
      // What is none of them is read as conditions, whose reader says what is wrong.
      {"아무 말", WordsAsk::conditions},
  };
  for (const auto& [words, asks] : rows) {
    EXPECT_EQ(what_words_ask(words), asks) << words;
  }
}

// A target typed in a field of its own: a condition as written, or a value for the score.
TEST(QuestionWordsTest, ATargetIsAConditionOrAValueForTheScore) {
  struct Row {
    std::string_view typed;
    std::string_view expression;
    std::string conditions;
  };
  const std::vector<Row> rows = {
      {"공 142 이상", "STR", "공 142 이상"},
      {"600", "LUK+0.1DEX", "LUK+0.1DEX 600 이상"},
      {" 1,200 ", "LUK", "LUK 1200 이상"},
      {"-5.5", "착감", "착감 -5.5 이상"},
      // A value with its comparison is the score's, as "--main LUK 600 이상" is.
      {"600 이하", "LUK", "LUK 600 이하"},
      {">=600", "LUK", "LUK >=600"},
  };
  for (const Row& row : rows) {
    Problem problem;
    EXPECT_EQ(target_conditions(row.typed, row.expression, problem), row.conditions) << row.typed;
  }
  Problem problem;
  EXPECT_FALSE(target_conditions(" ", "LUK", problem));
  EXPECT_NE(worded(problem, Audience::page).find("목표를 쓰세요"), std::string::npos);
  EXPECT_FALSE(target_conditions("600", "", problem));
  EXPECT_NE(worded(problem, Audience::page).find("주 능력치를 고르거나"), std::string::npos);
}

// The same arguments ask the same question, or meet the same refusal, on every face: a score typed
// alone where conditions go is a condition without its comparison (a score is asked with --score),
// and a stat asked alone takes no other options.
TEST(QuestionWordsTest, OneGrammarOnEveryFace) {
  const std::vector<std::vector<std::string_view>> refused = {
      {"200", "무기", "영환불", "LUK+0.1DEX+4공격력"},
      {"200", "무기", "영환불", "공격력", "--uses", "5", "--price", "3000만"},
      {"200", "무기", "--compare", "공격력"},
  };
  const std::vector<std::vector<std::string_view>> asked = {
      {"200", "무기", "영환불", "--score", "LUK+0.1DEX+4공격력", "--uses", "5"},
      {"200", "무기", "영환불", "공격력"},
  };
  for (const Audience audience : {Audience::command_line, Audience::dialogue, Audience::page}) {
    for (const std::vector<std::string_view>& args : refused) {
      NoLines no_input;
      std::string problem;
      EXPECT_FALSE(read_question(args, no_input, {audience, std::nullopt, nullptr}, problem))
          << args.back();
    }
    for (const std::vector<std::string_view>& args : asked) {
      NoLines no_input;
      std::string problem;
      const std::optional<AskedQuestion> question =
          read_question(args, no_input, {audience, std::nullopt, nullptr}, problem);
      ASSERT_TRUE(question) << problem;
      if (args.size() > 4) {
        EXPECT_TRUE(std::holds_alternative<exact::ScoreQuestion>(question->question));
      } else {
        EXPECT_TRUE(std::holds_alternative<exact::StatTableQuestion>(question->question));
      }
    }
  }
  NoLines no_input;
  std::string problem;
  EXPECT_FALSE(
      read_question(refused[1], no_input, {Audience::page, std::nullopt, nullptr}, problem));
  EXPECT_EQ(problem, "능력치 \"공격력\" 하나만 물을 때는 다른 옵션 없이 씁니다.\n");
}

}  // namespace
}  // namespace flame::questions
