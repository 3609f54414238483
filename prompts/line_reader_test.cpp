/*
 * Feeds whole strings through `read_line` until the input ends and compares the full sequence of
 * statuses and lines. Comparing the sequence also shows where reading resumes after a skipped
 * line. A small cap makes the boundary cases short, and the last test repeats them at the default
 * cap.
 */
#include "prompts/line_reader.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace flame {
namespace {

struct Read {
  LineStatus status;
  std::string line;
  friend bool operator==(const Read&, const Read&) = default;
};

// One `line` serves all the calls, so text left over from an earlier read would show up in a later
// entry. The closing `end_of_input` is recorded too.
std::vector<Read> read_all(const std::string& input, std::size_t max_bytes = max_line_bytes) {
  std::istringstream in(input);
  std::vector<Read> reads;
  std::string line;
  for (;;) {
    const LineStatus status = read_line(in, line, max_bytes);
    reads.push_back({status, line});
    if (status == LineStatus::end_of_input) return reads;
  }
}

constexpr LineStatus complete = LineStatus::complete;
constexpr LineStatus too_long = LineStatus::too_long;
const Read end{LineStatus::end_of_input, ""};

TEST(LineReaderTest, LineEnds) {
  EXPECT_EQ(read_all(""), (std::vector<Read>{end}));
  EXPECT_EQ(read_all("a\n\nb"),
            (std::vector<Read>{{complete, "a"}, {complete, ""}, {complete, "b"}, end}));
  // A carriage return is part of the line end only directly before a line feed.
  EXPECT_EQ(read_all("y\r\n\r\nn\r"),
            (std::vector<Read>{{complete, "y"}, {complete, ""}, {complete, "n\r"}, end}));
  EXPECT_EQ(read_all("a\r\rb\n"), (std::vector<Read>{{complete, "a\r\rb"}, end}));
  // The explicit length keeps the NUL byte, at which a plain literal would stop.
  EXPECT_EQ(read_all(std::string("\0\n", 2)),
            (std::vector<Read>{{complete, std::string(1, '\0')}, end}));
}

TEST(LineReaderTest, CapKeepsMemoryBoundedAndSkipsTheRest) {
  const std::size_t cap = 4;
  EXPECT_EQ(read_all("abcd\nabcde\nok\n", cap),
            (std::vector<Read>{{complete, "abcd"}, {too_long, ""}, {complete, "ok"}, end}));
  // The carriage return is held as a fifth byte, over the cap of 4, until the line feed proves it
  // part of the line end.
  EXPECT_EQ(read_all("abcd\r\n", cap), (std::vector<Read>{{complete, "abcd"}, end}));
  EXPECT_EQ(read_all("abcd\rx\n", cap), (std::vector<Read>{{too_long, ""}, end}));
  // With no line feed after it, the carriage return counts as content, making five bytes.
  EXPECT_EQ(read_all("abcd\r", cap), (std::vector<Read>{{too_long, ""}, end}));
  EXPECT_EQ(read_all("abcdefgh", cap), (std::vector<Read>{{too_long, ""}, end}));
}

TEST(LineReaderTest, DefaultCapIsAtLeast64KiB) {
  const std::string longest(max_line_bytes, 'x');
  EXPECT_GE(max_line_bytes, 64U * 1024U);
  EXPECT_EQ(read_all(longest + "\n" + longest + "x\nn"),
            (std::vector<Read>{{complete, longest}, {too_long, ""}, {complete, "n"}, end}));
}

}  // namespace
}  // namespace flame
