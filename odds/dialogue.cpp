#include "odds/dialogue.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/sentences.hpp"
#include "answers/text_format.hpp"
#include "exact/question.hpp"
#include "notation/condition.hpp"
#include "notation/price.hpp"
#include "notation/ready_score.hpp"
#include "notation/stat_name.hpp"
#include "notation/words.hpp"
#include "program/messages.hpp"
#include "prompts/console_messages.hpp"
#include "prompts/setting_messages.hpp"
#include "prompts/setting_questions.hpp"
#include "questions/command_line.hpp"
#include "questions/options.hpp"
#include "questions/pasted_report.hpp"
#include "setting/setting_rules.hpp"
#include "text/blanks.hpp"
#include "text/particle.hpp"
#include "text/wrap.hpp"

namespace flame::odds {

using questions::answer_question;
using questions::AskedQuestion;
using questions::Asker;
using questions::Audience;
using questions::DialogueLine;
using questions::PasteReader;
using questions::read_question;

namespace {

/// Examples of a dialogue's lines, each with what it asks.
constexpr std::string_view dialogue_examples =
    "  공격력142이상               조건: 한 번에 이룰 확률과 필요한 횟수\n"
    "  공 >= 142, 공격력 142 이상  같은 조건 (>, <, =, 초과, 미만, 142+ 도 됩니다)\n"
    "  STR+0.5DEX60이상 올스6%이상 조건 여럿: 모두 함께 이룰 확률\n"
    "  공142이상 또는 보공12%이상  어느 한쪽이라도 이룰 확률 (그리고 가 먼저)\n"
    "  비교 보공12%이상            강환불과 영환불 비교\n"
    "  공격력142이상 횟수 50       50번 안에 이룰 확률도\n"
    "  공격력142이상 가격 3000만\n"
    "                              비용도 (비교와 함께면 가격을 불꽃마다:\n"
    "                              가격 강환불=1000만 가격 영환불=3000만)\n"
    "  점수 STR+공격력x4           점수마다 나올 확률\n"
    "  평가                        이어서 flame 의 결과 줄이나 화면을 붙여 넣습니다\n"
    "                              (바로 붙여 넣어도 됩니다). 결과 줄만이면 빈 줄\n"
    "                              하나, 화면이면 빈 줄 둘로 마치고, 마지막 결과를\n"
    "                              평가합니다. 그만두려면 빈 줄이나 q.\n"
    "  점수 STR+DEX 평가           이어서 붙여 넣을 결과를 점수로도 평가\n"
    "  주스탯 LUK 부스탯 DEX       주 능력치로 만든 점수를 정해 둡니다: 붙여 넣은\n"
    "                              결과와 횟수 질문에 씁니다 (없애려면 주스탯 없음)\n"
    "  주스탯 LUK 예산 5억 가격 3000만\n"
    "                              그 예산을 가장 좋은 규칙대로 쓰면 (멈출 점수)\n"
    "  가격 3000만 가치 50만       점수 1점이 50만일 때 멈출 점수 (주스탯과 함께)\n"
    "  160 방어구 강환불           설정을 바꿉니다 (설정 160 방어구 강환불 도 됩니다)\n"
    "  --json                      결과를 JSON 으로\n"
    "  끝, q                       마치기\n"
    "능력치는 줄여 써도 됩니다: 힘, 덱스, 인트, 럭, HP, MP, 착감, 공, 마, 방, 이속,\n"
    "점프, 올스, 보공, 뎀.\n";

/// The dialogue's help: what a line may say, each option's word first, then examples.
std::string dialogue_help() {
  std::string words;
  for (const questions::Option& option : questions::options) {
    if (option.dialogue_word.empty()) continue;
    words += words.empty() ? "" : ", ";
    words +=
        std::string(option.dialogue_word) + unbroken(" ") + "(" + std::string(option.name) + ")";
  }
  return wrap("",
              "설정 뒤에 flame-odds 명령줄에 쓰는 것을 그대로 한 줄에 씁니다. 옵션은 우리말로도 "
              "됩니다: " +
                  words + ".",
              0) +
         "\n" + std::string(dialogue_examples);
}

/// The option that a word stands for in a dialogue ("예산": "--budget"), or the word itself.
std::string_view option_of(std::string_view word) {
  const std::optional<questions::Option> option = questions::dialogue_option(word);
  return option ? option->name : word;
}

/// The first word of a line that is no option, stat or value but comes near a dialogue's word
/// ("예싼": "예산"), as that word; nothing when none does.
std::optional<std::string_view> near_dialogue_word(const std::vector<std::string>& words) {
  static const std::vector<std::string_view> dialogue_words = [] {
    std::vector<std::string_view> known;
    for (const questions::Option& option : questions::options) {
      if (!option.dialogue_word.empty()) known.push_back(option.dialogue_word);
    }
    return known;
  }();
  for (const std::string& word : words) {
    if (word.starts_with('-') || option_of(word) != word || notation::find_stat(word) ||
        notation::holds_condition_word(word)) {
      continue;
    }
    if (std::any_of(word.begin(), word.end(), [](char c) { return is_digit(c); })) continue;
    if (const auto near = notation::nearest_word(word, dialogue_words)) return near;
  }
  return std::nullopt;
}

/// The words of a line with each option's word read as its option, and a value glued to an
/// option's word read apart from it ("예산5억": "--budget", "5억").
std::vector<std::string> options_of(const std::vector<std::string>& words) {
  std::vector<std::string> read;
  for (const std::string& word : words) {
    const std::string_view option = option_of(word);
    if (option != word) {
      read.emplace_back(option);
      continue;
    }
    std::optional<questions::Option> glued;
    for (const questions::Option& candidate : questions::options) {
      const std::string_view said = candidate.dialogue_word;
      if (!said.empty() && word.size() > said.size() && word.starts_with(said) &&
          is_digit(word[said.size()])) {
        glued = candidate;
      }
    }
    if (glued) {
      read.emplace_back(glued->name);
      read.push_back(word.substr(glued->dialogue_word.size()));
    } else {
      read.push_back(word);
    }
  }
  return read;
}

/// The word that clears a dialogue's main or sub stat: "주스탯 없음".
constexpr std::string_view none_word = "없음";

/// The main and sub stats a dialogue keeps for the questions that follow, as typed.
struct ReadyStats {
  std::string main;
  std::string sub;
};

/// What a line did to the dialogue's main and sub stats.
enum class ReadyLine {
  other,    ///< the line is a question: it sets nothing
  set,      ///< the stats are set or cleared; what to say is the score now kept
  refused,  ///< the stats are left as they were; what to say is the problem
};

/// A line that sets (or clears) the dialogue's main or sub stat and asks nothing else: each
/// "주스탯 X" or "부스탯 X" in turn, "없음" clearing it.
ReadyLine set_ready_stats(std::string_view line, ReadyStats& stats,
                          std::optional<exact::GivenScore>& score, std::string& said) {
  std::string problem;
  const std::optional<std::vector<std::string>> words = notation::split_words(line, problem);
  if (!words || words->empty() || words->size() % 2 != 0) return ReadyLine::other;
  ReadyStats next = stats;
  bool main_given = false;
  bool sub_given = false;
  for (std::size_t i = 0; i < words->size(); i += 2) {
    const std::string& value = (*words)[i + 1];
    const std::string_view option = option_of((*words)[i]);
    if (option == "--main") {
      next.main = value == none_word ? "" : value;
      main_given = true;
      if (next.main.empty()) next.sub.clear();
    } else if (option == "--sub") {
      next.sub = value == none_word ? "" : value;
      sub_given = true;
    } else {
      return ReadyLine::other;
    }
  }
  // A main stat given alone that is the sub stat kept takes its place: the sub stat goes.
  std::string cleared;
  const std::optional<std::string_view> main_stat = notation::find_stat(next.main);
  if (main_given && !sub_given && main_stat && main_stat == notation::find_stat(next.sub)) {
    cleared = "부스탯 " + next.sub + std::string(particle_after(next.sub, Particle::eun_neun)) +
              " 주스탯과 같아 지웠습니다. ";
    next.sub.clear();
  }
  if (next.main.empty()) {
    if (!next.sub.empty()) {
      said = "부스탯은 주스탯과 함께 씁니다: 주스탯 LUK 부스탯 DEX 처럼.\n";
      return ReadyLine::refused;
    }
    stats = next;
    score.reset();
    said = "이제 점수 없이 평가합니다.\n";
    return ReadyLine::set;
  }
  std::optional<exact::GivenScore> ready = notation::ready_score(
      next.main, next.sub.empty() ? std::nullopt : std::optional<std::string_view>(next.sub),
      problem);
  if (!ready) {
    said = problem + "\n";
    return ReadyLine::refused;
  }
  stats = next;
  score = std::move(ready);
  said = wrap("",
              cleared + "점수 식: " + answers::score_origin(*score) +
                  ". 붙여 넣은 결과와 횟수 (예산) 질문에 씁니다 (없애려면 주스탯 없음).",
              2) +
         "\n";
  return ReadyLine::set;
}

/// Whether `line` starts a paste of the console program's output: a report line, a line of its
/// screen (a setting prompt, the continue question), or the shell's prompt that started it.
bool starts_paste(std::string_view line) {
  line = trim_blanks(line);
  if (PasteReader::is_shell_prompt(line)) return true;
  if (line.starts_with('-')) return false;
  return line.find(':') != std::string_view::npos ||
         line.starts_with(trim_blanks(messages::continue_question));
}

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

/// Whether a line's words ask only how to go on (uses, a budget, prices, a worth, and their
/// values): of the roll in hand, when there is one.
bool asks_of_roll_in_hand(const std::vector<std::string>& words) {
  if (words.empty()) return false;
  const auto takes_money = [](std::string_view word) {
    return word == "--uses" || word == "--budget" || word == "--price" || word == "--worth";
  };
  if (!takes_money(words[0])) return false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--json") continue;
    if (!takes_money(words[i]) || i + 1 == words.size()) return false;
    ++i;  // its value, and the parts of an amount that the blanks split
    while (i + 1 < words.size() && notation::continues_price(words[i], words[i + 1])) ++i;
  }
  return true;
}

/// The setting that a line names alone: a level, a kind and a flame in any order, perhaps after
/// "설정" ("160 방어구 강환불", "설정 방어구 160 강환불"); nothing for any other line.
std::optional<Setting> named_setting(std::string_view line) {
  std::string problem;
  std::optional<std::vector<std::string>> words = notation::split_words(line, problem);
  if (!words) return std::nullopt;
  if (!words->empty() && words->front() == "설정") words->erase(words->begin());
  if (words->size() != 3) return std::nullopt;
  std::optional<std::size_t> level;
  std::optional<EquipmentKind> kind;
  std::optional<FlameKind> flame;
  for (const std::string& word : *words) {
    std::string_view level_problem;
    if (const auto read = read_level(word, level_problem); read && !level) {
      level = read;
    } else if (const auto found = find_equipment_kind(word); found && !kind) {
      kind = found;
    } else if (const auto named = find_flame_kind(word); named && !flame) {
      flame = named;
    } else {
      return std::nullopt;
    }
  }
  return Setting{*level, *kind, *flame};
}

/// The question that one line asks after the setting, or nothing and the problem. A line that
/// asks only how to go on asks it of the roll in hand, when there is one.
std::optional<AskedQuestion> line_question(const Setting& setting,
                                           const std::optional<exact::GivenScore>& score,
                                           const std::vector<std::string>& roll_in_hand,
                                           std::string_view line, std::istream& in,
                                           DialogueLine& dialogue, std::ostream* cue,
                                           std::string& problem) {
  std::vector<std::string> words;
  if (starts_paste(line)) {
    words = {"--roll", "-"};
    dialogue.first_pasted_line = line;
  } else {
    std::optional<std::vector<std::string>> split = notation::split_words(line, problem);
    if (!split) {
      problem += "\n";
      return std::nullopt;
    }
    dialogue.near_word = near_dialogue_word(*split);
    words = options_of(*split);
    // "평가" last: the roll to rate is pasted next, as with "--roll -".
    if (!words.empty() && words.back() == "--roll") words.emplace_back("-");
    if (!roll_in_hand.empty() && asks_of_roll_in_hand(words)) {
      words.emplace_back("--roll");
      words.insert(words.end(), roll_in_hand.begin(), roll_in_hand.end());
    }
  }
  const std::vector<std::string_view> args(words.begin(), words.end());
  return read_question(args, in, Asker{Audience::dialogue, setting, &dialogue, score, cue},
                       problem);
}

/// Whether a line, without its blanks, asks nothing: an empty line, the console program's
/// continue question answered with anything but "y" (what is left of a paste of its screen that
/// ended at an empty line), or a shell's prompt with no command after it, as a paste of a
/// terminal ends.
bool asks_nothing(std::string_view asked) {
  const std::string_view continue_question = trim_blanks(messages::continue_question);
  return asked.empty() ||
         (asked.starts_with(continue_question) &&
          trim_blanks(asked.substr(continue_question.size())) != "y") ||
         (PasteReader::is_shell_prompt(asked) && (asked.ends_with('$') || asked.ends_with('#')));
}

/// Sets the dialogue's main or sub stat from a line that does only that, and says so (or why
/// not); what the line was.
ReadyLine said_ready_stats(std::string_view line, ReadyStats& stats,
                           std::optional<exact::GivenScore>& score, std::ostream& out,
                           std::ostream& err) {
  std::string said;
  const ReadyLine ready = set_ready_stats(line, stats, score, said);
  if (ready == ReadyLine::set) out << '\n' << said;
  if (ready == ReadyLine::refused) err << said;
  return ready;
}

}  // namespace

