/*
 * Collects a pasted report up to a blank line or the end of input, and drains the rest of the
 * paste before reporting a refusal.
 */
#include "odds/pasted_report.hpp"

#include "notation/report_line.hpp"
#include "prompts/line_reader.hpp"

namespace flame::odds {

bool read_pasted_report(std::istream& in, std::vector<std::string>& lines, std::string& problem) {
  std::string line;
  for (;;) {
    const LineStatus status = read_line(in, line);
    if (status == LineStatus::end_of_input || (status == LineStatus::complete && line.empty())) {
      return true;
    }
    // Tested before the push, so exactly max_report_lines lines are accepted and a further
    // non-empty one is refused.
    if (status == LineStatus::too_long || lines.size() == notation::max_report_lines) {
      problem = status == LineStatus::too_long ? "결과 줄이 너무 깁니다."
                                               : notation::too_many_lines_message();
      for (LineStatus rest = status; rest != LineStatus::end_of_input;) {
        rest = read_line(in, line);
        if (rest == LineStatus::complete && line.empty()) break;
      }
      return false;
    }
    lines.push_back(line);
  }
}

}  // namespace flame::odds
