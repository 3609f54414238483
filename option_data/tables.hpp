#pragma once

// Everything a roll reads, with the invariants that tie the tables to each other.

#include "option_data/divisions.hpp"
#include "option_data/grade_odds.hpp"
#include "option_data/options.hpp"
#include "option_data/report_orders.hpp"
#include "option_data/settings.hpp"
#include "option_data/value_rows.hpp"

namespace flame::detail {

/// Every division of a kind's map has a value row at every level.
constexpr bool every_division_has_a_row(EquipmentKind kind) {
  for (std::size_t level = 0; level < accepted_levels.size(); ++level) {
    const std::size_t rows = value_rows(level, kind).size();
    for (const DivisionMember& member : divisions_of(kind)) {
      if (member.division < 0 || static_cast<std::size_t>(member.division) >= rows) return false;
    }
  }
  return true;
}

static_assert(every_division_has_a_row(EquipmentKind::armor));
static_assert(every_division_has_a_row(EquipmentKind::weapon));

}  // namespace flame::detail
