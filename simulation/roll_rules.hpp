#pragma once

#include <cstddef>
#include <span>

#include "option_data/options.hpp"
#include "option_data/value_rows.hpp"

namespace flame {

/// Options one roll draws.
inline constexpr std::size_t options_per_roll = 4;

/// The value that an option of `division` takes at `grade`: row = division, column = grade.
constexpr int option_value(std::span<const ValueRow> data, int division, std::size_t grade) {
  return data[static_cast<std::size_t>(division)].at(grade);
}

/// Gives an option's value to the stats it names, calling `credit(stat, value)`: a single option
/// credits its stat; a pair credits its first stat, then its second.
template <class Credit>
constexpr void credit_option(const Option& option, int value, Credit&& credit) {
  credit(option.first, value);
  if (option.is_pair()) credit(option.second, value);
}

}  // namespace flame
