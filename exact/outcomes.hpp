#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "numbers/power.hpp"
#include "option_data/grade_odds.hpp"
#include "option_data/options.hpp"
#include "simulation/roll_rules.hpp"

/// The outcomes of one roll: the sets of positions it can draw, the one denominator of every
/// exact chance, and what the pools allow a report to hold.
namespace flame::exact {

/// A set of positions that one roll draws, ascending.
using PositionSet = std::array<std::size_t, options_per_roll>;

/// Calls `visit(set)` for every set of `options_per_roll` distinct positions from 0 to `n` - 1, in
/// lexicographic order.
template <class Visit>
constexpr void for_each_set(std::size_t n, Visit&& visit) {
  if (n < options_per_roll) return;
  PositionSet set{};
  for (std::size_t i = 0; i < options_per_roll; ++i) set[i] = i;
  for (;;) {
    visit(std::as_const(set));
    // The last position that can still move up moves, and the ones after it follow it closely.
    std::size_t i = options_per_roll;
    while (i > 0 && set[i - 1] == n - options_per_roll + i - 1) --i;
    if (i == 0) return;
    ++set[i - 1];
    for (std::size_t j = i; j < options_per_roll; ++j) set[j] = set[j - 1] + 1;
  }
}

/// Every exact chance here is a weight over this one denominator: the equally likely sets of
/// positions times `grade_weight_total` per grade draw (grade weights are whole hundredths).
inline constexpr std::uint64_t outcome_denominator =
    choose(pool_size, options_per_roll) * power<std::uint64_t>(grade_weight_total, options_per_roll);

/// The number of distinct stats that the options of `pool` at `set` credit: its report's lines.
constexpr std::size_t stats_named(const OptionPool& pool, const PositionSet& set) {
  std::array<std::string_view, 2 * options_per_roll> named{};
  std::size_t count = 0;
  for (const std::size_t position : set) {
    credit_option(pool[position], 0, [&](std::string_view stat, int) {
      const auto end = named.begin() + static_cast<std::ptrdiff_t>(count);
      if (std::find(named.begin(), end, stat) == end) named[count++] = stat;
    });
  }
  return count;
}

namespace detail {

/// The fewest (`most` false) or most report lines of any roll of either kind.
constexpr std::size_t report_lines_bound(bool most) {
  std::size_t bound = most ? 0 : 2 * options_per_roll;
  for (const OptionPool* pool : {&armor_options, &weapon_options}) {
    for_each_set(pool_size, [&](const PositionSet& set) {
      const std::size_t lines = stats_named(*pool, set);
      bound = most ? std::max(bound, lines) : std::min(bound, lines);
    });
  }
  return bound;
}

}  // namespace detail

/// The fewest and the most lines that one roll's report holds.
inline constexpr std::size_t fewest_report_lines = detail::report_lines_bound(false);
inline constexpr std::size_t most_report_lines = detail::report_lines_bound(true);

}  // namespace flame::exact
