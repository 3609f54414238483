#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "exact/exact_odds.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"

namespace flame::exact {

/// The chances for which the roll counts are given, in percent.
inline constexpr std::array<unsigned, 3> target_percents = {50, 90, 99};

/// The odds of meeting a set of conditions in one roll, and the uses that follow from them.
struct ConditionOdds {
  Fraction chance;  ///< that one roll meets the conditions
  /// Expected rolls to the first success (1/p), and the rolls for each target chance; nothing
  /// when no roll can succeed.
  std::optional<Fraction> expected_rolls;
  std::optional<std::array<std::uint64_t, target_percents.size()>> rolls_for_targets;
  /// With a number of uses asked for: the chance of at least one success within them.
  std::optional<BigFraction> within_uses;
};

/// The uses that a chance of success in one roll takes; with `uses`, also the chance of a success
/// within that many uses.
ConditionOdds odds_of_chance(const Fraction& chance,
                             std::optional<std::uint64_t> uses = std::nullopt);

/// The chance that one roll meets every condition (with `groups`, every condition of at least one
/// group, as `chance_weight` takes them), and what follows from it; with `uses`, also the chance
/// of a success within that many uses.
ConditionOdds condition_odds(const RollTables& tables, std::span<const LinearCondition> conditions,
                             std::optional<std::uint64_t> uses = std::nullopt,
                             std::span<const std::size_t> groups = {});

}  // namespace flame::exact
