#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "odds/exact_odds.hpp"
#include "odds/fraction.hpp"

namespace flame::odds {

/// What a player wants to know of one stat in one setting.
struct StatSummary {
  std::string_view stat;
  Fraction chance;  ///< that a roll reports the stat
  Fraction mean;    ///< of its total, when reported
  int median = 0;   ///< of its total when reported: the lower median
  int extreme = 0;  ///< the total farthest from zero: the highest, or the most negative
  /// Each total with its chance when the stat is reported; the chances sum to exactly 1.
  std::vector<std::pair<int, Fraction>> distribution;
};

/// Summarises a stat that some roll reports.
StatSummary summarize(const StatOdds& odds);

/// The chances for which the roll counts are given, in percent.
inline constexpr std::array<unsigned, 3> target_percents = {50, 90, 99};

/// The answer to a set of conditions.
struct ConditionAnswer {
  Fraction chance;  ///< that one roll meets every condition
  /// Expected rolls to the first success (1/p), and the rolls for each target chance; nothing
  /// when no roll can succeed.
  std::optional<Fraction> expected_rolls;
  std::optional<std::array<std::uint64_t, target_percents.size()>> rolls_for_targets;
};

ConditionAnswer answer(const RollTables& tables, std::span<const LinearCondition> conditions);

}  // namespace flame::odds
