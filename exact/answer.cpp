#include "exact/answer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <span>

#include "option_data/stat_names.hpp"

namespace flame::exact {
namespace {

/// Given conditions as the engine reads them: each condition, and the group of each.
struct ReadConditions {
  // A view, not a copy: the question's conditions must outlive this object. The two vectors run
  // parallel to it, so one index names the same condition in all three.
  std::span<const GivenCondition> given;
  std::vector<LinearCondition> conditions;
  std::vector<std::size_t> groups;

  explicit ReadConditions(std::span<const GivenCondition> as_given) : given(as_given) {
    conditions.reserve(given.size());
    groups.reserve(given.size());
    for (const GivenCondition& condition : given) {
      conditions.push_back(condition.condition);
      groups.push_back(condition.group);
    }
  }

  [[nodiscard]] ConditionOdds odds(const RollTables& tables,
                                   std::optional<std::uint64_t> uses) const {
    // One group is every condition at once, which the engine counts fastest without groups.
    const bool one_group = group_count(given) == 1;
    // An empty span of groups tells the engine that all the conditions belong together.
    return condition_odds(tables, conditions, uses,
                          one_group ? std::span<const std::size_t>() : std::span(groups));
  }

  /// Why no roll meets each group that none meets: each such group's reasons in turn, their
  /// conditions counted in the whole list (a group's `not_together` names its first condition).
  /// Of conditions that no roll meets, that is every group; of conditions that some roll meets
  /// (`met`), the sides of an "either" that none meets, if any.
  [[nodiscard]] std::vector<Unreachable> reasons(const RollTables& tables, bool met) const {
    std::vector<Unreachable> reasons;
    // With a single group, being met means that this group is met, so nothing is left to explain.
    if (met && group_count(given) == 1) return reasons;
    for (const std::span<const GivenCondition> group : groups_of(given)) {
      // The groups are views into `given`, so the distance between the pointers is the index of
      // the group's first condition. The same range of `conditions` is then the same group in the
      // engine's form.
      const auto first = static_cast<std::size_t>(group.data() - given.data());
      const std::span<const LinearCondition> side =
          std::span(conditions).subspan(first, group.size());
      // The weight is worked out only when some roll meets the whole. Otherwise every group is
      // known to fail and goes straight to its reasons.
      if (met && chance_weight(tables, side) != 0) continue;
      for (Unreachable reason : unreachable_reasons(tables, side)) {
        // Reasons count from the start of their group. For a group that starts at index 2, its
        // condition 1 becomes condition 3 of the whole list.
        reason.condition += first;
        reasons.push_back(reason);
      }
    }
    return reasons;
  }
};

/// The condition "at least as good as this line".
LinearCondition as_good_as(const ReportLine& line) {
  // Both sides are scaled alike: a total of 24 becomes 1,000,000 times the stat, at least
  // 24,000,000. Where lower is better, a total of -25 becomes at most -25,000,000.
  constexpr std::int64_t millionths = 1'000'000;
  return {{{line.stat, millionths}},
          stat::lower_is_better(line.stat) ? LinearCondition::Comparison::at_most
                                           : LinearCondition::Comparison::at_least,
          line.total * millionths};
}

Standing standing_of(const RollTables& tables, const std::vector<ReportLine>& report) {
  Standing standing;
  std::vector<LinearCondition> every_line;
  for (const ReportLine& line : report) {
    every_line.push_back(as_good_as(line));
    // The view covers just the condition added last and is used up before the next push_back,
    // which may move the vector's elements.
    standing.lines.push_back(chance_of(chance_weight(tables, {&every_line.back(), 1})));
  }
  // All the lines are weighed together as one set of conditions; the chance is not a product of
  // the separate ones.
  standing.all_lines = chance_of(chance_weight(tables, every_line));
  return standing;
}

/// A non-negative fraction as a fraction of any size.
BigFraction big(const Fraction& fraction) {
  // The cast would turn a negative numerator into a huge number, hence the need for a non-negative
  // fraction.
  return {BigUnsigned(static_cast<std::uint64_t>(fraction.numerator)),
          BigUnsigned(fraction.denominator)};
}

/// Which flame needs less on average, of what each needs (nothing when it can never succeed).
FlameComparison compare_flames(const std::optional<BigFraction>& strong,
                               const std::optional<BigFraction>& eternal) {
  using Verdict = FlameComparison::Verdict;
  // A default comparison already carries the verdict `neither`.
  if (!strong && !eternal) return {};
  if (!strong || !eternal) {
    return {Verdict::only_one, strong ? FlameKind::strong : FlameKind::eternal, {}};
  }
  // The order is that of eternal against strong. If strong needs 50 and eternal 40, it is `less`,
  // and the result names eternal with a difference of 10. The larger amount is always passed
  // first, so the difference is never below zero.
  const std::strong_ordering order = compare(*eternal, *strong);
  if (order == std::strong_ordering::equal) return {Verdict::same, FlameKind::strong, {}};
  return order == std::strong_ordering::less
             ? FlameComparison{Verdict::less, FlameKind::eternal, difference(*strong, *eternal)}
             : FlameComparison{Verdict::less, FlameKind::strong, difference(*eternal, *strong)};
}

/// A stat's totals shown in ranges, as a score's are, when it is better higher and takes more
/// totals than a distribution is shown in; nothing otherwise.
std::optional<ShownRanges> total_ranges(const StatSummary& summary) {
  if (stat::lower_is_better(summary.stat) || summary.distribution.size() <= score_rows_shown) {
    return std::nullopt;
  }
  std::vector<ScoreChance> totals;
  totals.reserve(summary.distribution.size());
  for (std::size_t i = 0; i < summary.distribution.size(); ++i) {
    const auto& [total, chance] = summary.distribution[i];
    // The total is widened before it is multiplied: 3600 becomes 3,600,000,000, which does not fit
    // in a signed 32-bit integer. The tail chances are taken by the same index as the
    // distribution.
    totals.push_back({std::int64_t{total} * 1'000'000, chance, summary.as_good_or_better[i]});
  }
  const std::int64_t width = shown_width(totals);
  return ShownRanges{width, group_scores(totals, width, true)};
}

struct Answering {
  Beside beside = Beside::nothing;

