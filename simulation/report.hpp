#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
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

/// A set of places of a report order, one bit each, the first place lowest.
using PlaceSet = std::uint32_t;
static_assert(report_order_size <= 32, "a report order's places fit in a PlaceSet");

/// The first place of a nonempty set.
constexpr std::size_t lowest_place(PlaceSet places) {
  return static_cast<std::size_t>(std::countr_zero(places));
}

/// Appends one report line for each place of `places`, in the report order: the stat at that
/// place of `order` with the total at that place of `totals`.
void append_report(std::string& text, const ReportOrder& order, PlaceSet places,
                   std::span<const int, report_order_size> totals);

/// Appends the report of `totals`: one line per stat that has a total, in the report order.
void append_report(std::string& text, const Totals& totals, const ReportOrder& order);

/// Writes the report of `totals` to `out` in one piece.
void write_report(std::ostream& out, const Totals& totals, const ReportOrder& order);

}  // namespace flame
