#include "simulation/report.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace flame {
namespace {

/// `is_percent_marked` for the tables' own texts, which settle most comparisons by where they
/// are.
bool percent_marked(std::string_view stat) {
  return std::any_of(percent_marked_stats.begin(), percent_marked_stats.end(),
                     [stat](std::string_view marked) { return same_stat(marked, stat); });
}

}  // namespace

char* put_report_line(char* at, std::string_view stat, int total, bool percent_marked) {
  at = std::copy(stat.begin(), stat.end(), at);
  for (const char c : {' ', ':', ' '}) *at++ = c;
  if (total >= 0) *at++ = '+';
  at = std::to_chars(at, at + report_line_tail, total).ptr;
  if (percent_marked) *at++ = '%';
  *at++ = '\n';
  return at;
}

void append_report_line(std::string& text, std::string_view stat, int total) {
  const std::size_t start = text.size();
  text.resize(start + stat.size() + report_line_tail);
  const char* end = put_report_line(text.data() + start, stat, total, percent_marked(stat));
  text.resize(static_cast<std::size_t>(end - text.data()));
}

void append_report(std::string& text, const Totals& totals, const ReportOrder& order) {
  // Each stat with a total at its place in the order, found once; a stat the order does not
  // list is not reported.
  std::array<std::pair<std::size_t, const StatTotal*>, Totals::capacity> placed{};
  std::size_t count = 0;
  for (const StatTotal& entry : totals) {
    for (std::size_t place = 0; place < order.size(); ++place) {
      if (same_stat(order[place], entry.stat)) {
        placed[count++] = {place, &entry};
        break;
      }
    }
  }
  // At most eight: an insertion sort by place.
  for (std::size_t i = 1; i < count; ++i) {
    for (std::size_t j = i; j > 0 && placed[j - 1].first > placed[j].first; --j) {
      std::swap(placed[j - 1], placed[j]);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    append_report_line(text, order[placed[i].first], placed[i].second->total);
  }
}

void write_report(std::ostream& out, const Totals& totals, const ReportOrder& order) {
  std::string text;
  text.reserve(512);  // six of the longest lines
  append_report(text, totals, order);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace flame
