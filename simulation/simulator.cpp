#include "simulation/simulator.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "simulation/report.hpp"
#include "simulation/roll_rules.hpp"

namespace flame {
namespace {

/// The drawn positions in classified order, by division and within a division by draw order.
/// Each option's key is its division times four plus its draw index, so the keys differ and
/// sorting them is stable; five exchanges sort four, none of them a branch on the draw.
std::array<std::size_t, options_per_roll> classified_positions(
    const std::array<std::size_t, options_per_roll>& options_indices, const RollTables& tables) {
  std::array<std::size_t, options_per_roll> keys{};
  for (std::size_t i = 0; i < options_per_roll; ++i) {
    // A random source's position outside the pool throws here, before anything reads it.
    const auto division = static_cast<std::size_t>(tables.option_divisions->at(options_indices[i]));
    keys[i] = division * options_per_roll + i;
  }
  const auto exchange = [&keys](std::size_t a, std::size_t b) {
    const std::size_t low = std::min(keys[a], keys[b]);
    keys[b] = std::max(keys[a], keys[b]);
    keys[a] = low;
  };
  exchange(0, 1);
  exchange(2, 3);
  exchange(0, 2);
  exchange(1, 3);
  exchange(1, 2);
  std::array<std::size_t, options_per_roll> positions{};
  for (std::size_t i = 0; i < options_per_roll; ++i) {
    positions[i] = options_indices[keys[i] % options_per_roll];
  }
  return positions;
}

/// One roll's totals by place in the report order, with the places in the order in which each
/// was first credited. A single option's missing second stat credits a spare place past the
/// order that counts as credited from the start, so no branch depends on the draw.
class PlacedTotals {
 public:
  static constexpr std::uint8_t spare = OptionPlaces::no_place;

  void credit(std::uint8_t place, int value) {
    totals_[place] += value;
    first_credited_[count_] = place;
    count_ += ((credited_ >> place) & 1U) ^ 1U;
    credited_ |= PlaceSet{1} << place;
  }

  /// The totals in the order in which each stat was first credited.
  [[nodiscard]] Totals in_credit_order(const ReportOrder& order) const {
    return Totals(count_, [this, &order](std::size_t i) {
      const std::uint8_t place = first_credited_[i];
      return StatTotal{order[place], totals_[place]};
    });
  }

  /// Appends the report: one line for each credited place, in the report order.
  void append_report(std::string& text, const ReportOrder& order) const {
    flame::append_report(
        text, order, credited_ & ~(PlaceSet{1} << spare),
        std::span<const int, report_order_size>(totals_.data(), report_order_size));
  }

 private:
  static_assert(spare < 32, "the spare place is a bit of a PlaceSet too");
  std::array<int, report_order_size + 1> totals_{};
  // Four options credit eight places, the spare included, so at most eight are first credited.
  std::array<std::uint8_t, 2 * options_per_roll> first_credited_{};
  std::size_t count_ = 0;
  PlaceSet credited_ = PlaceSet{1} << spare;
};

PlacedTotals roll_placed(RandomSource& random, const RollTables& tables) {
  std::array<std::size_t, options_per_roll> options_indices{};
  random.draw_distinct_positions(pool_size, options_indices);
  const std::array<std::size_t, options_per_roll> options_kinds =
      classified_positions(options_indices, tables);
  // One grade for each option in classified order: four draws in one call.
  std::array<std::size_t, options_per_roll> grades{};
  random.draw_weighted_indices(*tables.probs, grades);
  PlacedTotals final_result;
  for (std::size_t i = 0; i < options_per_roll; ++i) {
    const std::size_t position = options_kinds[i];
    const int value = option_value(tables.data, (*tables.option_divisions)[position], grades[i]);
    const OptionPlaces places = (*tables.option_places)[position];
    final_result.credit(places.first, value);  // a pair credits its first stat, then its second
    final_result.credit(places.second, value);
  }
  return final_result;
}

}  // namespace

Totals roll(RandomSource& random, const RollTables& tables) {
  return roll_placed(random, tables).in_credit_order(*tables.print_orders);
}

Totals Simulator(RandomSource& random, const RollTables& tables, std::ostream& out) {
  std::string report;
  report.reserve(512);  // six of the longest lines
  const Totals final_result = Simulator(random, tables, report);
  out.write(report.data(), static_cast<std::streamsize>(report.size()));
  return final_result;
}

Totals Simulator(RandomSource& random, const RollTables& tables, std::string& report) {
  const PlacedTotals rolled = roll_placed(random, tables);
  rolled.append_report(report, *tables.print_orders);
  return rolled.in_credit_order(*tables.print_orders);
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
