#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/converting_buffers.hpp"
#include "platform/iconv_converter.hpp"
#include "platform/text_converter.hpp"

/// Converting text for tests of the console's encoding: all at once through a converter, through
/// iconv by codeset names, and bytes handed out a few at a time, as a pipe may.
namespace flame::testing {

/// Converts all of `input` in one go.
inline std::string convert_all(TextConverter& converter, std::string_view input) {
  std::string output;
  EXPECT_EQ(converter.convert(input, output, true), input.size());
  return output;
}

inline std::unique_ptr<TextConverter> iconv(const char* from, const char* to) {
  std::unique_ptr<TextConverter> converter = IconvConverter::open(from, to);
  if (!converter) throw std::runtime_error("iconv cannot convert");
  return converter;
}

inline std::string euc_kr(std::string_view utf8) {
  return convert_all(*iconv("UTF-8", "EUC-KR"), utf8);
}

/// A sink of a converting output buffer that appends what it is given to `written`.
inline auto appending_to(std::string& written) {
  return [&written](const char* bytes, std::size_t size) {
    written.append(bytes, size);
    return true;
  };
}

/// Hands out `bytes` a few at a time, as a pipe may.
inline ByteSource trickle(std::string bytes, std::size_t step) {
  auto at = std::make_shared<std::size_t>(0);
  return [bytes = std::move(bytes), step, at](char* out, std::size_t size) -> std::ptrdiff_t {
    const std::size_t count = std::min({step, size, bytes.size() - *at});
    bytes.copy(out, count, *at);
    *at += count;
    return static_cast<std::ptrdiff_t>(count);
  };
}

}  // namespace flame::testing
