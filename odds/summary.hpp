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
#include "odds/within_uses.hpp"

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
  /// With a number of uses asked for: the chance of at least one success within them.
  std::optional<BigFraction> within_uses;
};

/// The chance that one roll meets every condition, and what follows from it; with `uses`, also
/// the chance of a success within that many uses.
ConditionAnswer answer(const RollTables& tables, std::span<const LinearCondition> conditions,
                       std::optional<std::uint64_t> uses = std::nullopt);

/// The range of values that a weighted sum takes over every roll, in millionths.
struct SumRange {
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
};
SumRange sum_range(const RollTables& tables, const WeightedSum& sum);

/// One possible value of a score with its chance, and the chance of that value or more.
struct ScoreChance {
  std::int64_t score = 0;  ///< in millionths
  Fraction chance;
  Fraction at_least;
};

/// Every value a score takes in one roll, ascending, with its chance and the chance of at least
/// it; the chances sum to exactly 1.
std::vector<ScoreChance> score_distribution(const RollTables& tables, const WeightedSum& score);

}  // namespace flame::odds