/// Says that the dialogue now asks of `setting`, and what it drops: the roll in hand, which was of
/// another setting. The ready stats apply to any setting and stay.
void say_switched(std::ostream& out, const Setting& setting, bool roll_dropped) {
  std::string said = "설정을 바꿉니다: " + answers::setting_line(setting) + ".";
  if (roll_dropped) said += " 이전 설정에서 평가한 결과는 지웠습니다.";
  out << '\n' << wrap("", said, 2) << '\n';
}

/// What a dialogue keeps from line to line, and how it takes a line after the setting.
struct DialogueState {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::ostream* cue;  ///< where a paste asked for is cued, on a terminal
  Setting setting;
  ReadyStats ready_stats;
  std::optional<exact::GivenScore> ready_score;  ///< of the ready stats, for what ranks by one
  std::vector<std::string> roll_in_hand;         ///< the report lines of the last roll rated
  std::optional<std::string> pending;  ///< a line that ended a paste: the next question, unasked

  /// The question that a line (`asked`, without its blanks) asks; nothing for a line that sets
  /// something and is said so, or a problem in `problem` (empty when there is nothing to say).
  std::optional<AskedQuestion> question_of(std::string_view asked, const std::string& line,
                                           std::string& problem) {
    switch (said_ready_stats(asked, ready_stats, ready_score, out, err)) {
      case ReadyLine::refused:
        return std::nullopt;
      case ReadyLine::set: {
        // A new score rates the roll in hand again.
        if (roll_in_hand.empty()) return std::nullopt;
        std::vector<std::string_view> args = {"--roll"};
        args.insert(args.end(), roll_in_hand.begin(), roll_in_hand.end());
        DialogueLine dialogue;
        return read_question(
            args, in, Asker{Audience::dialogue, setting, &dialogue, ready_score, cue}, problem);
      }
      case ReadyLine::other:
        break;
    }
    if (const std::optional<Setting> named = named_setting(asked)) {
      say_switched(out, *named, !roll_in_hand.empty() && *named != setting);
      if (*named != setting) roll_in_hand.clear();
      setting = *named;
      return std::nullopt;
    }
    DialogueLine dialogue;
    std::optional<AskedQuestion> question =
        line_question(setting, ready_score, roll_in_hand, line, in, dialogue, cue, problem);
    pending = std::move(dialogue.next_question);
    if (dialogue.switched_to) {
      // A pasted screen of another setting: rated in its own, which the dialogue takes.
      say_switched(out, *dialogue.switched_to, false);
      setting = *dialogue.switched_to;
    }
    return question;
  }
};

