#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace flame::unicode {

/// The first code point (digit zero) of every run of ten decimal digits (general category Nd,
/// Unicode 15.0). Every decimal digit stands in such a run, zero to nine in order, so a digit's
/// value is its distance from the start of its run.
inline constexpr std::array<char32_t, 68> decimal_digit_zeros = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8,
    0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0,
};

/// The code points with the White_Space property (Unicode 15.0), ascending.
inline constexpr std::array<char32_t, 25> white_space = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

static_assert(std::is_sorted(decimal_digit_zeros.begin(), decimal_digit_zeros.end()));
static_assert(std::is_sorted(white_space.begin(), white_space.end()));

/// The value 0 to 9 of a decimal digit, or nothing for any other code point.
constexpr std::optional<int> decimal_digit_value(char32_t code_point) {
  // The last run that starts at or before the code point is the only one that can hold it.
  const auto* after =
      std::upper_bound(decimal_digit_zeros.begin(), decimal_digit_zeros.end(), code_point);
  if (after == decimal_digit_zeros.begin()) return std::nullopt;
  const char32_t offset = code_point - *(after - 1);
  if (offset > 9) return std::nullopt;
  return static_cast<int>(offset);
}

/// Whether a code point has the White_Space property.
constexpr bool is_white_space(char32_t code_point) {
  return std::binary_search(white_space.begin(), white_space.end(), code_point);
}

}  // namespace flame::unicode
