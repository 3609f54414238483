#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exact/question.hpp"
#include "exact/stopping.hpp"
#include "journal/entry.hpp"
#include "journal/item_summary.hpp"
#include "questions/run.hpp"
#include "questions/set_items.hpp"

namespace flame::runs {

/// The run that `last` was kept in, taken up where it was left: what it planned, the rolls and
/// money it counted, and the prints of its rolls among `entries` (to tell a paste counted
/// before).
questions::ItemRun resumed_run(std::span<const journal::Entry> entries, const journal::Entry& last);

/// The rolls of a paste that a run counted: those it had not counted before, in order, and their
/// prints.
struct FreshRolls {
  std::vector<std::vector<std::string>> rolls;
  std::vector<std::uint64_t> prints;
};

/// Counts the rolls of a paste (each roll's report lines, in order) in `run`: a roll counted
/// before is not counted again. The rolls that were new.
FreshRolls count_rolls(questions::ItemRun& run, std::vector<std::vector<std::string>> pasted);

/// The journal's entries of the rolls that `run` counted last (`fresh`), in the run at `place`:
/// each with the run's counts as they stood after it, its value under `score` when there is one,
/// and the last, the roll in hand, with `verdict`.
std::vector<journal::Entry> kept_entries(const questions::ItemRun& run, FreshRolls fresh,
                                         const journal::RunPlace& place,
                                         const exact::GivenScore* score,
                                         std::optional<exact::Decision> verdict);

/// The items of the journal's entries, each as its last entry left it (its setting and the roll
/// in hand), the item used last first: what a set's item given by its name alone stands for.
std::vector<questions::KnownItem> known_items(std::span<const journal::Entry> entries);

}  // namespace flame::runs
