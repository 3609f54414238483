#include "text/unicode_tables.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace flame::unicode {
namespace {

// The program keeps its own Unicode tables so that it needs no Unicode library. They are generated
// from the Unicode Character Database files in text/ucd/; these tests read those files afresh and
// hold the tables to them over every code point, and to ICU when ICU has the same Unicode version.

constexpr char32_t last_code_point = 0x10FFFF;

/// The code points whose line in a UCD property file has `value` in its second field.
std::set<char32_t> code_points_with(const std::string& file, const std::string& value) {
  std::ifstream in(std::string(FLAME_UCD_DIR) + "/" + file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::set<char32_t> found;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    const std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) continue;
    std::istringstream field(line.substr(semicolon + 1));
    std::string property;
    field >> property;
    if (property != value) continue;
    const std::string range = line.substr(0, semicolon);
    const std::size_t dots = range.find("..");
    const auto first = static_cast<char32_t>(std::stoul(range.substr(0, dots), nullptr, 16));
    const auto last = dots == std::string::npos
                          ? first
                          : static_cast<char32_t>(std::stoul(range.substr(dots + 2), nullptr, 16));
    for (char32_t c = first; c <= last; ++c) found.insert(c);
  }
  return found;
}

TEST(UnicodeTablesTest, DecimalDigitsAreThoseOfTheFiles) {
  const std::set<char32_t> digits = code_points_with("DerivedGeneralCategory.txt", "Nd");
  ASSERT_FALSE(digits.empty());
  for (char32_t c = 0; c <= last_code_point; ++c) {
    ASSERT_EQ(decimal_digit_value(c).has_value(), digits.count(c) == 1)
        << std::hex << "U+" << static_cast<std::uint32_t>(c);
  }
  // A digit's value is its distance from the digit zero that starts its run.
  EXPECT_EQ(decimal_digit_value(U'7'), 7);
  EXPECT_EQ(decimal_digit_value(U'\uFF19'), 9);      // full-width nine
  EXPECT_EQ(decimal_digit_value(U'\U0001D7D8'), 0);  // mathematical double-struck zero
}

TEST(UnicodeTablesTest, WhiteSpaceIsThatOfTheFiles) {
  const std::set<char32_t> white_space = code_points_with("PropList.txt", "White_Space");
  ASSERT_FALSE(white_space.empty());
  for (char32_t c = 0; c <= last_code_point; ++c) {
    ASSERT_EQ(is_white_space(c), white_space.count(c) == 1)
        << std::hex << "U+" << static_cast<std::uint32_t>(c);
  }
}

TEST(UnicodeTablesTest, MatchIcuOfTheSameUnicodeVersion) {
  UVersionInfo icu{};
  u_getUnicodeVersion(icu);
  if (icu[0] != tables_version[0] || icu[1] != tables_version[1] || icu[2] != tables_version[2]) {
    GTEST_SKIP() << "ICU here speaks Unicode " << int{icu[0]} << '.' << int{icu[1]} << '.'
                 << int{icu[2]} << ", the tables Unicode " << tables_version[0] << '.'
                 << tables_version[1] << '.' << tables_version[2]
                 << ": a comparison would only show what changed between the versions";
  }
  for (UChar32 c = 0; c <= static_cast<UChar32>(last_code_point); ++c) {
    const auto code_point = static_cast<char32_t>(c);
    ASSERT_EQ(decimal_digit_value(code_point).value_or(-1),
              u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(c) : -1)
        << std::hex << "U+" << static_cast<std::uint32_t>(c);
    ASSERT_EQ(is_white_space(code_point), static_cast<bool>(u_isUWhiteSpace(c)))
        << std::hex << "U+" << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace flame::unicode
