#include "questions/pasted_report.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include "notation/report_line.hpp"
#include "prompts/console_messages.hpp"
#include "prompts/setting_messages.hpp"
#include "questions/run.hpp"
#include "setting/refusals.hpp"
#include "setting/setting_rules.hpp"
#include "text/blanks.hpp"
#include "text/visible_text.hpp"

namespace flame::questions {
namespace {

/// The console program's prompts, as a pasted line starts with them: without the blank that the
/// answer follows.
constexpr std::array<std::string_view, 4> prompts = {messages::level_prompt, messages::kind_prompt,
                                                     messages::item_prompt,
                                                     messages::continue_question};

/// The prompt that `line` starts with, as an index in `prompts`.
std::optional<std::size_t> prompt_at(std::string_view line) {
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    if (line.starts_with(trim_blanks(prompts[i]))) return i;
  }
  return std::nullopt;
}

/// A pasted line without the blanks, tabs and carriage returns around it, which terminals and
/// copies add.
std::string_view trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

/// The lines by which the console program refuses a setting answer start with these.
constexpr std::array<std::string_view, 6> refusals = {
    messages::empty_answer, messages::level_not_whole_number, messages::level_without_tables,
    messages::unknown_kind, messages::unknown_item,           messages::line_too_long,
};

}  // namespace

bool PasteReader::is_shell_prompt(std::string_view line) {
  line = trimmed(line);
  if (line == "$" || line.starts_with("$ ")) return true;
  // "user@host:~/flame$ ./flame": a name, "@", a host, ":", a folder without blanks, "$" or "#".
  const std::size_t at = line.find('@');
  const std::size_t colon = line.find(':');
  if (at == 0 || at == std::string_view::npos || colon == std::string_view::npos || at > colon ||
      line.substr(0, colon).find_first_of(" \t") != std::string_view::npos) {
    return false;
  }
  const std::size_t sign = line.find_first_of("$#", colon);
  return sign != std::string_view::npos &&
         line.substr(colon, sign - colon).find_first_of(" \t") == std::string_view::npos &&
         (sign + 1 == line.size() || line[sign + 1] == ' ');
}

bool PasteReader::add(std::string_view line) {
  line = trimmed(line);
  after_empty_ = line.empty();
  const bool answer_awaited = answer_awaited_;
  answer_awaited_ = false;
  if (line.empty()) {
    end_roll();
    return true;
  }
  // A whole roll typed on one line: its report lines, one by one.
  if (const std::optional<std::vector<std::string>> typed = notation::split_roll_line(line)) {
    return std::all_of(typed->begin(), typed->end(),
                       [this](const std::string& part) { return add(part); });
  }
  if (is_shell_prompt(line)) {
    // A shell's prompt, with the command typed after it: around a session, never a roll's line.
    screen_seen_ = true;
    end_roll();
    return true;
  }
  if (prompt_at(line)) {
    // Each prompt with the answer typed after it; output that was not typed at shows the prompts
    // one after another with no answers between them.
    for (std::optional<std::size_t> prompt = prompt_at(line); prompt;) {
      line = trim_blanks(line.substr(trim_blanks(prompts[*prompt]).size()));
      const std::optional<std::size_t> next = prompt_at(line);
      if (!next) {
        std::optional<std::string>* answers[] = {&paste_.level, &paste_.kind, &paste_.flame};
        if (*prompt < std::size(answers)) {
          if (!line.empty()) *answers[*prompt] = std::string(line);
        } else {
          // A terminal shows the answer typed to the continue question on the next line.
          stopped_ = line == messages::stop_answer;
          answer_awaited_ = line.empty();
        }
      }
      prompt = next;
    }
  } else if (line == "y" || line == messages::stop_answer ||
             std::any_of(refusals.begin(), refusals.end(),
                         [line](std::string_view refusal) { return line.starts_with(refusal); })) {
    // An answer to the continue question on a line of its own, or a refused setting answer.
    stopped_ = answer_awaited && line == messages::stop_answer;
  } else {
    if (roll_.size() == notation::max_report_lines) {
      problem_ = notation::too_many_lines_message();
      return false;
    }
    roll_.emplace_back(line);
    return true;
  }
  screen_seen_ = true;
  end_roll();
  return true;
}

