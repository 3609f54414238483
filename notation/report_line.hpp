#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exact/roll_rating.hpp"

namespace flame::notation {

using exact::ReportLine;

/// The most lines a report to be rated may have; a roll prints `exact::fewest_report_lines` to
/// `exact::most_report_lines`.
inline constexpr std::size_t max_report_lines = 64;

/// "한 번의 재설정은 능력치를 3줄에서 6줄까지 보여", which messages end as they need.
std::string lines_a_roll_shows();

/// What to say of a paste with more than `max_report_lines` lines.
std::string too_many_lines_message();

/// Reads one report line as the console program prints it (`STR : +79`,
/// `보스 몬스터 공격 시 데미지 : +12%`): the stat's name, read by `find_stat`; a colon, with blanks
/// around it or none; the total with its sign (a missing "+" is allowed); and, for a
/// percent-marked stat, a percent mark, which may be left out. Anything else gives nothing and a
/// message in Korean in `problem`.
std::optional<ReportLine> read_report_line(std::string_view line, std::string& problem);

/// A whole roll typed on one line as players read it off the game's window ("STR 24 INT 30 LUK 54
/// 공 108 마 78"): two or more stats each followed by its value, with or without "+", ":", "%" and
/// commas, short names too; as report lines that `read_report_line` reads ("STR : 24"). Nothing
/// for any other line (a condition, a single report line).
std::optional<std::vector<std::string>> split_roll_line(std::string_view line);

/// Reads the lines of one report: each with `read_report_line`, no stat twice, at most
/// `max_report_lines`. Nothing and a message otherwise.
std::optional<std::vector<ReportLine>> read_report(std::span<const std::string_view> lines,
                                                   std::string& problem);

}  // namespace flame::notation
