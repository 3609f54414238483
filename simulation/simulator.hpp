#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "simulation/random_source.hpp"
#include "simulation/roll_rules.hpp"
#include "simulation/roll_tables.hpp"
#include "simulation/totals.hpp"

namespace flame {

/// One roll without a report: five draws from `random` (four positions, then one grade per option
/// in division order), summed per stat.
Totals roll(RandomSource& random, const RollTables& tables);

/// One use of a flame with the tables of a setting looked up before: rolls, writes the report lines
/// to `out` in one piece and returns the totals in the order each stat was first added.
Totals Simulator(RandomSource& random, const RollTables& tables, std::ostream& out = std::cout);

/// The same, the report lines appended to `report` instead, for a caller that writes more with
/// them in one piece.
Totals Simulator(RandomSource& random, const RollTables& tables, std::string& report);

/// One use of a flame, the setting given by its values: looks the tables up and rolls as above.
/// Throws `std::invalid_argument` for a setting outside the accepted sets, before drawing or
/// writing anything.
Totals Simulator(RandomSource& random, std::int64_t level, std::string_view kind,
                 std::string_view item = default_flame_kind, std::ostream& out = std::cout);

}  // namespace flame