bool PasteReader::ends_dialogue_paste(std::string_view line) const {
  if (!trimmed(line).empty()) return false;
  // The two empty lines after the setting, before any roll, are part of the screen.
  const bool has_lines = !roll_.empty() || paste_.rolls > 0;
  return has_lines && (after_empty_ || !screen_seen_);
}

void PasteReader::end_roll() {
  if (roll_.empty()) return;
  paste_.rolls_kept.push_back(roll_);
  if (paste_.rolls_kept.size() > ItemRun::prints_kept) paste_.rolls_kept.pop_front();
  paste_.last_roll = std::move(roll_);
  roll_.clear();
  ++paste_.rolls;
}

Paste PasteReader::finish() && {
  end_roll();
  return std::move(paste_);
}

/// The setting that a paste's answers to the setting prompts give, when it holds all three;
/// nothing and no problem when it holds none.
std::optional<Setting> setting_of(const Paste& paste, std::string& problem) {
  problem.clear();
  if (!paste.level && !paste.kind && !paste.flame) return std::nullopt;
  if (!paste.level || !paste.kind || !paste.flame) {
    problem = "붙여 넣은 화면에 레벨, 아이템 종류, 불꽃 종류의 질문이 모두 있지는 않습니다.";
    return std::nullopt;
  }
  SettingRefusal refusal;
  const std::optional<Setting> setting =
      read_setting(*paste.level, *paste.kind, *paste.flame, refusal);
  if (!setting) {
    problem = "붙여 넣은 화면의 설정을 읽을 수 없습니다: " + quoted_visibly(*paste.level) + ", " +
              quoted_visibly(*paste.kind) + ", " + quoted_visibly(*paste.flame) + ".";
    return std::nullopt;
  }
  return setting;
}

bool PasteReader::belongs(std::string_view line) {
  line = trimmed(line);
  return line.empty() || line.find(':') != std::string_view::npos || prompt_at(line) ||
         is_shell_prompt(line) || line == "y" || line == messages::stop_answer ||
         std::any_of(refusals.begin(), refusals.end(),
                     [line](std::string_view refusal) { return line.starts_with(refusal); });
}

namespace {

/// Whether `line`, typed where a dialogue's paste was asked for, gives it up: an empty line, or
/// "q" (or "끝"), before anything of a paste has come.
bool gives_up(const PasteReader& reader, std::string_view line) {
  if (!reader.nothing_yet()) return false;
  const std::string_view typed = trimmed(line);
  return typed.empty() || typed == "q" || typed == "Q" || typed == "끝";
}

/// Passes over the rest of a refused paste in a dialogue, up to an empty line, so that none of it
/// is taken for a question.
void pass_over_rest(LineSource& in) {
  std::string line;
  for (LineStatus rest = LineStatus::complete; rest != LineStatus::end_of_input;) {
    rest = in.read_line(line);
    if (rest == LineStatus::complete && trimmed(line).empty()) return;
  }
}

}  // namespace

bool read_paste(LineSource& in, PasteReader& reader, std::string& problem,
                std::optional<std::string>* next_question, bool* gave_up) {
  const bool dialogue = next_question != nullptr;
  std::string line;
  for (;;) {
    const LineStatus status = in.read_line(line);
    if (status == LineStatus::end_of_input) return true;
    if (dialogue && status == LineStatus::complete && gives_up(reader, line)) {
      problem.clear();
      if (gave_up != nullptr) *gave_up = true;
      return false;
    }
    if (dialogue && status == LineStatus::complete && reader.ends_dialogue_paste(line)) {
      return true;
    }
    if (dialogue && status == LineStatus::complete && !PasteReader::belongs(line)) {
      *next_question = std::move(line);
      return true;
    }
    if (status == LineStatus::complete && reader.add(line)) {
      if (dialogue && reader.stopped()) return true;
      continue;
    }
    problem = status == LineStatus::too_long ? "결과 줄이 너무 깁니다." : reader.problem();
    if (dialogue && status != LineStatus::end_of_input) pass_over_rest(in);
    return false;
  }
}

std::string_view paste_cue(bool dialogue) {
  return dialogue
             ? "flame 의 결과 줄이나 화면을 붙여 넣고 빈 줄로 마치세요 (그만두려면 빈 줄이나 q)."
             : "flame 의 결과 줄이나 화면을 붙여 넣고 입력을 마치세요 (Ctrl-D, Windows 에서는 "
               "Ctrl-Z 다음 Enter).";
}

}  // namespace flame::questions
