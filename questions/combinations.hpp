#pragma once

#include <cstddef>
#include <optional>

#include "questions/arguments.hpp"
#include "questions/voice.hpp"

namespace flame::questions {

/// Whether the question ranks by a score: one typed, a ready one, or the asker's ready one
/// (`asker_scores`) for a question that takes it (a roll to rate, or what uses or money buy).
bool scored(const Arguments& sorted, std::size_t conditions, bool asker_scores);

/// What keeps the options given from making one question the program answers, with
/// `conditions` condition arguments and, when `scored`, a score; nothing when they make one.
std::optional<Problem> combination_problem(const Arguments& sorted, std::size_t conditions,
                                           bool scored);

}  // namespace flame::questions