ExitStatus run_odds_dialogue(std::istream& in, std::ostream& out, std::ostream& err,
                             bool input_is_typed) {
  DialogueState state{in, out, err, input_is_typed ? &err : nullptr, {}, {}, {}, {}, {}};
  switch (ask_setting(in, out, err, state.setting)) {
    case Asked::output_failed:
      err << messages::output_failed << '\n';
      return exit_failure;
    case Asked::input_ended:
      say_input_ended(err);
      return exit_failure;
    case Asked::accepted:
      break;
  }
  out << '\n';
  if (answer_question({exact::StatTableQuestion{state.setting}, answers::Format::text}, out, err,
                      "") != exit_success) {
    return exit_failure;
  }
  std::string line;
  for (;;) {
    if (state.pending) {
      line = std::move(*state.pending);
      state.pending.reset();
    } else {
      bool too_long = false;
      out << '\n';
      switch (ask_line(in, out, question_prompt, line, too_long)) {
        case Asked::output_failed:
          err << messages::output_failed << '\n';
          return exit_failure;
        case Asked::input_ended:
          out << '\n';
          out.flush();
          return exit_success;
        case Asked::accepted:
          break;
      }
      if (too_long) {
        err << messages::line_too_long << '\n';
        continue;
      }
    }
    const std::string_view asked = trim_blanks(line);
    if (is_one_of(asked, {"끝", "q", "Q"})) return exit_success;
    if (asks_nothing(asked)) continue;
    if (is_one_of(asked, {"?", "help", "도움말", "-h", "--help"})) {
      out << '\n' << dialogue_help();
      continue;
    }
    std::string problem;
    const std::optional<AskedQuestion> question = state.question_of(asked, line, problem);
    if (!question) {
      err << problem;
      continue;
    }
    if (const auto* rated = std::get_if<exact::RateRollQuestion>(&question->question)) {
      state.roll_in_hand = rated->lines;
    }
    out << '\n';
    if (answer_question(*question, out, err, "") != exit_success) {
      return exit_failure;
    }
  }
}

}  // namespace flame::odds
