#pragma once

#include <ostream>

#include "odds/answers.hpp"
#include "odds/query.hpp"

namespace flame::odds {

/// Writes the answers as text for people: the stat table; the chance of meeting conditions, with
/// the uses it takes (and why none can, when none can); the two flame kinds side by side; a
/// rated roll with its explanations and score; or a score's distribution.
void write_text(std::ostream& out, const Query& query, const Answers& answers);

}  // namespace flame::odds
