/*
 * Turns typed words into a level index or a whole setting, and puts a refusal into words.
 * `read_setting` takes level, kind and flame in that order and stops at the first that fails, so
 * one refusal is reported even when several words are bad. A refusal holds views of the caller's
 * text, which must outlive it.
 */
#include "setting/setting_rules.hpp"

#include <cstdint>

#include "setting/refusals.hpp"
#include "text/visible_text.hpp"
#include "text/whole_number.hpp"

namespace flame {

std::optional<std::size_t> read_level(std::string_view answer, std::string_view& problem) {
  const std::optional<WholeNumber> number = read_whole_number(answer);
  if (!number) {
    problem = messages::level_not_whole_number;
    return std::nullopt;
  }
  const std::optional<std::int64_t> value = number->value();
  // A whole number for which `value()` gives nothing is refused as a level without tables, not as
  // a malformed number. `problem` is left untouched on success.
  const std::optional<std::size_t> level_at = value ? level_index(*value) : std::nullopt;
  if (!level_at) problem = messages::level_without_tables;
  return level_at;
}

std::string SettingRefusal::text() const {
  std::string_view said = message;
  if (said.ends_with('.')) said.remove_suffix(1);
  return std::string(said) + ": " + quoted_visibly(answer);
}

std::optional<Setting> read_setting(std::string_view level, std::string_view kind,
                                    std::string_view flame, SettingRefusal& refusal) {
  std::string_view level_problem;
  const std::optional<std::size_t> level_at = read_level(level, level_problem);
  if (!level_at) {
    refusal = {level_problem, level};
    return std::nullopt;
  }
  const std::optional<EquipmentKind> equipment = find_equipment_kind(kind);
  if (!equipment) {
    refusal = {messages::unknown_kind, kind};
    return std::nullopt;
  }
  const std::optional<FlameKind> flame_kind = find_flame_kind(flame);
  if (!flame_kind) {
    refusal = {messages::unknown_item, flame};
    return std::nullopt;
  }
  return Setting{*level_at, *equipment, *flame_kind};
}

}  // namespace flame
