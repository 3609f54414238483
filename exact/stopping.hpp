#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "exact/score_groups.hpp"
#include "numbers/big_signed.hpp"

/// When to stop using a flame. Each use replaces the roll, so a run of uses ends with the roll
/// the player stops at: the best rule keeps a roll when it scores at least what going on is worth.
namespace flame::exact {

/// The points of a score that one use must cost less than: with scores of at most about as many
/// points, every value of a rule stays within what 64 bits hold in millionths.
inline constexpr std::uint64_t most_points_per_use = 1'000'000'000'000;

/// What one use costs in points of the score: its price over what a point is worth to the player,
/// both in money (fewer than `most_points_per_use` points).
struct UseCost {
  std::uint64_t price = 0;
  std::uint64_t worth = 1;
};

/// The best rule for a run of uses of one flame, and where a fresh run played by it ends. Scores
/// are in millionths.
///
/// With n uses left, a roll scoring at least C_n is kept, where C_1 = E[X] - k and
/// C_n = E[max(X, C_(n-1))] - k (X one use's score, k a use's cost in points; 0 without a worth).
/// C_N is what a fresh run of N uses is worth: its expected final score, less what its uses cost.
/// With no limit to the uses (a price and a worth), a roll is kept when it scores at least the t
/// with E[(X - t)+] = k, which is also what a fresh run is worth.
struct StoppingRule {
  std::optional<std::uint64_t> uses;  ///< N; nothing for a run with no limit
  std::optional<UseCost> cost;
  /// C_n for n = 1 to N, at index n - 1, to the precision of a long double.
  std::vector<long double> stop_at;
  /// Without a limit: t, exact.
  std::optional<BigRational> threshold;
  /// Of a fresh run played by the rule, to the precision of a long double.
  long double expected_final = 0;
  long double expected_uses = 0;
  /// With a price of a use (see `price_run`), what a fresh run costs on average: the price times
  /// `expected_uses`.
  std::optional<long double> expected_cost{};
  /// The chance that a fresh run ends on each score of the distribution, by its index.
  std::vector<long double> final_chances;

  /// What a fresh run is worth (C_N or t), to the precision of a long double.
  [[nodiscard]] long double value() const {
    return uses ? stop_at.back() : to_long_double(*threshold);
  }

  static long double to_long_double(const BigRational& value);
};

/// The rule for `uses` uses (1 to `max_uses`), or with none for a cost: a price and a worth. Of
/// the score whose distribution is `scores` (ascending, as `score_distribution` gives it).
StoppingRule stopping_rule(std::span<const ScoreChance> scores, std::optional<std::uint64_t> uses,
                           std::optional<UseCost> cost);

/// Gives `rule` the expected cost of a fresh run at `price` a use; with no price, none.
void price_run(StoppingRule& rule, std::optional<std::uint64_t> price);

/// For a roll in hand: whether to stop, decided exactly.
enum class Decision {
  go_on,  ///< the roll scores less than going on is worth
  equal,  ///< both are worth exactly the same: stopping saves a use
  stop,   ///< the roll scores more than going on is worth
};

/// Whether to keep a roll scoring `score` (millionths) with the rule's uses in hand.
Decision decide(const StoppingRule& rule, std::span<const ScoreChance> scores, std::int64_t score);

/// Which of two fresh runs is worth more, each with its own rule and distribution, exactly.
std::strong_ordering compare_runs(const StoppingRule& a, std::span<const ScoreChance> a_scores,
                                  const StoppingRule& b, std::span<const ScoreChance> b_scores);

/// What a fresh run is worth, exactly: C_N or t.
BigRational run_value(const StoppingRule& rule, std::span<const ScoreChance> scores);

/// The least score of the distribution worth keeping with each number of uses left, for n = 1
/// to N (at index n - 1), decided exactly; every C_n is below the best score, which is kept.
std::vector<std::int64_t> least_kept(const StoppingRule& rule, std::span<const ScoreChance> scores);

/// The chance that a fresh run ends in each of `groups` (as `group_scores` makes them from the
/// same distribution); they sum to 1.
std::vector<long double> final_in_groups(const StoppingRule& rule,
                                         std::span<const ScoreChance> scores,
                                         std::span<const ScoreGroup> groups);

/// A score's distribution made ready for the rules with no limit of uses at one cost after
/// another (a set's plan tries many worths): each rule's threshold, what its run is, and a roll
/// decided, without going over the whole distribution again.
class OpenRules {
 public:
  explicit OpenRules(std::span<const ScoreChance> scores);

  /// What a fresh run played by the rule of `cost` is, as `stopping_rule` gives it with no limit
  /// of uses: the threshold t, exact; the expected uses and final score (millionths), to the
  /// precision of a long double.
  struct Run {
    BigRational threshold;
    long double expected_uses = 0;
    long double expected_final = 0;
  };
  [[nodiscard]] Run run(const UseCost& cost) const;

  /// Whether to keep a roll scoring `score` (millionths) under the rule of threshold `threshold`.
  [[nodiscard]] static Decision decide(std::int64_t score, const BigRational& threshold);

 private:
  struct Weights;
  std::shared_ptr<const Weights> weights_;
};

/// The chance that a fresh run ends below `score`.
long double final_below(const StoppingRule& rule, std::span<const ScoreChance> scores,
                        std::int64_t score);

}  // namespace flame::exact
