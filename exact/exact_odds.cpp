#include "exact/exact_odds.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

#include "simulation/roll_rules.hpp"

namespace flame::exact {
namespace {

/// Positions that no query can tell apart: same division (so the same values) and the same share
/// in whatever is asked. `position` is any one of them.
struct PositionClass {
  std::size_t position = 0;
  std::size_t size = 0;
};

/// Groups `relevant` positions by `key(position)`: positions with equal keys form one class.
template <class Key>
std::vector<PositionClass> classes_of(std::span<const std::size_t> relevant, Key&& key) {
  std::map<decltype(key(std::size_t{})), PositionClass> classes;
  for (const std::size_t position : relevant) {
    PositionClass& found = classes[key(position)];
    if (found.size++ == 0) found.position = position;
  }
  std::vector<PositionClass> result;
  result.reserve(classes.size());
  for (const auto& [key_value, position_class] : classes) result.push_back(position_class);
  return result;
}

/// Goes through every way in which the positions of `classes` can take part in a roll: how many of
/// each class a set of four holds, and each possible grade of each of those options. Options of a
/// class are interchangeable, so the ways to pick them are counted rather than enumerated, and the
/// positions outside every class only fill the set: their ways and grades are folded into the
/// weight too.
///
/// Going down, `enter(depth, position, value)` announces that an option like the one at
/// `position` is member number `depth` of the outcome and is worth `value`; at every outcome,
/// `visit(depth, weight)` gets its size and its weight over `outcome_denominator`.
template <class Enter, class Visit>
class OutcomeWalk {
 public:
  OutcomeWalk(const RollTables& tables, std::span<const PositionClass> classes, Enter& enter,
              Visit& visit)
      : classes_(classes), grades_(classes.size()), enter_(enter), visit_(visit) {
    std::size_t in_classes = 0;
    for (const PositionClass& position_class : classes) in_classes += position_class.size;
    for (std::size_t depth = 0; depth <= options_per_roll; ++depth) {
      const std::size_t free_slots = options_per_roll - depth;
      fill_[depth] = choose(pool_size - in_classes, free_slots) *
                     power<std::uint64_t>(grade_weight_total, free_slots);
    }
    for (std::size_t c = 0; c < classes.size(); ++c) {
      const int division = (*tables.option_divisions)[classes[c].position];
      for (std::size_t grade = 0; grade < grade_count; ++grade) {
        const unsigned weight = (*tables.probs)[grade];
        if (weight != 0) grades_[c].push_back({option_value(tables.data, division, grade), weight});
      }
    }
  }

  void run() { descend(0, 0, 1); }

 private:
  struct Graded {
    int value;
    unsigned weight;
  };

  /// The outcome so far is complete; more options may come from classes `start` on.
  void descend(std::size_t start, std::size_t depth, std::uint64_t weight) {
    if (fill_[depth] != 0) visit_(depth, weight * fill_[depth]);
    if (depth == options_per_roll) return;
    for (std::size_t c = start; c < classes_.size(); ++c) take(c, 1, depth, weight);
  }

  /// Takes option number `count` of class `c` as member `depth`, with each of its grades.
  void take(std::size_t c, std::size_t count, std::size_t depth, std::uint64_t weight) {
    for (const Graded& graded : grades_[c]) {
      enter_(depth, classes_[c].position, graded.value);
      const std::uint64_t graded_weight = weight * graded.weight;
      // Close the class with `count` options, in any of the ways to pick them...
      descend(c + 1, depth + 1, graded_weight * choose(classes_[c].size, count));
      // ...or take one more from it.
      if (count < classes_[c].size && depth + 1 < options_per_roll) {
        take(c, count + 1, depth + 1, graded_weight);
      }
    }
  }

  std::span<const PositionClass> classes_;
  std::vector<std::vector<Graded>> grades_;
  std::array<std::uint64_t, options_per_roll + 1> fill_{};
  Enter& enter_;
  Visit& visit_;
};

template <class Enter, class Visit>
void for_each_outcome(const RollTables& tables, std::span<const PositionClass> classes, Enter enter,
                      Visit visit) {
  OutcomeWalk<Enter, Visit>(tables, classes, enter, visit).run();
}

bool credits(const Option& option, std::string_view stat) {
  bool found = false;
  credit_option(option, 1, [&](std::string_view credited, int) { found |= credited == stat; });
  return found;
}

}  // namespace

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

StatOdds stat_odds(const RollTables& tables, std::string_view stat) {
  std::vector<std::size_t> relevant;
  for (std::size_t position = 0; position < pool_size; ++position) {
    if (credits((*tables.options)[position], stat)) relevant.push_back(position);
  }
  const std::vector<PositionClass> classes = classes_of(
      relevant, [&tables](std::size_t position) { return (*tables.option_divisions)[position]; });
  StatOdds odds{stat, 0, {}};
  std::map<int, std::uint64_t> totals;
  std::array<int, options_per_roll + 1> total_at{};  // the stat's total with `depth` options
  for_each_outcome(
      tables, classes,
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

SettingOdds setting_odds(const RollTables& tables) {
  SettingOdds odds;
  for (const std::string_view stat : *tables.print_orders) {
    odds.stats.push_back(stat_odds(tables, stat));
  }
  // The number of report lines depends on the set of positions alone.
  odds.report_lines.assign(most_report_lines + 1, 0);
  const auto grades = power<std::uint64_t>(grade_weight_total, options_per_roll);
  const std::array<StatMask, pool_size> masks = stat_masks(*tables.options);
  for_each_set(pool_size, [&](const PositionSet& set) {
    odds.report_lines[static_cast<std::size_t>(std::popcount(stats_of(masks, set)))] += grades;
  });
  return odds;
}

std::uint64_t chance_weight(const RollTables& tables, std::span<const LinearCondition> conditions,
                            std::span<const std::size_t> groups) {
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

  // Positions with the same division and the same share in every condition are interchangeable.
  const std::vector<PositionClass> classes = classes_of(relevant, [&](std::size_t position) {
    std::vector<std::int64_t> key{(*tables.option_divisions)[position]};
    for (const auto& condition_coefficients : coefficients) {
      key.push_back(condition_coefficients[position]);
    }
    return key;
  });
  // sums[depth * count + c]: condition c's sum over the first `depth` options of an outcome.
  const std::size_t count = conditions.size();
  std::vector<std::int64_t> sums((options_per_roll + 1) * count, 0);
  std::uint64_t holds = 0;
  const auto add_value = [&](std::size_t depth, std::size_t position, int value) {
    for (std::size_t c = 0; c < count; ++c) {
      sums[(depth + 1) * count + c] = sums[depth * count + c] + value * coefficients[c][position];
    }
  };
  if (groups.empty()) {
    for_each_outcome(tables, classes, add_value, [&](std::size_t depth, std::uint64_t weight) {
      for (std::size_t c = 0; c < count; ++c) {
        if (!conditions[c].holds_for(sums[depth * count + c])) return;
      }
      holds += weight;
    });
    return holds;
  }
  for_each_outcome(tables, classes, add_value, [&](std::size_t depth, std::uint64_t weight) {
    // Group by group: the first whose conditions all hold counts the outcome.
    bool group_holds = true;
    for (std::size_t c = 0; c < count; ++c) {
      if (c > 0 && groups[c] != groups[c - 1]) {
        if (group_holds) break;
        group_holds = true;
      }
      if (group_holds && !conditions[c].holds_for(sums[depth * count + c])) group_holds = false;
    }
    if (group_holds) holds += weight;
  });
  return holds;
}

}  // namespace flame::exact
