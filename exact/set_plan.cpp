#include "exact/set_plan.hpp"

#include <algorithm>
#include <numeric>

namespace flame::exact {

namespace {

/// The plan at `worth`, each item's rules made ready (`rules`, by item).
SetPlan plan_with(std::span<const SetItem> items, std::span<const OpenRules> rules,
                  std::uint64_t worth) {
  SetPlan plan;
  plan.worth = worth;
  plan.items.reserve(items.size());
  const auto points = [](long double millionths) { return millionths / 1e6L; };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const SetItem& item = items[i];
    OpenRules::Run run = rules[i].run(UseCost{item.price, worth});
    ItemPlan planned;
    // A roll in hand worth exactly what going on is worth is kept: stopping saves the uses.
    planned.flame =
        !item.in_hand || OpenRules::decide(*item.in_hand, run.threshold) == Decision::go_on;
    planned.threshold = std::move(run.threshold);
    const long double kept = item.in_hand ? static_cast<long double>(*item.in_hand) : 0;
    if (planned.flame) {
      planned.expected_uses = run.expected_uses;
      planned.expected_cost = static_cast<long double>(item.price) * run.expected_uses;
      planned.expected_final = run.expected_final;
      planned.gain = static_cast<long double>(worth) * points(planned.expected_final - kept) -
                     planned.expected_cost;
      plan.expected_cost += planned.expected_cost;
      plan.expected_gain += planned.expected_final - kept;
      plan.order.push_back(i);
    } else {
      planned.expected_final = kept;
    }
    plan.items.push_back(std::move(planned));
  }
  // The best buy first: gain per money, compared as products so that no division rounds them.
  std::stable_sort(plan.order.begin(), plan.order.end(), [&plan](std::size_t a, std::size_t b) {
    const ItemPlan& first = plan.items[a];
    const ItemPlan& second = plan.items[b];
    return first.gain * second.expected_cost > second.gain * first.expected_cost;
  });
  return plan;
}

std::vector<OpenRules> rules_of(std::span<const SetItem> items) {
  std::vector<OpenRules> rules;
  rules.reserve(items.size());
  for (const SetItem& item : items) rules.emplace_back(item.scores);
  return rules;
}

}  // namespace

SetPlan plan_set(std::span<const SetItem> items, std::uint64_t worth) {
  return plan_with(items, rules_of(items), worth);
}

std::optional<long double> budget_lasts(const SetPlan& plan, std::span<const SetItem> items,
                                        std::uint64_t budget) {
  std::uint64_t step = 0;  // the greatest common divisor of the prices spent
  for (const std::size_t i : plan.order) step = std::gcd(step, items[i].price);
  if (step == 0) return 1.0L;  // nothing is spent
  if (budget / step > most_budget_steps) return std::nullopt;
  const auto steps = static_cast<std::size_t>(budget / step);
  // chance[m]: that the items so far spend exactly m steps. With q the chance that a use is kept
  // and u the price in steps, spending by an item's uses is m = n u with n >= 1 of chance
  // q (1 - q)^(n - 1): after it, next[m] = q chance[m - u] + (1 - q) next[m - u].
  std::vector<long double> chance(steps + 1, 0);
  chance[0] = 1;
  std::vector<long double> next(steps + 1);
  for (const std::size_t i : plan.order) {
    // A price above the budget buys no use within it: u is kept below steps + 1.
    const auto u =
        static_cast<std::size_t>(std::min<std::uint64_t>(items[i].price / step, steps + 1));
    const long double kept = 1 / plan.items[i].expected_uses;
    for (std::size_t m = 0; m <= steps; ++m) {
      next[m] = m < u ? 0 : kept * chance[m - u] + (1 - kept) * next[m - u];
    }
    chance.swap(next);
  }
  return std::accumulate(chance.begin(), chance.end(), 0.0L);
}

BudgetPlan plan_set_for_budget(std::span<const SetItem> items, std::uint64_t budget) {
  // A use may cost at most `most_points_per_use` points: the lowest worth is that of the dearest
  // use. The expected cost grows with the worth (each threshold rises with it) up to the cost of
  // keeping nothing but each item's best score, which the highest worth tried plans.
  std::uint64_t low = 1;
  for (const SetItem& item : items) low = std::max(low, item.price / most_points_per_use + 1);
  const std::uint64_t highest = std::uint64_t{1} << 62;
  const std::vector<OpenRules> rules = rules_of(items);
  const auto cost_at = [&](std::uint64_t worth) {
    return plan_with(items, rules, worth).expected_cost;
  };
  const long double most = cost_at(highest);
  // The worth sought: the highest whose plan costs at most the budget; for a budget of more than
  // the most a plan spends, the lowest whose plan spends that most.
  const bool all = most <= static_cast<long double>(budget);
  const auto below = [&](std::uint64_t worth) {  // true up to the worth sought, false after it
    const long double cost = cost_at(worth);
    return all ? cost < most : cost <= static_cast<long double>(budget);
  };
  std::uint64_t worth = low;
  if (below(low)) {
    std::uint64_t over = highest;
    while (over - worth > 1) {
      const std::uint64_t middle = worth + (over - worth) / 2;
      (below(middle) ? worth : over) = middle;
    }
    if (all) worth = over;
  }
  BudgetPlan planned{plan_with(items, rules, worth), std::nullopt};
  planned.lasts = budget_lasts(planned.plan, items, budget);
  return planned;
}

}  // namespace flame::exact
