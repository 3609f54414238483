#pragma once

#include <string_view>

#include "exact/answer.hpp"
#include "io/sink.hpp"

namespace flame::answers {

/// The forms an answer is written in: text for people, JSON for programs, and the page's form (JSON
/// with the words of each figure and the text's blocks beside it). A new format is a writer of its
/// own file and a case in `write_answer`.
enum class Format { text, json, page };

/// How much of an answer that decides (a rated roll in a run, the plan of a budget) the text
/// gives: the whole of it, or first the verdict in a few lines, ended by the word that asks for the
/// rest. Every other answer and format is whole.
struct Brevity {
  bool whole = true;
  std::string_view more_word{};  ///< "--detail" on a command line, "자세히" in a dialogue
};

/// Writes `answer` to `out` in `format`.
void write_answer(Sink& out, const exact::Answer& answer, Format format, Brevity brevity = {});

}  // namespace flame::answers
