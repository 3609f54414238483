#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "exact/best_within_uses.hpp"
#include "exact/condition_odds.hpp"
#include "exact/cost.hpp"
#include "exact/question.hpp"
#include "exact/roll_rating.hpp"
#include "exact/score_groups.hpp"
#include "exact/set_plan.hpp"
#include "exact/summary.hpp"
#include "exact/unreachable.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"

/// The answer to each kind of question, beside the question it answers; every number exact.
namespace flame::exact {

/// A distribution shown in ranges: their width (0 when each value stands alone), and the ranges,
/// empty ones included with a chance of 0.
struct ShownRanges {
  std::int64_t width = 0;
  std::vector<ScoreGroup> groups;
};

struct StatTableAnswer {
  StatTableQuestion question;
  StatTable table;
  /// For a stat asked alone that is better higher and takes more totals than a distribution is
  /// shown in, its totals (in millionths) in ranges, as a score's are.
  std::optional<ShownRanges> total_ranges{};
};

struct ConditionsAnswer {
  ConditionsQuestion question;
  ConditionOdds result;
  /// Why no roll meets the conditions; when some roll does, why each side of an "either" that
  /// none meets cannot be (empty when every side can be met).
  std::vector<Unreachable> reasons;
  std::optional<Cost> cost;          ///< with a price
  std::optional<StatTable> table{};  ///< the setting's, when asked for beside the answer
};

/// Which flame kind needs less of something on average: fewer uses, or a lower cost.
struct FlameComparison {
  enum class Verdict {
    neither,   ///< no roll of either kind meets the conditions
    only_one,  ///< only `flame` can meet them
    same,      ///< both need the same on average
    less,      ///< `flame` needs `difference` less on average
  };
  Verdict verdict = Verdict::neither;
  FlameKind flame = FlameKind::strong;
  BigFraction difference;
};

/// Which flame kind's uses (or budget) reach the higher best score, by the score that the best
/// of them reaches with an even chance.
struct FurtherComparison {
  std::optional<FlameKind> flame;  ///< the one that goes further; nothing when both reach the same
  std::int64_t difference = 0;     ///< in millionths
};

struct CompareAnswer {
  CompareQuestion question;
  std::vector<ConditionOdds> results;  ///< indexed by `FlameKind`; with conditions
  /// Indexed by `FlameKind`, with conditions: why no roll of the flame meets them, or when some
  /// roll does, why each side of an "either" that none meets cannot be (as `ConditionsAnswer`'s).
  std::vector<std::vector<Unreachable>> reasons;
  FlameComparison comparison;                      ///< of the expected uses
  std::vector<std::optional<Cost>> costs;          ///< indexed by `FlameKind`; each with its price
  std::optional<FlameComparison> cost_comparison;  ///< of the expected costs, with both prices
  /// With a score: what each flame's uses buy, indexed by `FlameKind`, each flame's run played
  /// by its best rule, and which goes further (whose run is worth more).
  std::vector<BestWithinUses> best{};
  std::vector<StoppingRule> stopping{};
  FurtherComparison further{};
};

/// Whether to stop at a rated roll or go on, with the uses (or a cost per use) in hand; going
/// on starts a fresh run, since the next use replaces the roll.
struct RollDecision {
  Decision decision = Decision::go_on;
  StoppingRule rule;
  /// The chance that going on ends below the roll in hand.
  long double chance_lower = 0;
  /// The least score worth keeping with the uses in hand (millionths), decided exactly: the roll in
  /// hand is kept when it scores at least this.
  std::int64_t stop_line = 0;
};

/// A rated roll's score, how it ranks, and what going on for a better one takes.
struct ScoreRank {
  std::int64_t value = 0;                  ///< in millionths
  ConditionOdds at_least;                  ///< of a roll scoring at least as much
  std::optional<Cost> cost;                ///< of as good a score, with a price
  ConditionOdds better;                    ///< of a roll scoring more
  std::optional<Cost> better_cost;         ///< of a better score, with a price
  std::optional<RollDecision> decision{};  ///< with uses, a budget, or a price and a worth
};

/// How good a rated roll is: for each line, in the question's order, the chance that one roll
/// gives its stat a total at least as good (at least as high; as low, where lower is better), and
/// the chance that one roll gives every line's stat at least as good at once. A stat that a roll
/// does not report counts 0.
struct Standing {
  std::vector<Fraction> lines;
  Fraction all_lines;
};

struct RateRollAnswer {
  RateRollQuestion question;
  RollRating rating;
  Standing standing;
  std::optional<ScoreRank> score;    ///< when the question gave a score
  std::optional<StatTable> table{};  ///< the setting's, when asked for beside the answer
};

struct ScoreAnswer {
  ScoreQuestion question;
  std::vector<ScoreChance> distribution;
  ScoreSummary summary;
  std::optional<BestWithinUses> best;  ///< with a number of uses
  /// With a number of uses, or a price and a worth: the run played by its best rule.
  std::optional<StoppingRule> stopping{};
  /// The ranges the distribution is shown in.
  ShownRanges ranges{};
  /// With a number of uses: the chance that the best score seen falls in each range.
  std::vector<long double> best_in_ranges{};
  /// With a run: the least score kept with each number of uses left (the first for one left), and
  /// the chance that the run ends in each range.
  std::vector<std::int64_t> least_kept{};
  std::vector<long double> final_in_ranges{};
  std::optional<StatTable> table{};  ///< the setting's, when asked for beside the answer
};

/// The plan of a set: what to do with each item, in the order to buy, and with a budget the
/// chance that the plan's spending stays within it.
struct SetAnswer {
  SetQuestion question;
  SetPlan plan;
  /// For each item, as the set gives them: the least score of its distribution that the plan
  /// keeps (at least its threshold), in millionths.
  std::vector<std::int64_t> keep_from;
  /// With a budget: the chance it lasts, to a long double's precision; nothing when it has more
  /// than `most_budget_steps` steps of money.
  std::optional<long double> lasts{};
};

using Answer = std::variant<StatTableAnswer, ConditionsAnswer, CompareAnswer, RateRollAnswer,
                            ScoreAnswer, SetAnswer>;

/// What is worked out beside an answer, for the forms that show it.
enum class Beside {
  nothing,
  stat_table,  ///< the setting's stat table, beside an answer of a setting with a flame
};

/// Works out what `question` asks, and what `beside` names.
Answer answer(const Question& question, Beside beside = Beside::nothing);

}  // namespace flame::exact
