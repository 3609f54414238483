#include "answers/json_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "io/sink.hpp"

namespace flame::answers {
namespace {

struct EscapeCase {
  std::string text;
  std::string json;
};

class JsonStringTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringTest, EscapesWhatJsonRequires) {
  EXPECT_EQ(json_string(GetParam().text), GetParam().json);
}

// The null byte is built by count, since a string made from the literal "\0" would end at once and
// be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringTest,
    ::testing::Values(EscapeCase{"", R"("")"}, EscapeCase{"\"", R"("\"")"},
                      EscapeCase{"\\", R"("\\")"}, EscapeCase{std::string(1, '\0'), R"("\u0000")"},
                      EscapeCase{"\n", R"("\u000a")"}, EscapeCase{"\x1f", R"("\u001f")"},
                      // DEL and anything from a space up stand as they are, Korean included.
                      EscapeCase{"\x7f", "\"\x7f\""}, EscapeCase{" ~", R"(" ~")"},
                      EscapeCase{"최대 HP", R"("최대 HP")"}));

TEST(JsonWriterTest, PlacesSeparatorsAndLines) {
  StringSink out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Layout::member_lines);
  json.key("a").number(-3);
  json.key("list").begin_array(JsonWriter::Layout::member_lines);
  json.begin_object();
  json.key("x").boolean(true);
  json.key("y").null();
  json.break_line(1);
  json.key("z").strings({"p", "q"});
  json.end();
  json.begin_object();
  json.end();
  json.end();
  json.key("empty").begin_array(JsonWriter::Layout::member_lines);
  json.end();
  json.key("n").number_text("0.25");
  json.end();
  EXPECT_EQ(out.str(),
            "{\n"
            "  \"a\": -3,\n"
            "  \"list\": [\n"
            "    {\"x\": true, \"y\": null,\n"
            "     \"z\": [\"p\", \"q\"]},\n"
            "    {}\n"
            "  ],\n"
            "  \"empty\": [],\n"
            "  \"n\": 0.25\n"
            "}");
}

}  // namespace
}  // namespace flame::answers
