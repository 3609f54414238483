#pragma once

#include <istream>
#include <ostream>

#include "program/exit_status.hpp"
#include "simulation/random_source.hpp"

namespace flame {

/// Runs the whole console dialogue: asks for the level, the equipment kind and the flame kind
/// (asking again, with a line on `err`, after an answer outside the accepted ones), then rolls with
/// `random` and reports to `out` until the answer "n". Every prompt is flushed before its answer is
/// read. Returns the program's exit status.
ExitStatus run_dialogue(std::istream& in, std::ostream& out, std::ostream& err,
                        RandomSource& random);

}  // namespace flame
