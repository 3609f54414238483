#pragma once

#include "exact/answer.hpp"
#include "io/sink.hpp"

namespace flame::answers {

/// Writes an answer in the page's form: one JSON object with the keys of the JSON answer, and
/// beside each figure that the text shows the words it shows for it ("words" in a fraction's
/// object, a member's name and "_words" beside a number); then "setting_words" and
/// "question_words", what the answer answers in words; "text", the text answer whole; and
/// "blocks", the same text as the paragraphs and tables it is made of ({"paragraph": "..."},
/// {"table": [[cell, ...], ...]}, a heading row with an empty first cell). The page lays an answer
/// out from it alone, and a score's answer has its ranges but not every score's chance, which the
/// page does not show.
void write_page(Sink& out, const exact::Answer& answer);

}  // namespace flame::answers
