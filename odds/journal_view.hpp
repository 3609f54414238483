#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "journal/journal_file.hpp"
#include "program/exit_status.hpp"
#include "questions/question_reader.hpp"

namespace flame::odds {

/// How much of an item's rolls the journal's text lists: the last ones, unless all are asked for.
inline constexpr std::size_t rolls_listed = 10;

/// The journal as text. With `item`: that item's rolls (time, score, verdict; the last
/// `rolls_listed` unless `whole`), the rolls and money spent, the best and how lucky the rolls
/// have been, exactly, and where the roll in hand stands. Without: a line for each item, the one
/// used last first. Then each damaged line, by its number. `more_word` asks for the rest.
void write_journal_text(std::ostream& out, const journal::Contents& contents,
                        const std::string* item, bool whole, std::string_view more_word);

/// The same as one JSON object, every roll and chance whole ("question": "journal").
void write_journal_json(std::ostream& out, const journal::Contents& contents,
                        const std::string* item);

/// Every entry (of `item`, when given) as CSV, a header first: a file a spreadsheet opens.
void write_journal_csv(std::ostream& out, const journal::Contents& contents);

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
