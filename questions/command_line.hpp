#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "exact/answer.hpp"
#include "io/lines.hpp"
#include "io/sink.hpp"
#include "program/exit_status.hpp"
#include "questions/question_reader.hpp"

namespace flame::questions {

/// Runs `flame-odds` with its arguments (without the program's name): reads the lines of a roll
/// from `in` with `--roll -`, writes the answer to `out`, or with --json to `json_out` (a stream
/// that writes UTF-8 whatever the console's encoding, since JSON exchanged between programs is
/// UTF-8), problems to `err` (each starting "flame-odds: "), and returns the exit status: success
/// (an answer, even "no roll can"), usage for a command line or input it cannot use, failure when
/// the output cannot be written. With `input_is_typed` (a terminal), a paste read from `in` is
/// asked for on `err` first: what to paste, and how to end it.
///
/// `answered`, when given, hears of each question answered with its answer (what the program keeps
/// of it, in its journal). A set's item given by its name alone is the one of `known_items` so
/// named.
ExitStatus run_odds(
    std::span<const std::string_view> args, LineSource& in, Sink& out, Sink& json_out, Sink& err,
    bool input_is_typed = false,
    const std::function<void(const AskedQuestion&, const exact::Answer&)>& answered = {},
    std::span<const KnownItem> known_items = {});

/// Answers `asked` on `out` in its format, and says on `err` when `out` fails, after `prefix`;
/// keeps the answer in `answered` when given. Success, or failure when the output cannot be
/// written.
ExitStatus answer_question(const AskedQuestion& asked, Sink& out, Sink& err,
                           std::string_view prefix,
                           std::optional<exact::Answer>* answered = nullptr);

}  // namespace flame::questions
