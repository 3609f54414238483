#include "text/wrap.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "text/display_width.hpp"

namespace flame {
namespace {

struct WrapCase {
  std::string first;
  std::string text;
  std::size_t indent;
  std::size_t width;
  std::string wrapped;
};

TEST(WrapTest, BreaksAtBlanksWithAHangingIndent) {
  const WrapCase cases[] = {
      {"", "짧은 줄", 2, 20, "짧은 줄"},
      // Hangul takes two columns: "가나다 라마바" is 13 columns, one too many for 12.
      {"", "가나다 라마바", 2, 12, "가나다\n  라마바"},
      {"", "가나다 라마", 2, 12, "가나다 라마"},
      // The first line starts after its prefix; the others after the indent.
      {"- ", "하나 둘 셋 넷 다섯", 2, 10, "- 하나 둘\n  셋 넷\n  다섯"},
      // Blanks joined by `unbroken` never break, and are blanks in the text.
      {"", "평균 " + unbroken("약 5억 4,808만") + " 듭니다", 0, 16, "평균\n약 5억 4,808만\n듭니다"},
      // A word wider than a line stands whole on a line of its own.
      {"", "a 1234567890123 b", 2, 8, "a\n  1234567890123\n  b"},
      {"", "  빈칸   여럿  ", 0, 80, "빈칸 여럿"},
      // A quotation is not broken.
      {"", "줄 \"STR : +5\" 에서", 2, 12, "줄\n  \"STR : +5\"\n  에서"},
      // A quote that never closes keeps no words together: the lines still fit.
      {"", "줄 \"STR : +5 에서 끝", 2, 12, "줄 \"STR : +5\n  에서 끝"},
  };
  for (const WrapCase& wrap_case : cases) {
    const std::string wrapped =
        wrap(wrap_case.first, wrap_case.text, wrap_case.indent, wrap_case.width);
    EXPECT_EQ(wrapped, wrap_case.wrapped) << wrap_case.text;
    std::istringstream lines(wrapped);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("1234567890123") != std::string::npos) continue;
      EXPECT_LE(display_width(line), wrap_case.width) << line;
    }
  }
}

}  // namespace
}  // namespace flame
