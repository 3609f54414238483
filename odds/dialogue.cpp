#include "odds/dialogue.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "odds/answers.hpp"
#include "odds/condition.hpp"
#include "odds/query.hpp"
#include "odds/text_output.hpp"
#include "prompts/setting_questions.hpp"
#include "text/blanks.hpp"

namespace flame::odds {
namespace {

constexpr std::string_view question_prompt =
    "질문을 입력하세요 (조건: 공격력142이상 / 점수: --score STR+0.1DEX / 결과: 줄들을 붙여 넣고 "
    "빈 줄; 빈 줄이면 끝): ";
constexpr std::string_view score_option = "--score";

/// The query that one question asks, or nothing and the problem.
std::optional<Query> question_query(const Setting& setting, std::string_view question,
                                    std::istream& in, std::string& problem) {
  Query query;
  query.setting = setting;
  if (question.starts_with(score_option)) {
    const std::string_view expression = question.substr(score_option.size());
    std::optional<WeightedSum> score = parse_score(expression, problem);
    if (!score) return std::nullopt;
    query.score = std::move(*score);
    query.score_text = std::string(trim_blanks(expression));
    return query;
  }
  if (question.find(':') != std::string_view::npos) {  // the first line of a pasted roll
    query.rate_roll = true;
    query.roll_lines.emplace_back(question);
    if (!read_pasted_report(in, query.roll_lines, problem)) return std::nullopt;
    const std::vector<std::string_view> lines(query.roll_lines.begin(), query.roll_lines.end());
    std::optional<std::vector<ReportLine>> report = read_report(lines, problem);
    if (!report) return std::nullopt;
    query.report = std::move(*report);
    return query;
  }
  std::optional<LinearCondition> condition = parse_condition(question, problem);
  if (!condition) return std::nullopt;
  query.conditions.push_back(std::move(*condition));
  query.condition_texts.emplace_back(question);
  return query;
}

}  // namespace

ExitStatus run_odds_dialogue(std::istream& in, std::ostream& out, std::ostream& err) {
  Query query;
  switch (ask_setting(in, out, err, query.setting)) {
    case Asked::output_failed:
      return exit_failure;
    case Asked::input_ended:
      say_input_ended(err);
      return exit_failure;
    case Asked::accepted:
      break;
  }
  out << '\n';
  write_text(out, query, answer_query(query));
  std::string question;
  for (;;) {
    bool too_long = false;
    out << '\n';
    switch (ask_line(in, out, question_prompt, question, too_long)) {
      case Asked::output_failed:
        return exit_failure;
      case Asked::input_ended:
        out << '\n';
        out.flush();
        return exit_success;
      case Asked::accepted:
        break;
    }
    if (too_long) {
      err << "입력한 줄이 너무 깁니다.\n";
      continue;
    }
    if (trim_blanks(question).empty()) return exit_success;
    std::string problem;
    const std::optional<Query> asked = question_query(query.setting, question, in, problem);
    if (!asked) {
      err << problem << '\n';
      continue;
    }
    out << '\n';
    write_text(out, *asked, answer_query(*asked));
  }
}

}  // namespace flame::odds
