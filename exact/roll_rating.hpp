#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "exact/exact_odds.hpp"
#include "numbers/fraction.hpp"

namespace flame::exact {

/// One line of a roll's report: a stat and its total.
struct ReportLine {
  std::string_view stat;  ///< the stat's own text
  int total = 0;
  friend bool operator==(const ReportLine&, const ReportLine&) = default;
  /// By stat, then total: reports can be keys of ordered maps.
  friend bool operator<(const ReportLine& a, const ReportLine& b) {
    return a.stat != b.stat ? a.stat < b.stat : a.total < b.total;
  }
};

/// One option of a roll with the grade it got and the value that grade gives.
struct GradedOption {
  std::size_t position = 0;  ///< in the kind's pool
  const Option* option = nullptr;
  int division = 0;
  std::size_t grade = 0;
  int value = 0;
};

/// One way a roll gives a report: four options, in division order, each with its grade.
struct Explanation {
  std::array<GradedOption, options_per_roll> options{};
  std::uint64_t weight = 0;  ///< its chance in one roll: weight / outcome_denominator
  Fraction chance;           ///< its chance when the roll gives the report
  Fraction rest;             ///< the chance of the ways after it, when the roll gives the report
};

/// Why no roll of a setting gives a report.
struct Impossibility {
  enum class Reason {
    line_count,         ///< a roll reports `fewest_report_lines` to `most_report_lines` stats
    stat_never_rolled,  ///< the kind's pool has no option with line `line`'s stat
    total_unreached,    ///< no roll gives line `line`'s stat that total
    not_together,       ///< each line can be had, but not all in one roll
  };
  Reason reason = Reason::not_together;
  std::size_t line = 0;  ///< the line concerned, for a stat or a total
};

/// How one roll of a setting gives a report.
struct RollRating {
  std::uint64_t weight = 0;  ///< that one roll gives exactly the report, over outcome_denominator
  Fraction chance;           ///< the same as a fraction
  /// Every way to give it, most likely first; their weights sum to `weight`.
  std::vector<Explanation> explanations;
  std::optional<Impossibility> impossible;  ///< set when no roll gives the report
};

/// Goes through every set of four options that names exactly the report's stats, and every grade
/// of those options, for the sets and grades that give exactly the report's totals.
RollRating rate_roll(const RollTables& tables, std::span<const ReportLine> report);

/// The value of a weighted sum (in millionths) for a report: a stat it does not list counts 0.
std::int64_t score_of(std::span<const ReportLine> report, const WeightedSum& sum);

}  // namespace flame::exact
