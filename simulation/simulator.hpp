#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string_view>

#include "option_data/tables.hpp"
#include "simulation/random_source.hpp"
#include "simulation/totals.hpp"

namespace flame {

/// Options one roll draws.
inline constexpr std::size_t options_per_roll = 4;

/// A drawn option with its division; the option stays in its pool.
struct OptionKind {
  const Option* option = nullptr;
  int division = 0;
};

/// The tables of one accepted setting, looked up once.
struct RollTables {
  std::span<const ValueRow> data;
  const ReportOrder* print_orders = nullptr;
  const OptionPool* options = nullptr;
  const std::array<int, pool_size>* option_divisions = nullptr;
  const GradeWeights* probs = nullptr;
};

/// The tables for a level, equipment kind and flame kind; throws `std::invalid_argument` for a
/// setting outside the accepted sets.
RollTables tables_for(std::int64_t level, std::string_view kind, std::string_view item);

/// The drawn options ordered by division, and within a division by draw order.
std::array<OptionKind, options_per_roll> classify(
    const std::array<std::size_t, options_per_roll>& options_indices, const RollTables& tables);

/// One roll without a report: five draws from `random` (four positions, then one grade per option
/// in division order), summed per stat.
Totals roll(RandomSource& random, const RollTables& tables);

/// One use of a flame: rolls, writes the report lines to `out` and returns the totals in the order
/// each stat was first added. Throws `std::invalid_argument` for a setting outside the accepted
/// sets, before drawing or writing anything.
Totals Simulator(RandomSource& random, std::int64_t level, std::string_view kind,
                 std::string_view item = default_flame_kind, std::ostream& out = std::cout);

}  // namespace flame
