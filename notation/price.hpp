#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flame::notation {

/// The highest price a use may have: 1000조.
inline constexpr std::uint64_t max_price = 1'000'000'000'000'000;

/// Reads the price of one use, a positive whole number up to `max_price`: digits, grouped by
/// commas or not (`30000000`, `30,000,000`), or with the Korean units 조, 억 and 만, largest first,
/// each after a number that may hold a decimal point (`3000만`, `1억 5000만`, `1억5,000만`,
/// `2.5억`) or thousands (`3천만`, `1억5천만`, `5천`); "원" may close it (`3000만원`). Blanks may
/// stand between the parts. Nothing and a message in Korean otherwise.
std::optional<std::uint64_t> parse_price(std::string_view text, std::string& problem);

/// Whether `text` is a part of a price that a shell may have split off from the part before it,
/// which ends in a larger unit: a number ending in a unit ("5000만" after "1억").
bool continues_price(std::string_view before, std::string_view text);

}  // namespace flame::notation
