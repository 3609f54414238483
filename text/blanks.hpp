#pragma once

#include <cstddef>
#include <string_view>

namespace flame {

/// Whether `c` is a blank or a tab, the blanks that typed words are separated by.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

/// `text` without the blanks and tabs at either end, which typed arguments and pasted lines
/// often carry.
constexpr std::string_view trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Whether `c` is one of the ASCII digits, whatever the locale: the only digits that numbers typed
/// in answers and arguments are read with.
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace flame
