#include "console/dialogue.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/line_reader.hpp"
#include "console/messages.hpp"
#include "simulation/simulator.hpp"
#include "text/visible_text.hpp"
#include "text/whole_number.hpp"

namespace flame {
namespace {

struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::string line;  // the last answer read
};

/// Flushes standard output; false when it refuses bytes: nothing more can be shown then, so the
/// dialogue ends.
bool flushed(Console& console) {
  console.out.flush();
  return static_cast<bool>(console.out);
}

/// Writes `prompt`, flushes it and reads one answer into `console.line`; nothing when standard
/// output failed.
std::optional<LineStatus> ask(Console& console, std::string_view prompt) {
  console.out << prompt;
  if (!flushed(console)) return std::nullopt;
  return read_line(console.in, console.line);
}

/// How asking for one setting ended.
enum class Asked { accepted, input_ended, output_failed };

template <class Range>
std::string accepted_list(const Range& values) {
  std::string list(messages::accepted_answers);
  const char* separator = " ";
  for (const auto& value : values) {
    list += separator;
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>) {
      list += std::to_string(value);
    } else {
      list += value;
    }
    separator = ", ";
  }
  return list;
}

/// Asks `prompt` until `check` accepts the answer (returns no problem); each refused answer gets
/// one line on the error stream naming the problem, the answer as received (quoted, with what
/// would not show made visible) and the accepted answers.
template <class Check>
Asked ask_until_accepted(Console& console, std::string_view prompt, const std::string& accepted,
                         Check check) {
  for (;;) {
    std::string_view problem;
    const std::optional<LineStatus> status = ask(console, prompt);
    if (!status) return Asked::output_failed;
    switch (*status) {
      case LineStatus::end_of_input:
        return Asked::input_ended;
      case LineStatus::too_long:
        problem = messages::line_too_long;
        break;
      case LineStatus::complete:
        if (console.line.empty()) {
          problem = messages::empty_answer;
          break;
        }
        problem = check(console.line);
        if (problem.empty()) return Asked::accepted;
        console.err << problem << ' ' << messages::received_answer << ' '
                    << quoted_visibly(console.line) << ". " << accepted << '\n';
        continue;
    }
    console.err << problem << ' ' << accepted << '\n';
  }
}

/// A check that accepts an answer that `find` knows, exactly as typed, and keeps what it found in
/// `answer`; any other answer is `problem`.
template <class Find, class Value>
auto found_by(Find find, std::string_view problem, Value& answer) {
  return [find, problem, &answer](std::string_view line) -> std::string_view {
    const auto found = find(line);
    if (!found) return problem;
    answer = *found;
    return {};
  };
}

ExitStatus output_failed(Console& console) {
  console.err << messages::output_failed << '\n';
  return exit_failure;
}

/// Ends the dialogue before the settings are complete.
ExitStatus stop_asking(Console& console, Asked how) {
  if (how == Asked::output_failed) return output_failed(console);
  // The open prompt has no line end yet: on a terminal the message starts on a line of its own.
  console.err << '\n' << messages::input_ended << '\n';
  return exit_failure;
}

ExitStatus converse(Console& console, RandomSource& random) {
  Setting setting;
  const auto check_level = [&setting](std::string_view line) -> std::string_view {
    const std::optional<WholeNumber> number = read_whole_number(line);
    if (!number) return messages::level_not_whole_number;
    const std::optional<std::int64_t> value = number->value();
    const std::optional<std::size_t> level_at = value ? level_index(*value) : std::nullopt;
    if (!level_at) return messages::level_without_tables;
    setting.level_at = *level_at;
    return {};
  };
  Asked asked = ask_until_accepted(console, messages::level_prompt, accepted_list(accepted_levels),
                                   check_level);
  if (asked == Asked::accepted) {
    asked = ask_until_accepted(console, messages::kind_prompt, accepted_list(equipment_kind_names),
                               found_by(find_equipment_kind, messages::unknown_kind, setting.kind));
  }
  if (asked == Asked::accepted) {
    asked = ask_until_accepted(console, messages::item_prompt, accepted_list(flame_kind_names),
                               found_by(find_flame_kind, messages::unknown_item, setting.item));
  }
  if (asked != Asked::accepted) return stop_asking(console, asked);

  const RollTables tables = roll_tables(setting);
  console.out << "\n\n";
  for (;;) {
    Simulator(random, tables, console.out);
    console.out << '\n' << messages::continue_question << '\n';
    if (!flushed(console)) return output_failed(console);
    const LineStatus status = read_line(console.in, console.line);
    if (status == LineStatus::end_of_input) return exit_success;
    if (status == LineStatus::complete && console.line == messages::stop_answer) {
      return exit_success;
    }
  }
}

}  // namespace

ExitStatus run_dialogue(std::istream& in, std::ostream& out, std::ostream& err,
                        RandomSource& random) {
  Console console{in, out, err, {}};
  return converse(console, random);
}

}  // namespace flame
