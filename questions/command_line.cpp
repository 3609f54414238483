#include "questions/command_line.hpp"

#include <optional>
#include <string>

#include "exact/answer.hpp"
#include "program/messages.hpp"
#include "questions/options.hpp"

namespace flame::questions {

ExitStatus answer_question(const AskedQuestion& asked, Sink& out, Sink& err,
                           std::string_view prefix, std::optional<exact::Answer>* answered) {
  // JSON holds the setting's stat table beside the answer; text and the page's form show the
  // answer alone (the page shows the table of its own question).
  const exact::Beside beside =
      asked.format == answers::Format::json ? exact::Beside::stat_table : exact::Beside::nothing;
  exact::Answer answer = exact::answer(asked.question, beside);
  answers::write_answer(out, answer, asked.format, asked.brevity);
  if (answered != nullptr) *answered = std::move(answer);
  if (!out.flush()) {
    err << prefix << messages::output_failed << '\n';
    return exit_failure;
  }
  return exit_success;
}

ExitStatus run_odds(std::span<const std::string_view> args, LineSource& in, Sink& out,
                    Sink& json_out, Sink& err, bool input_is_typed,
                    const std::function<void(const AskedQuestion&, const exact::Answer&)>& answered,
                    std::span<const KnownItem> known_items) {
  for (const std::string_view arg : args) {
    const std::optional<Option> option = find_option(arg);
    if (option && option->name == "--") break;
    if (option && option->answer_first != nullptr) {
      out << option->answer_first();
      return out.flush() ? exit_success : exit_failure;
    }
  }
  std::string problem;
  Asker asker{Audience::command_line, std::nullopt, nullptr, std::nullopt,
              input_is_typed ? &err : nullptr};
  asker.known_items = known_items;
  const std::optional<AskedQuestion> asked = read_question(args, in, asker, problem);
  if (!asked) {
    err << problem;
    return exit_usage;
  }
  const bool json = asked->format == answers::Format::json;
  std::optional<exact::Answer> answer;
  const ExitStatus status =
      answer_question(*asked, json ? json_out : out, err, program_prefix, &answer);
  if (status == exit_success && answered && answer) answered(*asked, *answer);
  return status;
}

}  // namespace flame::questions
