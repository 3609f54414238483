#pragma once

#include <istream>
#include <ostream>

#include "program/exit_status.hpp"

namespace flame::odds {

/// flame-odds as a dialogue, for a player who starts it with nothing on the command line: asks
/// for the level, the equipment kind and the flame kind exactly as flame does (asking again after
/// a refused answer), shows every stat's odds, then answers one question at a time: a condition,
/// "--score" and a score expression, or the lines of a roll pasted one per line and ended by an
/// empty line. An empty question or the end of input ends it with success; input that ends
/// before the setting is complete, or output that fails (said on `err`), with failure.
ExitStatus run_odds_dialogue(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace flame::odds
