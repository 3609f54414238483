#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/exact_odds.hpp"
#include "numbers/fraction.hpp"

/// What a player wants to know of every stat of a setting.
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
  /// For each total of `distribution`, the chance when the stat is reported of that total or a
  /// better one: at least it, or at most it for a stat that is better the lower it is.
  std::vector<Fraction> as_good_or_better;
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

}  // namespace flame::exact
