#include "odds/exact_odds.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "simulation/roll_rules.hpp"

namespace flame::odds {
namespace {

/// One drawn option of an outcome, with its value at its grade.
struct Graded {
  std::size_t position = 0;
  int value = 0;
};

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

/// Calls `visit(outcome, weight)` once for every way in which the `relevant` positions can take
/// part in a roll: each subset of them that a set of four can hold, with each grade of each of its
/// options. The other positions only fill the set: their count of ways and grades is folded into
/// the weight, so options that do not matter are never enumerated.
template <class Visit>
void for_each_outcome(const RollTables& tables, std::span<const std::size_t> relevant,
                      Visit&& visit) {
  const std::size_t others = pool_size - relevant.size();
  std::array<Graded, options_per_roll> chosen{};

  const auto descend = [&](const auto& self, std::size_t start, std::size_t depth,
                           std::uint64_t grade_weight) -> void {
    const std::size_t free_slots = options_per_roll - depth;
    const std::uint64_t fill = choose(others, free_slots) * power(grade_weight_total, free_slots);
    if (fill != 0) visit(std::span<const Graded>(chosen.data(), depth), grade_weight * fill);
    if (depth == options_per_roll) return;
    for (std::size_t i = start; i < relevant.size(); ++i) {
      const std::size_t position = relevant[i];
      const int division = (*tables.option_divisions)[position];
      for (std::size_t grade = 0; grade < grade_count; ++grade) {
        const unsigned weight = (*tables.probs)[grade];
        if (weight == 0) continue;
        chosen[depth] = {position, option_value(tables.data, division, grade)};
        self(self, i + 1, depth + 1, grade_weight * weight);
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
  for_each_outcome(tables, relevant, [&](std::span<const Graded> outcome, std::uint64_t weight) {
    if (outcome.empty()) return;  // no option names the stat: the roll does not report it
    int total = 0;
    for (const Graded& graded : outcome) total += graded.value;
    totals[total] += weight;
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

  std::uint64_t holds = 0;
  for_each_outcome(tables, relevant, [&](std::span<const Graded> outcome, std::uint64_t weight) {
    for (std::size_t c = 0; c < conditions.size(); ++c) {
      std::int64_t sum = 0;
      for (const Graded& graded : outcome) sum += graded.value * coefficients[c][graded.position];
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
