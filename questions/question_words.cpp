#include "questions/question_words.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "notation/ready_score.hpp"
#include "notation/stat_name.hpp"
#include "text/blanks.hpp"
#include "text/visible_text.hpp"

namespace flame::questions {
namespace {

/// Whether `text` starts with a value or a comparison: what follows a score that is a target.
bool starts_with_value(std::string_view text) {
  text = trim_blanks(text);
  return !text.empty() &&
         (is_digit(text[0]) || std::string_view("+-.<>=").find(text[0]) != std::string_view::npos ||
          text.starts_with("≥") || text.starts_with("≤"));
}

}  // namespace

WordsAsk what_words_ask(std::string_view words) {
  if (notation::find_stat(words)) return WordsAsk::stat;
  std::string not_a_score;
  if (notation::parse_score(words, not_a_score)) return WordsAsk::score;
  return WordsAsk::conditions;
}

std::string words_after(const Arguments& sorted, std::size_t setting_count) {
  std::string words;
  for (std::size_t i = setting_count; i < sorted.positional.size(); ++i) {
    if (!words.empty()) words += ' ';
    words += sorted.positional[i];
  }
  return words;
}

bool take_score_target(Arguments& sorted, std::size_t setting_count,
                       const std::optional<exact::GivenScore>& asker_score, Problem& problem) {
  if (sorted.positional.size() < setting_count || sorted.rate_roll) return true;
  std::string words = words_after(sorted, setting_count);
  std::optional<std::string> expression;
  if (sorted.score && starts_with_value(*sorted.score) && asker_score && !sorted.main_stat) {
    // "점수 600 이상": the value stood where an expression goes.
    words = *sorted.score + (words.empty() ? "" : " " + words);
    expression = asker_score->text;
    sorted.score.reset();
  } else if (!words.empty() && starts_with_value(words)) {
    if (sorted.score) {
      expression = std::move(*sorted.score);
      sorted.score.reset();
    } else if (sorted.main_stat) {
      std::string not_ready;
      const std::optional<exact::GivenScore> ready =
          notation::ready_score(*sorted.main_stat, sorted.sub_stat, not_ready);
      if (!ready) {
        problem = problem_in("", std::move(not_ready));
        return false;
      }
      expression = ready->text;
      sorted.main_stat.reset();
      sorted.sub_stat.reset();
    } else if (asker_score) {
      expression = asker_score->text;
    }
  }
  if (expression) sorted.score_target = *expression + " " + words;
  return true;
}

bool read_question_words(const Arguments& sorted, std::size_t setting_count,
                         notation::TypedIn typed_in, Given& given, Problem& problem) {
  std::string words = words_after(sorted, setting_count);
  if (sorted.score_target) words = *sorted.score_target;
  if (words.empty()) return true;
  if (const std::optional<std::string_view> stat = notation::find_stat(words)) {
    const bool priced = sorted.uses || sorted.budget || !sorted.prices.empty();
    if (sorted.compare || sorted.rate_roll || sorted.score || sorted.main_stat || priced) {
      problem = {"능력치 {} 하나만 물을 때는 다른 옵션 없이 씁니다.", {quoted_visibly(words)}};
      return false;
    }
    given.stat = stat;
    return true;
  }
  std::string not_read;
  std::optional<std::vector<exact::GivenCondition>> conditions =
      notation::parse_conditions(words, not_read, typed_in);
  if (!conditions) {
    problem = problem_in("", std::move(not_read));
    return false;
  }
  given.conditions = std::move(*conditions);
  return true;
}

}  // namespace flame::questions
