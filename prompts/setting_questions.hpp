#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "option_data/settings.hpp"

namespace flame {

/// How asking ended.
enum class Asked { accepted, input_ended, output_failed };

/// Writes `prompt` to `out`, flushes it and reads one answer from `in` into `answer`:
/// `accepted` with a whole line (possibly too long to keep: then `too_long` is set and `answer`
/// empty), or how it ended instead.
Asked ask_line(std::istream& in, std::ostream& out, std::string_view prompt, std::string& answer,
               bool& too_long);

/// Asks for the level, the equipment kind and the flame kind, in that order, each until an answer
/// is accepted, and fills `setting`. The level is read as a whole number; the kinds are compared
/// exactly. A refused answer gets one line on `err`: the problem, the answer as received (quoted,
/// with what would not show made visible) and the accepted answers; then the question is asked
/// again. With `level_answer`, the level's prompt was shown already and that is its answer.
Asked ask_setting(std::istream& in, std::ostream& out, std::ostream& err, Setting& setting,
                  std::optional<std::string_view> level_answer = std::nullopt);

/// Says on `err` that input ended before the setting was complete, on a line of its own after the
/// prompt that waited.
void say_input_ended(std::ostream& err);

}  // namespace flame
