/*
 * Turns the weight of the outcomes that meet the conditions into a one-roll chance, then derives
 * the use counts from that chance alone, so a caller already holding a chance needs no walk over
 * outcomes.
 */
#include "exact/condition_odds.hpp"

#include "exact/rolls_needed.hpp"
#include "exact/within_uses.hpp"

namespace flame::exact {

ConditionOdds odds_of_chance(const Fraction& chance, std::optional<std::uint64_t> uses) {
  ConditionOdds result;
  result.chance = chance;
  if (uses) result.within_uses = chance_within(result.chance, *uses);
  // A zero chance has no reciprocal, so both roll counts stay empty; the chance within the uses is
  // already set by then.
  if (chance.numerator == 0) return result;
  // Swapping the two parts gives 1/p: 2/19 becomes 19/2.
  result.expected_rolls = reduced(static_cast<std::int64_t>(result.chance.denominator),
                                  static_cast<std::uint64_t>(result.chance.numerator));
  std::array<std::uint64_t, target_percents.size()> rolls{};
  for (std::size_t i = 0; i < target_percents.size(); ++i) {
    rolls[i] = rolls_for_chance(result.chance, target_percents[i]);
  }
  result.rolls_for_targets = rolls;
  return result;
}

ConditionOdds condition_odds(const RollTables& tables, std::span<const LinearCondition> conditions,
                             std::optional<std::uint64_t> uses,
                             std::span<const std::size_t> groups) {
  return odds_of_chance(chance_of(chance_weight(tables, conditions, groups)), uses);
}

}  // namespace flame::exact
