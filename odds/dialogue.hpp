#pragma once

#include <istream>
#include <ostream>
#include <string_view>

#include "journal/journal_file.hpp"
#include "program/exit_status.hpp"

namespace flame::odds {

/// What the dialogue asks each question with: short, so that most of a line is left for typing.
inline constexpr std::string_view question_prompt = "질문 (? 도움말): ";

/// flame-odds as a dialogue, for a player who starts it with nothing on the command line: asks
/// for the level, the equipment kind and the flame kind exactly as flame does (asking again after
/// a refused answer), shows every stat's odds, then answers one question a line: whatever the
/// command line takes after the setting (conditions, --compare, --uses, --price, --score, --roll,
/// --json), or a paste of the console program's output, read as `PasteReader` reads it and ended
/// where `PasteReader::ends_dialogue_paste` says or by a line that asks anew. "?", "help" and
/// "도움말" show a short help; an empty line asks again; "끝", "q" or the end of input end it with
/// success; input that ends before the setting is complete, or output that fails (said on
/// `err`), with failure. A line that is a setting ("160 방어구 강환불", in any order, or after
/// "설정") switches to it, as a pasted screen of another setting does. With `input_is_typed` (a
/// terminal), a paste asked for by "평가" is cued on `err`: what to paste, and how to end it.
///
/// A run's rolls are kept in the journal at `journal` (none when it is off); when it holds a run,
/// the first prompt offers to take it up again ("이어서"), and "기록" shows the item's rolls.
ExitStatus run_odds_dialogue(std::istream& in, std::ostream& out, std::ostream& err,
                             bool input_is_typed = false, const journal::Place& journal = {});

}  // namespace flame::odds
