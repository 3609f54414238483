/*
 * Checks the report's text byte for byte, first single lines and then whole reports written to a
 * stream. The report tests add stats in one order and expect them in the armor order, with
 * unlisted stats dropped. The last test covers the `Totals` that feed the report.
 */
#include "simulation/report.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace flame {
namespace {

struct LineCase {
  std::string_view stat;
  int total;
  std::string expected;
  // GoogleTest finds this overload through the argument's namespace and shows the expected line
  // when it prints a parameter.
  friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.expected; }
};

class ReportLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReportLineTest, SignAndPercentMark) {
  std::string text;
  append_report_line(text, GetParam().stat, GetParam().total);
  EXPECT_EQ(text, GetParam().expected);
}

// The two `int` limits give the longest numbers, a sign and ten digits. With " : " and the line
// feed they use 15 of the 16 bytes in `report_line_tail`; a percent mark would take the last.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReportLineTest,
    ::testing::Values(
        LineCase{"STR", 79, "STR : +79\n"},
        LineCase{"STR", 0, "STR : +0\n"},  // zero takes a plus sign
        LineCase{"착용 레벨 감소", -15, "착용 레벨 감소 : -15\n"},
        LineCase{"최대 HP", 4200, "최대 HP : +4200\n"},  // no digit grouping
        LineCase{"보스 몬스터 공격 시 데미지", 12, "보스 몬스터 공격 시 데미지 : +12%\n"},
        LineCase{"데미지", 7, "데미지 : +7%\n"}, LineCase{"올스탯", 3, "올스탯 : +3%\n"},
        LineCase{"공격력", 7, "공격력 : +7\n"}, LineCase{"STR", INT_MIN, "STR : -2147483648\n"},
        LineCase{"STR", INT_MAX, "STR : +2147483647\n"}));

TEST(ReportTest, FollowsReportOrderNotTotalsOrder) {
  Totals totals;
  totals.add("올스탯", 5);
  totals.add("이동속도", 6);
  totals.add("INT", 36);
  totals.add("STR", 54);
  std::ostringstream out;
  write_report(out, totals, print_order_of(EquipmentKind::armor));
  EXPECT_EQ(out.str(), "STR : +54\nINT : +36\n이동속도 : +6\n올스탯 : +5%\n");
}

TEST(ReportTest, StatOutsideTheOrderIsNotPrinted) {
  Totals totals;
  totals.add("데미지", 5);
  totals.add("DEX", 1);
  std::ostringstream out;
  write_report(out, totals, print_order_of(EquipmentKind::armor));
  EXPECT_EQ(out.str(), "DEX : +1\n");
}

// The second INT adds to the first entry, 1 + 3 = 4, and does not move it behind STR.
TEST(TotalsTest, SumsPerStatInFirstAddedOrder) {
  Totals totals;
  totals.add("INT", 1);
  totals.add("STR", 2);
  totals.add("INT", 3);
  ASSERT_EQ(totals.size(), 2U);
  EXPECT_EQ(totals[0], (StatTotal{"INT", 4}));
  EXPECT_EQ(totals[1], (StatTotal{"STR", 2}));
  EXPECT_EQ(totals.find("DEX"), nullptr);
}

}  // namespace
}  // namespace flame
