/*
 * Turns a text into a quoted form in which blanks, controls and broken bytes can be seen. The loop
 * takes one code point at a time off the front of a shrinking view and writes either a mark or the
 * character's own bytes. The helpers only classify a code point and spell its mark, and no state
 * outlives a call.
 */
#include "text/visible_text.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "text/unicode_tables.hpp"
#include "text/utf8.hpp"

namespace flame {
namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

/// "<U+XXXX>" with four or more hex digits.
std::string code_point_mark(char32_t code_point) {
  std::string digits;
  // Digits come out lowest first, so each goes in front; the size test pads to four and lets zero
  // yield "0000". For 0x1B the steps give B, 1, 0, 0, hence "001B".
  for (char32_t rest = code_point; rest != 0 || digits.size() < 4; rest >>= 4U) {
    digits.insert(digits.begin(), hex_digits[rest & 0xFU]);
  }
  return "<U+" + digits + ">";
}

/// Characters that take no room on a screen although they are neither controls nor white space.
constexpr std::array<char32_t, 5> zero_width = {0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF};

bool is_invisible(char32_t code_point) {
  const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
  return control || unicode::is_white_space(code_point) ||
         std::find(zero_width.begin(), zero_width.end(), code_point) != zero_width.end();
}

}  // namespace

std::string quoted_visibly(std::string_view text) {
  std::string quoted = "\"";
  std::size_t shown = 0;
  // Keeps the full length, so that an unchanged size tells that the front is still the first
  // character.
  const std::string_view whole = text;
  while (!text.empty()) {
    // Tested only while text remains, so exactly 40 characters get no "…". A mark counts as one
    // character, however long it is.
    if (shown == quoted_characters_shown) {
      quoted += "…";
      break;
    }
    ++shown;
    const std::optional<utf8::Decoded> decoded = utf8::decode_front(text);
    if (!decoded) {
      const auto byte = static_cast<unsigned char>(text[0]);
      quoted += "<0x";
      quoted += hex_digits[byte >> 4U];
      quoted += hex_digits[byte & 0xFU];
      quoted += '>';
      // Dropping a single byte lets decoding resume at the next one, so a valid character after a
      // bad byte is still read whole.
      text.remove_prefix(1);
      continue;
    }
    const char32_t code_point = decoded->code_point;
    // True for the first and the last character alone: of two leading blanks before a word, the
    // second is written as a plain blank.
    const bool at_an_end = text.size() == whole.size() || text.size() == decoded->length;
    // The blanks with names of their own must be tested before `is_invisible`, which would turn
    // them into "<U+XXXX>" marks.
    if (code_point == U' ') {
      quoted += at_an_end ? "<공백>" : " ";
    } else if (code_point == U'\t') {
      quoted += "<탭>";
    } else if (code_point == 0x3000) {
      quoted += "<전각 공백>";
    } else if (is_invisible(code_point)) {
      quoted += code_point_mark(code_point);
    } else {
      quoted.append(text.substr(0, decoded->length));
    }
    text.remove_prefix(decoded->length);
  }
  return quoted + "\"";
}

}  // namespace flame
