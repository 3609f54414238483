#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_odds.hpp"
#include "exact/question.hpp"

namespace flame::notation {

using exact::LinearCondition;
using exact::WeightedSum;

/// Largest bound, and largest sum of weights, that a condition may hold, in whole units: with
/// values of at most a few thousand, every sum stays exact in 64 bits.
inline constexpr std::int64_t max_condition_number = 100'000'000;

/// Where conditions were typed: on a shell's command line, which takes an unquoted `>` or `<` for
/// a redirection, or in the program itself (a dialogue, a page), where nothing takes them.
enum class TypedIn { shell, program };

/// Whether `word` is one of the words that conditions are written with besides stats and values:
/// a comparison (이상, 이하, 초과, 미만), "그리고", "또는", or one of them glued to a value or to
/// another ("142이상", "이상그리고").
bool holds_condition_word(std::string_view word);

/// Reads one or more conditions on weighted sums of stats, each in either of two forms:
///  - with symbols, ending after the bound: `SUM>=N`, `SUM≥N`, `SUM<=N`, `SUM≤N`, `SUM>N`,
///    `SUM<N`, `SUM=N`;
///  - with letters, digits and Korean words alone, which no shell needs quoted, ending after the
///    word: `SUM N이상`, `SUM N이하`, `SUM N초과`, `SUM N미만` (`공격력142이상`,
///    `STR+0.5DEX30이상`).
/// SUM is one or more terms joined by `+`, each a stat's name (read by `find_stat`, short names
/// too) with a weight before it (`4공격력`, `4*공격력`, `4×공격력`, `4x공격력`) or after it
/// (`공격력*4`, `공격력×4`, `공격력x4`), or none (weight 1); a weight is a decimal number of at
/// most six decimals. N is a decimal number, which may be negative and, when every stat of the
/// sum is percent-marked, end in `%`. Blanks may stand between any two parts. Conditions follow
/// one another bare or separated by `,` or `그리고`, which make a group of conditions, or by
/// `또는`, `|` or `||`, which start the next group (`A 그리고 B 또는 C` is (A and B) or C); each
/// condition keeps its own text and the number of its group. Anything
/// else gives nothing and a message in Korean in `problem`: one that names the nearest stats for
/// an unknown name, and, for what was typed in a shell, says so when the shell has plainly taken a
/// `>` or `<` (a sum with nothing after it).
std::optional<std::vector<exact::GivenCondition>> parse_conditions(
    std::string_view text, std::string& problem, TypedIn typed_in = TypedIn::shell);

/// A decimal number in millionths, as conditions write their values: an optional "-" or "+",
/// digits, optionally a point and up to six more digits, at most `max_condition_number`. Nothing
/// when the text is anything else.
std::optional<std::int64_t> parse_millionths(std::string_view text);

/// Reads exactly one condition, as `parse_conditions` does.
std::optional<LinearCondition> parse_condition(std::string_view text, std::string& problem);

/// Reads a weighted sum of stats alone, as in a condition without its comparison and bound
/// (`STR+0.1*DEX+4*공격력`, `STR+공격력x4`); a score. Nothing and a message otherwise.
std::optional<WeightedSum> parse_score(std::string_view text, std::string& problem);

}  // namespace flame::notation
