#pragma once

#include <array>
#include <string_view>

/// The texts of the fifteen stats. A stat's text is at once its printed label and the key under
/// which values are summed, so every table below refers to stats through these constants.
namespace flame::stat {

inline constexpr std::string_view str = "STR";
inline constexpr std::string_view dex = "DEX";
inline constexpr std::string_view luk = "LUK";
inline constexpr std::string_view int_ = "INT";
inline constexpr std::string_view all_stats = "올스탯";
inline constexpr std::string_view max_hp = "최대 HP";
inline constexpr std::string_view max_mp = "최대 MP";
inline constexpr std::string_view wear_level_reduction = "착용 레벨 감소";
inline constexpr std::string_view defence = "방어력";
inline constexpr std::string_view attack_power = "공격력";
inline constexpr std::string_view magic_power = "마력";
inline constexpr std::string_view movement_speed = "이동속도";
inline constexpr std::string_view jump_power = "점프력";
inline constexpr std::string_view boss_damage = "보스 몬스터 공격 시 데미지";
inline constexpr std::string_view damage = "데미지";

/// Every stat, in the armor report order with the two weapon-only stats last.
inline constexpr std::array<std::string_view, 15> names = {str,
                                                           dex,
                                                           int_,
                                                           luk,
                                                           max_hp,
                                                           max_mp,
                                                           wear_level_reduction,
                                                           attack_power,
                                                           magic_power,
                                                           defence,
                                                           movement_speed,
                                                           jump_power,
                                                           all_stats,
                                                           boss_damage,
                                                           damage};

/// Whether a lower total of `stat` is the better one: a wear level reduction is a negative total.
constexpr bool lower_is_better(std::string_view stat) { return stat == wear_level_reduction; }

}  // namespace flame::stat
