#pragma once

#include <string_view>

namespace flame {

/// Whether text in a locale with this codeset is exchanged as UTF-8: UTF-8 itself, and the plain
/// ASCII codeset of the C and POSIX locales, whose bytes the program reads as UTF-8.
bool reads_as_utf8(std::string_view codeset);

}  // namespace flame
