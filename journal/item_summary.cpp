/*
 * Builds entries for the rolls of a run and sums up stored entries by item. `run_entries` works
 * backwards from the counts after the last roll to what they were after each one. `summarize`
 * groups entries by item name and hands each group to `summary_of`, which keeps the rolls of the
 * latest setting and values them all under the last entry's score, read again by `score_of`.
 * Entries must come in the order they were kept, since the last one decides the setting, the score
 * and the roll in hand.
 */
#include "journal/item_summary.hpp"

#include <algorithm>
#include <map>

#include "exact/answer.hpp"
#include "exact/within_uses.hpp"
#include "notation/condition.hpp"
#include "notation/report_line.hpp"
#include "notation/stat_name.hpp"

namespace flame::journal {
namespace {

/// The roll of `lines` as a report; nothing when its lines cannot be read.
std::optional<std::vector<exact::ReportLine>> report_of(const std::vector<std::string>& lines) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  std::string problem;
  return notation::read_report(views, problem);
}

/// The chance that one roll of `setting` scores at least as much as `lines` do.
std::optional<Fraction> at_least(const Setting& setting, const std::vector<std::string>& lines,
                                 const exact::GivenScore& score) {
  // Lines that cannot be read give nothing here, which leaves the summary's chance empty and does
  // not fail the summary.
  std::optional<std::vector<exact::ReportLine>> report = report_of(lines);
  if (!report) return std::nullopt;
  exact::RateRollQuestion question{setting, lines, std::move(*report), exact::RollScore{score, {}}};
  const exact::Answer answer = exact::answer(question);
  const auto& rated = std::get<exact::RateRollAnswer>(answer);
  if (!rated.score) return std::nullopt;
  return rated.score->at_least.chance;
}

// `entries` must not be empty, and the entries pointed to must live through the call; the summary
// keeps copies of them.
ItemSummary summary_of(std::string item, std::vector<const Entry*> entries) {
  ItemSummary summary;
  summary.item = std::move(item);
  const Entry& last = *entries.back();
  summary.setting = last.setting;
  // Each run's money is what its last entry says it spent.
  std::map<std::string, std::uint64_t> spent_by_run;
  for (const Entry* entry : entries) {
    // The last entry passes its own test, so `rolls` is never empty and its last element is the
    // roll in hand.
    if (entry->setting != last.setting) continue;
    summary.rolls.push_back(*entry);
    // `spent` is a running total, so a later entry of the run replaces the earlier figure. With
    // run a at 30 then 60 million and run b at 30, the sum is 60 + 30 = 90 million.
    if (entry->spent) spent_by_run[entry->run] = *entry->spent;
  }
  if (!spent_by_run.empty()) {
    std::uint64_t spent = 0;
    for (const auto& [run, money] : spent_by_run) spent += money;
    summary.spent = spent;
  }
  summary.score = score_of(last);
  // Without a score the rolls and the money are still given; the values, best, luck and chance in
  // hand stay empty.
  if (!summary.score) return summary;
  for (const Entry& roll : summary.rolls) {
    const std::optional<std::vector<exact::ReportLine>> report = report_of(roll.lines);
    // An unreadable roll still takes its place in `values`, so that one index, such as `best`,
    // fits both `values` and `rolls`.
    summary.values.push_back(report ? std::optional(exact::score_of(*report, summary.score->sum))
                                    : std::nullopt);
  }
  for (std::size_t i = 0; i < summary.values.size(); ++i) {
    if (summary.values[i] &&
        (!summary.best || *summary.values[i] > *summary.values[*summary.best])) {
      summary.best = i;
    }
  }
  if (summary.best) {
    const std::optional<Fraction> best_or_more =
        at_least(summary.setting, summary.rolls[*summary.best].lines, *summary.score);
    // Every roll of the setting counts as a try, even one whose lines could not be read. Above
    // `most_rolls` only the luck is left out.
    const auto made = static_cast<std::uint64_t>(summary.rolls.size());
    if (best_or_more && made <= most_rolls) {
      summary.luck = exact::chance_within(*best_or_more, made);
    }
  }
  summary.in_hand = at_least(summary.setting, summary.rolls.back().lines, *summary.score);
  return summary;
}

}  // namespace

// `prints` needs at least as many elements as `rolls`, since both are read by the same index.
std::vector<Entry> run_entries(std::vector<std::vector<std::string>> rolls,
                               std::span<const std::uint64_t> prints, const RunCounts& after,
                               const RunPlace& place, const exact::GivenScore* score,
                               std::optional<exact::Decision> verdict) {
  std::vector<Entry> entries;
  entries.reserve(rolls.size());
  for (std::size_t i = 0; i < rolls.size(); ++i) {
    Entry entry;
    entry.time = place.time;
    entry.run = place.run;
    entry.item = place.item;
    entry.setting = place.setting;
    entry.print = prints[i];
    entry.lines = std::move(rolls[i]);
    const std::uint64_t later = rolls.size() - 1 - i;  // rolls counted after this one
    // With three rolls and 10 counted after the last, the entries get 8, 9 and 10. The `min` stops
    // at 0 where fewer were counted than given: a `since_plan` of 1 gives 0, 0 and 1.
    entry.rolls = after.rolls - std::min(later, after.rolls);
    entry.since_plan = after.since_plan - std::min(later, after.since_plan);
    entry.planned = after.planned;
    if (after.spent) {
      // Takes off the price of each later roll: 90 million after three rolls at 30 gives 30, 60
      // and 90. Without a price every entry gets the same total, and the result never drops below
      // 0.
      entry.spent = *after.spent - std::min(*after.spent, later * after.planned.price.value_or(0));
    }
    if (score != nullptr) {
      entry.score = score->text;
      entry.main_stat = score->main_stat;
      entry.sub_stat = score->sub_stat;
      // Reads `entry.lines`, because `rolls[i]` has been moved from by now.
      if (const auto report = report_of(entry.lines))
        entry.value = exact::score_of(*report, score->sum);
    }
    entries.push_back(std::move(entry));
  }
  if (!entries.empty()) entries.back().verdict = verdict;
  return entries;
}

std::optional<exact::GivenScore> score_of(const Entry& entry) {
  // The expression holds the weights the roll was scored by, whatever rates made them then.
  if (entry.score.empty()) return std::nullopt;
  std::string problem;
  auto sum = notation::parse_score(entry.score, problem);
  if (!sum) return std::nullopt;
  exact::GivenScore score{entry.score, std::move(*sum)};
  if (!entry.main_stat.empty()) {
    // A name no longer found becomes empty, and the score is still returned. The sub stat is
    // looked up only when there is a main stat.
    score.main_stat = notation::find_stat(entry.main_stat).value_or(std::string_view());
    score.sub_stat = notation::find_stat(entry.sub_stat).value_or(std::string_view());
  }
  return score;
}

std::vector<ItemSummary> summarize(std::span<const Entry> entries) {
  // Items by when they were last used, the latest first.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const Entry*>> by_item;
  for (const Entry& entry : entries) {
    std::vector<const Entry*>& of_item = by_item[entry.item];
    of_item.push_back(&entry);
    // Moving the name to the end keeps each item in `order` once: hat, glove, hat leaves glove,
    // hat, which the loop below reads from the back. Because names are unique there, each group
    // can be moved out of the map.
    std::erase(order, entry.item);
    order.push_back(entry.item);
  }
  std::vector<ItemSummary> summaries;
  for (std::size_t i = order.size(); i-- > 0;) {
    summaries.push_back(summary_of(order[i], std::move(by_item[order[i]])));
  }
  return summaries;
}

}  // namespace flame::journal
