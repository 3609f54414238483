#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/spending.hpp"
#include "exact/stopping.hpp"
#include "option_data/settings.hpp"

/// The journal: every roll a player kept in a run, in the order they came.
namespace flame::journal {

/// The version of the entries' format, written in each ("journal": 1). A reader takes the versions
/// it knows and names any other line as one it cannot read.
inline constexpr int format_version = 1;

/// The item's name of a run whose player named none.
inline constexpr std::string_view unnamed_item = "이름 없는 장비";

/// One roll kept in a run, with what the run was when it came.
struct Entry {
  std::string time;  ///< when it was kept, in UTC: "2026-12-18T06:06:34Z"
  std::string run;   ///< the run it belongs to: the time its first roll came, and its item
  std::string item;  ///< the item's name, as the player gave it
  Setting setting;
  std::vector<std::string> lines;  ///< the roll's report lines, as given
  /// The score's expression, and for a ready score its main and sub stats; empty without a score.
  std::string score;
  std::string main_stat;
  std::string sub_stat;
  std::optional<std::int64_t> value;       ///< the roll's score, in millionths
  std::optional<exact::Decision> verdict;  ///< for the roll that was rated
  exact::Spending planned;                 ///< what the run planned to spend
  std::uint64_t rolls = 0;                 ///< rolls counted in the run, this one with them
  std::uint64_t since_plan = 0;            ///< of those, since the plan in use
  std::optional<std::uint64_t> spent;      ///< money the run has spent, this roll with it
  std::uint64_t print = 0;                 ///< the roll's print, to tell it when pasted again

  friend bool operator==(const Entry&, const Entry&) = default;
};

/// How the journal names a verdict: "go_on", "equal", "stop".
std::string_view verdict_name(exact::Decision verdict);

/// The entry as one line of JSON, its line feed after it.
std::string entry_line(const Entry& entry);

/// Reads a line that `entry_line` wrote; nothing and in `problem` why not, in Korean (a line torn
/// or edited so that it is no entry, or of a version this program does not know).
std::optional<Entry> read_entry(std::string_view line, std::string& problem);

/// The time now in UTC, as entries keep it.
std::string time_now();

}  // namespace flame::journal