  /// The setting's stat table, when it is asked for beside the answer.
  [[nodiscard]] std::optional<StatTable> table_beside(const Setting& setting) const {
    if (beside != Beside::stat_table) return std::nullopt;
    return stat_table(roll_tables(setting));
  }

  Answer operator()(const StatTableQuestion& question) const {
    StatTable table = stat_table(roll_tables(question.setting));
    if (!question.stat) return StatTableAnswer{question, std::move(table)};
    std::erase_if(table.stats,
                  [&](const StatSummary& summary) { return summary.stat != *question.stat; });
    // The ranges are read from the table before it is moved into the answer. The test for empty
    // guards front(), since a stat missing from the table leaves no entry.
    std::optional<ShownRanges> ranges =
        table.stats.empty() ? std::nullopt : total_ranges(table.stats.front());
    return StatTableAnswer{question, std::move(table), std::move(ranges)};
  }

  Answer operator()(const ConditionsQuestion& question) const {
    const RollTables tables = roll_tables(question.setting);
    const ReadConditions conditions(question.conditions);
    const Spending& spending = question.spending;
    ConditionsAnswer result{question, conditions.odds(tables, spending.uses), {}, {}};
    // An expected number of rolls exists only when some roll meets the conditions, so its presence
    // serves as `met`.
    result.reasons = conditions.reasons(tables, result.result.expected_rolls.has_value());
    if (spending.price) result.cost = cost_of(result.result, *spending.price);
    result.table = table_beside(question.setting);
    return result;
  }

