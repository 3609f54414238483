#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exact/exact_odds.hpp"

namespace flame::notation {

using exact::LinearCondition;
using exact::WeightedSum;

/// Largest bound, and largest sum of weights, that a condition may hold, in whole units: with
/// values of at most a few thousand, every sum stays exact in 64 bits.
inline constexpr std::int64_t max_condition_number = 100'000'000;

/// Reads a condition on a weighted sum of stats, in either of two forms:
///  - with symbols: `STAT>=N`, `STAT<=N`, `W*STAT+W*STAT+...>=N`;
///  - with letters, digits and Korean words alone, which no shell needs quoted: `STAT N이상`,
///    `STAT N이하`, `STAT+W STAT...N이상` (blanks optional: `공격력142이상`, `STR+0.5DEX30이상`).
/// STAT is a stat's name, read by `find_stat`; W a decimal number of at most six decimals,
/// before the name with or without `*` (a bare STAT has weight 1); N a decimal number, which may
/// be negative and, when every stat of the sum is percent-marked, end in `%`. Anything else gives
/// nothing and a message in Korean in `problem`: one that names the nearest stats for an unknown
/// name, and says so when the shell has plainly taken a `>` or `<` (a sum with no comparison).
std::optional<LinearCondition> parse_condition(std::string_view text, std::string& problem);

/// Reads a weighted sum of stats alone, as in a condition without its comparison and bound
/// (`STR+0.1*DEX+4*공격력`, `STR+0.1DEX`); a score. Nothing and a message otherwise.
std::optional<WeightedSum> parse_score(std::string_view text, std::string& problem);

}  // namespace flame::notation
