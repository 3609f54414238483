#pragma once

#include <string>
#include <string_view>

#include "platform/text_converter.hpp"

namespace flame {

/// Passes bytes through unchanged: for a console whose encoding is UTF-8 already.
class IdentityConverter final : public TextConverter {
 public:
  std::size_t convert(std::string_view input, std::string& output, bool at_end) override;
};

/// UTF-16 little-endian bytes (as a wide-character console reads them) to UTF-8. An unpaired
/// surrogate becomes U+FFFD.
class Utf16ToUtf8Converter final : public TextConverter {
 public:
  std::size_t convert(std::string_view input, std::string& output, bool at_end) override;
};

/// UTF-8 to UTF-16 little-endian bytes (as a wide-character console writes them). An ill-formed
/// sequence becomes U+FFFD.
class Utf8ToUtf16Converter final : public TextConverter {
 public:
  std::size_t convert(std::string_view input, std::string& output, bool at_end) override;
};

}  // namespace flame
