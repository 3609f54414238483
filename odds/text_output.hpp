#pragma once

#include <ostream>
#include <vector>

#include "odds/query.hpp"
#include "odds/summary.hpp"

namespace flame::odds {

/// A table with one row per stat: chance reported, mean and median when reported, extreme.
void write_stat_table(std::ostream& out, const Query& query,
                      const std::vector<StatSummary>& summaries);

/// The chance of meeting the conditions, the expected rolls and the rolls for each target chance.
void write_condition_answer(std::ostream& out, const Query& query, const ConditionAnswer& answer);

}  // namespace flame::odds
