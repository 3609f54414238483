#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "console/exit_status.hpp"

namespace flame::odds {

/// Runs `flame-odds` with its arguments (without the program's name): writes the answer to `out`,
/// problems to `err`, and returns the exit status: success, usage for a bad command line, failure
/// when the output cannot be written.
ExitStatus run_odds(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace flame::odds
