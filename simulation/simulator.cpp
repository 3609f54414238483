#include "simulation/simulator.hpp"

#include <stdexcept>
#include <string>

#include "simulation/report.hpp"
#include "simulation/roll_rules.hpp"

namespace flame {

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
  const std::array<OptionKind, options_per_roll> options_kinds = classify(options_indices, tables);
  // One grade for each option in division order: four draws in one call.
  std::array<std::size_t, options_per_roll> grades{};
  random.draw_weighted_indices(*tables.probs, grades);
  Totals final_result;
  for (std::size_t i = 0; i < options_per_roll; ++i) {
    const int value = option_value(tables.data, options_kinds[i].division, grades[i]);
    credit_option(*options_kinds[i].option, value,
                  [&final_result](std::string_view stat, int v) { final_result.add(stat, v); });
  }
  return final_result;
}

Totals Simulator(RandomSource& random, const RollTables& tables, std::ostream& out) {
  const Totals final_result = roll(random, tables);
  write_report(out, final_result, *tables.print_orders);
  return final_result;
}

Totals Simulator(RandomSource& random, const RollTables& tables, std::string& report) {
  const Totals final_result = roll(random, tables);
  append_report(report, final_result, *tables.print_orders);
  return final_result;
}

Totals Simulator(RandomSource& random, std::int64_t level, std::string_view kind,
                 std::string_view item, std::ostream& out) {
  const std::optional<RollTables> tables = find_roll_tables(level, kind, item);
  if (!tables) {
    throw std::invalid_argument("no tables for level " + std::to_string(level) + ", kind \"" +
                                std::string(kind) + "\" and flame kind \"" + std::string(item) +
                                "\"");
  }
  return Simulator(random, *tables, out);
}

}  // namespace flame
