#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "exact/exact_odds.hpp"

namespace flame::exact {

/// One reason why no roll meets a set of conditions.
struct Unreachable {
  enum class Reason {
    stat_never_rolled,  ///< the kind's pool has no option with `stat`: it always counts 0
    above_highest,      ///< a lower bound (or an exact value) that `limit`, the highest sum, misses
    below_lowest,       ///< an upper bound (or an exact value) that `limit`, the lowest sum, misses
    value_never_taken,  ///< an exact value between the lowest and the highest sum that none gives
    not_together,       ///< each condition can be met, but not all in one roll
  };
  Reason reason = Reason::not_together;
  /// The condition concerned; with `not_together`, the first of those that cannot be met together.
  std::size_t condition = 0;
  std::string_view stat;   ///< with `stat_never_rolled`
  std::int64_t limit = 0;  ///< the highest or lowest sum, in millionths
};

/// Why no roll of a setting meets `conditions`, condition by condition (a stat never rolled, a
/// bound out of reach), or else that they cannot be met together. For conditions that no roll
/// meets.
std::vector<Unreachable> unreachable_reasons(const RollTables& tables,
                                             std::span<const LinearCondition> conditions);

}  // namespace flame::exact
