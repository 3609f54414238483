#include "exact/roll_rating.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "option_data/stat_names.hpp"
#include "simulation/roll_rules.hpp"

namespace flame::exact {
namespace {

/// Two bits choose a grade of an option, among the grades the flame kind can give.
constexpr bool at_most_four_grades_drawn() {
  for (const GradeWeights& weights : probs) {
    if (std::count(weights.begin(), weights.end(), 0U) < 1) return false;
  }
  return grade_count == 5;
}
static_assert(at_most_four_grades_drawn());

/// The graded options of a set of positions, in division order (positions ascending within a
/// division), for one choice of grades.
Explanation explain(const RollTables& tables, const PositionSet& set,
                    const std::array<std::size_t, options_per_roll>& grades, std::uint64_t weight) {
  Explanation explanation;
  explanation.weight = weight;
  for (std::size_t i = 0; i < options_per_roll; ++i) {
    const std::size_t position = set[i];
    const int division = (*tables.option_divisions)[position];
    explanation.options[i] = {position, &(*tables.options)[position], division, grades[i],
                              option_value(tables.data, division, grades[i])};
  }
  std::sort(explanation.options.begin(), explanation.options.end(),
            [](const GradedOption& a, const GradedOption& b) {
              return std::pair(a.division, a.position) < std::pair(b.division, b.position);
            });
  return explanation;
}

/// Why no roll gives the report, found line by line before the lines together.
Impossibility why_impossible(const RollTables& tables, std::span<const ReportLine> report) {
  if (report.size() < fewest_report_lines || report.size() > most_report_lines) {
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

/// The report to match, and the grades the flame kind can give.
class ReportMatch {
 public:
  ReportMatch(const RollTables& tables, std::span<const ReportLine> report) : tables_(tables) {
    for (const ReportLine& line : report) {
      stats_ |= StatMask{1} << stat_index(line.stat);
      totals_.at(stat_index(line.stat)) = line.total;
    }
    for (std::size_t grade = 0; grade < grade_count; ++grade) {
      if ((*tables.probs)[grade] != 0) grades_drawn_.push_back(grade);
    }
  }

  /// The stats the report names, as a mask.
  [[nodiscard]] StatMask stats() const { return stats_; }

  /// Adds to `rating` every choice of grades of the options at `set` that gives the report's
  /// totals. The grades are chosen option by option, the totals kept as they go, and a choice is
  /// dropped as soon as a stat that no later option credits misses its total.
  void grade_every_way(const PositionSet& set, RollRating& rating) const {
    Walk walk{*this, set, rating};
    StatMask later = 0;
    for (std::size_t i = options_per_roll; i-- > 0;) {
      const Option& option = (*tables_.options)[set[i]];
      const StatMask credited = stat_mask(option);
      walk.credited[i] = credited;
      walk.completes[i] = credited & ~later;
      later |= credited;
      const int division = (*tables_.option_divisions)[set[i]];
      for (const std::size_t grade : grades_drawn_) {
        const int value = option_value(tables_.data, division, grade);
        walk.choices[i].push_back({grade, (*tables_.probs)[grade], value});
      }
    }
    walk.descend(0, 1);
  }

 private:
  const RollTables& tables_;
  StatMask stats_ = 0;
  std::array<int, stat::names.size()> totals_{};
  std::vector<std::size_t> grades_drawn_;

  /// One option's grade with its weight and value.
  struct Choice {
    std::size_t grade;
    unsigned weight;
    int value;
  };

  /// The grading of one set of positions, option by option.
  struct Walk {
    const ReportMatch& match;
    const PositionSet& set;
    RollRating& rating;
    std::array<std::vector<Choice>, options_per_roll> choices{};
    std::array<StatMask, options_per_roll> credited{};   ///< the stats each option credits
    std::array<StatMask, options_per_roll> completes{};  ///< stats no later option credits
    std::array<int, stat::names.size()> totals{};
    std::array<std::size_t, options_per_roll> grades{};

    void descend(std::size_t i, std::uint64_t weight) {
      if (i == options_per_roll) {
        rating.weight += weight;
        rating.explanations.push_back(explain(match.tables_, set, grades, weight));
        return;
      }
      for (const Choice& choice : choices[i]) {
        add(credited[i], choice.value);
        if (complete_stats_match(completes[i])) {
          grades[i] = choice.grade;
          descend(i + 1, weight * choice.weight);
        }
        add(credited[i], -choice.value);
      }
    }

    void add(StatMask stats, int value) {
      for (; stats != 0; stats &= stats - 1) {
        totals[static_cast<std::size_t>(std::countr_zero(stats))] += value;
      }
    }

    [[nodiscard]] bool complete_stats_match(StatMask stats) const {
      for (; stats != 0; stats &= stats - 1) {
        const auto stat = static_cast<std::size_t>(std::countr_zero(stats));
        if (totals[stat] != match.totals_[stat]) return false;
      }
      return true;
    }
  };
};

/// Most likely first; among equals, by pool positions and grades, so the order is fixed.
void sort_most_likely_first(std::vector<Explanation>& explanations) {
  const auto key = [](const Explanation& e) {
    std::array<std::size_t, 2 * options_per_roll> k{};
    for (std::size_t i = 0; i < options_per_roll; ++i) {
      k[2 * i] = e.options[i].position;
      k[2 * i + 1] = e.options[i].grade;
    }
    return k;
  };
  std::sort(explanations.begin(), explanations.end(),
            [&key](const Explanation& a, const Explanation& b) {
              if (a.weight != b.weight) return a.weight > b.weight;
              return key(a) < key(b);
            });
}

}  // namespace

RollRating rate_roll(const RollTables& tables, std::span<const ReportLine> report) {
  const ReportMatch match(tables, report);
  const std::array<StatMask, pool_size> masks = stat_masks(*tables.options);
  RollRating rating;
  // Every set of positions that names exactly the report's stats, graded every way.
  for_each_set(pool_size, [&](const PositionSet& set) {
    if (stats_of(masks, set) == match.stats()) match.grade_every_way(set, rating);
  });
  sort_most_likely_first(rating.explanations);
  rating.chance = chance_of(rating.weight);
  std::uint64_t rest = 0;
  for (auto explanation = rating.explanations.rbegin(); explanation != rating.explanations.rend();
       ++explanation) {
    explanation->chance = reduced(static_cast<std::int64_t>(explanation->weight), rating.weight);
    explanation->rest = reduced(static_cast<std::int64_t>(rest), rating.weight);
    rest += explanation->weight;
  }
  if (rating.explanations.empty()) rating.impossible = why_impossible(tables, report);
  return rating;
}

std::int64_t score_of(std::span<const ReportLine> report, const WeightedSum& sum) {
  std::int64_t score = 0;
  for (const auto& [stat, weight] : sum) {
    for (const ReportLine& line : report) {
      if (line.stat == stat) score += weight * line.total;
    }
  }
  return score;
}

}  // namespace flame::exact
