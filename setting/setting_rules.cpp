#include "setting/setting_rules.hpp"

#include <cstdint>

#include "setting/refusals.hpp"
#include "text/whole_number.hpp"

namespace flame {

std::optional<std::size_t> read_level(std::string_view answer, std::string_view& problem) {
  const std::optional<WholeNumber> number = read_whole_number(answer);
  if (!number) {
    problem = messages::level_not_whole_number;
    return std::nullopt;
  }
  const std::optional<std::int64_t> value = number->value();
  const std::optional<std::size_t> level_at = value ? level_index(*value) : std::nullopt;
  if (!level_at) problem = messages::level_without_tables;
  return level_at;
}

}  // namespace flame
