#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "option_data/settings.hpp"

/// The rules of a setting read from text, apart from how it is asked for (the values themselves are
/// `find_setting`'s). Nothing here reads a stream or writes one.
namespace flame {

/// The level that `answer` names, read as a whole number: its index in `accepted_levels`, or
/// nothing and in `problem` why not (`messages::level_not_whole_number` or
/// `messages::level_without_tables`).
std::optional<std::size_t> read_level(std::string_view answer, std::string_view& problem);

/// Why a setting given in words is none: the refusal of its first word that is none
/// (setting/refusals.hpp), and that word.
struct SettingRefusal {
  std::string_view message;
  std::string_view answer;

  /// The refusal said in one line: the message with the word it refused in place of its period
  /// ("지원하지 않는 레벨입니다: \"151\"").
  [[nodiscard]] std::string text() const;
};

/// The setting that three words give, its level, equipment kind and flame kind, as the console's
/// questions take them; nothing and in `refusal` why not.
std::optional<Setting> read_setting(std::string_view level, std::string_view kind,
                                    std::string_view flame, SettingRefusal& refusal);

}  // namespace flame
