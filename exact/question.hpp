#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "exact/exact_odds.hpp"
#include "exact/roll_rating.hpp"
#include "exact/score_rates.hpp"
#include "exact/spending.hpp"
#include "exact/stopping.hpp"
#include "option_data/settings.hpp"

/// What a player can ask of one setting, each kind of question holding what it was given, as
/// typed and as read. The faces build a question; the engine answers it.
namespace flame::exact {

/// A condition as typed, and as read. Conditions joined by "and" make a group; groups are joined
/// by "or", and a list of conditions is met when every condition of one of its groups is.
struct GivenCondition {
  std::string text;
  LinearCondition condition;
  /// What the condition was read as, in words, when that is not what its text says at first
  /// sight (a size of a reduction read as a negative total); empty otherwise.
  std::string read_as{};
  /// The group it belongs to, counted from 0 in the order given; a group's conditions stand
  /// together.
  std::size_t group = 0;
};

/// How many groups `conditions` hold.
inline std::size_t group_count(std::span<const GivenCondition> conditions) {
  return conditions.empty() ? 0 : conditions.back().group + 1;
}

/// The groups of `conditions`, in order, each the conditions it holds.
inline std::vector<std::span<const GivenCondition>> groups_of(
    std::span<const GivenCondition> conditions) {
  std::vector<std::span<const GivenCondition>> groups;
  std::size_t first = 0;
  for (std::size_t c = 1; c <= conditions.size(); ++c) {
    if (c == conditions.size() || conditions[c].group != conditions[first].group) {
      groups.push_back(conditions.subspan(first, c - first));
      first = c;
    }
  }
  return groups;
}

/// Whether a roll's report meets `conditions`: every condition of at least one of their groups
/// holds for it.
inline bool meets(std::span<const ReportLine> report, std::span<const GivenCondition> conditions) {
  for (const std::span<const GivenCondition> group : groups_of(conditions)) {
    bool all = true;
    for (const GivenCondition& given : group) {
      all = all && given.condition.holds_for(score_of(report, given.condition.terms));
    }
    if (all) return true;
  }
  return false;
}

/// A score (a weighted sum of stats) as typed, and as read; or a character's ready score, its
/// text the expression it stands for.
struct GivenScore {
  std::string text;
  WeightedSum sum;
  /// With a ready score, its main stat and its sub stat (empty when it has none); empty with a
  /// score that was typed.
  std::string_view main_stat{};
  std::string_view sub_stat{};
  /// With a ready score made now, the rates it was made with; none for a score typed, or one
  /// read back from its expression.
  std::optional<ScoreRates> rates{};
};

/// Every stat's odds in one setting, or one stat's when `stat` names it.
struct StatTableQuestion {
  Setting setting;
  std::optional<std::string_view> stat{};
};

/// The chance that one roll meets the conditions, and the uses it takes; with uses, also the
/// chance of a success within that many; with a price, the cost of a success.
struct ConditionsQuestion {
  Setting setting;
  std::vector<GivenCondition> conditions;  ///< at least one
  Spending spending{};                     ///< no worth
};

/// The same for both flame kinds, on one level and equipment kind: the odds of conditions, or
/// what a number of uses (or a budget) buys of a score.
struct CompareQuestion {
  std::size_t level_at = 0;  ///< index in `accepted_levels`
  EquipmentKind kind = EquipmentKind::armor;
  std::vector<GivenCondition> conditions;  ///< at least one, unless a score is asked
  /// What is spent on each flame, with no price of its own: uses, or money to spend on each (with
  /// a price for each: each flame's uses are what it buys), and what a point of the score is
  /// worth (each flame's uses then cost points at its own price).
  Spending spending{};
  /// The price of one use of each flame kind, indexed by `FlameKind`.
  std::array<std::optional<std::uint64_t>, flame_kind_names.size()> prices{};
  /// In place of conditions: a score, of which the uses (or the budget) buy a best.
  std::optional<GivenScore> score{};

  [[nodiscard]] Setting setting_with(FlameKind flame) const { return {level_at, kind, flame}; }

  /// What is spent on `flame`: its price, and the uses the budget buys at it (or the uses given).
  [[nodiscard]] Spending spending_of(FlameKind flame) const {
    Spending of = spending;
    of.price = prices[static_cast<std::size_t>(flame)];
    if (of.budget && of.price && *of.price > 0) of.uses = *of.budget / *of.price;
    return of;
  }

  /// The uses asked of `flame`: what the budget buys at its price, or the uses given.
  [[nodiscard]] std::optional<std::uint64_t> uses_of(FlameKind flame) const {
    return spending_of(flame).uses;
  }
};

/// A score to rank a rated roll by; with `uses`, also the chance of as good a score within them.
struct RollScore {
  GivenScore score;
  Spending spending{};  ///< with a price, the cost of a better score
};

/// How one roll gives a report: its chance and every way to it; with a score, its rank.
struct RateRollQuestion {
  Setting setting;
  std::vector<std::string> lines;  ///< as typed
  std::vector<ReportLine> report;  ///< as read, one per line
  std::optional<RollScore> score;
  /// How many rolls the paste that the lines came from held; the last one is rated.
  std::size_t rolls_pasted = 1;
};

/// Every value of a score in one roll, with its chance; with `uses`, also the best score that
/// many uses reach.
struct ScoreQuestion {
  Setting setting;
  GivenScore score;
  Spending spending{};
};

/// One item of a set: its name, its setting, the score it is played by (a ready score is made for
/// the item's level and kind), and the score of the roll it has now, when it has one.
struct GivenItem {
  std::string name;
  Setting setting;
  GivenScore score;
  std::optional<std::int64_t> in_hand{};  ///< in millionths
  /// The report lines the score in hand was read from, when a roll was given (typed on one line,
  /// or the journal's last of the item); empty when the score was given as a number.
  std::vector<std::string> roll{};
};

/// Which items of a set to flame and when to stop on each, with one worth of a point (or a
/// budget, which the plan's worth is then found for), each item's use at its flame's price.
struct SetQuestion {
  std::vector<GivenItem> items;  ///< at least one, their names apart
  /// The price of one use of each flame kind, indexed by `FlameKind`: each item's flame has one.
  std::array<std::optional<std::uint64_t>, flame_kind_names.size()> prices{};
  /// A worth, a budget or both: with both, the plan is the worth's and the budget's chance is of
  /// it; with a budget alone, the worth is the highest whose plan the budget affords.
  std::optional<std::uint64_t> worth{};
  std::optional<std::uint64_t> budget{};

  [[nodiscard]] std::uint64_t price_of(const GivenItem& item) const {
    return prices[index_of(item.setting.flame)].value_or(0);
  }
};

using Question = std::variant<StatTableQuestion, ConditionsQuestion, CompareQuestion,
                              RateRollQuestion, ScoreQuestion, SetQuestion>;

}  // namespace flame::exact
