#pragma once

#include <cstddef>
#include <istream>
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

/// Reads one line without its line end (a line feed, with a carriage return directly before it
/// counting as part of the line end). Keeps at most `max_bytes` bytes of it, so a line of any
/// length takes bounded memory; a longer one is `too_long` and leaves `line` empty.
LineStatus read_line(std::istream& in, std::string& line, std::size_t max_bytes = max_line_bytes);

}  // namespace flame
