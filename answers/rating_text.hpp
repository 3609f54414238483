#pragma once

#include "answers/text_format.hpp"
#include "exact/answer.hpp"

namespace flame::answers {

/// A rated roll as text: the lines, whether one roll can give them and if not why, the exact
/// chance, the explanations most likely first (twenty of them at most, and how many more), and
/// with a score its value, rank and the uses to reach it again.
/// Unless `brevity` asks for the whole, a roll rated in a run is answered by its verdict alone.
void write_rating(TextSink& out, const exact::RateRollAnswer& answer, Brevity brevity = {});

/// A score's distribution as a table with a bar per row: every score, or ranges of a round width
/// when there are more than thirty.
/// Unless `brevity` asks for the whole, a run's plan shows what it gives and its rule, without the
/// chance of each final score and the targets.
void write_score_distribution(TextSink& out, const exact::ScoreAnswer& answer,
                              Brevity brevity = {});

}  // namespace flame::answers
