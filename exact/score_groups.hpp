#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "exact/exact_odds.hpp"
#include "numbers/fraction.hpp"

/// A score's whole distribution, and its scores grouped in ranges as the answers show them.
namespace flame::exact {

/// One possible value of a score with its chance, and the chance of that value or more.
struct ScoreChance {
  std::int64_t score = 0;  ///< in millionths
  Fraction chance;
  Fraction at_least;
};

/// Every value a score takes in one roll, ascending, with its chance and the chance of at least
/// it; the chances sum to exactly 1.
std::vector<ScoreChance> score_distribution(const RollTables& tables, const WeightedSum& score);

/// The percents of the best rolls whose least score the summary gives: the top 10% and 1%.
inline constexpr std::array<unsigned, 2> top_percents = {10, 1};

/// A score's distribution in a few numbers, each a score in millionths.
struct ScoreSummary {
  std::int64_t mean = 0;      ///< exact, rounded half away from zero to a millionth
  bool mean_rounded = false;  ///< whether the mean is not a whole number of millionths
  std::int64_t median = 0;    ///< the lower median
  /// For each of `top_percents`: the highest score that one roll reaches or beats with at least
  /// that chance.
  std::array<std::int64_t, top_percents.size()> top{};
};

/// Summarises a distribution as `score_distribution` gives it (not empty).
ScoreSummary summarize(std::span<const ScoreChance> scores);

/// Scores from `low` up to `high` (both in millionths; `high` itself excluded unless it equals
/// `low`), with their chance together, the chance of `low` or more, and their chance as a share of
/// the likeliest group's.
struct ScoreGroup {
  std::int64_t low = 0;
  std::int64_t high = 0;
  Fraction chance;
  Fraction at_least;
  Fraction of_likeliest;
};

/// A round width (1, 2 or 5 times a power of ten, in millionths) that splits the scores of
/// `scores` into fewer than `most_groups` ranges.
std::int64_t round_width(std::span<const ScoreChance> scores, std::size_t most_groups);

/// The scores one by one (`width` 0), or in ranges of `width` from each multiple of it up to the
/// next; ranges between two scores that hold none are left out, or with `with_empty`, kept with a
/// chance of 0.
std::vector<ScoreGroup> group_scores(std::span<const ScoreChance> scores, std::int64_t width,
                                     bool with_empty = false);

/// The most rows in which the answers show a score's distribution: more scores are grouped in
/// ranges of a `round_width`.
inline constexpr std::size_t score_rows_shown = 30;

/// The width of the ranges a distribution of `scores` is shown in: 0 (each score alone) up to
/// `score_rows_shown` scores, a `round_width` past them.
inline std::int64_t shown_width(std::span<const ScoreChance> scores) {
  return scores.size() > score_rows_shown ? round_width(scores, score_rows_shown) : 0;
}

}  // namespace flame::exact
