#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "exact/score_groups.hpp"
#include "exact/stopping.hpp"

/// A set of items flamed with one wallet and one worth of a point: which to flame, when to stop on
/// each, and what the plan costs.
namespace flame::exact {

/// One item of a set: its score's distribution, the price of a use of its flame, and the score of
/// the roll it has now (none when it has none to keep).
struct SetItem {
  std::span<const ScoreChance> scores;
  std::uint64_t price = 0;
  std::optional<std::int64_t> in_hand;
};

/// What the plan does with one item. The set's value (the worth of its final scores less the
/// money spent) is the sum of its items' values, so each item is played by its own best rule: a
/// roll is kept when it scores at least the threshold t with E[(X - t)+] = price / worth.
struct ItemPlan {
  bool flame = false;     ///< false when the roll in hand is worth at least going on
  BigRational threshold;  ///< t, exact, in millionths
  /// Of going on by the rule, to the precision of a long double (0 uses and no money, and the
  /// score in hand, when the item is left alone).
  long double expected_uses = 0;
  long double expected_cost = 0;
  long double expected_final = 0;  ///< in millionths, as scores are
  /// What going on is worth in money over the roll in hand (over a score of 0 without one): the
  /// worth of the expected gain in score less the expected cost; 0 when left alone.
  long double gain = 0;
};

struct SetPlan {
  std::uint64_t worth = 0;
  std::vector<ItemPlan> items;  ///< as the set gives them
  /// The items to flame, the best buy first: the most gain for each unit of money expected to be
  /// spent; of equal buys, the one the set gives first.
  std::vector<std::size_t> order;
  long double expected_cost = 0;
  /// In millionths: what the items to flame gain on average in score over their rolls in hand
  /// (over 0 without one).
  long double expected_gain = 0;
};

/// The plan of a set at `worth` (money a point of the score is worth to the player).
SetPlan plan_set(std::span<const SetItem> items, std::uint64_t worth);

/// The most steps of money a budget's chance is worked out over (the budget over the greatest
/// common divisor of the prices): beyond, it is not.
inline constexpr std::uint64_t most_budget_steps = 4'000'000;

/// The plan of a set for a budget and no worth: at the highest whole worth of a point whose plan
/// is expected to cost no more than `budget` (found by bisection, each step's thresholds exact),
/// or the lowest worth when even its plan is expected to cost more, or, for a budget above the
/// most any plan is expected to spend (keeping nothing but each item's best score), the lowest
/// worth whose plan spends that most; and the chance that the plan's spending stays within the
/// budget.
struct BudgetPlan {
  SetPlan plan;
  /// To a long double's precision; nothing when the budget has more than `most_budget_steps`
  /// steps of money.
  std::optional<long double> lasts;
};
BudgetPlan plan_set_for_budget(std::span<const SetItem> items, std::uint64_t budget);

/// The chance that `plan`'s spending stays within `budget`: each item flamed uses its flame until
/// a roll is kept, a count of uses of the chance `1 / expected_uses` each, independent of the
/// others; their costs added up to the budget. Nothing when the budget has more than
/// `most_budget_steps` steps of money.
std::optional<long double> budget_lasts(const SetPlan& plan, std::span<const SetItem> items,
                                        std::uint64_t budget);

}  // namespace flame::exact
