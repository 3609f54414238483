#include "console/dialogue.hpp"

#include <string>

#include "program/messages.hpp"
#include "prompts/console_messages.hpp"
#include "prompts/line_reader.hpp"
#include "prompts/setting_questions.hpp"
#include "simulation/simulator.hpp"

namespace flame {
namespace {

ExitStatus output_failed(std::ostream& err) {
  err << messages::output_failed << '\n';
  return exit_failure;
}

}  // namespace

ExitStatus run_dialogue(std::istream& in, std::ostream& out, std::ostream& err,
                        RandomSource& random) {
  Setting setting;
  switch (ask_setting(in, out, err, setting)) {
    case Asked::output_failed:
      return output_failed(err);
    case Asked::input_ended:
      say_input_ended(err);
      return exit_failure;
    case Asked::accepted:
      break;
  }

  const RollTables tables = roll_tables(setting);
  out << "\n\n";
  std::string answer;
  std::string text;  // a roll's report and the question after it
  for (;;) {
    text.clear();
    Simulator(random, tables, text);
    // The report and the question go out in one piece, and the question must show before the
    // answer is read.
    text += '\n';
    text += messages::continue_question;
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) return output_failed(err);
    const LineStatus status = read_line(in, answer);
    if (status == LineStatus::end_of_input) return exit_success;
    if (status == LineStatus::complete && answer == messages::stop_answer) return exit_success;
  }
}

}  // namespace flame
