#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace flame::utf8 {

/// One code point decoded from the front of a text, and how many bytes it took.
struct Decoded {
  char32_t code_point;
  std::size_t length;
};

/// Decodes the code point at the front of `text`, or nothing when the text is empty or starts with
/// an ill-formed sequence (a stray continuation byte, a truncated or overlong sequence, a surrogate
/// or a value past U+10FFFF).
std::optional<Decoded> decode_front(std::string_view text);

/// Whether `text` is the start of a well-formed sequence that more bytes would complete: a lead
/// byte that starts some well-formed sequence, and fewer of the bytes that may follow it than the
/// sequence needs. False for anything that no bytes could complete.
bool is_cut_off(std::string_view text);

}  // namespace flame::utf8
