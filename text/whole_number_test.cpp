/*
 * Checks reading and conversion together: each line of a table goes through `read_whole_number`
 * and, when it is read, through `value()`. A separate test covers numbers outside the 64-bit
 * range, where reading succeeds and conversion gives nothing.
 */
#include "text/whole_number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace flame {
namespace {

struct LevelLine {
  std::string name;
  std::string line;
  std::optional<std::int64_t> value;  // nothing: not a whole number
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
  // raw bytes, some of which are not valid UTF-8.
  friend void PrintTo(const LevelLine& c, std::ostream* out) { *out << c.name; }
};

class LevelLineTest : public ::testing::TestWithParam<LevelLine> {};

TEST_P(LevelLineTest, ReadsOrRefuses) {
  const std::optional<WholeNumber> number = read_whole_number(GetParam().line);
  // Stops the test here when one side has a number and the other has none, so the comparison below
  // runs only for lines that both accept.
  ASSERT_EQ(number.has_value(), GetParam().value.has_value());
  if (number) {
    EXPECT_EQ(number->value(), GetParam().value);
  }
}

// The names become test names, so they must be unique and hold only letters and digits. "15\xFF"
// and "0" are separate literals because a hexadecimal escape takes in every hex digit after it and
// would swallow the "0". The length 4 given in the Nul case keeps its zero byte in the string.
const LevelLine level_lines[] = {
    {"Plain", "150", 150},
    {"BlanksAndTabs", " \t 160\t ", 160},
    {"IdeographicSpace", "\u3000200\u3000", 200},
    {"OtherWhiteSpace", "\u00A0\u2003\u0085150\u2028\u000B", 150},
    {"Plus", "+150", 150},
    {"Minus", "-150", -150},
    {"MinusZero", "-0", 0},
    {"LeadingZeros", "000150", 150},
    {"FullWidth", "\uFF11\uFF15\uFF10", 150},
    {"ArabicIndic", "\u0661\u0666\u0660", 160},
    {"Devanagari", "\u0968\u0966\u0966", 200},
    {"MixedScripts", "1\u0665\U0001D7CE", 150},  // 1, Arabic-Indic 5, mathematical bold 0
    {"NewestDigits", "\U00011F51\U0001E4F5\U0001E4F0", 150},
    {"Underscore", "1_50", 150},
    {"Underscores", "+1_5_0", 150},
    {"Largest64Bit", "9223372036854775807", INT64_MAX},
    {"Smallest64Bit", "-9223372036854775808", INT64_MIN},
    {"SignThenBlank", "+ 150", std::nullopt},
    {"TwoSigns", "+-150", std::nullopt},
    {"SignAfterBlankInside", "150 +", std::nullopt},
    {"DecimalPoint", "150.0", std::nullopt},
    {"Letters", "150abc", std::nullopt},
    {"SecondNumber", "150 160", std::nullopt},
    {"DoubleUnderscore", "1__50", std::nullopt},
    {"LeadingUnderscore", "_150", std::nullopt},
    {"TrailingUnderscore", "150_", std::nullopt},
    {"UnderscoreAfterSign", "+_150", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OnlyBlanks", " \t ", std::nullopt},
    {"OnlySign", "-", std::nullopt},
    {"InvalidUtf8",
     "15\xFF"
     "0",
     std::nullopt},
    {"TruncatedUtf8", "150\xEF\xBC", std::nullopt},
    {"OverlongZero",
     "\xC0\xB0"
     "150",
     std::nullopt},
    {"EncodedSurrogate", "150\xED\xA0\x80", std::nullopt},
    {"Nul", std::string("150\0", 4), std::nullopt},
    {"SuperscriptIsNotDecimal", "15\u2070", std::nullopt},
    {"HanNumeralIsNotDecimal", "\u4E00\u4E94\u3007", std::nullopt},
    {"ZeroWidthSpaceIsNotWhiteSpace", "\u200B150", std::nullopt},
};

// Names each test after its case instead of its index, so a failure points to its line in the
// table.
INSTANTIATE_TEST_SUITE_P(Lines, LevelLineTest, ::testing::ValuesIn(level_lines),
                         [](const auto& test) { return test.param.name; });

TEST(WholeNumberTest, HugeNumbersAreWholeButDoNotFit) {
  const std::optional<WholeNumber> forty = read_whole_number("-" + std::string(40, '9'));
  ASSERT_TRUE(forty);
  // Compares sign and digits directly, since forty digits have no 64-bit value to compare.
  EXPECT_EQ(*forty, (WholeNumber{true, std::string(40, '9')}));
  EXPECT_FALSE(forty->value());
  // One past either end of the signed range still fits in 64 unsigned bits, so the limit in
  // `value()` refuses these two. The twenty nines further down exceed even the unsigned range, and
  // there `from_chars` reports the failure.
  EXPECT_FALSE(read_whole_number("9223372036854775808")->value());
  EXPECT_FALSE(read_whole_number("-9223372036854775809")->value());
  EXPECT_FALSE(read_whole_number("99999999999999999999")->value());

  // Leading zeros do not count towards the size: 103 digits are read, three are kept, and the
  // value fits.
  const std::optional<WholeNumber> padded = read_whole_number(std::string(100, '0') + "150");
  ASSERT_TRUE(padded);
  EXPECT_EQ(padded->magnitude, "150");
  EXPECT_EQ(padded->value(), 150);
}

}  // namespace
}  // namespace flame
