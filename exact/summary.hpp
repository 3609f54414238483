#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/exact_odds.hpp"
#include "exact/within_uses.hpp"
#include "numbers/fraction.hpp"

namespace flame::exact {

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

/// The chance of each number of report lines that a roll can show.
struct ReportLinesChance {
  std::size_t lines = 0;
  Fraction chance;
};

/// Every stat of a setting summarised, in the report order, and how many lines a report shows.
struct StatTable {
  std::vector<StatSummary> stats;
  std::vector<ReportLinesChance> report_lines;  ///< ascending, the chances summing to 1
};

StatTable stat_table(const RollTables& tables);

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

/// Scores from `low` up to `high` (both in millionths; `high` itself excluded unless it equals
/// `low`), with their chance together, the chance of `low` or more, and their chance as a share of
/// the likeliest group's.
struct ScoreGroup {
  std::int64_t low = 0;
  std::int64_t high = 0;
  Fraction chance;
  Fraction at_least;
  Fraction of_likeliest;
};

/// A round width (1, 2 or 5 times a power of ten, in millionths) that splits the scores of
/// `scores` into fewer than `most_groups` ranges.
std::int64_t round_width(std::span<const ScoreChance> scores, std::size_t most_groups);

/// The scores one by one (`width` 0), or in ranges of `width` from each multiple of it up to the
/// next; ranges between two scores that hold none are left out, or with `with_empty`, kept with a
/// chance of 0.
std::vector<ScoreGroup> group_scores(std::span<const ScoreChance> scores, std::int64_t width,
                                     bool with_empty = false);

/// The most rows in which the answers show a score's distribution: more scores are grouped in
/// ranges of a `round_width`.
inline constexpr std::size_t score_rows_shown = 30;

}  // namespace flame::exact
