#include "console/unicode_tables.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

namespace flame::unicode {
namespace {

// The program keeps its own tables so that it needs no Unicode library; these tests hold them to
// ICU over every code point.

TEST(UnicodeTablesTest, IcuSpeaksTheTablesUnicodeVersion) {
  UVersionInfo version;
  u_getUnicodeVersion(version);
  EXPECT_EQ(version[0], 15) << "the tables are Unicode 15.0; renew them for this ICU";
  EXPECT_EQ(version[1], 0) << "the tables are Unicode 15.0; renew them for this ICU";
}

TEST(UnicodeTablesTest, DecimalDigitsMatchIcu) {
  int digits = 0;
  for (UChar32 code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    const int icu_value = u_charDigitValue(code_point);
    const std::optional<int> ours = decimal_digit_value(static_cast<char32_t>(code_point));
    ASSERT_EQ(ours.value_or(-1), icu_value) << std::hex << "U+" << code_point;
    ASSERT_EQ(ours.has_value(), u_charType(code_point) == U_DECIMAL_DIGIT_NUMBER)
        << std::hex << "U+" << code_point;
    digits += ours ? 1 : 0;
  }
  EXPECT_EQ(digits, 680);
}

TEST(UnicodeTablesTest, WhiteSpaceMatchesIcu) {
  for (UChar32 code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    ASSERT_EQ(is_white_space(static_cast<char32_t>(code_point)),
              static_cast<bool>(u_isUWhiteSpace(code_point)))
        << std::hex << "U+" << code_point;
  }
}

}  // namespace
}  // namespace flame::unicode
