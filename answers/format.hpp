#pragma once

#include <ostream>

#include "exact/answer.hpp"

namespace flame::answers {

/// The forms an answer is written in: text for people, JSON for programs, and the page's form (JSON
/// with the words of each figure and the text's blocks beside it). A new format is a writer of its
/// own file and a case in `write_answer`.
enum class Format { text, json, page };

/// Writes `answer` to `out` in `format`.
void write_answer(std::ostream& out, const exact::Answer& answer, Format format);

}  // namespace flame::answers
