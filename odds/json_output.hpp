#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "odds/exact_odds.hpp"
#include "odds/query.hpp"
#include "odds/summary.hpp"

namespace flame::odds {

/// Writes one JSON object: the setting, the distribution of report lines, every stat's summary
/// with its full distribution, and with conditions the answer to them.
void write_json(std::ostream& out, const Query& query, const SettingOdds& odds,
                const std::vector<StatSummary>& summaries,
                const std::optional<ConditionAnswer>& answer);

}  // namespace flame::odds
