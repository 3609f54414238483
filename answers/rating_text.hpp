#pragma once

#include "answers/text_format.hpp"
#include "exact/answer.hpp"

namespace flame::answers {

/// A rated roll as text: the lines, whether one roll can give them and if not why, the exact
/// chance, the explanations most likely first (twenty of them at most, and how many more), and
/// with a score its value, rank and the uses to reach it again.
void write_rating(TextSink& out, const exact::RateRollAnswer& answer);

/// A score's distribution as a table with a bar per row: every score, or ranges of a round width
/// when there are more than thirty.
void write_score_distribution(TextSink& out, const exact::ScoreAnswer& answer);

}  // namespace flame::answers
