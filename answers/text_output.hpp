#pragma once

#include "answers/text_format.hpp"
#include "exact/answer.hpp"
#include "io/sink.hpp"

namespace flame::answers {

/// Writes an answer as text for people: the stat table; the chance of meeting conditions, with
/// the uses it takes (and why none can, when none can); the two flame kinds side by side; a
/// rated roll with its explanations and score; or a score's distribution.
/// With `brevity`, an answer that decides gives its verdict first and alone.
void write_text(Sink& out, const exact::Answer& answer, Brevity brevity = {});

/// The same, block by block to `out`.
void write_text(TextSink& out, const exact::Answer& answer, Brevity brevity = {});

}  // namespace flame::answers
