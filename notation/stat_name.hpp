#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flame::notation {

/// The stat that a player's name for it stands for: its exact text, or the same with Latin letters
/// in any case and blanks left out or added ("str", "최대HP", "보스몬스터공격시데미지"). Nothing
/// for a name that is no stat.
std::optional<std::string_view> find_stat(std::string_view name);

/// Up to three stats whose names come nearest to `name`, nearest first: one or two letters off
/// ("올스텟"), or the start or a part of a name ("공격"). Empty when none comes near.
std::vector<std::string_view> nearest_stats(std::string_view name);

/// What to say of a name that is no stat: the name, quoted, and the nearest names if any.
std::string unknown_stat_message(std::string_view name);

}  // namespace flame::notation
