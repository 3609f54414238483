#include "exact/set_plan.hpp"

#include <algorithm>
#include <numeric>

namespace flame::exact {

SetPlan plan_set(std::span<const SetItem> items, std::uint64_t worth) {
  SetPlan plan;
  plan.worth = worth;
  plan.items.reserve(items.size());
  const auto points = [](std::int64_t millionths) {
    return static_cast<long double>(millionths) / 1e6L;
  };
  for (const SetItem& item : items) {
    ItemPlan planned;
    planned.rule = stopping_rule(item.scores, std::nullopt, UseCost{item.price, worth});
    price_run(planned.rule, item.price);
    // A roll in hand worth exactly what going on is worth is kept: stopping saves the uses.
    planned.flame =
        !item.in_hand || decide(planned.rule, item.scores, *item.in_hand) == Decision::go_on;
    const long double kept = item.in_hand ? points(*item.in_hand) : 0;
    if (planned.flame) {
      planned.expected_uses = planned.rule.expected_uses;
      planned.expected_cost = *planned.rule.expected_cost;
      planned.expected_final = planned.rule.expected_final / 1e6L;
      planned.gain =
          static_cast<long double>(worth) * (planned.expected_final - kept) - planned.expected_cost;
      plan.expected_cost += planned.expected_cost;
      plan.order.push_back(plan.items.size());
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

std::optional<long double> budget_lasts(const SetPlan& plan, std::span<const SetItem> items,
                                        std::uint64_t budget) {
  std::uint64_t step = 0;  // the greatest common divisor of the prices spent
  for (const std::size_t i : plan.order) step = std::gcd(step, items[i].price);
  if (step == 0) return 1.0L;  // nothing is spent
  const std::uint64_t steps = budget / step;
  if (steps > most_budget_steps) return std::nullopt;
  // chance[m]: that the items so far spend exactly m steps. With q the chance that a use is kept
  // and u the price in steps, spending by an item's uses is m = n u with n >= 1 of chance
  // q (1 - q)^(n - 1): after it, next[m] = q chance[m - u] + (1 - q) next[m - u].
  std::vector<long double> chance(steps + 1, 0);
  chance[0] = 1;
  std::vector<long double> next(steps + 1);
  for (const std::size_t i : plan.order) {
    const std::uint64_t u = items[i].price / step;
    const long double kept = 1 / plan.items[i].expected_uses;
    for (std::uint64_t m = 0; m <= steps; ++m) {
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
  const auto cost_at = [&](std::uint64_t worth) { return plan_set(items, worth).expected_cost; };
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
  BudgetPlan planned{plan_set(items, worth), std::nullopt};
  planned.lasts = budget_lasts(planned.plan, items, budget);
  return planned;
}

}  // namespace flame::exact
