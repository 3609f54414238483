#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/lines.hpp"
#include "option_data/settings.hpp"

namespace flame::questions {

/// What a paste holds: the lines of its last roll, how many rolls it held, and the answers typed
/// after the console program's setting prompts, when those were pasted too.
struct Paste {
  std::vector<std::string> last_roll;
  std::size_t rolls = 0;
  /// Each roll's lines, in order (the last `ItemRun::prints_kept` of a longer paste).
  std::deque<std::vector<std::string>> rolls_kept;
  std::optional<std::string> level;
  std::optional<std::string> kind;
  std::optional<std::string> flame;
};

/// Reads a paste line by line: report lines, and the console program's own screen around them (its
/// setting prompts with the answers typed after them, its continue question with its answer, the
/// messages of refused answers), which it passes over, as it does blank lines. Rolls are told
/// apart by what stands between them; only the last one is kept, so a long paste takes no more
/// memory than one roll.
class PasteReader {
 public:
  /// Takes one line (blanks, tabs and carriage returns around it are left out). False, with a
  /// message in `problem()`, when a roll has more lines than `notation::max_report_lines`.
  bool add(std::string_view line);

  /// Whether the paste, read in a dialogue, ends at `line`: at an empty line after report lines
  /// alone, and at a second empty line in a row after the console program's screen once a roll
  /// has been read (the two after its setting questions come before any).
  [[nodiscard]] bool ends_dialogue_paste(std::string_view line) const;

  /// Whether `line` can be a line of a paste: empty, a report line (it has a colon), or a line of
  /// the console program's screen. A dialogue takes any other line for its next question.
  [[nodiscard]] static bool belongs(std::string_view line);

  /// Whether `line` is a shell's prompt, perhaps with a command after it ("$", "$ ./flame",
  /// "user@host:~$ ./flame"): a paste passes over it.
  [[nodiscard]] static bool is_shell_prompt(std::string_view line);
  /// Whether the last line was the continue question answered with the answer that stops the
  /// console program, on its line or, as a terminal shows it, on the next: the end of its screen.
  [[nodiscard]] bool stopped() const { return stopped_; }

  [[nodiscard]] const std::string& problem() const { return problem_; }

  /// Whether nothing of a paste has come yet: no report line and no line of the screen.
  [[nodiscard]] bool nothing_yet() const {
    return roll_.empty() && paste_.rolls == 0 && !screen_seen_;
  }

  /// What was read. The last roll is empty when no report line came.
  Paste finish() &&;

 private:
  void end_roll();

  Paste paste_;
  std::vector<std::string> roll_;
  bool screen_seen_ = false;
  bool after_empty_ = false;
  bool stopped_ = false;
  bool answer_awaited_ = false;  ///< the last line was the continue question, not yet answered
  std::string problem_;
};

/// The setting that a paste's answers to the console program's setting prompts give, when it holds
/// all three; nothing and no problem when it holds none; nothing and a message in Korean when it
/// holds some, or answers that name no setting.
std::optional<Setting> setting_of(const Paste& paste, std::string& problem);

/// Reads a paste from `in` into `reader` up to the end of input; in a dialogue (`next_question`
/// given), up to where `ends_dialogue_paste` or `stopped` says, or up to a line that does not
/// belong to a paste, which is left in `next_question`. A line over the line cap or a problem of
/// the reader gives false and a message in `problem`; in a dialogue, after the rest of the paste up
/// to an empty line is skipped, so that none of it is taken for a question. In a dialogue, an empty
/// line or "q" (or "끝") before anything of a paste has come gives up the paste: false, no problem,
/// and `gave_up` set.
bool read_paste(LineSource& in, PasteReader& reader, std::string& problem,
                std::optional<std::string>* next_question = nullptr, bool* gave_up = nullptr);

/// The cue for a paste read from a terminal: what to paste, and how to end it (in a dialogue, an
/// empty line; else the end of input).
std::string_view paste_cue(bool dialogue);

}  // namespace flame::questions
