#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/text_converter.hpp"

namespace flame {

/// Converts with POSIX iconv from one codeset to another, stateful ones (ISO-2022-KR) included.
class IconvConverter final : public TextConverter {
 public:
  /// The converter from `from` to `to`, or nullptr when iconv knows no such conversion.
  static std::unique_ptr<IconvConverter> open(const std::string& from, const std::string& to);

  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  IconvConverter(IconvConverter&&) = delete;
  IconvConverter& operator=(IconvConverter&&) = delete;
  ~IconvConverter() override;

  std::size_t convert(std::string_view input, std::string& output, bool at_end) override;

 private:
  IconvConverter(iconv_t handle, std::string replacement, bool from_utf8);

  /// Appends the sequence that returns a stateful codeset (ISO-2022-KR) to its initial state;
  /// nothing for a codeset without shift states, or one already in its initial state.
  void write_shift_reset(std::string& output);

  iconv_t handle_;
  std::string replacement_;  // in the target codeset
  bool from_utf8_;           // a whole UTF-8 character that has no match is replaced once
};

}  // namespace flame
