#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exact/question.hpp"
#include "exact/spending.hpp"
#include "journal/entry.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"
#include "option_data/settings.hpp"

namespace flame::journal {

/// What an item's entries say, exactly: its rolls (of the setting it has now), what they cost,
/// the best under the item's score, how lucky the rolls have been, and where the roll in hand
/// stands.
struct ItemSummary {
  std::string item;
  Setting setting;                     ///< of its last entry
  std::vector<Entry> rolls;            ///< its entries of that setting, in order
  std::optional<std::uint64_t> spent;  ///< money its runs spent, where they had a price
  /// The score of its last entry, and each roll's value under it (none for a roll whose lines
  /// cannot be read).
  std::optional<exact::GivenScore> score;
  std::vector<std::optional<std::int64_t>> values;
  std::optional<std::size_t> best;  ///< the roll with the highest value, the first of equals
  /// The chance that as many rolls as were made give a best at least as high: small when the
  /// rolls were lucky, near 1 when not.
  std::optional<BigFraction> luck;
  /// The chance that one roll scores at least as much as the roll in hand (the last).
  std::optional<Fraction> in_hand;
};

/// Every item of the entries, the one used last first; the luck of an item of more than
/// `most_rolls` rolls is not worked out.
std::vector<ItemSummary> summarize(std::span<const Entry> entries);

/// The most rolls an item's luck is worked out for.
inline constexpr std::uint64_t most_rolls = 10'000;

/// The score an entry was rated by, read again from its words; nothing without one.
std::optional<exact::GivenScore> score_of(const Entry& entry);

/// Where a run stands after the last of its rolls counted: what it planned, the rolls counted in
/// it and since its plan, and the money it spent (with a price).
struct RunCounts {
  exact::Spending planned;
  std::uint64_t rolls = 0;
  std::uint64_t since_plan = 0;
  std::optional<std::uint64_t> spent;
};

/// The run that rolls are kept in: when, which run, the item and the setting.
struct RunPlace {
  std::string time;
  std::string run;
  std::string item;
  Setting setting;
};

/// The entries of rolls counted together in a run (a paste's new rolls, in order, the last the
/// roll in hand, each with its print), each with the run's counts as they stood after it (`after`
/// stands after the last), its value under `score` when there is one, and the last with
/// `verdict`.
std::vector<Entry> run_entries(std::vector<std::vector<std::string>> rolls,
                               std::span<const std::uint64_t> prints, const RunCounts& after,
                               const RunPlace& place, const exact::GivenScore* score,
                               std::optional<exact::Decision> verdict);

}  // namespace flame::journal
