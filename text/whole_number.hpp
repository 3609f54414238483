#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flame {

/// A whole number of any size, as read from a line of text.
struct WholeNumber {
  bool negative = false;
  std::string magnitude;  ///< ASCII decimal digits without leading zeros; "0" for zero

  /// The number, when it fits in 64 bits.
  [[nodiscard]] std::optional<std::int64_t> value() const;

  friend bool operator==(const WholeNumber&, const WholeNumber&) = default;
};

/// Reads a UTF-8 line as a decimal whole number, or nothing when it is not one. White space
/// (the Unicode White_Space property) may stand at either end; one "+" or "-" directly before the
/// first digit; then Unicode decimal digits by their digit values, with single underscores between
/// digits. Leading zeros are allowed, and the number may have any number of digits.
std::optional<WholeNumber> read_whole_number(std::string_view line);

}  // namespace flame
