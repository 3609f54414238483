/*
 * Reduces a codeset name to upper case without hyphens or underscores, then looks it up in a fixed
 * list.
 */
#include "platform/codeset.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace flame {

bool reads_as_utf8(std::string_view codeset) {
  std::string name;
  for (const char c : codeset) {
    if (c != '-' && c != '_')
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // Entries are in the reduced form: ANSI_X3.4-1968 arrives as ANSIX3.41968.
  constexpr std::array<std::string_view, 5> utf8_names = {"UTF8", "ANSIX3.41968", "ASCII",
                                                          "USASCII", ""};
  return std::find(utf8_names.begin(), utf8_names.end(), name) != utf8_names.end();
}

}  // namespace flame
