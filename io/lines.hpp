#pragma once

#include <cstddef>
#include <string>

namespace flame {

/// The most bytes of one line that are kept; the rest of a longer line is skipped unread.
inline constexpr std::size_t max_line_bytes = std::size_t{64} * 1024;

/// What reading a line found.
enum class LineStatus {
  complete,      ///< a whole line, possibly the last one without a line feed
  too_long,      ///< a line over the cap, skipped up to and with its line end
  end_of_input,  ///< no line: the input had ended
};

/// Where a reader's lines come from, one at a time: a program's standard input, or none.
class LineSource {
 public:
  LineSource() = default;
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  LineSource(LineSource&&) = delete;
  LineSource& operator=(LineSource&&) = delete;
  virtual ~LineSource() = default;

  /// The next line without its line end, at most `max_line_bytes` of it (a longer one is
  /// `too_long` and leaves `line` empty).
  virtual LineStatus read_line(std::string& line) = 0;
};

/// An input that has ended before its first line: what a caller with nothing to type gives.
class NoLines final : public LineSource {
 public:
  LineStatus read_line(std::string& line) override {
    line.clear();
    return LineStatus::end_of_input;
  }
};

}  // namespace flame
