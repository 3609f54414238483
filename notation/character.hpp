#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exact/score_rates.hpp"

/// Reading what a player tells of their character for a ready score: totals off the stat window,
/// and rates given outright.
namespace flame::notation {

/// Bounds of each total a character may give, beyond which it is no character's.
inline constexpr std::int64_t most_stat_total = 10'000'000;
inline constexpr std::int64_t most_attack_total = 1'000'000;
inline constexpr std::int64_t most_damage_total = 100'000;  ///< 보공 + 데미지, in percent

/// Reads a character's totals, each a name and a whole number, in any order and with or without
/// blanks between: 주스탯 (주 능력치), 부스탯 (부 능력치), 공격력 or 마력 (공, 마), and 보공 and
/// 데미지, which the model adds ("주스탯 20,000 공격력 5,000 보공 300% 데미지 100"). Commas may
/// group digits and separate totals; a percent may end in %. Nothing and a message in Korean for
/// anything else: an unknown name, a number that is none, negative, fractional or past its bound,
/// a total given twice.
std::optional<exact::CharacterTotals> read_character(std::string_view text, std::string& problem);

/// Reads a rate given outright: a stat and an amount, "=", and what it is worth: an amount of
/// another stat, or of the main stat with or without its name ("보공 1% = 공격력 3",
/// "공격력 1 = 4.5", "부스탯 10 = 주스탯 1"). 부스탯 stands for the score's sub stat. Amounts are
/// decimals of up to six places; the first above 0. Nothing and a message in Korean otherwise.
std::optional<exact::GivenRate> read_rate(std::string_view text, std::string& problem);

}  // namespace flame::notation
