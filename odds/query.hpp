#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "odds/exact_odds.hpp"
#include "odds/report_line.hpp"

namespace flame::odds {

/// One question to `flame-odds`: a setting, and what is asked of it.
struct Query {
  /// The setting; with `compare` its flame kind is not given, and both are answered.
  Setting setting;
  bool compare = false;
  std::vector<std::string> condition_texts;  ///< as given, for the output
  std::vector<LinearCondition> conditions;   ///< that must all hold
  /// A roll to rate: its lines as given, and as read.
  std::vector<std::string> roll_lines;
  std::vector<ReportLine> report;
  bool rate_roll = false;
  /// A score to rate the roll by, or to show the distribution of.
  std::optional<std::string> score_text;
  WeightedSum score;
  std::optional<std::uint64_t> uses;  ///< for the chance of a success within that many uses
  bool json = false;
};

}  // namespace flame::odds
