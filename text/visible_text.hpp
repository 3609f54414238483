#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flame {

/// Characters of a quoted text that are shown before it is cut short with "…".
inline constexpr std::size_t quoted_characters_shown = 40;

/// `text` between double quotes as a reader can tell it apart from a similar text: what would not
/// show on a screen is written as a mark in angle brackets. A blank at either end is "<공백>" (a
/// blank inside stays a blank), a tab "<탭>", the ideographic space "<전각 공백>", any other
/// control, white-space or zero-width character "<U+XXXX>", and a byte that is not UTF-8
/// "<0xXX>". After `quoted_characters_shown` characters the rest is left out and "…" stands in
/// for it.
std::string quoted_visibly(std::string_view text);

}  // namespace flame
