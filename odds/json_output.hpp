#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "odds/answers.hpp"
#include "odds/query.hpp"

namespace flame::odds {

/// Writes one JSON object: the setting, the distribution of report lines and every stat's summary
/// with its full distribution (not with --compare), and what the query asks: the conditions'
/// answer, both flame kinds with --compare, a rated roll, a score. Every chance is exact.
void write_json(std::ostream& out, const Query& query, const Answers& answers);

/// A JSON string of UTF-8 text: quotes around it, and `"`, `\` and control characters escaped.
std::string json_string(std::string_view text);

}  // namespace flame::odds
