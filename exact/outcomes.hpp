#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "numbers/fraction.hpp"
#include "numbers/power.hpp"
#include "option_data/grade_odds.hpp"
#include "option_data/options.hpp"
#include "option_data/stat_names.hpp"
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
    choose(pool_size, options_per_roll) *
    power<std::uint64_t>(grade_weight_total, options_per_roll);

namespace detail {

/// Divides `numerator` and `denominator` by `prime` while both allow it, at most `times` times.
/// The prime is a constant, so each test and division is a multiplication.
template <std::uint64_t prime>
constexpr void cancel(std::uint64_t& numerator, std::uint64_t& denominator, int times) {
  for (int i = 0; i < times && numerator % prime == 0; ++i) {
    numerator /= prime;
    denominator /= prime;
  }
}

}  // namespace detail

/// `weight` / `outcome_denominator` in lowest terms. The denominator's prime factors are few and
/// known, so the common divisor is found by trying them rather than by Euclid's algorithm, which
/// matters when a distribution has tens of thousands of values.
constexpr Fraction chance_of(std::uint64_t weight) {
  static_assert(outcome_denominator ==
                (std::uint64_t{1} << 10U) * 3 * power<std::uint64_t>(5, 8) * 17 * 19);
  if (weight == 0) return {0, 1};
  const int twos = std::min(std::countr_zero(weight), 10);
  std::uint64_t numerator = weight >> static_cast<unsigned>(twos);
  std::uint64_t denominator = outcome_denominator >> static_cast<unsigned>(twos);
  detail::cancel<3>(numerator, denominator, 1);
  detail::cancel<5>(numerator, denominator, 8);
  detail::cancel<17>(numerator, denominator, 1);
  detail::cancel<19>(numerator, denominator, 1);
  return {static_cast<std::int64_t>(numerator), denominator};
}

/// Stats as bits of a mask, by their index in `stat::names`.
using StatMask = std::uint32_t;
static_assert(stat::names.size() <= 32);

/// The index of `stat` in `stat::names`.
constexpr std::size_t stat_index(std::string_view stat) {
  return static_cast<std::size_t>(std::find(stat::names.begin(), stat::names.end(), stat) -
                                  stat::names.begin());
}

/// The stats that an option credits.
constexpr StatMask stat_mask(const Option& option) {
  StatMask mask = 0;
  credit_option(option, 0,
                [&mask](std::string_view stat, int) { mask |= StatMask{1} << stat_index(stat); });
  return mask;
}

/// The stats that each option of a pool credits, by position.
constexpr std::array<StatMask, pool_size> stat_masks(const OptionPool& pool) {
  std::array<StatMask, pool_size> masks{};
  for (std::size_t position = 0; position < pool_size; ++position) {
    masks[position] = stat_mask(pool[position]);
  }
  return masks;
}

/// The stats that the options at `set` credit together.
constexpr StatMask stats_of(const std::array<StatMask, pool_size>& masks, const PositionSet& set) {
  StatMask mask = 0;
  for (const std::size_t position : set) mask |= masks[position];
  return mask;
}

namespace detail {

/// The fewest (`most` false) or most report lines of any roll of either kind.
constexpr std::size_t report_lines_bound(bool most) {
  std::size_t bound = most ? 0 : stat::names.size();
  for (const OptionPool* pool : {&armor_options, &weapon_options}) {
    const std::array<StatMask, pool_size> masks = stat_masks(*pool);
    for_each_set(pool_size, [&](const PositionSet& set) {
      const auto lines = static_cast<std::size_t>(std::popcount(stats_of(masks, set)));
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
