#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "odds/query.hpp"
#include "odds/roll_rating.hpp"
#include "odds/summary.hpp"

namespace flame::odds {

/// Everything a query asks, worked out once; the text and the JSON output both write from it.
struct Answers {
  /// Every stat's distribution, for the stat table and the JSON (not with --compare).
  std::optional<SettingOdds> odds;
  std::vector<StatSummary> summaries;
  /// The conditions, in the query's setting.
  std::optional<ConditionAnswer> conditions;
  /// The conditions under each flame kind, indexed by `FlameKind`, with --compare.
  std::vector<ConditionAnswer> compared;
  /// The roll to rate, and with a score its value and the chance of at least it.
  std::optional<RollRating> rating;
  std::optional<std::int64_t> roll_score;  ///< in millionths
  std::optional<ConditionAnswer> score_at_least;
  /// The score's distribution, with --score and no roll.
  std::vector<ScoreChance> score_distribution;
};

/// Works out what `query` asks.
Answers answer_query(const Query& query);

/// The roll tables of each flame kind in the query's level and equipment kind.
RollTables tables_with(const Query& query, FlameKind item);

}  // namespace flame::odds
