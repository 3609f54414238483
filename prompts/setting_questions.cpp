/*
 * Asks the setting questions on a console and repeats each one until its answer is accepted.
 * `ask_setting` runs the three questions through one loop, which gets a line from `ask_line` and
 * hands it to a check. The check either stores the value in the setting or returns the text of the
 * problem, which goes to `err` with the list of accepted answers. End of input or failed output
 * breaks the loop and is passed up to the caller.
 */
#include "prompts/setting_questions.hpp"

#include <cstddef>
#include <optional>
#include <type_traits>

#include "prompts/line_reader.hpp"
#include "prompts/setting_messages.hpp"
#include "setting/refusals.hpp"
#include "setting/setting_rules.hpp"
#include "text/visible_text.hpp"

namespace flame {
namespace {

// Numbers need `std::to_string`, since appending an integer to a string would add it as one
// character; names are appended as they are. The first separator is a space, the later ones a
// comma and a space.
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

/// Asks `prompt` until `check` accepts the answer (returns no problem); `first`, when given, is
/// the answer to the prompt already shown.
template <class Check>
Asked ask_until_accepted(std::istream& in, std::ostream& out, std::ostream& err,
                         std::string_view prompt, const std::string& accepted, Check check,
                         std::optional<std::string_view> first = std::nullopt) {
  std::string answer;
  for (;;) {
    bool too_long = false;
    if (first) {
      answer = *first;
      // The ready answer is used once: if it is refused, the next round shows the prompt and reads
      // from `in`.
      first.reset();
    } else {
      const Asked asked = ask_line(in, out, prompt, answer, too_long);
      if (asked != Asked::accepted) return asked;
    }
    // This test comes before the one for an empty answer, because a line over the cap also leaves
    // `answer` empty.
    if (too_long) {
      err << messages::line_too_long << ' ' << accepted << '\n';
    } else if (answer.empty()) {
      err << messages::empty_answer << ' ' << accepted << '\n';
    } else {
      const std::string_view problem = check(answer);
      // An empty text means acceptance, so a check that refuses must return a non-empty one, or
      // the refused answer would pass.
      if (problem.empty()) return Asked::accepted;
      err << problem << ' ' << messages::received_answer << ' ' << quoted_visibly(answer) << ". "
          << accepted << '\n';
    }
  }
}

/// A check that accepts an answer that `find` knows, exactly as typed, and keeps what it found in
/// `answer`; any other answer is `problem`.
template <class Find, class Value>
auto found_by(Find find, std::string_view problem, Value& answer) {
  // `answer` is captured by reference and `problem` as a view, so both must outlive the returned
  // check. A refused line leaves `answer` as it was.
  return [find, problem, &answer](std::string_view line) -> std::string_view {
    const auto found = find(line);
    if (!found) return problem;
    answer = *found;
    return {};
  };
}

}  // namespace

Asked ask_line(std::istream& in, std::ostream& out, std::string_view prompt, std::string& answer,
               bool& too_long) {
  out << prompt;
  out.flush();
  // Tested after the flush, since a buffered write may fail only there. Returning before the read
  // means no input is consumed for a prompt that could not be shown.
  if (!out) return Asked::output_failed;
  switch (read_line(in, answer)) {
    case LineStatus::end_of_input:
      return Asked::input_ended;
    case LineStatus::too_long:
      too_long = true;
      return Asked::accepted;
    case LineStatus::complete:
      too_long = false;
      return Asked::accepted;
  }
  return Asked::input_ended;
}

Asked ask_setting(std::istream& in, std::ostream& out, std::ostream& err, Setting& setting,
                  std::optional<std::string_view> level_answer) {
  const auto check_level = [&setting](std::string_view line) -> std::string_view {
    std::string_view problem;
    const std::optional<std::size_t> level_at = read_level(line, problem);
    if (!level_at) return problem;
    setting.level_at = *level_at;
    return {};
  };
  // Each later question depends on the one before being accepted. Values are stored as they are
  // accepted, so if input ends at the kind question, `setting` already holds the new level;
  // callers should rely on it only when the result is `accepted`.
  Asked asked = ask_until_accepted(in, out, err, messages::level_prompt,
                                   accepted_list(accepted_levels), check_level, level_answer);
  if (asked == Asked::accepted) {
    asked =
        ask_until_accepted(in, out, err, messages::kind_prompt, accepted_list(equipment_kind_names),
                           found_by(find_equipment_kind, messages::unknown_kind, setting.kind));
  }
  if (asked == Asked::accepted) {
    asked = ask_until_accepted(in, out, err, messages::item_prompt, accepted_list(flame_kind_names),
                               found_by(find_flame_kind, messages::unknown_item, setting.flame));
  }
  return asked;
}

void say_input_ended(std::ostream& err) {
  // The open prompt has no line end yet: on a terminal the message starts on a line of its own.
  err << '\n' << messages::input_ended << '\n';
}

}  // namespace flame
