#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "option_data/settings.hpp"

namespace flame {

/// Number of grades; a grade is the column of a value row.
inline constexpr std::size_t grade_count = 5;

/// The values of one division at grades 0 to 4.
using ValueRow = std::array<int, grade_count>;

/// Per accepted level (ascending): the rows of divisions 0 (single base stats and defence),
/// 1 (pair options) and 2 (maximum HP and MP), for both equipment kinds.
inline constexpr std::array<std::array<ValueRow, 3>, accepted_levels.size()> level_rows = {{
    {{{24, 32, 40, 48, 56}, {12, 16, 20, 24, 28}, {1350, 1800, 2250, 2700, 3150}}},
    {{{27, 36, 45, 54, 63}, {15, 20, 25, 30, 35}, {1440, 1920, 2400, 2880, 3360}}},
    {{{33, 44, 55, 66, 77}, {18, 24, 30, 36, 42}, {1800, 2400, 3000, 3600, 4200}}},
}};

/// Per accepted level (ascending): a weapon's rows of divisions 3 (attack and magic power) and
/// 4 (boss damage).
inline constexpr std::array<std::array<ValueRow, 2>, accepted_levels.size()> weapon_rows = {{
    {{{21, 31, 42, 55, 71}, {6, 8, 10, 12, 14}}},
    {{{31, 46, 63, 82, 108}, {6, 8, 10, 12, 14}}},
    {{{54, 78, 108, 142, 182}, {6, 8, 10, 12, 14}}},
}};

/// The wear-level reduction row, the same at every level: armor division 3, weapon division 5.
inline constexpr ValueRow wear_level_row = {-15, -20, -25, -30, -35};

/// The small row, the same at every level: armor division 4, weapon division 6.
inline constexpr ValueRow small_row = {3, 4, 5, 6, 7};

/// Most value rows an equipment kind has: a weapon's seven.
inline constexpr std::size_t max_value_rows = 7;

/// The value rows of one level and equipment kind; row index = division number.
struct ValueRows {
  std::array<ValueRow, max_value_rows> rows{};
  std::size_t count = 0;

  [[nodiscard]] constexpr std::span<const ValueRow> view() const { return {rows.data(), count}; }
};

/// Assembles the rows in the order that makes the row index equal the division number: the level's
/// three rows, a weapon's two weapon rows, then the wear-level row and the small row.
constexpr ValueRows assemble_value_rows(std::size_t level_index, EquipmentKind kind) {
  ValueRows result;
  for (const ValueRow& row : level_rows[level_index]) result.rows[result.count++] = row;
  if (kind == EquipmentKind::weapon) {
    for (const ValueRow& row : weapon_rows[level_index]) result.rows[result.count++] = row;
  }
  result.rows[result.count++] = wear_level_row;
  result.rows[result.count++] = small_row;
  return result;
}

namespace detail {

constexpr auto assemble_all_value_rows() {
  std::array<std::array<ValueRows, 2>, accepted_levels.size()> all{};
  for (std::size_t level = 0; level < accepted_levels.size(); ++level) {
    all[level][index_of(EquipmentKind::armor)] = assemble_value_rows(level, EquipmentKind::armor);
    all[level][index_of(EquipmentKind::weapon)] = assemble_value_rows(level, EquipmentKind::weapon);
  }
  return all;
}

/// Every level and kind, assembled once at compile time, so a roll only indexes.
inline constexpr auto all_value_rows = assemble_all_value_rows();

}  // namespace detail

/// The value rows for an accepted level (by its index in `accepted_levels`) and equipment kind.
constexpr std::span<const ValueRow> value_rows(std::size_t level_index, EquipmentKind kind) {
  return detail::all_value_rows[level_index][index_of(kind)].view();
}

}  // namespace flame