  Answer operator()(const CompareQuestion& question) const {
    // With a score the conditions are not read, and the results, reasons and costs stay empty.
    if (question.score) return best_of_both(question);
    const ReadConditions conditions(question.conditions);
    CompareAnswer result{question, {}, {}, {}, {}, {}};
    // The loop follows the values of `FlameKind`, so the order of push_back is what lets index_of
    // find a flame's entry later.
    for (std::size_t i = 0; i < flame_kind_names.size(); ++i) {
      const auto flame = static_cast<FlameKind>(i);
      const RollTables tables = roll_tables(question.setting_with(flame));
      result.results.push_back(conditions.odds(tables, question.uses_of(flame)));
      result.reasons.push_back(
          conditions.reasons(tables, result.results.back().expected_rolls.has_value()));
    }
    const auto uses_of = [&result](FlameKind flame) -> std::optional<BigFraction> {
      const std::optional<Fraction>& uses = result.results[index_of(flame)].expected_rolls;
      return uses ? std::optional(big(*uses)) : std::nullopt;
    };
    result.comparison = compare_flames(uses_of(FlameKind::strong), uses_of(FlameKind::eternal));
    for (std::size_t i = 0; i < result.results.size(); ++i) {
      const std::optional<std::uint64_t>& price = question.prices[i];
      // A flame without a price still gets an empty entry, which keeps the costs indexed by flame.
      result.costs.push_back(price ? std::optional(cost_of(result.results[i], *price))
                                   : std::nullopt);
    }
    if (result.costs[0] && result.costs[1]) {
      result.cost_comparison = compare_flames(result.costs[index_of(FlameKind::strong)]->expected,
                                              result.costs[index_of(FlameKind::eternal)]->expected);
    }
    return result;
  }

  /// What each flame's uses buy of the score, each flame's run by its best rule, and which goes
  /// further: whose run is worth more from a fresh start, decided exactly.
  static CompareAnswer best_of_both(const CompareQuestion& question) {
    CompareAnswer result{question, {}, {}, {}, {}, {}};
    // Kept past the loop because comparing the two runs needs each rule together with the
    // distribution it was made from.
    std::vector<std::vector<ScoreChance>> distributions;
    for (std::size_t i = 0; i < flame_kind_names.size(); ++i) {
      const auto flame = static_cast<FlameKind>(i);
      distributions.push_back(
          score_distribution(roll_tables(question.setting_with(flame)), question.score->sum));
      const Spending spending = question.spending_of(flame);
      if (spending.uses)
        result.best.push_back(best_within_uses(distributions.back(), *spending.uses));
      result.stopping.push_back(
          stopping_rule(distributions.back(), spending.uses, spending.use_cost()));
      price_run(result.stopping.back(), spending.price);
    }
    const auto strong = index_of(FlameKind::strong);
    const auto eternal = index_of(FlameKind::eternal);
    // The exact comparison decides which flame goes further. The floating-point difference below
    // gives only the size of the gap, so rounding cannot name the wrong flame. On a tie `further`
    // keeps its default: no flame and 0.
    const std::strong_ordering order =
        compare_runs(result.stopping[strong], distributions[strong], result.stopping[eternal],
                     distributions[eternal]);
    if (order != std::strong_ordering::equal) {
      const long double difference =
          result.stopping[strong].value() - result.stopping[eternal].value();
      result.further = {
          order == std::strong_ordering::greater ? FlameKind::strong : FlameKind::eternal,
          static_cast<std::int64_t>(std::llround(std::fabs(difference)))};
    }
    return result;
  }

