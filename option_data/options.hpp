#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "option_data/concat.hpp"
#include "option_data/settings.hpp"
#include "option_data/stat_names.hpp"

namespace flame {

/// One entry of an option pool: a single stat, or a pair option that gives one value to both of
/// its stats, first to `first`, then to `second`.
struct Option {
  std::string_view first;
  std::string_view second{};  ///< empty for a single stat

  [[nodiscard]] constexpr bool is_pair() const { return !second.empty(); }
  friend constexpr bool operator==(const Option&, const Option&) = default;
};

/// Both pools have this many options; a roll draws its positions from 0 to pool_size - 1.
inline constexpr std::size_t pool_size = 19;

using OptionPool = std::array<Option, pool_size>;

/// The first seventeen positions, which both pools share.
inline constexpr std::array<Option, 17> shared_pool_head = {{
    {stat::str},
    {stat::dex},
    {stat::luk},
    {stat::int_},
    {stat::str, stat::dex},
    {stat::str, stat::int_},
    {stat::str, stat::luk},
    {stat::dex, stat::int_},
    {stat::dex, stat::luk},
    {stat::int_, stat::luk},
    {stat::all_stats},
    {stat::max_hp},
    {stat::max_mp},
    {stat::wear_level_reduction},
    {stat::defence},
    {stat::attack_power},
    {stat::magic_power},
}};

/// The options that armor can roll, by pool position.
inline constexpr OptionPool armor_options =
    concat(shared_pool_head, std::array<Option, 2>{{{stat::movement_speed}, {stat::jump_power}}});

/// The options that a weapon can roll, by pool position.
inline constexpr OptionPool weapon_options =
    concat(shared_pool_head, std::array<Option, 2>{{{stat::boss_damage}, {stat::damage}}});

/// The pool of an equipment kind.
constexpr const OptionPool& options_of(EquipmentKind kind) {
  return kind == EquipmentKind::armor ? armor_options : weapon_options;
}

}  // namespace flame
