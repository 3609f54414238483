#include "simulation/report.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

namespace flame {
namespace {

/// `is_percent_marked` for the tables' own texts, which settle most comparisons by where they
/// are.
bool percent_marked(std::string_view stat) {
  return std::any_of(percent_marked_stats.begin(), percent_marked_stats.end(),
                     [stat](std::string_view marked) { return same_stat(marked, stat); });
}

}  // namespace

namespace {

/// Writes one report line at `at`, which has room for the stat and `report_line_tail` bytes
/// more; returns where the line ends.
char* put_report_line(char* at, std::string_view stat, int total) {
  at = std::copy(stat.begin(), stat.end(), at);
  for (const char c : {' ', ':', ' '}) *at++ = c;
  if (total >= 0) *at++ = '+';
  at = std::to_chars(at, at + report_line_tail, total).ptr;
  if (percent_marked(stat)) *at++ = '%';
  *at++ = '\n';
  return at;
}

}  // namespace

void append_report_line(std::string& text, std::string_view stat, int total) {
  const std::size_t start = text.size();
  text.resize(start + stat.size() + report_line_tail);
  const char* end = put_report_line(text.data() + start, stat, total);
  text.resize(static_cast<std::size_t>(end - text.data()));
}

void append_report(std::string& text, const ReportOrder& order, PlaceSet places,
                   std::span<const int, report_order_size> totals) {
  // Room for every line first, then each line in place: one resize either side.
  std::size_t room = 0;
  for (PlaceSet left = places; left != 0; left &= left - 1) {
    room += order[lowest_place(left)].size() + report_line_tail;
  }
  const std::size_t start = text.size();
  text.resize(start + room);
  char* at = text.data() + start;
  for (PlaceSet left = places; left != 0; left &= left - 1) {
    const std::size_t place = lowest_place(left);
    at = put_report_line(at, order[place], totals[place]);
  }
  text.resize(static_cast<std::size_t>(at - text.data()));
}

void append_report(std::string& text, const Totals& totals, const ReportOrder& order) {
  // Each stat with a total at its place in the order, found once; a stat the order does not
  // list is not reported.
  PlaceSet places = 0;
  std::array<int, report_order_size> by_place{};
  for (const StatTotal& entry : totals) {
    for (std::size_t place = 0; place < order.size(); ++place) {
      if (same_stat(order[place], entry.stat)) {
        places |= PlaceSet{1} << place;
        by_place[place] = entry.total;
        break;
      }
    }
  }
  append_report(text, order, places, by_place);
}

void write_report(std::ostream& out, const Totals& totals, const ReportOrder& order) {
  std::string text;
  text.reserve(512);  // six of the longest lines
  append_report(text, totals, order);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace flame
