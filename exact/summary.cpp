/*
 * Turns the exact integer weights of one setting into a display table: each stat's odds are
 * condensed into a summary, and the chances of each number of report lines are added. Within a
 * summary, the mean and the distribution are fractions of the weight that reports the stat, not of
 * all outcomes.
 */
#include "exact/summary.hpp"

#include <algorithm>
#include <cstdlib>

#include "option_data/stat_names.hpp"

namespace flame::exact {

StatSummary summarize(const StatOdds& odds) {
  StatSummary summary;
  summary.stat = odds.stat;
  summary.chance = chance_of(odds.reported);
  std::int64_t weighted_sum = 0;  // at most a few thousand times the denominator: fits easily
  std::uint64_t cumulative = 0;
  bool median_found = false;
  for (const auto& [total, weight] : odds.totals) {
    weighted_sum += total * static_cast<std::int64_t>(weight);
    cumulative += weight;
    // Takes the lower median: with weights 1 and 1, the first total already gives 1 * 2 >= 2.
    if (!median_found && cumulative * 2 >= odds.reported) {
      summary.median = total;
      median_found = true;
    }
    // Strict, so of -3 and 3 the earlier -3 stays.
    if (std::abs(total) > std::abs(summary.extreme)) summary.extreme = total;
    summary.distribution.emplace_back(total,
                                      reduced(static_cast<std::int64_t>(weight), odds.reported));
  }
  summary.mean = reduced(weighted_sum, odds.reported);
  // Totals ascend: a better one stands after (or, lower being better, before) each.
  const bool lower = stat::lower_is_better(odds.stat);
  // Sized first because the loop may fill it from the back.
  summary.as_good_or_better.resize(odds.totals.size());
  std::uint64_t better = 0;
  for (std::size_t k = 0; k < odds.totals.size(); ++k) {
    // Starts at the best total, so weights 5, 3, 2 accumulate as 2, 5, 10 from the back.
    const std::size_t i = lower ? k : odds.totals.size() - 1 - k;
    better += odds.totals[i].second;
    summary.as_good_or_better[i] = reduced(static_cast<std::int64_t>(better), odds.reported);
  }
  return summary;
}

StatTable stat_table(const RollTables& tables) {
  const SettingOdds odds = setting_odds(tables);
  StatTable table;
  for (const StatOdds& stat : odds.stats) table.stats.push_back(summarize(stat));
  for (std::size_t lines = 0; lines < odds.report_lines.size(); ++lines) {
    if (odds.report_lines[lines] != 0) {
      table.report_lines.push_back({lines, chance_of(odds.report_lines[lines])});
    }
  }
  return table;
}

}  // namespace flame::exact
