#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flame {

/// Converts text from one encoding to another, piece by piece.
class TextConverter {
 public:
  TextConverter() = default;
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;
  virtual ~TextConverter() = default;

  /// Converts the front of `input`, appending the result to `output`, and returns how many bytes
  /// of `input` it consumed. A sequence cut off at the end of `input` is left for the next call,
  /// unless `at_end` says no more will come. A sequence that cannot be converted becomes a
  /// replacement (U+FFFD in UTF-8, "?" in a legacy encoding), so bad bytes never match an answer.
  virtual std::size_t convert(std::string_view input, std::string& output, bool at_end) = 0;

 protected:
  TextConverter(TextConverter&&) = default;
  TextConverter& operator=(TextConverter&&) = default;
};

}  // namespace flame
