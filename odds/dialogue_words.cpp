#include "odds/dialogue_words.hpp"

#include <algorithm>

#include "answers/sentences.hpp"
#include "notation/character.hpp"
#include "notation/ready_score.hpp"
#include "notation/report_line.hpp"
#include "notation/stat_name.hpp"
#include "notation/words.hpp"
#include "program/messages.hpp"
#include "prompts/console_messages.hpp"
#include "questions/given.hpp"
#include "questions/line_words.hpp"
#include "questions/options.hpp"
#include "questions/pasted_report.hpp"
#include "questions/spending_values.hpp"
#include "questions/voice.hpp"
#include "setting/setting_rules.hpp"
#include "text/blanks.hpp"
#include "text/particle.hpp"
#include "text/wrap.hpp"

namespace flame::odds {

using questions::Audience;
using questions::option_of;
using questions::options_of;
using questions::PasteReader;

namespace {

/// The score's stats as the notation reads them, over `stats`' own strings.
notation::ReadyStats read_as(const ReadyStats& stats) {
  return {stats.main, stats.sub.empty() ? std::nullopt : std::optional<std::string_view>(stats.sub),
          stats.character, stats.rates};
}

/// "캐릭터 …" or "환산 …": the character's totals, or one rate more, kept for the ready score
/// (without a main stat yet, for the one to come); "없음" clears them. `value` is the rest of the
/// line. False and the problem when they cannot be read.
bool set_basis(std::string_view option, std::string_view value, ReadyStats& next,
               std::string& problem) {
  const bool none = value == none_word;
  if (option == "--character") {
    if (!none && !notation::read_character(value, problem)) return false;
    next.character = none ? "" : std::string(value);
    return true;
  }
  if (none) {
    next.rates.clear();
    return true;
  }
  const std::optional<exact::GivenRate> rate = notation::read_rate(value, problem);
  if (!rate) return false;
  // A rate given again for a stat takes the place of the one before.
  std::erase_if(next.rates, [&rate](const std::string& kept) {
    std::string unused;
    const std::optional<exact::GivenRate> was = notation::read_rate(kept, unused);
    return was && was->stat == rate->stat;
  });
  next.rates.emplace_back(value);
  return true;
}

/// "주스탯 X 부스탯 Y", each pair in turn, into `next`; "없음" clears (the main stat, the sub stat
/// with it). False when the words are anything else.
bool read_stat_pairs(const std::vector<std::string>& words, ReadyStats& next, bool& main_given,
                     bool& sub_given) {
  if (words.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::string& value = words[i + 1];
    const std::string_view option = option_of(words[i]);
    if (option == "--main") {
      next.main = value == none_word ? "" : value;
      main_given = true;
      if (next.main.empty()) next.sub.clear();
    } else if (option == "--sub") {
      next.sub = value == none_word ? "" : value;
      sub_given = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<exact::GivenScore> remade_score(const ReadyStats& stats, const Setting& setting,
                                              std::string& problem) {
  if (stats.main.empty()) return std::nullopt;
  return notation::ready_score(read_as(stats), setting, problem);
}

notation::ReadyStats ready_stats_of(const ReadyStats& stats) { return read_as(stats); }

/// A line that sets (or clears) the dialogue's main or sub stat and asks nothing else: each
/// "주스탯 X" or "부스탯 X" in turn, "없음" clearing it; or the character's totals or a rate, the
/// rest of the line.
ReadyLine set_ready_stats(std::string_view line, const Setting& setting, ReadyStats& stats,
                          std::optional<exact::GivenScore>& score, std::string& said) {
  std::string problem;
  const std::optional<std::vector<std::string>> words = notation::split_words(line, problem);
  if (!words || words->empty()) return ReadyLine::other;
  ReadyStats next = stats;
  bool main_given = false;
  bool sub_given = false;
  const std::string_view first = option_of(words->front());
  if (first == "--character" || first == "--rate") {
    const std::string_view rest = trim_blanks(line.substr(words->front().size()));
    if (rest.empty()) return ReadyLine::other;
    if (!set_basis(first, rest, next, problem)) {
      said = problem + "\n";
      return ReadyLine::refused;
    }
  } else if (!read_stat_pairs(*words, next, main_given, sub_given)) {
    return ReadyLine::other;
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
    const bool kept_basis = !next.character.empty() || !next.rates.empty();
    stats = next;
    score.reset();
    said = kept_basis && !main_given ? "기억했습니다: 주스탯을 정하면 그 환산에 씁니다.\n"
                                     : "이제 점수 없이 평가합니다.\n";
    return ReadyLine::set;
  }
  std::optional<exact::GivenScore> ready = remade_score(next, setting, problem);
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
  const std::string rates = answers::rates_sentence(*score, setting.kind, true);
  if (!rates.empty()) said += wrap("", rates, 2) + "\n";
  return ReadyLine::set;
}

/// Whether `line` starts a paste of the console program's output: a report line, a line of its
/// screen (a setting prompt, the continue question), or the shell's prompt that started it.
bool starts_paste(std::string_view line) {
  line = trim_blanks(line);
  if (PasteReader::is_shell_prompt(line)) return true;
  if (line.starts_with('-')) return false;
  if (notation::split_roll_line(line)) return true;
  return line.find(':') != std::string_view::npos ||
         line.starts_with(trim_blanks(messages::continue_question));
}

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

/// What a line sets of a run when its words (options read) give only uses, a budget, prices and a
/// worth (and perhaps --json or --detail): what they give, read; nothing for any other line, or
/// when a value cannot be read (the problem then said in `problem`).
std::optional<questions::Arguments> run_words(const std::vector<std::string>& words,
                                              const Setting& setting, exact::Spending& given,
                                              std::string& problem) {
  const auto takes_money = [](std::string_view word) {
    return word == "--uses" || word == "--budget" || word == "--price" || word == "--worth";
  };
  if (words.empty() || !takes_money(words[0])) return std::nullopt;
  for (const std::string& word : words) {
    if (word.starts_with("--") && !takes_money(word) && word != "--json" && word != "--detail") {
      return std::nullopt;
    }
  }
  const std::vector<std::string_view> args(words.begin(), words.end());
  questions::Problem found;
  std::optional<questions::Arguments> sorted = questions::sort_arguments(args, found);
  questions::Given read;
  read.setting = setting;
  if (sorted && !sorted->positional.empty()) return std::nullopt;
  if (!sorted || !questions::read_spending(*sorted, read, found)) {
    problem = questions::said(found, Audience::dialogue);
    return std::nullopt;
  }
  given = read.priced_for(setting.flame);
  return sorted;
}

/// The words that ask for the verdict of the roll in hand.
bool asks_verdict(std::string_view line) {
  return is_one_of(line, {"멈출까", "멈출까?", "계속할까", "계속할까?", "멈출까 계속할까",
                          "멈출까 계속할까?", "어때", "어때?", "판정", "결정"});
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

}  // namespace flame::odds
