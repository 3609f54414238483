#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "journal/journal_file.hpp"
#include "journal/journal_view.hpp"
#include "program/exit_status.hpp"
#include "questions/question_reader.hpp"

namespace flame::odds {

/// Keeps a roll rated on the command line in a run (a score with uses, a budget, or a price and a
/// worth) in the journal at `place`, under the item `asked` names; a roll that is the item's last
/// entry already (the same lines given again) is not kept twice. A journal that cannot be written
/// is said in one line on `err`.
void keep_answered_roll(const journal::Place& place, const questions::AskedQuestion& asked,
                        const exact::Answer& answer, std::ostream& err);

/// `flame-odds --journal [ITEM] [--json | --csv] [--detail]` (`args` after --journal): shows the
/// journal at `place`; what cannot be read is said on `err`. Success, usage for arguments it does
/// not take, failure when the journal cannot be read or the output written.
ExitStatus run_journal(std::span<const std::string_view> args, const journal::Place& place,
                       std::ostream& out, std::ostream& json_out, std::ostream& err);

}  // namespace flame::odds
