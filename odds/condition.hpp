#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "odds/exact_odds.hpp"

namespace flame::odds {

/// Largest bound, and largest sum of weights, that a condition may hold, in whole units: with
/// values of at most a few thousand, every sum stays exact in 64 bits.
inline constexpr std::int64_t max_condition_number = 100'000'000;

/// Reads `STAT>=N`, `STAT<=N` or a weighted sum `W*STAT+W*STAT+...>=N` (or `<=N`). STAT is a stat's
/// exact text; W a decimal number of at most six decimals (a bare STAT has weight 1); N a decimal
/// number, which may be negative. Blanks around the operators are allowed. Anything else, an
/// unknown stat included, gives nothing and a message in Korean in `problem`.
std::optional<LinearCondition> parse_condition(std::string_view text, std::string& problem);

}  // namespace flame::odds
