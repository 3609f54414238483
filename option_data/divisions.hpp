#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "option_data/options.hpp"

namespace flame {

/// One member of a division map: an option and the division it belongs to.
struct DivisionMember {
  int division;
  Option option;
};

/// The members of divisions 0 to 2, which both division maps share.
inline constexpr std::array<DivisionMember, 13> shared_divisions_head = {{
    {0, {stat::str}},
    {0, {stat::dex}},
    {0, {stat::luk}},
    {0, {stat::int_}},
    {0, {stat::defence}},
    {1, {stat::str, stat::dex}},
    {1, {stat::str, stat::int_}},
    {1, {stat::str, stat::luk}},
    {1, {stat::dex, stat::int_}},
    {1, {stat::dex, stat::luk}},
    {1, {stat::int_, stat::luk}},
    {2, {stat::max_hp}},
    {2, {stat::max_mp}},
}};

/// Division maps list their members by ascending division; a division selects the value row of
/// its members.
inline constexpr std::array<DivisionMember, pool_size> armor_divisions =
    concat(shared_divisions_head, std::array<DivisionMember, 6>{{
                                      {3, {stat::wear_level_reduction}},
                                      {4, {stat::attack_power}},
                                      {4, {stat::magic_power}},
                                      {4, {stat::all_stats}},
                                      {4, {stat::movement_speed}},
                                      {4, {stat::jump_power}},
                                  }});

inline constexpr std::array<DivisionMember, pool_size> weapon_divisions =
    concat(shared_divisions_head, std::array<DivisionMember, 6>{{
                                      {3, {stat::attack_power}},
                                      {3, {stat::magic_power}},
                                      {4, {stat::boss_damage}},
                                      {5, {stat::wear_level_reduction}},
                                      {6, {stat::all_stats}},
                                      {6, {stat::damage}},
                                  }});

using DivisionMap = std::array<DivisionMember, pool_size>;

/// The division map of an equipment kind.
constexpr const DivisionMap& divisions_of(EquipmentKind kind) {
  return kind == EquipmentKind::armor ? armor_divisions : weapon_divisions;
}

/// The division whose members contain `option`, or nothing when no division or more than one
/// does.
constexpr std::optional<int> division_of(const DivisionMap& divisions, const Option& option) {
  std::optional<int> found;
  for (const DivisionMember& member : divisions) {
    if (member.option != option) continue;
    if (found) return std::nullopt;
    found = member.division;
  }
  return found;
}

namespace detail {

constexpr bool all_distinct(const OptionPool& pool) {
  for (std::size_t i = 0; i < pool.size(); ++i) {
    for (std::size_t j = i + 1; j < pool.size(); ++j) {
      if (pool[i] == pool[j]) return false;
    }
  }
  return true;
}

constexpr bool divisions_ascend(const DivisionMap& divisions) {
  for (std::size_t i = 1; i < divisions.size(); ++i) {
    if (divisions[i].division < divisions[i - 1].division) return false;
  }
  return true;
}

constexpr std::array<int, pool_size> pool_divisions(EquipmentKind kind) {
  std::array<int, pool_size> result{};
  for (std::size_t i = 0; i < pool_size; ++i) {
    // A pool entry outside the map, or in two divisions, stops compilation here.
    result[i] = division_of(divisions_of(kind), options_of(kind)[i]).value();
  }
  return result;
}

}  // namespace detail

static_assert(detail::all_distinct(armor_options));
static_assert(detail::all_distinct(weapon_options));
static_assert(detail::divisions_ascend(armor_divisions));
static_assert(detail::divisions_ascend(weapon_divisions));

/// The division of each pool position, found once by membership. The pools hold distinct entries,
/// each in exactly one division, and the maps have no more members than the pools have entries, so
/// every member is a pool entry too.
inline constexpr std::array<int, pool_size> armor_option_divisions =
    detail::pool_divisions(EquipmentKind::armor);
inline constexpr std::array<int, pool_size> weapon_option_divisions =
    detail::pool_divisions(EquipmentKind::weapon);

/// The division of each pool position of an equipment kind.
constexpr const std::array<int, pool_size>& option_divisions_of(EquipmentKind kind) {
  return kind == EquipmentKind::armor ? armor_option_divisions : weapon_option_divisions;
}

}  // namespace flame
