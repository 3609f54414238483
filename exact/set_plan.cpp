#include "exact/set_plan.hpp"

#include <algorithm>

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

}  // namespace flame::exact
