#include "exact/exact_odds.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <type_traits>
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

/// What a walk may learn of all the outcomes below one before it goes down to them: nothing, that
/// none of them counts, or that every one does.
enum class Below { unknown, none, all };

/// A walk that learns nothing in advance: it goes down to every outcome.
struct KnowNothing {
  Below operator()(std::size_t /*depth*/, std::size_t /*start*/) const { return Below::unknown; }
};

/// Goes through every way in which the positions of `classes` can take part in a roll: how many of
/// each class a set of four holds, and each possible grade of each of those options. Options of a
/// class are interchangeable, so the ways to pick them are counted rather than enumerated, and the
/// positions outside every class only fill the set: their ways and grades are folded into the
/// weight too.
///
/// Going down, `enter(depth, position, value)` announces that an option like the one at
/// `position` is member number `depth` of the outcome and is worth `value`; at every outcome,
/// `visit(depth, weight)` gets its size and its weight over `outcome_denominator`.
///
/// Before it goes down from an outcome, `below(depth, start)` may tell that no outcome below it
/// (with more options from classes `start` on) counts, and they are passed over; or that every one
/// does, and `visit(depth, weight)` then gets the weight of all of them at once, as if they were
/// the one outcome of the options entered so far.
template <class Enter, class Visit, class Settle = KnowNothing>
class OutcomeWalk {
 public:
  OutcomeWalk(const RollTables& tables, std::span<const PositionClass> classes, Enter& enter,
              Visit& visit, Settle settle = {})
      : classes_(classes), grades_(classes.size()), enter_(enter), visit_(visit), settle_(settle) {
    std::size_t in_classes = 0;
    for (const PositionClass& position_class : classes) in_classes += position_class.size;
    for (std::size_t depth = 0; depth <= options_per_roll; ++depth) {
      const std::size_t free_slots = options_per_roll - depth;
      fill_[depth] = choose(pool_size - in_classes, free_slots) *
                     power<std::uint64_t>(grade_weight_total, free_slots);
    }
    if constexpr (!std::is_same_v<Settle, KnowNothing>) count_below(in_classes);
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

  /// All the outcomes below one: more options from the positions of the classes from `start` on,
  /// in any grades, the other slots filled.
  void count_below(std::size_t in_classes) {
    std::size_t from_start = in_classes;
    below_.resize(classes_.size() + 1);
    for (std::size_t start = 0; start <= classes_.size(); ++start) {
      for (std::size_t depth = 0; depth <= options_per_roll; ++depth) {
        for (std::size_t more = 0; depth + more <= options_per_roll; ++more) {
          below_[start][depth] += choose(from_start, more) *
                                  power<std::uint64_t>(grade_weight_total, more) *
                                  fill_[depth + more];
        }
      }
      if (start < classes_.size()) from_start -= classes_[start].size;
    }
  }

  /// The outcome so far is complete; more options may come from classes `start` on.
  void descend(std::size_t start, std::size_t depth, std::uint64_t weight) {
    switch (settle_(depth, start)) {
      case Below::none:
        return;
      case Below::all:
        visit_(depth, weight * below_[start][depth]);
        return;
      case Below::unknown:
        break;
    }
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
  /// below_[start][depth]: the weight of all outcomes below one of `depth` options, over `fill_`.
  std::vector<std::array<std::uint64_t, options_per_roll + 1>> below_;
  Enter& enter_;
  Visit& visit_;
  Settle settle_;
};

template <class Enter, class Visit, class Settle = KnowNothing>
void for_each_outcome(const RollTables& tables, std::span<const PositionClass> classes, Enter enter,
                      Visit visit, Settle settle = {}) {
  OutcomeWalk<Enter, Visit, Settle>(tables, classes, enter, visit, settle).run();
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

namespace {

/// For conditions that options only bring nearer (a lower bound on a sum that no option lowers, an
/// upper bound on one that no option raises), what the options of the classes from `start` on can
/// still do, for each `start` (and past the last class, nothing).
struct Reach {
  /// most[c][start]: the most that one option adds towards condition c (the least, for an upper
  /// bound).
  std::vector<std::vector<std::int64_t>> most;
  /// advanced[start]: the most conditions that one option brings nearer.
  std::vector<std::size_t> advanced;
  /// Per condition: whether it is a lower bound, and the sum at its edge: the least sum that
  /// meets a lower bound, the most that meets an upper one.
  std::vector<char> lower;
  std::vector<std::int64_t> edge;

  [[nodiscard]] bool holds(std::size_t c, std::int64_t sum) const {
    return lower[c] != 0 ? sum >= edge[c] : sum <= edge[c];
  }
};

/// Whether a condition is a lower bound, and the sum at its edge: the least sum that meets a lower
/// bound, the most that meets an upper one. Nothing for an exact value.
std::optional<std::pair<bool, std::int64_t>> edge_of(const LinearCondition& condition) {
  using Comparison = LinearCondition::Comparison;
  // Sums are whole millionths: a strict bound is the next one.
  switch (condition.comparison) {
    case Comparison::at_least:
      return std::pair{true, condition.bound};
    case Comparison::more_than:
      return std::pair{true, condition.bound + 1};
    case Comparison::at_most:
      return std::pair{false, condition.bound};
    case Comparison::less_than:
      return std::pair{false, condition.bound - 1};
    case Comparison::exactly:
      break;
  }
  return std::nullopt;
}

/// What the options can do towards `conditions`; nothing when some condition is not such.
std::optional<Reach> monotone_reach(
    const RollTables& tables, std::span<const LinearCondition> conditions,
    const std::vector<std::array<std::int64_t, pool_size>>& coefficients,
    std::span<const PositionClass> classes) {
  Reach reach{std::vector<std::vector<std::int64_t>>(
                  conditions.size(), std::vector<std::int64_t>(classes.size() + 1, 0)),
              std::vector<std::size_t>(classes.size() + 1, 0),
              {},
              {}};
  for (const LinearCondition& condition : conditions) {
    const std::optional<std::pair<bool, std::int64_t>> edge = edge_of(condition);
    if (!edge) return std::nullopt;
    reach.lower.push_back(edge->first ? 1 : 0);
    reach.edge.push_back(edge->second);
  }
  for (std::size_t start = classes.size(); start-- > 0;) {
    const std::size_t position = classes[start].position;
    const int division = (*tables.option_divisions)[position];
    std::size_t advanced = 0;
    for (std::size_t c = 0; c < conditions.size(); ++c) {
      const bool up = reach.lower[c] != 0;
      std::int64_t best = reach.most[c][start + 1];
      for (std::size_t grade = 0; grade < grade_count; ++grade) {
        if ((*tables.probs)[grade] == 0) continue;
        const std::int64_t added =
            option_value(tables.data, division, grade) * coefficients[c][position];
        if (up ? added < 0 : added > 0) return std::nullopt;
        best = up ? std::max(best, added) : std::min(best, added);
      }
      reach.most[c][start] = best;
      advanced += coefficients[c][position] != 0 ? 1U : 0U;
    }
    reach.advanced[start] = std::max(reach.advanced[start + 1], advanced);
  }
  return reach;
}

/// Every outcome of a roll as far as some conditions tell outcomes apart: each condition's sum
/// as options are added, over the classes of positions that some condition counts.
class ConditionWalk {
 public:
  ConditionWalk(const RollTables& tables, std::span<const LinearCondition> conditions)
      : tables_(tables),
        conditions_(conditions),
        coefficients_(conditions.size()),
        sums_((options_per_roll + 1) * conditions.size(), 0) {
    // Per position, what its value adds to each condition's sum.
    std::vector<std::size_t> relevant;
    for (std::size_t position = 0; position < pool_size; ++position) {
      bool matters = false;
      for (std::size_t c = 0; c < conditions.size(); ++c) {
        coefficients_[c][position] = coefficient((*tables.options)[position], conditions[c].terms);
        matters |= coefficients_[c][position] != 0;
      }
      if (matters) relevant.push_back(position);
    }
    // Positions with the same division and the same share in every condition are
    // interchangeable.
    classes_ = classes_of(relevant, [&](std::size_t position) {
      std::vector<std::int64_t> key{(*tables.option_divisions)[position]};
      for (const auto& condition_coefficients : coefficients_) {
        key.push_back(condition_coefficients[position]);
      }
      return key;
    });
    reach_ = monotone_reach(tables, conditions, coefficients_, classes_);
  }

  /// Condition c's sum over the first `depth` options of the outcome being visited.
  [[nodiscard]] std::int64_t sum(std::size_t depth, std::size_t c) const {
    return sums_[depth * conditions_.size() + c];
  }

  /// Whether condition c holds for the outcome being visited, of `depth` options.
  [[nodiscard]] bool holds(std::size_t depth, std::size_t c) const {
    return reach_ ? reach_->holds(c, sum(depth, c)) : conditions_[c].holds_for(sum(depth, c));
  }

  /// Calls `visit(depth, weight)` at every outcome, as `for_each_outcome` does. With `decided`
  /// (not `nullptr`),
  /// when every condition only comes nearer as options are added, it is asked at each outcome
  /// which conditions are already decided (given whether each holds, or never will with the
  /// options left) and, for those that every outcome below must meet, the outcomes below are
  /// visited at once, or passed over.
  template <class Visit, class Decided>
  void run(Visit visit, Decided decided) {
    const std::size_t count = conditions_.size();
    const auto add_value = [&](std::size_t depth, std::size_t position, int value) {
      for (std::size_t c = 0; c < count; ++c) {
        sums_[(depth + 1) * count + c] =
            sums_[depth * count + c] + value * coefficients_[c][position];
      }
    };
    if constexpr (std::is_same_v<Decided, std::nullptr_t>) {
      for_each_outcome(tables_, classes_, add_value, visit);
    } else {
      if (!reach_) {
        for_each_outcome(tables_, classes_, add_value, visit);
        return;
      }
      // With no option left to add, visiting an outcome decides it as fast as asking would.
      const auto settle = [&](std::size_t depth, std::size_t start) {
        return depth < options_per_roll ? decided(depth, start, *reach_) : Below::unknown;
      };
      for_each_outcome(tables_, classes_, add_value, visit, settle);
    }
  }

  /// Whether condition c, which does not hold yet, never will with the `slots` options left from
  /// the classes from `start` on.
  [[nodiscard]] bool out_of_reach(std::size_t depth, std::size_t start, std::size_t c,
                                  const Reach& reach) const {
    const auto slots = static_cast<std::int64_t>(options_per_roll - depth);
    return !reach.holds(c, sum(depth, c) + slots * reach.most[c][start]);
  }

 private:
  const RollTables& tables_;
  std::span<const LinearCondition> conditions_;
  std::vector<std::array<std::int64_t, pool_size>> coefficients_;
  std::vector<PositionClass> classes_;
  std::optional<Reach> reach_;
  std::vector<std::int64_t> sums_;
};

/// The weight of the outcomes that meet every condition. One that holds keeps holding; one that
/// the options left cannot bring about never holds, nor do more conditions than those options can
/// each bring nearer.
std::uint64_t weight_of_all(ConditionWalk& walk, std::size_t count) {
  std::uint64_t holds = 0;
  walk.run(
      [&](std::size_t depth, std::uint64_t weight) {
        for (std::size_t c = 0; c < count; ++c) {
          if (!walk.holds(depth, c)) return;
        }
        holds += weight;
      },
      [&](std::size_t depth, std::size_t start, const Reach& reach) {
        std::size_t unmet = 0;
        for (std::size_t c = 0; c < count; ++c) {
          if (walk.holds(depth, c)) continue;
          if (walk.out_of_reach(depth, start, c, reach)) return Below::none;
          ++unmet;
        }
        if (unmet == 0) return Below::all;
        const std::size_t slots = options_per_roll - depth;
        return unmet > slots * reach.advanced[start] ? Below::none : Below::unknown;
      });
  return holds;
}

/// The weight of the outcomes that meet every condition of at least one group.
std::uint64_t weight_of_any_group(ConditionWalk& walk, std::span<const std::size_t> groups) {
  std::uint64_t holds = 0;
  walk.run(
      [&](std::size_t depth, std::uint64_t weight) {
        // Group by group: the first whose conditions all hold counts the outcome.
        bool group_holds = true;
        for (std::size_t c = 0; c < groups.size(); ++c) {
          if (c > 0 && groups[c] != groups[c - 1]) {
            if (group_holds) break;
            group_holds = true;
          }
          if (group_holds && !walk.holds(depth, c)) group_holds = false;
        }
        if (group_holds) holds += weight;
      },
      nullptr);
  return holds;
}

}  // namespace

std::uint64_t chance_weight(const RollTables& tables, std::span<const LinearCondition> conditions,
                            std::span<const std::size_t> groups) {
  ConditionWalk walk(tables, conditions);
  return groups.empty() ? weight_of_all(walk, conditions.size())
                        : weight_of_any_group(walk, groups);
}

std::vector<std::uint64_t> chance_weight_each(const RollTables& tables,
                                              std::span<const LinearCondition> conditions) {
  ConditionWalk walk(tables, conditions);
  std::vector<std::uint64_t> holds(conditions.size(), 0);
  walk.run(
      [&](std::size_t depth, std::uint64_t weight) {
        for (std::size_t c = 0; c < conditions.size(); ++c) {
          if (walk.holds(depth, c)) holds[c] += weight;
        }
      },
      // Once each condition holds, or never will, every outcome below counts for the same ones.
      [&](std::size_t depth, std::size_t start, const Reach& reach) {
        for (std::size_t c = 0; c < conditions.size(); ++c) {
          if (!walk.holds(depth, c) && !walk.out_of_reach(depth, start, c, reach)) {
            return Below::unknown;
          }
        }
        return Below::all;
      });
  return holds;
}

}  // namespace flame::exact
