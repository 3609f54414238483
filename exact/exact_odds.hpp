#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/outcomes.hpp"
#include "simulation/roll_tables.hpp"

namespace flame::exact {

/// One stat's exact distribution in one setting, in weights over `outcome_denominator`.
struct StatOdds {
  std::string_view stat;
  std::uint64_t reported = 0;  ///< weight of the rolls that report the stat
  /// Each total a reporting roll can give, ascending, with its weight; the weights sum to
  /// `reported`.
  std::vector<std::pair<int, std::uint64_t>> totals;
};

/// The exact distribution of one roll in one setting, in weights over `outcome_denominator`.
struct SettingOdds {
  std::vector<StatOdds> stats;  ///< in the report order
  /// Weight of each number of report lines, indexed by that number, up to `most_report_lines`.
  std::vector<std::uint64_t> report_lines;
};

/// Goes through every outcome of one roll: each set of four positions, each grade of each option.
SettingOdds setting_odds(const RollTables& tables);

/// The exact distribution of one stat in one setting.
StatOdds stat_odds(const RollTables& tables, std::string_view stat);

/// A weighted sum of stats: each stat with its weight in millionths, so that decimal weights stay
/// exact. A stat that a roll does not report counts 0.
using WeightedSum = std::vector<std::pair<std::string_view, std::int64_t>>;

/// A weighted sum of stats compared with a bound in millionths.
struct LinearCondition {
  enum class Comparison { at_least, at_most, more_than, less_than, exactly };
  WeightedSum terms;
  Comparison comparison = Comparison::at_least;
  std::int64_t bound = 0;  ///< in millionths

  /// Whether a sum of the terms (in millionths) meets the condition.
  [[nodiscard]] constexpr bool holds_for(std::int64_t sum) const {
    switch (comparison) {
      case Comparison::at_least:
        return sum >= bound;
      case Comparison::at_most:
        return sum <= bound;
      case Comparison::more_than:
        return sum > bound;
      case Comparison::less_than:
        return sum < bound;
      case Comparison::exactly:
        return sum == bound;
    }
    return false;
  }
};

/// How much of an option's value a weighted sum of stats takes: the summed weights of the stats
/// that the option credits.
std::int64_t coefficient(const Option& option,
                         std::span<const std::pair<std::string_view, std::int64_t>> terms);

/// The weight of the rolls for which every condition holds; with `groups`, the weight of the rolls
/// for which every condition of at least one group holds. `groups[c]` is condition c's group, and
/// the conditions of a group stand together (0, 0, 1, 2, 2); no groups make one group.
std::uint64_t chance_weight(const RollTables& tables, std::span<const LinearCondition> conditions,
                            std::span<const std::size_t> groups = {});

/// For each condition on its own, the weight of the rolls for which it holds, all in one pass:
/// fastest for conditions on the same sum ("at least s", "more than s").
std::vector<std::uint64_t> chance_weight_each(const RollTables& tables,
                                              std::span<const LinearCondition> conditions);

}  // namespace flame::exact
