/*
 * Turns the free words of a question into what they ask: one stat, a target for a score, or
 * conditions. A value such as "600 이상" needs a score to compare, so one step looks for it in the
 * score given, in the ready score of a main stat, or in the asker's own, and writes score and
 * value as one condition text. The reading step then takes that text in place of the raw words.
 * The steps share the sorted arguments, so the rewriting has to come before the reading. Refusals
 * are reported through the problem.
 */
#include "questions/question_words.hpp"

#include <algorithm>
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
  // The first character after the blanks decides: "600 이상", ">=600" and "-5.5" pass, "공 142 이상"
  // does not. The signs ≥ and ≤ take several bytes in UTF-8, so they are compared as prefixes and
  // not looked up as single characters.
  text = trim_blanks(text);
  return !text.empty() &&
         (is_digit(text[0]) || std::string_view("+-.<>=").find(text[0]) != std::string_view::npos ||
          text.starts_with("≥") || text.starts_with("≤"));
}

/// Whether `text` is a number alone, as players write one: a sign, digits grouped by commas, a
/// decimal part ("1,200", "-5.5").
bool lone_number(std::string_view text) {
  if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // Having no point and having nothing after it are told apart by `point`: "5" is accepted below,
  // "5." is refused.
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part, bool commas) {
    return std::all_of(part.begin(), part.end(),
                       [commas](char c) { return is_digit(c) || (commas && c == ','); });
  };
  return !whole.empty() && is_digit(whole.front()) && digits(whole, true) &&
         (point == std::string_view::npos || (!decimals.empty() && digits(decimals, false)));
}

}  // namespace

std::optional<std::string> target_conditions(std::string_view typed, std::string_view expression,
                                             Problem& problem) {
  typed = trim_blanks(typed);
  if (typed.empty()) {
    problem = {"목표를 쓰세요: 조건 (예: 공 142 이상), 또는 점수."};
    return std::nullopt;
  }
  // Words that do not open with a value pass through unparsed, whether or not there is a score;
  // their own reader judges them later.
  if (!starts_with_value(typed)) return std::string(typed);
  if (expression.empty()) {
    problem = {
        "점수 {} 이상을 목표로 하려면 위에서 주 능력치를 고르거나, 뽑은 결과 평가의 점수 식을 "
        "쓰세요.",
        {std::string(typed)}};
    return std::nullopt;
  }
  // "600 이하" or ">=600" already says how to compare, so 이상 is added to a lone number alone: "
  // 1,200 " for LUK loses its blanks and comma and becomes "LUK 1200 이상".
  if (!lone_number(typed)) return std::string(expression) + " " + std::string(typed);
  std::string number(typed);
  std::erase(number, ',');
  return std::string(expression) + " " + number + " 이상";
}

WordsAsk what_words_ask(std::string_view words) {
  // The stat test comes first, so words that both tests accept count as a stat. Why the score
  // parser refused is dropped, since conditions are the fallback.
  if (notation::find_stat(words)) return WordsAsk::stat;
  std::string not_a_score;
  if (notation::parse_score(words, not_a_score)) return WordsAsk::score;
  return WordsAsk::conditions;
}

std::string words_after(const Arguments& sorted, std::size_t setting_count) {
  std::string words;
  // A `setting_count` at or past the number of arguments gives an empty text, which callers take
  // as no words.
  for (std::size_t i = setting_count; i < sorted.positional.size(); ++i) {
    if (!words.empty()) words += ' ';
    words += sorted.positional[i];
  }
  return words;
}

std::optional<exact::GivenScore> ready_score_of(const Arguments& sorted, const Setting& setting,
                                                std::string& problem) {
  // `main_stat` is read below without a check, so callers make sure it is set.
  const std::optional<std::string_view> sub =
      sorted.sub_stat ? std::optional<std::string_view>(*sorted.sub_stat) : std::nullopt;
  return notation::ready_score(
      notation::ReadyStats{*sorted.main_stat, sub, sorted.character.value_or(std::string()),
                           sorted.rates},
      setting, problem);
}

bool take_score_target(Arguments& sorted, std::size_t setting_count,
                       const std::optional<Setting>& setting,
                       const std::optional<exact::GivenScore>& asker_score, Problem& problem,
                       bool& took_asker_score) {
  // True means "go on", not that a target was found: with an incomplete setting or a roll to rate,
  // `sorted` stays as it was.
  if (sorted.positional.size() < setting_count || sorted.rate_roll) return true;
  std::string words = words_after(sorted, setting_count);
  std::optional<std::string> expression;
  if (sorted.score && starts_with_value(*sorted.score) && asker_score && !sorted.main_stat) {
    // "점수 600 이상": the value stood where an expression goes.
    words = *sorted.score + (words.empty() ? "" : " " + words);
    expression = asker_score->text;
    // The flag is set here but never cleared, so the caller gives it its starting value.
    took_asker_score = true;
    sorted.score.reset();
  } else if (!words.empty() && starts_with_value(words)) {
    if (sorted.score) {
      expression = std::move(*sorted.score);
      // Moving the text out leaves the optional engaged, so it is reset explicitly; otherwise the
      // question would still seem to carry a score of its own.
      sorted.score.reset();
    } else if (sorted.main_stat) {
      // Without its item's setting a ready score has no rates: the setting's refusal comes first.
      if (!setting) return true;
      std::string not_ready;
      const std::optional<exact::GivenScore> ready = ready_score_of(sorted, *setting, not_ready);
      if (!ready) {
        problem = problem_in("", std::move(not_ready));
        return false;
      }
      expression = ready->text;
      // The target now holds the ready score written out, so the options it was made from are
      // cleared and the score is not asked a second time.
      sorted.main_stat.reset();
      sorted.sub_stat.reset();
      sorted.character.reset();
      sorted.rates.clear();
    } else if (asker_score) {
      expression = asker_score->text;
      took_asker_score = true;
    }
  }
  // Without an expression nothing was rewritten. With one, score "LUK+DEX" and words "600 이상" give
  // "LUK+DEX 600 이상".
  if (expression) sorted.score_target = *expression + " " + words;
  return true;
}

bool read_question_words(const Arguments& sorted, std::size_t setting_count,
                         notation::TypedIn typed_in, Given& given, Problem& problem) {
  std::string words = words_after(sorted, setting_count);
  // The target already contains the value from the positional words, so it replaces them instead
  // of being joined to them.
  if (sorted.score_target) words = *sorted.score_target;
  if (words.empty()) return true;
  if (const std::optional<std::string_view> stat = notation::find_stat(words)) {
    // A price, a budget or a number of uses has no place beside a lone stat, so each of them
    // refuses the question just as a score or a comparison does.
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
