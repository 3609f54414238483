#pragma once

#include <istream>
#include <string>
#include <vector>

namespace flame::odds {

/// Reads the lines of a pasted report from `in`, one per line, up to an empty line or the end of
/// input, appending them to `lines`. A line over the line cap, or more lines than
/// `notation::max_report_lines`, gives false and a message in `problem`, after the rest of the
/// paste is skipped so that none of it is taken for what follows.
bool read_pasted_report(std::istream& in, std::vector<std::string>& lines, std::string& problem);

}  // namespace flame::odds
