#include "odds/exact_odds.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "simulation/roll_rules.hpp"

namespace flame::odds {
namespace {

/// Ways to choose `k` of `n`.
constexpr std::uint64_t choose(std::size_t n, std::size_t k) {
  if (k > n) return 0;
  std::uint64_t ways = 1;
  for (std::size_t i = 0; i < k; ++i) ways = ways * (n - i) / (i + 1);
  return ways;
}

constexpr std::uint64_t power(std::uint64_t base, std::size_t exponent) {
  std::uint64_t result = 1;
  for (std::size_t i = 0; i < exponent; ++i) result *= base;
  return result;
}

/// Goes through every way in which the `relevant` positions can take part in a roll: each subset
/// of them that a set of four can hold, with each possible grade of each of its options. The other
/// positions only fill the set: their count of ways and grades is folded into the weight, so
/// options that do not matter are never enumerated.
///
/// Going down, `enter(depth, position, value)` announces that the option at `position` is the
/// subset's member number `depth` and is worth `value`; at every subset,
/// `visit(depth, weight)` gets the subset's size and its weight over `outcome_denominator`.
template <class Enter, class Visit>
void for_each_outcome(const RollTables& tables, std::span<const std::size_t> relevant,
                      Enter&& enter, Visit&& visit) {
  // Ways for the other positions to fill the rest of a set, by the subset's size.
  std::array<std::uint64_t, options_per_roll + 1> fill{};
  for (std::size_t depth = 0; depth <= options_per_roll; ++depth) {
    const std::size_t free_slots = options_per_roll - depth;
    fill[depth] =
        choose(pool_size - relevant.size(), free_slots) * power(grade_weight_total, free_slots);
  }
  // Each relevant option's possible grades, as values with their weights.
  struct Graded {
    int value;
    unsigned weight;
  };
  std::vector<std::array<Graded, grade_count>> grades(relevant.size());
  std::vector<std::size_t> grade_counts(relevant.size(), 0);
  for (std::size_t i = 0; i < relevant.size(); ++i) {
    const int division = (*tables.option_divisions)[relevant[i]];
    for (std::size_t grade = 0; grade < grade_count; ++grade) {
      const unsigned weight = (*tables.probs)[grade];
      if (weight == 0) continue;
      grades[i][grade_counts[i]++] = {option_value(tables.data, division, grade), weight};
    }
  }

  const auto descend = [&](const auto& self, std::size_t start, std::size_t depth,
                           std::uint64_t grade_weight) -> void {
    if (fill[depth] != 0) visit(depth, grade_weight * fill[depth]);
    const bool last = depth + 1 == options_per_roll;  // most outcomes are here: no call deeper
    for (std::size_t i = start; i < relevant.size(); ++i) {
      for (std::size_t g = 0; g < grade_counts[i]; ++g) {
        enter(depth, relevant[i], grades[i][g].value);
        if (last) {
          visit(depth + 1, grade_weight * grades[i][g].weight * fill[depth + 1]);
        } else {
          self(self, i + 1, depth + 1, grade_weight * grades[i][g].weight);
        }
      }
    }
  };
  descend(descend, 0, 0, 1);
}

/// How much of an option's value a weighted sum of stats takes: the summed weights of the stats
/// that the option credits.
std::int64_t coefficient(const Option& option,
                         std::span<const std::pair<std::string_view, std::int64_t>> terms) {
  std::int64_t sum = 0;
  credit_option(option, 1, [&](std::string_view stat, int) {
    for (const auto& [term_stat, weight] : terms) {
      if (term_stat == stat) sum += weight;
    }
  });
  return sum;
}

bool credits(const Option& option, std::string_view stat) {
  bool found = false;
  credit_option(option, 1, [&](std::string_view credited, int) { found |= credited == stat; });
  return found;
}

StatOdds stat_odds(const RollTables& tables, std::string_view stat) {
  std::vector<std::size_t> relevant;
  for (std::size_t position = 0; position < pool_size; ++position) {
    if (credits((*tables.options)[position], stat)) relevant.push_back(position);
  }
  StatOdds odds{stat, 0, {}};
  std::map<int, std::uint64_t> totals;
  std::array<int, options_per_roll + 1> total_at{};  // the stat's total with `depth` options
  for_each_outcome(
      tables, relevant,
      [&](std::size_t depth, std::size_t, int value) {
        total_at[depth + 1] = total_at[depth] + value;
      },
      [&](std::size_t depth, std::uint64_t weight) {
        if (depth == 0) return;  // no option names the stat: the roll does not report it
        totals[total_at[depth]] += weight;
        odds.reported += weight;
      });
  odds.totals.assign(totals.begin(), totals.end());
  return odds;
}

/// The number of distinct stats that the options at `positions` credit.
std::size_t stats_named(const RollTables& tables, std::span<const std::size_t> positions) {
  std::array<std::string_view, Totals::capacity> named{};
  std::size_t count = 0;
  for (const std::size_t position : positions) {
    credit_option((*tables.options)[position], 0, [&](std::string_view stat, int) {
      if (std::find(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(count), stat) ==
          named.begin() + static_cast<std::ptrdiff_t>(count)) {
        named.at(count++) = stat;
      }
    });
  }
  return count;
}

}  // namespace

SettingOdds setting_odds(const RollTables& tables) {
  SettingOdds odds;
  for (const std::string_view stat : *tables.print_orders) {
    odds.stats.push_back(stat_odds(tables, stat));
  }
  // The number of report lines depends on the set of positions alone.
  odds.report_lines.assign(Totals::capacity + 1, 0);
  const std::uint64_t grades = power(grade_weight_total, options_per_roll);
  std::array<std::size_t, options_per_roll> set{};
  for (set[0] = 0; set[0] < pool_size; ++set[0]) {
    for (set[1] = set[0] + 1; set[1] < pool_size; ++set[1]) {
      for (set[2] = set[1] + 1; set[2] < pool_size; ++set[2]) {
        for (set[3] = set[2] + 1; set[3] < pool_size; ++set[3]) {
          odds.report_lines.at(stats_named(tables, set)) += grades;
        }
      }
    }
  }
  while (!odds.report_lines.empty() && odds.report_lines.back() == 0) odds.report_lines.pop_back();
  return odds;
}

std::uint64_t chance_weight(const RollTables& tables, std::span<const LinearCondition> conditions) {
  // Per position, what its value adds to each condition's sum.
  std::vector<std::array<std::int64_t, pool_size>> coefficients(conditions.size());
  std::vector<std::size_t> relevant;
  for (std::size_t position = 0; position < pool_size; ++position) {
    bool matters = false;
    for (std::size_t c = 0; c < conditions.size(); ++c) {
      coefficients[c][position] = coefficient((*tables.options)[position], conditions[c].terms);
      matters |= coefficients[c][position] != 0;
    }
    if (matters) relevant.push_back(position);
  }

  // sums[depth * count + c]: condition c's sum over the first `depth` options of a subset.
  const std::size_t count = conditions.size();
  std::vector<std::int64_t> sums((options_per_roll + 1) * count, 0);
  std::uint64_t holds = 0;
  for_each_outcome(
      tables, relevant,
      [&](std::size_t depth, std::size_t position, int value) {
        for (std::size_t c = 0; c < count; ++c) {
          sums[(depth + 1) * count + c] =
              sums[depth * count + c] + value * coefficients[c][position];
        }
      },
      [&](std::size_t depth, std::uint64_t weight) {
        for (std::size_t c = 0; c < count; ++c) {
          const std::int64_t sum = sums[depth * count + c];
          const bool met = conditions[c].comparison == LinearCondition::Comparison::at_least
                               ? sum >= conditions[c].bound
                               : sum <= conditions[c].bound;
          if (!met) return;
        }
        holds += weight;
      });
  return holds;
}

}  // namespace flame::odds
