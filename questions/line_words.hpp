#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "option_data/settings.hpp"
#include "questions/question_reader.hpp"
#include "questions/voice.hpp"

/// Reading a line as a dialogue reads it: its words, each option's word read as its option, for
/// the dialogue itself and for any face that takes a question typed as one line.
namespace flame::questions {

/// The option that a word stands for in a dialogue ("예산": "--budget"), or the word itself.
std::string_view option_of(std::string_view word);

/// The first word of a line that is no option, stat or value but comes near a dialogue's word
/// ("예싼": "예산"), as that word; nothing when none does.
std::optional<std::string_view> near_dialogue_word(const std::vector<std::string>& words);

/// The words of a line with each option's word read as its option, and a value glued to an
/// option's word read apart from it ("예산5억": "--budget", "5억").
std::vector<std::string> options_of(const std::vector<std::string>& words);

/// The arguments a line asks: a whole roll typed on one line is a roll to rate ("--roll", the
/// line); otherwise the line's words, each option's word read as its option, the dialogue's word
/// that a word comes near kept in `dialogue`. Nothing and the problem for a line that cannot be
/// split into words.
std::optional<std::vector<std::string>> line_arguments(std::string_view line,
                                                       DialogueLine& dialogue,
                                                       std::string& problem);

/// The question that `line` asks of `setting`'s item, read as a dialogue reads it, as the
/// arguments that ask it of `flame-odds` (the setting first). `fields` are options with their
/// values as a command line gives them, from a face's own fields: the ready score's (--main,
/// --sub, --character, --rate) make the score that the line ranks by when it gives none of its
/// own, as a dialogue's 주스탯 does ("600 이상", "점수 600 이상"); each other option is added
/// where the line gives none of it. Nothing and the problem, said to `audience`, when the line
/// asks nothing that can be answered.
std::optional<std::vector<std::string>> line_command(std::string_view line, const Setting& setting,
                                                     std::span<const std::string_view> fields,
                                                     Audience audience, std::string& problem);

}  // namespace flame::questions
