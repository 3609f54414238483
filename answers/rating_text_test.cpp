#include "answers/rating_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/text_format.hpp"
#include "answers/text_output.hpp"
#include "io/sink.hpp"
#include "option_data/options.hpp"

namespace flame::answers {
namespace {

constexpr Setting weapon_200_eternal{2, EquipmentKind::weapon, FlameKind::eternal};

/// A rated roll with `ways` equally likely explanations, each the same four options.
exact::RateRollAnswer rated_with(std::size_t ways) {
  exact::RateRollAnswer answer;
  answer.question.setting = weapon_200_eternal;
  answer.question.report = {{"STR", 1}, {"DEX", 1}, {"INT", 1}};
  answer.standing = {{{1, 2}, {1, 2}, {1, 2}}, {1, 8}};
  answer.rating.weight = ways;
  answer.rating.chance = {static_cast<std::int64_t>(ways), exact::outcome_denominator};
  for (std::size_t i = 0; i < ways; ++i) {
    exact::Explanation explanation;
    for (std::size_t o = 0; o < explanation.options.size(); ++o) {
      explanation.options[o] = {o, &weapon_options[o], 0, 1, 44};
    }
    explanation.weight = 1;
    explanation.chance = reduced(1, ways);
    explanation.rest = reduced(static_cast<std::int64_t>(ways - i - 1), ways);
    answer.rating.explanations.push_back(explanation);
  }
  return answer;
}

std::size_t count(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// What going on is worth never reads the same as the score it is weighed against: a worth that
// two or six places round onto the score gets as many places as tell them apart.
TEST(RatingTextTest, TheWorthBesideTheScoreReadsApartFromIt) {
  struct Case {
    long double worth;
    std::int64_t score;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {-467'710'000.0L, 30'000'000, "-467.71"},
           {29'995'000.0L, 30'000'000, "29.995"},  // two places would round it onto 30.00
           {30'004'000.0L, 30'000'000, "30.004000"},
           {30'000'000.3L, 30'000'000, "30.0000003"},
           {-0.3L, 0, "-0.0000003"},
           {29'999'999.96L, 29'999'999, "30.000000"},  // six places already tell 29.999999
           // Scores of a trillion points: no more places than 64 bits hold.
           {1e18L + 0.25L, 1'000'000'000'000'000'000, "1000000000000.000000"},
       }) {
    EXPECT_EQ(worth_beside_score_text(c.worth, c.score), c.text) << c.text;
  }
  // An exact score a hair below zero reads as zero, never "-0.00".
  EXPECT_EQ(exact_score_text(BigRational{BigSigned(WideSigned{-1}), BigUnsigned(1000)}), "약 0.00");
}

// The rule shows every stretch of uses left up to twenty, the most uses first; past twenty, only
// those holding 1, 2, 3, 5, 10, 20, 50... uses left and the last.
TEST(RatingTextTest, TheRuleThinsOnlyPastTwentyRows) {
  const auto least_rising = [](std::size_t uses) {
    std::vector<std::int64_t> least;
    for (std::size_t n = 1; n <= uses; ++n)
      least.push_back(static_cast<std::int64_t>(n) * 1'000'000);
    return least;
  };
  bool left_out = true;
  const Rows twenty = rule_rows(least_rising(20), left_out);
  EXPECT_FALSE(left_out);
  ASSERT_EQ(twenty.size(), 21U);  // the heading, then one row a use left
  EXPECT_EQ(twenty[1], (std::vector<std::string>{"20번", "20 이상"}));
  EXPECT_EQ(twenty[20], (std::vector<std::string>{"1번", "1 이상"}));
  const Rows more = rule_rows(least_rising(21), left_out);
  EXPECT_TRUE(left_out);
  std::vector<std::string> uses_left;
  for (std::size_t row = 1; row < more.size(); ++row) uses_left.push_back(more[row][0]);
  EXPECT_EQ(uses_left,
            (std::vector<std::string>{"21번", "20번", "10번", "5번", "3번", "2번", "1번"}));
  // Uses left that keep the same least score are one row.
  const Rows spans = rule_rows({1'000'000, 1'000'000, 3'000'000}, left_out);
  ASSERT_EQ(spans.size(), 3U);
  EXPECT_EQ(spans[2], (std::vector<std::string>{"1~2번", "1 이상"}));
}

TEST(RatingTextTest, TwentyExplanationsAtMostThenHowManyMore) {
  StringSink twenty;
  write_text(twenty, exact::Answer(rated_with(20)));
  EXPECT_EQ(count(twenty.str(), "5.00%  STR 1등급 +44"), 20U);
  EXPECT_EQ(twenty.str().find("그 밖에"), std::string::npos);

  StringSink more;
  write_text(more, exact::Answer(rated_with(21)));
  EXPECT_EQ(count(more.str(), "4.76%  STR 1등급 +44"), 20U);
  EXPECT_NE(more.str().find("  그 밖에 1가지 (합쳐서 4.76%)\n"), std::string::npos) << more.str();
}

exact::ScoreAnswer scores(std::size_t count_of_scores) {
  exact::ScoreAnswer answer;
  answer.question = {weapon_200_eternal, {"STR", {{"STR", 1'000'000}}}};
  for (std::size_t i = 0; i < count_of_scores; ++i) {
    answer.distribution.push_back(
        {static_cast<std::int64_t>(i) * 1'000'000, reduced(1, count_of_scores),
         reduced(static_cast<std::int64_t>(count_of_scores - i), count_of_scores)});
  }
  // The ranges as the engine picks them for a distribution this long.
  const std::int64_t width = exact::shown_width(answer.distribution);
  answer.ranges = {width, exact::group_scores(answer.distribution, width, true)};
  return answer;
}

TEST(RatingTextTest, ThirtyScoresOneByOneThenRanges) {
  StringSink thirty;
  write_text(thirty, exact::Answer(scores(30)));
  EXPECT_EQ(thirty.str().find("묶어서"), std::string::npos);
  EXPECT_NE(thirty.str().find("\n29 "), std::string::npos) << thirty.str();

  StringSink more;
  write_text(more, exact::Answer(scores(31)));
  EXPECT_NE(more.str().find("(점수 2씩 묶어서"), std::string::npos) << more.str();
  EXPECT_NE(more.str().find("\n30 ~ 32 "), std::string::npos) << more.str();
}

}  // namespace
}  // namespace flame::answers
