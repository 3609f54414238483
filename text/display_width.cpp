#include "text/display_width.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "text/utf8.hpp"

namespace flame {
namespace {

/// Ranges of code points that terminals show two columns wide.
constexpr std::array<std::pair<char32_t, char32_t>, 8> wide_ranges = {{
    {0x1100, 0x115F},  // Hangul leading jamo
    {0x2E80, 0x303E},  // CJK radicals, symbols and punctuation
    {0x3041, 0xA4CF},  // kana, Hangul compatibility jamo, CJK ideographs, Yi
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0xF900, 0xFAFF},  // CJK compatibility ideographs
    {0xFE30, 0xFE4F},  // CJK compatibility forms
    {0xFF00, 0xFF60},  // full-width forms
    {0xFFE0, 0xFFE6},  // full-width signs
}};

bool is_wide(char32_t code_point) {
  return std::any_of(wide_ranges.begin(), wide_ranges.end(), [code_point](const auto& range) {
    return code_point >= range.first && code_point <= range.second;
  });
}

}  // namespace

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  while (!text.empty()) {
    const std::optional<utf8::Decoded> decoded = utf8::decode_front(text);
    if (!decoded) {  // a broken byte shows as one replacement character
      ++width;
      text.remove_prefix(1);
      continue;
    }
    width += is_wide(decoded->code_point) ? 2U : 1U;
    text.remove_prefix(decoded->length);
  }
  return width;
}

}  // namespace flame
