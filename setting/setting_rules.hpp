#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "option_data/settings.hpp"

/// The rules of a setting read from text, apart from how it is asked for (the values themselves are
/// `find_setting`'s). Nothing here reads a stream or writes one.
namespace flame {

/// The level that `answer` names, read as a whole number: its index in `accepted_levels`, or
/// nothing and in `problem` why not (`messages::level_not_whole_number` or
/// `messages::level_without_tables`).
std::optional<std::size_t> read_level(std::string_view answer, std::string_view& problem);

}  // namespace flame
