#include "questions/line_words.hpp"

#include <algorithm>

#include "io/lines.hpp"
#include "notation/condition.hpp"
#include "notation/ready_score.hpp"
#include "notation/report_line.hpp"
#include "notation/stat_name.hpp"
#include "notation/words.hpp"
#include "questions/options.hpp"
#include "text/blanks.hpp"

namespace flame::questions {

/// The option that a word stands for in a dialogue ("예산": "--budget"), or the word itself.
std::string_view option_of(std::string_view word) {
  const std::optional<Option> option = dialogue_option(word);
  return option ? option->name : word;
}

/// The first word of a line that is no option, stat or value but comes near a dialogue's word
/// ("예싼": "예산"), as that word; nothing when none does.
std::optional<std::string_view> near_dialogue_word(const std::vector<std::string>& words) {
  static const std::vector<std::string_view> dialogue_words = [] {
    std::vector<std::string_view> known;
    for (const Option& option : options) {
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
    std::optional<Option> glued;
    for (const Option& candidate : options) {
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

std::optional<std::vector<std::string>> line_arguments(std::string_view line,
                                                       DialogueLine& dialogue,
                                                       std::string& problem) {
  // A whole roll typed on one line is a roll by itself.
  if (notation::split_roll_line(line))
    return std::vector<std::string>{"--roll", std::string(trim_blanks(line))};
  std::optional<std::vector<std::string>> split = notation::split_words(line, problem);
  if (!split) {
    problem += "\n";
    return std::nullopt;
  }
  dialogue.near_word = near_dialogue_word(*split);
  return options_of(*split);
}

namespace {

/// The options of a face's fields as a line is asked with them: the ready score's, and the others.
struct Fields {
  notation::ReadyStats ready;
  std::vector<std::string> rates;
  std::vector<std::string> ready_options;  ///< as a command line gives them
  std::vector<std::string> other_options;
};

/// `fields` sorted into the ready score's options and the others; nothing and the problem for an
/// argument that is no option with its value.
std::optional<Fields> sorted_fields(std::span<const std::string_view> fields,
                                    std::string& problem) {
  Fields sorted;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::optional<Option> option = find_option(fields[i]);
    const bool valued = option && option->value != OptionValue::none;
    if (!option || option->value == OptionValue::lines || (valued && i + 1 == fields.size())) {
      problem = "읽을 수 없는 칸입니다: " + std::string(fields[i]) + "\n";
      return std::nullopt;
    }
    const std::string_view value = valued ? fields[++i] : std::string_view{};
    const bool ready = option->name == "--main" || option->name == "--sub" ||
                       option->name == "--character" || option->name == "--rate";
    std::vector<std::string>& options = ready ? sorted.ready_options : sorted.other_options;
    options.emplace_back(option->name);
    if (valued) options.emplace_back(value);
    if (option->name == "--main") sorted.ready.main = value;
    if (option->name == "--sub") sorted.ready.sub = value;
    if (option->name == "--character") sorted.ready.character = value;
    if (option->name == "--rate") sorted.rates.emplace_back(value);
  }
  return sorted;
}

}  // namespace

std::optional<std::vector<std::string>> line_command(std::string_view line, const Setting& setting,
                                                     std::span<const std::string_view> fields,
                                                     Audience audience, std::string& problem) {
  DialogueLine dialogue;
  std::optional<std::vector<std::string>> words = line_arguments(line, dialogue, problem);
  if (!words) return std::nullopt;
  std::optional<Fields> sorted = sorted_fields(fields, problem);
  if (!sorted) return std::nullopt;
  // Each field's option where the line gives none of it: what the line says wins.
  const std::size_t given = words->size();
  for (std::size_t i = 0; i < sorted->other_options.size(); ++i) {
    const std::string& option = sorted->other_options[i];
    const bool valued = find_option(option)->value != OptionValue::none;
    if (std::find(words->begin(), words->begin() + static_cast<std::ptrdiff_t>(given), option) ==
        words->begin() + static_cast<std::ptrdiff_t>(given)) {
      words->push_back(option);
      if (valued) words->push_back(sorted->other_options[i + 1]);
    }
    if (valued) ++i;
  }
  sorted->ready.rates = sorted->rates;
  std::optional<exact::GivenScore> score;
  if (!sorted->ready.main.empty()) {
    score = notation::ready_score(sorted->ready, setting, problem);
    if (!score) {
      problem += "\n";
      return std::nullopt;
    }
  }
  // Read as the dialogue reads it, with the fields' score as its 주스탯.
  const std::vector<std::string_view> args(words->begin(), words->end());
  NoLines no_input;
  Asker asker{audience, setting, &dialogue, score};
  if (score) asker.ready = sorted->ready;
  if (!read_question(args, no_input, asker, problem)) {
    // A paste asked for (--roll -) has nothing to read: a line brings its roll with it.
    if (problem.empty()) problem = "평가할 결과가 없습니다: 결과 줄을 함께 쓰세요.\n";
    return std::nullopt;
  }
  const bool compare = std::find(words->begin(), words->end(), "--compare") != words->end();
  std::vector<std::string> command = {std::to_string(accepted_levels[setting.level_at]),
                                      std::string(name_of(setting.kind))};
  if (!compare) command.emplace_back(name_of(setting.flame));
  if (dialogue.ranked_by_asker) {
    // The score ranked by is the fields': a value after 점수 ("점수 600 이상") is its target.
    std::erase(*words, "--score");
    words->insert(words->end(), sorted->ready_options.begin(), sorted->ready_options.end());
  }
  command.insert(command.end(), std::make_move_iterator(words->begin()),
                 std::make_move_iterator(words->end()));
  return command;
}

}  // namespace flame::questions
