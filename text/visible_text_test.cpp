/*
 * Compares the output of `quoted_visibly` with exact strings: a parameterised suite covers the
 * marks, and a separate test covers the cut after `quoted_characters_shown` characters.
 */
#include "text/visible_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace flame {
namespace {

// `shown` is the complete result, with the surrounding double quotes.
struct QuotedCase {
  std::string text;
  std::string shown;
};

class QuotedVisiblyTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedVisiblyTest, ShowsWhatWouldNotShow) {
  EXPECT_EQ(quoted_visibly(GetParam().text), GetParam().shown);
}

// In the escape sequence only the control byte becomes a mark, and "[2J" stays readable. The NUL
// case is built by count because a string made from a literal would end at its first NUL.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuotedVisiblyTest,
    ::testing::Values(QuotedCase{"무기", "\"무기\""}, QuotedCase{"무기 ", "\"무기<공백>\""},
                      QuotedCase{" 무기", "\"<공백>무기\""},
                      QuotedCase{"최대 HP", "\"최대 HP\""},  // a blank inside stays
                      QuotedCase{" ", "\"<공백>\""}, QuotedCase{"무기\t", "\"무기<탭>\""},
                      QuotedCase{"무기\r", "\"무기<U+000D>\""},
                      QuotedCase{"\x1B[2J", "\"<U+001B>[2J\""},
                      QuotedCase{"무기\u3000", "\"무기<전각 공백>\""},
                      QuotedCase{"\uFEFF무기", "\"<U+FEFF>무기\""},
                      QuotedCase{"\xFF무기", "\"<0xFF>무기\""},
                      // A surrogate's encoding is no UTF-8: three bytes, each shown.
                      QuotedCase{"\xED\xBF\xBF", "\"<0xED><0xBF><0xBF>\""},
                      QuotedCase{std::string(3, '\0'), "\"<U+0000><U+0000><U+0000>\""}));

// The blank after the 100 letters lies beyond the cut, so no end mark appears. The second text has
// exactly as many characters as are shown, which pins the limit as inclusive.
TEST(QuotedVisiblyTest, LongTextsAreCutShort) {
  const std::string shown = quoted_visibly(std::string(100, 'x') + " ");
  EXPECT_EQ(shown, "\"" + std::string(quoted_characters_shown, 'x') + "…\"");
  EXPECT_EQ(quoted_visibly(std::string(quoted_characters_shown, '1')),
            "\"" + std::string(quoted_characters_shown, '1') + "\"");
}

}  // namespace
}  // namespace flame
