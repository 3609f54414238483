/*
 * Scans the `options` table in order and returns a copy of the first matching row.
 */
#include "questions/options.hpp"

namespace flame::questions {

std::optional<Option> find_option(std::string_view name) {
  for (const Option& option : options) {
    // Unchecked, an empty `name` would match `--compare`, which has no short name.
    if (option.name == name || (!option.short_name.empty() && option.short_name == name)) {
      return option;
    }
  }
  return std::nullopt;
}

std::optional<Option> dialogue_option(std::string_view word) {
  for (const Option& option : options) {
    // Unchecked, an empty `word` would find `--json`.
    if (!option.dialogue_word.empty() && option.dialogue_word == word) return option;
  }
  return std::nullopt;
}

}  // namespace flame::questions
