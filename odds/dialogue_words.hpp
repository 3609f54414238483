#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/question.hpp"
#include "exact/spending.hpp"
#include "option_data/settings.hpp"
#include "questions/arguments.hpp"
#include "questions/question_reader.hpp"

/// Reading a dialogue's lines: the words players type for options and values, the lines that set
/// the ready score, the run or the setting, and the lines that start a paste or ask nothing.
namespace flame::odds {

using questions::DialogueLine;

/// The word that clears a dialogue's main or sub stat: "주스탯 없음".
constexpr std::string_view none_word = "없음";

/// The main and sub stats a dialogue keeps for the questions that follow, and the character's
/// totals and rates their score stands on, as typed.
struct ReadyStats {
  std::string main;
  std::string sub;
  std::string character{};
  std::vector<std::string> rates{};
};

/// The ready score of `stats` for `setting`'s item (its rates depend on the item's level and
/// kind); nothing without a main stat, or with the problem when it cannot be made.
std::optional<exact::GivenScore> remade_score(const ReadyStats& stats, const Setting& setting,
                                              std::string& problem);

/// `stats` as the notation reads them, over their own strings.
notation::ReadyStats ready_stats_of(const ReadyStats& stats);

/// What a line did to the dialogue's main and sub stats.
enum class ReadyLine {
  other,    ///< the line is a question: it sets nothing
  set,      ///< the stats are set or cleared; what to say is the score now kept
  refused,  ///< the stats are left as they were; what to say is the problem
};

/// A line that sets (or clears) the dialogue's main or sub stat and asks nothing else: each
/// "주스탯 X" or "부스탯 X" in turn, "없음" clearing it; or "캐릭터 …" (the character's totals)
/// or "환산 …" (a rate given outright), "없음" clearing them. The score is made for `setting`.
ReadyLine set_ready_stats(std::string_view line, const Setting& setting, ReadyStats& stats,
                          std::optional<exact::GivenScore>& score, std::string& said);

/// Whether `line` starts a paste of the console program's output: a report line, a line of its
/// screen (a setting prompt, the continue question), or the shell's prompt that started it.
bool starts_paste(std::string_view line);

/// Whether `word` is one of `words`.
bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words);

/// What a line sets of a run when its words (options read) give only uses, a budget, prices and a
/// worth (and perhaps --json or --detail): what they give, read; nothing for any other line, or
/// when a value cannot be read (the problem then said in `problem`).
std::optional<questions::Arguments> run_words(const std::vector<std::string>& words,
                                              const Setting& setting, exact::Spending& given,
                                              std::string& problem);

/// The words that ask for the verdict of the roll in hand.
bool asks_verdict(std::string_view line);

/// The setting that a line names alone: a level, a kind and a flame in any order, perhaps after
/// "설정" ("160 방어구 강환불", "설정 방어구 160 강환불"); nothing for any other line.
std::optional<Setting> named_setting(std::string_view line);

/// Whether a line, without its blanks, asks nothing: an empty line, the console program's
/// continue question answered with anything but "y" (what is left of a paste of its screen that
/// ended at an empty line), or a shell's prompt with no command after it, as a paste of a
/// terminal ends.
bool asks_nothing(std::string_view asked);

}  // namespace flame::odds
