#include "io/sink.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "io/lines.hpp"
#include "io/stream_sink.hpp"

namespace flame {
namespace {

// Whole numbers are written as a stream writes them, whatever their type.
TEST(SinkTest, WritesWholeNumbersAsAStreamDoes) {
  StringSink sink;
  std::ostringstream stream;
  const auto both = [&](auto number) {
    sink << number << ' ';
    stream << number << ' ';
  };
  both(0);
  both(-7);
  both(std::numeric_limits<std::int64_t>::min());
  both(std::numeric_limits<std::int64_t>::max());
  both(std::numeric_limits<std::uint64_t>::max());
  both(std::int16_t{-32768});
  both(std::size_t{1234567});
  EXPECT_EQ(sink.str(), stream.str());
  EXPECT_EQ(sink.str(),
            "0 -7 -9223372036854775808 9223372036854775807 18446744073709551615 "
            "-32768 1234567 ");
}

TEST(SinkTest, KeepsTextInOrderAndGivesItUpWhole) {
  StringSink sink;
  sink << "레벨 " << std::string("200") << ' ' << std::string_view("무기");
  EXPECT_EQ(sink.take(), "레벨 200 무기");
  EXPECT_EQ(sink.str(), "");
}

// A stream that cannot be written says so on flush, as a closed pipe must fail the program.
TEST(SinkTest, AStreamSinkSaysWhenItsStreamFailed) {
  std::ostringstream stream;
  StreamSink sink(stream);
  sink << "ok" << '\n';
  EXPECT_TRUE(sink.flush());
  EXPECT_EQ(stream.str(), "ok\n");
  stream.setstate(std::ios::badbit);
  sink << "lost";
  EXPECT_FALSE(sink.flush());
}

TEST(SinkTest, NoLinesHasEnded) {
  NoLines none;
  std::string line = "left over";
  EXPECT_EQ(none.read_line(line), LineStatus::end_of_input);
  EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace flame
