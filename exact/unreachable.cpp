/*
 * Tests each condition alone, cheapest question first: whether its stats are ever reported,
 * whether its bound lies within the reachable sums, and whether an exact value has any chance.
 * Reasons gather in condition order, and one condition can add several.
 */
#include "exact/unreachable.hpp"

#include "exact/sum_distribution.hpp"

namespace flame::exact {

std::vector<Unreachable> unreachable_reasons(const RollTables& tables,
                                             std::span<const LinearCondition> conditions) {
  std::vector<Unreachable> reasons;
  for (std::size_t c = 0; c < conditions.size(); ++c) {
    const LinearCondition& condition = conditions[c];
    bool some_stat_rolled = false;
    for (const auto& [stat, weight] : condition.terms) {
      if (stat_odds(tables, stat).reported == 0) {
        reasons.push_back({Unreachable::Reason::stat_never_rolled, c, stat, 0});
      } else {
        some_stat_rolled = true;
      }
    }
    // With no stat ever reported, the terms' own reasons already explain the condition.
    if (!some_stat_rolled) continue;
    const SumRange range = sum_range(tables, condition.terms);
    using Comparison = LinearCondition::Comparison;
    const Comparison comparison = condition.comparison;
    const bool lower_bound = comparison == Comparison::at_least ||
                             comparison == Comparison::more_than ||
                             comparison == Comparison::exactly;
    const bool upper_bound = comparison == Comparison::at_most ||
                             comparison == Comparison::less_than ||
                             comparison == Comparison::exactly;
    // Both tests matter: with a highest sum of 50, "more than 50" fails at 50 and is caught, while
    // "exactly 30" also fails there but is not above it.
    if (lower_bound && !condition.holds_for(range.highest) && condition.bound >= range.highest) {
      reasons.push_back({Unreachable::Reason::above_highest, c, {}, range.highest});
    } else if (upper_bound && !condition.holds_for(range.lowest) &&
               condition.bound <= range.lowest) {
      reasons.push_back({Unreachable::Reason::below_lowest, c, {}, range.lowest});
    } else if (comparison == Comparison::exactly && chance_weight(tables, {&condition, 1}) == 0) {
      reasons.push_back({Unreachable::Reason::value_never_taken, c, {}, condition.bound});
    }
  }
  // A default entry means not_together, so the result is never empty.
  if (reasons.empty()) reasons.push_back({});
  return reasons;
}

}  // namespace flame::exact
