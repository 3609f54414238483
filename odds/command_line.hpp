#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "exact/question.hpp"
#include "program/exit_status.hpp"

namespace flame::odds {

/// What `flame-odds` prints before each problem it reports.
inline constexpr std::string_view program_prefix = "flame-odds: ";

/// Runs `flame-odds` with its arguments (without the program's name): reads the lines of a roll
/// from `in` with `--roll -`, writes the answer to `out`, or with --json to `json_out` (a stream
/// that writes UTF-8 whatever the console's encoding, since JSON exchanged between programs is
/// UTF-8), problems to `err` (each starting "flame-odds: "), and returns the exit status: success
/// (an answer, even "no roll can"), usage for a command line or input it cannot use, failure when
/// the output cannot be written.
ExitStatus run_odds(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                    std::ostream& json_out, std::ostream& err);

/// A question read from arguments, and whether its answer is wanted as JSON.
struct AskedQuestion {
  exact::Question question;
  bool json = false;
};

/// Whom problems are said to: a command line's user (after the program's name, with the usage or
/// a pointer to --help), a dialogue's (with a pointer to its own help), or a page's (the problem
/// alone: the page says where to change it).
enum class Audience { command_line, dialogue, page };

/// What a dialogue adds to reading the question of one of its lines.
struct DialogueLine {
  /// The line that started a paste, when the line is one: the rest follows on the input.
  std::optional<std::string_view> first_pasted_line;
  /// Set when a paste ended at a line that is no part of it: the dialogue's next question.
  std::optional<std::string> next_question;
};

/// Reads the question that `args` ask, as `flame-odds` takes them after its name. Problems are
/// said to `audience`. With a `dialogue`, a roll pasted from `in` (`--roll -`) ends where a paste
/// typed into a dialogue ends. Nothing and in `problem` what to say, in Korean, otherwise.
std::optional<AskedQuestion> read_question(std::span<const std::string_view> args, std::istream& in,
                                           Audience audience, DialogueLine* dialogue,
                                           std::string& problem);

/// Answers `question` on `out`, as text or JSON, and says on `err` when `out` fails, after
/// `prefix`. Success, or failure when the output cannot be written.
ExitStatus write_answer(const exact::Question& question, bool json, std::ostream& out,
                        std::ostream& err, std::string_view prefix);

}  // namespace flame::odds