  Answer operator()(const RateRollQuestion& question) const {
    const RollTables tables = roll_tables(question.setting);
    RateRollAnswer result{question, rate_roll(tables, question.report),
                          standing_of(tables, question.report), std::nullopt};
    if (question.score) {
      const RollScore& score = *question.score;
      const Spending& spending = score.spending;
      const std::int64_t value = score_of(question.report, score.score.sum);
      // The rank (at least this score) and the chance of a better one, in one pass.
      const std::array<LinearCondition, 2> at_least_and_more = {
          LinearCondition{score.score.sum, LinearCondition::Comparison::at_least, value},
          LinearCondition{score.score.sum, LinearCondition::Comparison::more_than, value}};
      // The weights come back in the order of the conditions. For a roll that already has the
      // highest possible score, the second weight is 0.
      const std::vector<std::uint64_t> weights = chance_weight_each(tables, at_least_and_more);
      ScoreRank rank{value,
                     odds_of_chance(chance_of(weights[0]), spending.uses),
                     {},
                     odds_of_chance(chance_of(weights[1]), spending.uses),
                     {}};
      if (spending.price) {
        rank.cost = cost_of(rank.at_least, *spending.price);
        rank.better_cost = cost_of(rank.better, *spending.price);
      }
      if (spending.asks_rule()) {
        const std::vector<ScoreChance> scores = score_distribution(tables, score.score.sum);
        StoppingRule rule = stopping_rule(scores, spending.uses, spending.use_cost());
        price_run(rule, spending.price);
        // The decision, the chance of ending lower and the stop line all read the rule, so they
        // must be worked out before it is moved into the result.
        const Decision decision = decide(rule, scores, value);
        const long double lower = final_below(rule, scores, value);
        // The entries run from one use left upwards, so the last belongs to all the uses in hand:
        // with three uses, it is the third.
        const std::int64_t stop_line = least_kept(rule, scores).back();
        rank.decision = RollDecision{decision, std::move(rule), lower, stop_line};
      }
      result.score = rank;
    }
    result.table = table_beside(question.setting);
    return result;
  }

  Answer operator()(const ScoreQuestion& question) const {
    ScoreAnswer result{
        question, score_distribution(roll_tables(question.setting), question.score.sum), {}, {}};
    result.summary = summarize(result.distribution);
    const Spending& spending = question.spending;
    if (spending.uses) result.best = best_within_uses(result.distribution, *spending.uses);
    if (spending.asks_rule()) {
      result.stopping = stopping_rule(result.distribution, spending.uses, spending.use_cost());
      price_run(*result.stopping, spending.price);
    }
    // One width serves both the grouping and the answer that reports it. The chances for the best
    // score and for the run's end are then spread over these same groups, so the groups must be
    // ready first.
    const std::int64_t width = shown_width(result.distribution);
    result.ranges = {width, group_scores(result.distribution, width, true)};
    if (result.best)
      result.best_in_ranges = best_in_groups(result.ranges.groups, result.best->uses);
    if (result.stopping) {
      result.least_kept = least_kept(*result.stopping, result.distribution);
      result.final_in_ranges =
          final_in_groups(*result.stopping, result.distribution, result.ranges.groups);
    }
    result.table = table_beside(question.setting);
    return result;
  }

  /// Each item's distribution under its score, at its flame's price, and the plan of them: at the
  /// worth given, or for the budget; with a budget, the chance it lasts.
  Answer operator()(const SetQuestion& question) const {
    std::vector<std::vector<ScoreChance>> distributions;
    distributions.reserve(question.items.size());
    std::vector<SetItem> items;
    items.reserve(question.items.size());
    for (const GivenItem& item : question.items) {
      distributions.push_back(score_distribution(roll_tables(item.setting), item.score.sum));
      items.push_back({distributions.back(), question.price_of(item), item.in_hand});
    }
    SetAnswer result{question, {}, {}};
    if (question.worth) {
      result.plan = plan_set(items, *question.worth);
      if (question.budget) result.lasts = budget_lasts(result.plan, items, *question.budget);
    } else {
      BudgetPlan planned = plan_set_for_budget(items, *question.budget);
      result.plan = std::move(planned.plan);
      result.lasts = planned.lasts;
    }
    result.keep_from.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const BigRational& threshold = result.plan.items[i].threshold;
      const std::vector<ScoreChance>& scores = distributions[i];
      // The scores ascend, and those to go on from come first: the first kept, found by halving,
      // is the least kept, and the best always is.
      const auto kept =
          std::partition_point(scores.begin(), scores.end(), [&](const ScoreChance& score) {
            return OpenRules::decide(score.score, threshold) == Decision::go_on;
          });
      result.keep_from.push_back(kept != scores.end() ? kept->score : scores.back().score);
    }
    return result;
  }
};

}  // namespace

Answer answer(const Question& question, Beside beside) {
  return std::visit(Answering{beside}, question);
}

}  // namespace flame::exact
