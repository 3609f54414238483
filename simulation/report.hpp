#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "option_data/report_orders.hpp"
#include "simulation/totals.hpp"

namespace flame {

/// Appends one report line: the stat, " : ", the total with its sign always written, "%" for a
/// percent-marked stat, and a line feed.
void append_report_line(std::string& text, std::string_view stat, int total);

/// Bytes a report line takes besides its stat: " : ", a sign and up to ten digits, "%" and the
/// line feed.
inline constexpr std::size_t report_line_tail = 16;

/// Writes one report line, as `append_report_line` appends it, at `at`, which has room for the
/// stat and `report_line_tail` bytes more; returns where the line ends.
char* put_report_line(char* at, std::string_view stat, int total, bool percent_marked);

/// Appends the report of `totals`: one line per stat that has a total, in the report order.
void append_report(std::string& text, const Totals& totals, const ReportOrder& order);

/// Writes the report of `totals` to `out` in one piece.
void write_report(std::ostream& out, const Totals& totals, const ReportOrder& order);

}  // namespace flame
