#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "answers/format.hpp"
#include "questions/voice.hpp"

namespace flame::questions {

/// A question's arguments sorted into what each option set and the positional arguments (the
/// setting, then the question's words), each value as given. Views point into the arguments.
struct Arguments {
  std::vector<std::string_view> positional;
  std::vector<std::string_view> roll_lines;
  bool rate_roll = false;
  bool roll_from_input = false;
  std::optional<std::string> score;
  std::optional<std::string> main_stat;  ///< of a ready score
  std::optional<std::string> sub_stat;
  std::optional<std::string> character;  ///< the totals a ready score's rates stand on
  std::vector<std::string> rates;        ///< rates of a ready score given outright, each as given
  std::optional<std::string> uses;
  std::optional<std::string> budget;  ///< as given, an amount split by a shell joined again
  std::vector<std::string> prices;    ///< each as given, an amount split by a shell joined again
  std::optional<std::string> worth;   ///< of a point of the score, as given
  /// A target on a score, as the conditions it stands for: the score's expression, then the
  /// value and comparison given after it ("LUK+4공격력+10올스탯 600 이상").
  std::optional<std::string> score_target;
  bool compare = false;
  /// The items of a set, each as given ("모자 160 방어구 강환불 120", or a name alone).
  std::vector<std::string> items;
  answers::Format format = answers::Format::text;
  bool detail = false;              ///< the whole of an answer that decides, not its verdict alone
  std::optional<std::string> item;  ///< the name of the item a rated roll is kept under
  bool no_journal = false;
};

/// Sorts `args` into options and positional arguments: each option by its row of `options`,
/// whose effect takes its value; after `--roll`, arguments up to the next option are the roll's
/// lines (`-`: the input); after `--`, none is an option; "-25" is a value wherever it stands.
/// Nothing and the problem when an option is unknown or lacks its value.
std::optional<Arguments> sort_arguments(std::span<const std::string_view> args, Problem& problem);

}  // namespace flame::questions
