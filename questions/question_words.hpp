#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "exact/question.hpp"
#include "notation/condition.hpp"
#include "questions/arguments.hpp"
#include "questions/given.hpp"
#include "questions/voice.hpp"

namespace flame::questions {

/// What a question's words ask, read alone: a stat's values, a score's distribution (a weighted
/// sum with no comparison, which `--score` takes), or conditions (what is neither, read as
/// conditions and refused as such when they are not).
enum class WordsAsk { stat, score, conditions };

/// What `words` ask, as `read_question_words` reads them and `--score` takes a score.
WordsAsk what_words_ask(std::string_view words);

/// The question's words: the positional arguments after the first `setting_count` (the setting),
/// as one text.
std::string words_after(const Arguments& sorted, std::size_t setting_count);

/// The ready score that `sorted` asks for with `--main`, its sub stat, character and rates, for
/// `setting`'s item; nothing and the problem when it cannot be made.
std::optional<exact::GivenScore> ready_score_of(const Arguments& sorted, const Setting& setting,
                                                std::string& problem);

/// A score followed by a value and a comparison, with no stat ("--main INT 600 이상", or a
/// dialogue's "점수 600 이상" of its ready score `asker_score`), is a target: the condition that
/// the score meets them. Rewrites `sorted` to ask that condition; false and the problem when the
/// ready score is none. A ready score is made for `setting`'s item, and left for later without one.
/// `took_asker_score` is set when the target is on the asker's score.
bool take_score_target(Arguments& sorted, std::size_t setting_count,
                       const std::optional<Setting>& setting,
                       const std::optional<exact::GivenScore>& asker_score, Problem& problem,
                       bool& took_asker_score);

/// A target as a player writes it in a field of its own, as the conditions it stands for: a
/// condition as written ("공 142 이상"); a value and a comparison ("600 이상") for the score
/// `expression`; a lone number ("1,200") for that score reaching it. Nothing and the problem when
/// it is empty, or asks of a score and `expression` is empty.
std::optional<std::string> target_conditions(std::string_view typed, std::string_view expression,
                                             Problem& problem);

/// Reads the question's words into `given`: conditions, which may stand in one argument or spread
/// over several ("공격력 108 이상"), or a stat alone. False and the problem when they cannot be
/// read.
bool read_question_words(const Arguments& sorted, std::size_t setting_count,
                         notation::TypedIn typed_in, Given& given, Problem& problem);

}  // namespace flame::questions
