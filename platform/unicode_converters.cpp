/*
 * Re-encodes text between UTF-8 and little-endian UTF-16, or copies it unchanged. The converters
 * hold no state between calls: each returns how many bytes it used, and the caller must pass the
 * unused tail again, in front of the bytes that follow it. Both real conversions go through single
 * code points, which the two append helpers encode. With `at_end` set, a cut-off tail becomes
 * replacements instead of being left, so the whole input is consumed.
 */
#include "platform/unicode_converters.hpp"

#include <optional>

#include "text/utf8.hpp"

namespace flame {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

// The value picks the length, and each byte after the first carries six bits: U+BB34 becomes EB AC
// B4. Surrogate values are not checked here, so the caller replaces them first.
void append_utf8(std::string& output, char32_t code_point) {
  const auto byte = [&output](char32_t bits) { output += static_cast<char>(bits); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0U | (code_point >> 6U));
    byte(0x80U | (code_point & 0x3FU));
  } else if (code_point < 0x10000) {
    byte(0xE0U | (code_point >> 12U));
    byte(0x80U | ((code_point >> 6U) & 0x3FU));
    byte(0x80U | (code_point & 0x3FU));
  } else {
    byte(0xF0U | (code_point >> 18U));
    byte(0x80U | ((code_point >> 12U) & 0x3FU));
    byte(0x80U | ((code_point >> 6U) & 0x3FU));
    byte(0x80U | (code_point & 0x3FU));
  }
}

void append_utf16(std::string& output, char32_t code_point) {
  const auto unit = [&output](char32_t value) {
    output += static_cast<char>(value & 0xFFU);
    output += static_cast<char>(value >> 8U);
  };
  if (code_point < 0x10000) {
    unit(code_point);
  } else {
    // For U+1D7CE the offset is 0xD7CE: its upper bits 0x35 give D835 and its lower ten bits 0x3CE
    // give DFCE.
    const char32_t offset = code_point - 0x10000;
    unit(0xD800 + (offset >> 10U));
    unit(0xDC00 + (offset & 0x3FFU));
  }
}

}  // namespace

std::size_t IdentityConverter::convert(std::string_view input, std::string& output,
                                       bool /*at_end*/) {
  output.append(input);
  return input.size();
}

std::size_t Utf16ToUtf8Converter::convert(std::string_view input, std::string& output,
                                          bool at_end) {
  // Needs two bytes from `at` on, which the callers check. The casts to unsigned char keep a byte
  // above 0x7F from being sign-extended into the other half of the unit.
  const auto unit_at = [&input](std::size_t at) {
    return static_cast<char32_t>(static_cast<unsigned char>(input[at]) |
                                 (static_cast<unsigned char>(input[at + 1]) << 8U));
  };
  std::size_t at = 0;
  while (at + 2 <= input.size()) {
    const char32_t unit = unit_at(at);
    if (unit >= 0xD800 && unit < 0xDC00) {  // a high surrogate wants a low one after it
      if (at + 4 > input.size()) {
        // Returning `at` leaves the high surrogate unconsumed, so the next call sees it together
        // with its partner.
        if (!at_end) return at;
        append_utf8(output, replacement_character);
        at += 2;
        continue;
      }
      const char32_t low = unit_at(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        append_utf8(output, 0x10000 + ((unit - 0xD800) << 10U) + (low - 0xDC00));
        at += 4;
        continue;
      }
    }
    const bool lone_low = unit >= 0xDC00 && unit < 0xE000;
    const bool lone_high = unit >= 0xD800 && unit < 0xDC00;
    append_utf8(output, lone_low || lone_high ? replacement_character : unit);
    // After an unpaired high surrogate only its own two bytes are passed, so the unit behind it is
    // still read: D800 0041 gives U+FFFD and "A".
    at += 2;
  }
  if (at < input.size() && at_end) {  // an odd byte at the very end
    append_utf8(output, replacement_character);
    at = input.size();
  }
  return at;
}

std::size_t Utf8ToUtf16Converter::convert(std::string_view input, std::string& output,
                                          bool at_end) {
  std::size_t at = 0;
  while (at < input.size()) {
    const std::string_view rest = input.substr(at);
    if (const std::optional<utf8::Decoded> decoded = utf8::decode_front(rest)) {
      append_utf16(output, decoded->code_point);
      at += decoded->length;
    } else if (!at_end && utf8::is_cut_off(rest)) {
      return at;  // cut off at the end: wait for the rest
    } else {
      append_utf16(output, replacement_character);
      // Skipping a single byte lets decoding resume at the next well-formed character, at the
      // price of possibly several replacements for one broken sequence.
      ++at;
    }
  }
  return at;
}

}  // namespace flame
