#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "answers/format.hpp"
#include "exact/question.hpp"
#include "io/lines.hpp"
#include "io/sink.hpp"
#include "notation/ready_score.hpp"
#include "option_data/settings.hpp"
#include "questions/set_items.hpp"
#include "questions/voice.hpp"

namespace flame::questions {

/// A question read from arguments, and the format its answer is wanted in.
struct AskedQuestion {
  exact::Question question;
  answers::Format format = answers::Format::text;
  answers::Brevity brevity{};         ///< how much of an answer that decides its text gives
  std::optional<std::string> item{};  ///< the item a rated roll is kept under, when named
  bool journal = true;                ///< whether a rated roll in a run is kept in the journal
};

/// What a dialogue adds to reading the question of one of its lines.
struct DialogueLine {
  /// The line that started a paste, when the line is one: the rest follows on the input.
  std::optional<std::string_view> first_pasted_line;
  /// Set when a paste ended at a line that is no part of it: the dialogue's next question.
  std::optional<std::string> next_question;
  /// Set when the player gave up a paste before it began (an empty line, or "q"): no problem.
  bool gave_up = false;
  /// Set when a pasted screen brought a setting other than the dialogue's: the roll is rated in
  /// its own, which the dialogue then takes.
  std::optional<Setting> switched_to;
  /// A dialogue's word that a word of the line comes near ("예싼": "예산"), suggested after a
  /// problem with the line.
  std::optional<std::string_view> near_word{};
  /// The lines of each roll that the line gave, in order: a run counts and keeps the new ones.
  std::vector<std::vector<std::string>> rolls{};
  /// Set when the question ranks by the asker's score, which the line did not give.
  bool ranked_by_asker = false;
};

/// Who asks: whom problems are said to, the setting when it is chosen already (a dialogue's; the
/// arguments then hold the question alone, and a comparison takes its level and kind), and a
/// dialogue's own part, whose paste (`--roll -`) ends where a paste typed into a dialogue ends.
struct Asker {
  Audience audience = Audience::command_line;
  std::optional<Setting> setting;
  DialogueLine* dialogue = nullptr;
  /// A ready score the asker has chosen (a dialogue's 주스탯), for the questions that rank by a
  /// score and give none of their own: a roll to rate, and what a number of uses buys.
  std::optional<exact::GivenScore> score{};
  /// Where to say what to paste and how to end it, when a paste is read from a terminal (standard
  /// error); nothing when the input is a pipe, which no one types into.
  Sink* paste_cue = nullptr;
  /// What that score is made of, when it is a ready score: a question on an item of another
  /// level or kind (a screen pasted of another setting) makes it again for that item.
  std::optional<notation::ReadyStats> ready{};
  /// The items the asker knows by name (the journal's), which a set's item given by its name
  /// alone stands for.
  std::span<const KnownItem> known_items{};
};

/// Reads the question that `args` ask, as `flame-odds` takes them after its name, reading a roll
/// pasted from `in` with `--roll -`. Nothing and in `problem` what to say to `asker`, in Korean,
/// otherwise.
std::optional<AskedQuestion> read_question(std::span<const std::string_view> args, LineSource& in,
                                           const Asker& asker, std::string& problem);

}  // namespace flame::questions
