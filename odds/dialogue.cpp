#include "odds/dialogue.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/question.hpp"
#include "notation/condition.hpp"
#include "notation/report_line.hpp"
#include "odds/command_line.hpp"
#include "odds/pasted_report.hpp"
#include "program/messages.hpp"
#include "prompts/setting_messages.hpp"
#include "prompts/setting_questions.hpp"
#include "text/blanks.hpp"

namespace flame::odds {
namespace {

constexpr std::string_view question_prompt =
    "질문을 입력하세요 (조건: 공격력142이상 / 점수: --score STR+0.1DEX / 결과: 줄들을 붙여 넣고 "
    "빈 줄; 빈 줄이면 끝): ";
constexpr std::string_view score_option = "--score";

/// The question that one line asks, or nothing and the problem.
std::optional<exact::Question> line_question(const Setting& setting, std::string_view line,
                                             std::istream& in, std::string& problem) {
  if (line.starts_with(score_option)) {
    const std::string_view expression = line.substr(score_option.size());
    std::optional<exact::WeightedSum> score = notation::parse_score(expression, problem);
    if (!score) return std::nullopt;
    return exact::ScoreQuestion{setting, {std::string(trim_blanks(expression)), std::move(*score)}};
  }
  if (line.find(':') != std::string_view::npos) {  // the first line of a pasted roll
    exact::RateRollQuestion question{setting, {std::string(line)}, {}, std::nullopt};
    if (!read_pasted_report(in, question.lines, problem)) return std::nullopt;
    const std::vector<std::string_view> lines(question.lines.begin(), question.lines.end());
    std::optional<std::vector<exact::ReportLine>> report = notation::read_report(lines, problem);
    if (!report) return std::nullopt;
    question.report = std::move(*report);
    return question;
  }
  std::optional<exact::LinearCondition> condition = notation::parse_condition(line, problem);
  if (!condition) return std::nullopt;
  return exact::ConditionsQuestion{setting, {{std::string(line), std::move(*condition)}}, {}};
}

}  // namespace

ExitStatus run_odds_dialogue(std::istream& in, std::ostream& out, std::ostream& err) {
  Setting setting;
  switch (ask_setting(in, out, err, setting)) {
    case Asked::output_failed:
      err << messages::output_failed << '\n';
      return exit_failure;
    case Asked::input_ended:
      say_input_ended(err);
      return exit_failure;
    case Asked::accepted:
      break;
  }
  out << '\n';
  if (write_answer(exact::StatTableQuestion{setting}, false, out, err, "") != exit_success) {
    return exit_failure;
  }
  std::string line;
  for (;;) {
    bool too_long = false;
    out << '\n';
    switch (ask_line(in, out, question_prompt, line, too_long)) {
      case Asked::output_failed:
        err << messages::output_failed << '\n';
        return exit_failure;
      case Asked::input_ended:
        out << '\n';
        out.flush();
        return exit_success;
      case Asked::accepted:
        break;
    }
    if (too_long) {
      err << messages::line_too_long << '\n';
      continue;
    }
    if (trim_blanks(line).empty()) return exit_success;
    std::string problem;
    const std::optional<exact::Question> question = line_question(setting, line, in, problem);
    if (!question) {
      err << problem << '\n';
      continue;
    }
    out << '\n';
    if (write_answer(*question, false, out, err, "") != exit_success) return exit_failure;
  }
}

}  // namespace flame::odds
