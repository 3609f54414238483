#include "console/dialogue.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/line_reader.hpp"
#include "console/messages.hpp"
#include "console/whole_number.hpp"
#include "option_data/settings.hpp"
#include "simulation/simulator.hpp"

namespace flame {
namespace {

struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::string line;  // the last answer read
};

/// Thrown when standard output refuses bytes; nothing more can be shown, so the dialogue ends.
struct OutputFailed {};

void flush(Console& console) {
  console.out.flush();
  if (!console.out) throw OutputFailed{};
}

/// Writes `prompt`, flushes it and reads one answer into `console.line`.
LineStatus ask(Console& console, std::string_view prompt) {
  console.out << prompt;
  flush(console);
  return read_line(console.in, console.line);
}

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
/// one line on the error stream naming the problem and the accepted answers. False when input
/// ends first.
template <class Check>
bool ask_until_accepted(Console& console, std::string_view prompt, const std::string& accepted,
                        Check check) {
  for (;;) {
    std::string_view problem;
    switch (ask(console, prompt)) {
      case LineStatus::end_of_input:
        return false;
      case LineStatus::too_long:
        problem = messages::line_too_long;
        break;
      case LineStatus::complete:
        problem = check(console.line);
        if (problem.empty()) return true;
        break;
    }
    console.err << problem << ' ' << accepted << '\n';
  }
}

/// A check that accepts an answer equal to one of `names`, exactly as typed, and keeps it in
/// `answer`; any other answer is `problem`.
template <class Names>
auto exactly_one_of(const Names& names, std::string_view problem, std::string& answer) {
  return [&names, problem, &answer](std::string_view line) -> std::string_view {
    if (std::find(names.begin(), names.end(), line) == names.end()) return problem;
    answer = line;
    return {};
  };
}

ExitStatus settings_incomplete(Console& console) {
  console.err << messages::input_ended << '\n';
  return exit_failure;
}

ExitStatus converse(Console& console, RandomSource& random) {
  std::int64_t level = 0;
  const auto check_level = [&level](std::string_view line) -> std::string_view {
    const std::optional<WholeNumber> number = read_whole_number(line);
    if (!number) return messages::level_not_whole_number;
    const std::optional<std::int64_t> value = number->value();
    if (!value || !level_index(*value)) return messages::level_without_tables;
    level = *value;
    return {};
  };
  if (!ask_until_accepted(console, messages::level_prompt, accepted_list(accepted_levels),
                          check_level)) {
    return settings_incomplete(console);
  }

  std::string kind;
  if (!ask_until_accepted(console, messages::kind_prompt, accepted_list(equipment_kind_names),
                          exactly_one_of(equipment_kind_names, messages::unknown_kind, kind))) {
    return settings_incomplete(console);
  }

  std::string item;
  if (!ask_until_accepted(console, messages::item_prompt, accepted_list(flame_kind_names),
                          exactly_one_of(flame_kind_names, messages::unknown_item, item))) {
    return settings_incomplete(console);
  }

  console.out << "\n\n";
  for (;;) {
    Simulator(random, level, kind, item, console.out);
    console.out << '\n' << messages::continue_question << '\n';
    flush(console);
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
  try {
    return converse(console, random);
  } catch (const OutputFailed&) {
    err << messages::output_failed << '\n';
    return exit_failure;
  }
}

}  // namespace flame
