#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

#include "platform/exit_status.hpp"

namespace flame::odds {

/// Runs `flame-odds` with its arguments (without the program's name): reads the lines of a roll
/// from `in` with `--roll -`, writes the answer to `out`, or with --json to `json_out` (a stream
/// that writes UTF-8 whatever the console's encoding, since JSON exchanged between programs is
/// UTF-8), problems to `err` (each starting "flame-odds: "), and returns the exit status: success
/// (an answer, even "no roll can"), usage for a command line or input it cannot use, failure when
/// the output cannot be written.
ExitStatus run_odds(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                    std::ostream& json_out, std::ostream& err);

/// What flame-odds says before the message of an error that nothing could foresee.
inline constexpr std::string_view unexpected_error = "예기치 못한 오류로 프로그램을 끝냅니다:";

}  // namespace flame::odds
