#include "simulation/simulator.hpp"

#include <stdexcept>
#include <string>

#include "simulation/report.hpp"
#include "simulation/roll_rules.hpp"

namespace flame {

RollTables tables_for(std::int64_t level, std::string_view kind, std::string_view item) {
  const std::optional<std::size_t> level_at = level_index(level);
  if (!level_at) throw std::invalid_argument("no value rows for level " + std::to_string(level));
  const std::optional<EquipmentKind> equipment = find_equipment_kind(kind);
  if (!equipment) throw std::invalid_argument("unknown equipment kind: " + std::string(kind));
  const std::optional<FlameKind> flame = find_flame_kind(item);
  if (!flame) throw std::invalid_argument("unknown flame kind: " + std::string(item));
  return RollTables{
      .data = value_rows(*level_at, *equipment),
      .print_orders = &print_order_of(*equipment),
      .options = &options_of(*equipment),
      .option_divisions = &option_divisions_of(*equipment),
      .probs = &probs_of(*flame),
  };
}

std::array<OptionKind, options_per_roll> classify(
    const std::array<std::size_t, options_per_roll>& options_indices, const RollTables& tables) {
  std::array<OptionKind, options_per_roll> options_kinds{};
  for (std::size_t i = 0; i < options_per_roll; ++i) {
    const std::size_t position = options_indices[i];
    options_kinds[i] = {&tables.options->at(position), tables.option_divisions->at(position)};
  }
  // A stable insertion sort by division keeps the draw order within a division.
  for (std::size_t i = 1; i < options_per_roll; ++i) {
    for (std::size_t j = i; j > 0 && options_kinds[j - 1].division > options_kinds[j].division;
         --j) {
      std::swap(options_kinds[j - 1], options_kinds[j]);
    }
  }
  return options_kinds;
}

Totals roll(RandomSource& random, const RollTables& tables) {
  std::array<std::size_t, options_per_roll> options_indices{};
  random.draw_distinct_positions(pool_size, options_indices);
  Totals final_result;
  for (const OptionKind& option_kind : classify(options_indices, tables)) {
    const std::size_t grade = random.draw_weighted_index(*tables.probs);
    const int value = option_value(tables.data, option_kind.division, grade);
    credit_option(*option_kind.option, value,
                  [&final_result](std::string_view stat, int v) { final_result.add(stat, v); });
  }
  return final_result;
}

Totals Simulator(RandomSource& random, std::int64_t level, std::string_view kind,
                 std::string_view item, std::ostream& out) {
  const RollTables tables = tables_for(level, kind, item);
  const Totals final_result = roll(random, tables);
  write_report(out, final_result, *tables.print_orders);
  return final_result;
}

}  // namespace flame
