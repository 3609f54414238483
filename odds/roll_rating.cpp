/*
 * Rates a reported roll by trying every set of option positions with every choice of grades, and
 * keeping those that reproduce the report. Stat masks discard most sets before any grade is tried.
 * Each match adds its weight to the total and becomes one explanation, so the total is exactly the
 * sum of the explanations. If nothing matches, the stats are checked one by one to find a reason.
 */
#include "odds/roll_rating.hpp"

#include <algorithm>
#include <cstdint>

#include "option_data/stat_names.hpp"
#include "simulation/roll_rules.hpp"

namespace flame::odds {
namespace {

/// Stats by their index in `stat::names`, as bits of a mask.
using StatMask = std::uint32_t;
// Each stat needs its own bit of the 32 in StatMask.
static_assert(stat::names.size() <= 32);

/// Two bits choose a grade of an option, among the grades the flame kind can give.
constexpr bool at_most_four_grades_drawn() {
  // Every flame kind must have a grade of weight 0, which leaves at most four of the five, as many
  // as two bits can number.
  for (const GradeWeights& weights : probs) {
    if (std::count(weights.begin(), weights.end(), 0U) < 1) return false;
  }
  return grade_count == 5;
}
static_assert(at_most_four_grades_drawn());

// A stat that is not in the table gives names.size(), one past the last index, which the .at()
// calls in rate_roll reject with an exception.
std::size_t stat_index(std::string_view stat) {
  return static_cast<std::size_t>(std::find(stat::names.begin(), stat::names.end(), stat) -
                                  stat::names.begin());
}

StatMask mask_of(const Option& option) {
  StatMask mask = 0;
  // Only the names of the credited stats matter here, so the value is 0 and the callback ignores
  // it.
  credit_option(option, 0,
                [&mask](std::string_view stat, int) { mask |= StatMask{1} << stat_index(stat); });
  return mask;
}

/// The graded options of a set of positions, in division order (positions ascending within a
/// division), for one choice of grades.
Explanation explain(const RollTables& tables, const std::array<std::size_t, options_per_roll>& set,
                    const std::array<std::size_t, options_per_roll>& grades, std::uint64_t weight) {
  Explanation explanation;
  explanation.weight = weight;
  for (std::size_t i = 0; i < options_per_roll; ++i) {
    const std::size_t position = set[i];
    const int division = (*tables.option_divisions)[position];
    explanation.options[i] = {position, &(*tables.options)[position], division, grades[i],
                              option_value(tables.data, division, grades[i])};
  }
  // The sort must be stable: the set arrives with ascending positions, and that order has to
  // survive within a division.
  std::stable_sort(
      explanation.options.begin(), explanation.options.end(),
      [](const GradedOption& a, const GradedOption& b) { return a.division < b.division; });
  return explanation;
}

/// Why no roll gives the report, found line by line before the lines together.
Impossibility why_impossible(const RollTables& tables, std::span<const ReportLine> report) {
  // Also catches an empty report, for which the loop below would find no fault.
  if (report.size() < 3 || report.size() > 6) {
    return {Impossibility::Reason::line_count, 0};
  }
  for (std::size_t line = 0; line < report.size(); ++line) {
    const StatOdds odds = stat_odds(tables, report[line].stat);
    if (odds.reported == 0) return {Impossibility::Reason::stat_never_rolled, line};
    const bool reached = std::any_of(odds.totals.begin(), odds.totals.end(),
                                     [&](const auto& t) { return t.first == report[line].total; });
    if (!reached) return {Impossibility::Reason::total_unreached, line};
  }
  return {Impossibility::Reason::not_together, 0};
}

}  // namespace

RollRating rate_roll(const RollTables& tables, std::span<const ReportLine> report) {
  RollRating rating;
  StatMask wanted = 0;
  std::array<int, stat::names.size()> wanted_totals{};
  for (const ReportLine& line : report) {
    wanted |= StatMask{1} << stat_index(line.stat);
    wanted_totals.at(stat_index(line.stat)) = line.total;
  }
  // Computed once per position, so that testing a set takes only a few bit operations.
  std::array<StatMask, pool_size> masks{};
  for (std::size_t position = 0; position < pool_size; ++position) {
    masks[position] = mask_of((*tables.options)[position]);
  }
  std::vector<std::size_t> grades_drawn;  // the grades a flame kind can give
  for (std::size_t grade = 0; grade < grade_count; ++grade) {
    if ((*tables.probs)[grade] != 0) grades_drawn.push_back(grade);
  }

  std::array<std::size_t, options_per_roll> set{};
  std::array<std::size_t, options_per_roll> grades{};
  // Every set of four positions that names exactly the report's stats...
  for (set[0] = 0; set[0] < pool_size; ++set[0]) {
    // Each index starts after the one before it, so a set is met once instead of in all 24 orders.
    for (set[1] = set[0] + 1; set[1] < pool_size; ++set[1]) {
      for (set[2] = set[1] + 1; set[2] < pool_size; ++set[2]) {
        for (set[3] = set[2] + 1; set[3] < pool_size; ++set[3]) {
          // Equality is required, not just coverage: a set that credits a stat absent from the
          // report is dropped as well.
          if ((masks[set[0]] | masks[set[1]] | masks[set[2]] | masks[set[3]]) != wanted) continue;
          // ...and every grade of its options that gives the report's totals.
          const std::size_t combinations = std::size_t{1} << (2 * options_per_roll);
          // Each code packs one two-bit choice per option, 256 codes in all. Code 27, binary
          // 00011011, picks 3 for the first option, then 2, 1 and 0.
          for (std::size_t code = 0; code < combinations; ++code) {
            std::array<int, stat::names.size()> totals{};
            std::uint64_t weight = 1;
            bool drawable = true;
            for (std::size_t i = 0; i < options_per_roll && drawable; ++i) {
              const std::size_t choice = (code >> (2 * i)) & 3U;
              // A kind with fewer than four grades leaves some choices unused; a single one of
              // them voids the whole code.
              drawable = choice < grades_drawn.size();
              if (!drawable) break;
              grades[i] = grades_drawn[choice];
              weight *= (*tables.probs)[grades[i]];
              const int division = (*tables.option_divisions)[set[i]];
              const int value = option_value(tables.data, division, grades[i]);
              credit_option(
                  (*tables.options)[set[i]], value,
                  [&totals](std::string_view stat, int v) { totals.at(stat_index(stat)) += v; });
            }
            // Compares all stats at once; those outside the report are wanted at 0.
            if (!drawable || totals != wanted_totals) continue;
            rating.weight += weight;
            rating.explanations.push_back(explain(tables, set, grades, weight));
          }
        }
      }
    }
  }
  // Most likely first; among equals, by pool positions and grades, so the order is fixed.
  const auto key = [](const Explanation& e) {
    // Positions and grades together identify an explanation, so no two keys are equal and the
    // unstable sort still gives one fixed order.
    std::array<std::size_t, 2 * options_per_roll> k{};
    for (std::size_t i = 0; i < options_per_roll; ++i) {
      k[2 * i] = e.options[i].position;
      k[2 * i + 1] = e.options[i].grade;
    }
    return k;
  };
  std::sort(rating.explanations.begin(), rating.explanations.end(),
            [&key](const Explanation& a, const Explanation& b) {
              if (a.weight != b.weight) return a.weight > b.weight;
              return key(a) < key(b);
            });
  if (rating.explanations.empty()) rating.impossible = why_impossible(tables, report);
  return rating;
}

// Weights are in millionths, and so is the score: a weight of 0.5 is 500000, and a total of 12
// adds 6000000. A stat missing from the report adds nothing.
std::int64_t score_of(std::span<const ReportLine> report, const WeightedSum& sum) {
  std::int64_t score = 0;
  for (const auto& [stat, weight] : sum) {
    for (const ReportLine& line : report) {
      if (line.stat == stat) score += weight * line.total;
    }
  }
  return score;
}

}  // namespace flame::odds
