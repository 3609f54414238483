#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "exact/exact_odds.hpp"
#include "simulation/roll_tables.hpp"

/// The distribution of a weighted sum over every outcome of one roll: counted class by class of
/// interchangeable positions, by merging sorted lists or in arrays indexed by the sum, whichever
/// the sums' ranges say is cheaper.
namespace flame::exact {

/// Each value that a weighted sum (in millionths) takes over all outcomes of one roll, ascending,
/// with its weight; a roll that reports none of the sum's stats gives 0. The weights sum to
/// `outcome_denominator`.
std::vector<std::pair<std::int64_t, std::uint64_t>> sum_distribution(const RollTables& tables,
                                                                     const WeightedSum& sum);

/// The range of values that a weighted sum takes over every roll, in millionths.
struct SumRange {
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
};
SumRange sum_range(const RollTables& tables, const WeightedSum& sum);

namespace detail {

/// The two ways in which `sum_distribution` counts, apart, for tests: merging sorted lists, for
/// any sum; and counting in arrays, for a sum whose values lie few steps of their common divisor
/// apart (nothing for any other).
std::vector<std::pair<std::int64_t, std::uint64_t>> sum_by_merging(const RollTables& tables,
                                                                   const WeightedSum& sum);
std::optional<std::vector<std::pair<std::int64_t, std::uint64_t>>> sum_by_counting(
    const RollTables& tables, const WeightedSum& sum);

}  // namespace detail

}  // namespace flame::exact
