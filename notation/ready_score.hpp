#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "exact/question.hpp"
#include "option_data/stat_names.hpp"

namespace flame::notation {

/// The stats a character's score can be built on: its main stat and, optionally, its sub stat.
inline constexpr std::array<std::string_view, 4> base_stats = {stat::str, stat::dex, stat::int_,
                                                               stat::luk};

/// The ready score of a character whose main stat is `main`, and whose sub stat is `sub` when one
/// is given: the main stat, a tenth of the sub stat, 4 for each point of 공격력 (마력 when the
/// main stat is INT) and 10 for each percent of 올스탯, all in main-stat points. Its text is the
/// expression it stands for, as `--score` takes it unquoted ("LUK+0.1DEX+4공격력+10올스탯"),
/// and it keeps its main and sub stats. Names are read as in conditions, short names too.
/// Nothing and a message in Korean when a name is no base stat, or the sub stat is the main one.
std::optional<exact::GivenScore> ready_score(std::string_view main,
                                             std::optional<std::string_view> sub,
                                             std::string& problem);

}  // namespace flame::notation
