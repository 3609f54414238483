#include "notation/report_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flame::notation {
namespace {

// A roll as players type it off the game's window, on one line: each stat followed by its value.
TEST(ReportLineTest, RollTypedOnOneLine) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string_view typed;
    std::optional<Lines> lines;
  } table[] = {
      {"STR 24 INT 30 LUK 54 공 108 마 78",
       Lines{"STR : 24", "INT : 30", "LUK : 54", "공 : 108", "마 : 78"}},
      {"STR+79, DEX+24 착감 -25 보공 12%",
       Lines{"STR : +79", "DEX : +24", "착감 : -25", "보공 : 12%"}},
      {"STR: +79 최대 HP: 3,000", Lines{"STR : +79", "최대 HP : 3000"}},
      {"공108 마78", Lines{"공 : 108", "마 : 78"}},
      // One stat is a report line, not a roll; a condition is no roll; an unknown name neither.
      {"STR : +79", std::nullopt},
      {"STR 24 이상", std::nullopt},
      {"공142이상 보공12%이상", std::nullopt},
      {"STR+0.5DEX60이상", std::nullopt},
      {"STR 24 힘세다 30", std::nullopt},
      {"레벨을 입력하세요: 200", std::nullopt},
      {"24 STR 30 INT", std::nullopt},
  };
  for (const auto& row : table) {
    EXPECT_EQ(split_roll_line(row.typed), row.lines) << row.typed;
  }
  // What it gives is read as report lines, with the stats' own names.
  const std::optional<Lines> lines = split_roll_line("덱스 24 보공 12% 착감 -25");
  ASSERT_TRUE(lines);
  const std::vector<std::string_view> views(lines->begin(), lines->end());
  std::string problem;
  const std::optional<std::vector<ReportLine>> report = read_report(views, problem);
  ASSERT_TRUE(report) << problem;
  EXPECT_EQ((*report)[1].total, 12);
  EXPECT_EQ((*report)[2].total, -25);
}

}  // namespace
}  // namespace flame::notation
