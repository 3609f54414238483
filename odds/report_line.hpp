#pragma once

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flame::odds {

/// One line of a roll's report: a stat and its total.
struct ReportLine {
  std::string_view stat;  ///< the stat's own text
  int total = 0;
  friend bool operator==(const ReportLine&, const ReportLine&) = default;
  /// By stat, then total: reports can be keys of ordered maps.
  friend bool operator<(const ReportLine& a, const ReportLine& b) {
    return a.stat != b.stat ? a.stat < b.stat : a.total < b.total;
  }
};

/// The most lines a report to be rated may have; a roll prints three to six.
inline constexpr std::size_t max_report_lines = 64;

/// Reads one report line as the console program prints it (`STR : +79`,
/// `보스 몬스터 공격 시 데미지 : +12%`): the stat's name, read by `find_stat`; a colon, with blanks
/// around it or none; the total with its sign (a missing "+" is allowed); and, for a
/// percent-marked stat, a percent mark, which may be left out. Anything else gives nothing and a
/// message in Korean in `problem`.
std::optional<ReportLine> read_report_line(std::string_view line, std::string& problem);

/// Reads the lines of one report: each with `read_report_line`, no stat twice, at most
/// `max_report_lines`. Nothing and a message otherwise.
std::optional<std::vector<ReportLine>> read_report(std::span<const std::string_view> lines,
                                                   std::string& problem);

/// Reads the lines of a pasted report from `in`, one per line, up to an empty line or the end of
/// input, appending them to `lines`. A line over the line cap, or more lines than
/// `max_report_lines`, gives false and a message in `problem`, after the rest of the paste is
/// skipped so that none of it is taken for what follows.
bool read_pasted_report(std::istream& in, std::vector<std::string>& lines, std::string& problem);

/// The line as the console program prints it.
std::string report_line_text(const ReportLine& line);

}  // namespace flame::odds
