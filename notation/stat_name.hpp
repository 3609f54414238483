#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "option_data/stat_names.hpp"

namespace flame::notation {

/// A short name players use for a stat.
struct StatAlias {
  std::string_view alias;
  std::string_view stat;
};

/// The short names players use, each standing for one stat only, in the order of the stats.
inline constexpr std::array<StatAlias, 25> stat_aliases = {{
    {"힘", stat::str},
    {"덱스", stat::dex},
    {"민첩", stat::dex},
    {"인트", stat::int_},
    {"지력", stat::int_},
    {"럭", stat::luk},
    {"운", stat::luk},
    {"HP", stat::max_hp},
    {"체력", stat::max_hp},
    {"MP", stat::max_mp},
    {"마나", stat::max_mp},
    {"착감", stat::wear_level_reduction},
    {"렙감", stat::wear_level_reduction},
    {"공", stat::attack_power},
    {"공격", stat::attack_power},
    {"마", stat::magic_power},
    {"마공", stat::magic_power},
    {"방", stat::defence},
    {"방어", stat::defence},
    {"이속", stat::movement_speed},
    {"점프", stat::jump_power},
    {"올스", stat::all_stats},
    {"보공", stat::boss_damage},
    {"보스뎀", stat::boss_damage},
    {"뎀", stat::damage},
}};

/// The stat that a player's name for it stands for: its exact text or a short name of
/// `stat_aliases`, either with Latin letters in any case and blanks left out or added ("str",
/// "최대HP", "보스몬스터공격시데미지", "보공"). Nothing for a name that is no stat.
std::optional<std::string_view> find_stat(std::string_view name);

/// Up to three stats whose names or short names come nearest to `name`, nearest first: one or two
/// letters off
/// ("올스텟"), or the start or a part of a name ("공격"). Empty when none comes near.
std::vector<std::string_view> nearest_stats(std::string_view name);

/// What to say of a name that is no stat: the name, quoted, and the nearest names if any.
std::string unknown_stat_message(std::string_view name);

/// Of `known` words (a comparison's, an option's), the one that `word` comes near as a stat's
/// name does: a letter or two off, fewer than half of it, a Hangul syllable counted by its
/// letters (Latin letters in any case, blanks left out).
/// Nothing when none comes near.
std::optional<std::string_view> nearest_word(std::string_view word,
                                             std::span<const std::string_view> known);

}  // namespace flame::notation
