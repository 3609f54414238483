#pragma once

#include <cstddef>
#include <istream>
#include <string>

#include "io/lines.hpp"

namespace flame {

/// Reads one line without its line end (a line feed, with a carriage return directly before it
/// counting as part of the line end). Keeps at most `max_bytes` bytes of it, so a line of any
/// length takes bounded memory; a longer one is `too_long` and leaves `line` empty.
LineStatus read_line(std::istream& in, std::string& line, std::size_t max_bytes = max_line_bytes);

/// The lines of a stream, read by `read_line`.
class StreamLines final : public LineSource {
 public:
  explicit StreamLines(std::istream& in) : in_(in) {}
  LineStatus read_line(std::string& line) override { return flame::read_line(in_, line); }

 private:
  std::istream& in_;
};

}  // namespace flame
