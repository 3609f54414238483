#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>

#include "platform/text_converter.hpp"

namespace flame {

/// Reads up to `size` bytes into `bytes`: the count read, 0 at the end, or -1 on an error.
using ByteSource = std::function<std::ptrdiff_t(char* bytes, std::size_t size)>;

/// Writes all `size` bytes; false when they cannot be written.
using ByteSink = std::function<bool(const char* bytes, std::size_t size)>;

/// An input stream buffer that reads bytes in the console's encoding from `source` and hands out
/// UTF-8. Its buffers have a fixed size, so a line of any length takes bounded memory.
class ConvertingInputBuffer final : public std::streambuf {
 public:
  ConvertingInputBuffer(ByteSource source, std::unique_ptr<TextConverter> converter);

 protected:
  int_type underflow() override;

 private:
  ByteSource source_;
  std::unique_ptr<TextConverter> converter_;
  std::string raw_;        // bytes read, not converted yet
  std::string converted_;  // UTF-8 not handed out yet: the get area
  bool at_end_ = false;
};

/// An output stream buffer that takes UTF-8 and writes it to `sink` in the console's encoding,
/// when flushed or when its buffer is full. When destroyed it writes what is left and ends the
/// text, so a stateful encoding returns to its initial state.
class ConvertingOutputBuffer final : public std::streambuf {
 public:
  ConvertingOutputBuffer(ByteSink sink, std::unique_ptr<TextConverter> converter);
  ConvertingOutputBuffer(const ConvertingOutputBuffer&) = delete;
  ConvertingOutputBuffer& operator=(const ConvertingOutputBuffer&) = delete;
  ConvertingOutputBuffer(ConvertingOutputBuffer&&) = delete;
  ConvertingOutputBuffer& operator=(ConvertingOutputBuffer&&) = delete;
  ~ConvertingOutputBuffer() override;

 protected:
  int_type overflow(int_type byte) override;
  int sync() override;

 private:
  /// Converts and writes what is buffered; unless `at_end`, a sequence cut off at the end waits
  /// for more.
  bool drain(bool at_end);

  ByteSink sink_;
  std::unique_ptr<TextConverter> converter_;
  std::string pending_;  // the put area
  std::string encoded_;
  bool failed_ = false;
};

}  // namespace flame
