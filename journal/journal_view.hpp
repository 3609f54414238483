#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "io/sink.hpp"
#include "journal/journal_text.hpp"

/// The journal as the players read it: each item's rolls, what they cost, the best and how lucky
/// the rolls have been, as text, as JSON and as CSV.
namespace flame::journal {

/// How much of an item's rolls the journal's text lists: the last ones, unless all are asked for.
inline constexpr std::size_t rolls_listed = 10;

/// The journal as text. With `item`: that item's rolls (time, score, verdict; the last
/// `rolls_listed` unless `whole`), the rolls and money spent, the best and how lucky the rolls
/// have been, exactly, and where the roll in hand stands. Without: a line for each item, the one
/// used last first. Then each damaged line, by its number. `more_word` asks for the rest.
void write_journal_text(Sink& out, const Contents& contents, const std::string* item, bool whole,
                        std::string_view more_word);

/// Each line of a journal that is no entry, by its number, as the journal's text names it.
void write_damaged_text(Sink& out, std::span<const Damaged> damaged);

/// The same as one JSON object, every roll and chance whole ("question": "journal").
void write_journal_json(Sink& out, const Contents& contents, const std::string* item);

/// Every entry (of `item`, when given) as CSV, a header first: a file a spreadsheet opens.
void write_journal_csv(Sink& out, const Contents& contents);

}  // namespace flame::journal
