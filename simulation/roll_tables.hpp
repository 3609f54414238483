#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "option_data/tables.hpp"

namespace flame {

/// Everything one setting's rolls read, looked up once: the dialogue, flame-odds and any other
/// front end check the setting's answers, look it up here, and roll or count with the result.
struct RollTables {
  Setting setting;
  std::span<const ValueRow> data;  ///< row index = division, column = grade
  const ReportOrder* print_orders = nullptr;
  const OptionPool* options = nullptr;
  const std::array<int, pool_size>* option_divisions = nullptr;
  const PoolPlaces* option_places = nullptr;  ///< each option's stats' places in `print_orders`
  const GradeWeights* probs = nullptr;
};

/// The tables of an accepted setting.
constexpr RollTables roll_tables(const Setting& setting) {
  return RollTables{
      .setting = setting,
      .data = value_rows(setting.level_at, setting.kind),
      .print_orders = &print_order_of(setting.kind),
      .options = &options_of(setting.kind),
      .option_divisions = &option_divisions_of(setting.kind),
      .option_places = &option_places_of(setting.kind),
      .probs = &probs_of(setting.flame),
  };
}

/// The tables for a level, equipment kind and flame kind, or nothing when any of them is outside
/// the accepted sets.
constexpr std::optional<RollTables> find_roll_tables(std::int64_t level, std::string_view kind,
                                                     std::string_view item) {
  const std::optional<Setting> setting = find_setting(level, kind, item);
  if (!setting) return std::nullopt;
  return roll_tables(*setting);
}

}  // namespace flame
