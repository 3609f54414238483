#include "simulation/report.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace flame {
namespace {

/// `is_percent_marked` for the tables' own texts, which settle most comparisons by where they
/// are.
bool percent_marked(std::string_view stat) {
  return std::any_of(percent_marked_stats.begin(), percent_marked_stats.end(),
                     [stat](std::string_view marked) { return same_stat(marked, stat); });
}

}  // namespace

void append_report_line(std::string& text, std::string_view stat, int total) {
  text.append(stat);
  text.append(" : ");
  if (total >= 0) text.push_back('+');
  std::array<char, 16> digits{};  // an int with its sign needs at most 11
  char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), total).ptr;
  text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  if (percent_marked(stat)) text.push_back('%');
  text.push_back('\n');
}

void append_report(std::string& text, const Totals& totals, const ReportOrder& order) {
  for (std::string_view stat : order) {
    if (const int* total = totals.find(stat)) append_report_line(text, stat, *total);
  }
}

void write_report(std::ostream& out, const Totals& totals, const ReportOrder& order) {
  std::string text;
  text.reserve(512);  // six of the longest lines
  append_report(text, totals, order);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace flame
