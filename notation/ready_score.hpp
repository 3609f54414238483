#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "exact/question.hpp"
#include "option_data/stat_names.hpp"

namespace flame::notation {

/// The stats a character's score can be built on: its main stat and, optionally, its sub stat.
inline constexpr std::array<std::string_view, 4> base_stats = {stat::str, stat::dex, stat::int_,
                                                               stat::luk};

/// What a ready score is made of, as typed: the character's main stat, its sub stat when one is
/// given, and what the rates stand on: the character's totals (empty for none) and rates given
/// outright, each as `read_character` and `read_rate` take them.
struct ReadyStats {
  std::string_view main;
  std::optional<std::string_view> sub{};
  std::string_view character{};
  std::span<const std::string> rates{};
};

/// The ready score of a character for an item of `level_at` and `kind`: the main stat, and each
/// stat that adds damage at its rate in points of the main stat (`exact::score_rates`): the sub
/// stat when one is given, 공격력 (마력 when the main stat is INT), 올스탯 and, on a weapon, 보공
/// and 데미지. Its text is the expression it stands for, as `--score` takes it unquoted
/// ("LUK+0.25DEX+4.1공격력+10올스탯+18.64보공+18.64데미지"); it keeps its main and sub stats
/// and its rates. Names are read as in conditions, short names too. Nothing and a message in
/// Korean when a name is no base stat, the sub stat is the main one, or the totals or rates
/// cannot be read or stand.
std::optional<exact::GivenScore> ready_score(const ReadyStats& stats, std::size_t level_at,
                                             EquipmentKind kind, std::string& problem);

/// The ready score of `setting`'s item.
inline std::optional<exact::GivenScore> ready_score(const ReadyStats& stats, const Setting& setting,
                                                    std::string& problem) {
  return ready_score(stats, setting.level_at, setting.kind, problem);
}

/// The short name a rated stat goes by, one word as a shell takes it: "보공" for 보스 몬스터 공격
/// 시 데미지, the stat's own name for the others.
constexpr std::string_view rate_name(std::string_view stat) {
  return stat == stat::boss_damage ? std::string_view("보공") : stat;
}

/// What `rates` say in Korean when a stat's rate cannot stand.
std::string rates_problem(const exact::RatesRefusal& refusal);

}  // namespace flame::notation
