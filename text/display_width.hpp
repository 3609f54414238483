#pragma once

#include <cstddef>
#include <string_view>

namespace flame {

/// The columns a UTF-8 text takes on a terminal: two for wide characters (Hangul, CJK, full-width
/// forms), one for others. Good for the program's own texts, which are the only ones it aligns.
std::size_t display_width(std::string_view text);

}  // namespace flame
