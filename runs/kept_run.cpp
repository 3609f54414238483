#include "runs/kept_run.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace flame::runs {

questions::ItemRun resumed_run(std::span<const journal::Entry> entries,
                               const journal::Entry& last) {
  std::vector<std::uint64_t> prints;
  // The counts come from `last`, not from how many prints are found here.
  for (const journal::Entry& entry : entries) {
    if (entry.run == last.run) prints.push_back(entry.print);
  }
  return questions::ItemRun::resumed(last.planned, last.rolls, last.since_plan, last.spent,
                                     std::move(prints));
}

FreshRolls count_rolls(questions::ItemRun& run, std::vector<std::vector<std::string>> pasted) {
  std::vector<std::uint64_t> prints;
  prints.reserve(pasted.size());
  // Prints are made while the rolls are whole, before the new ones are moved out below.
  for (const std::vector<std::string>& roll : pasted) prints.push_back(questions::roll_print(roll));
  const std::size_t fresh = run.count(prints);
  // The new rolls are the end of the paste: with three counted and five pasted, `fresh` is 2 and
  // the copy starts at index 3. With none new, both lists come out empty.
  const auto first_fresh = static_cast<std::ptrdiff_t>(pasted.size() - fresh);
  FreshRolls counted;
  counted.rolls.assign(std::make_move_iterator(pasted.begin() + first_fresh),
                       std::make_move_iterator(pasted.end()));
  counted.prints.assign(prints.begin() + first_fresh, prints.end());
  return counted;
}

std::vector<journal::Entry> kept_entries(const questions::ItemRun& run, FreshRolls fresh,
                                         const journal::RunPlace& place,
                                         const exact::GivenScore* score,
                                         std::optional<exact::Decision> verdict) {
  // The counts are read from `run` now, so this must come before another paste is counted in it.
  return journal::run_entries(std::move(fresh.rolls), fresh.prints,
                              {run.planned(), run.rolls(), run.since_plan(), run.money_spent()},
                              place, score, verdict);
}

std::vector<questions::KnownItem> known_items(std::span<const journal::Entry> entries) {
  std::vector<questions::KnownItem> items;
  for (std::size_t at = entries.size(); at-- > 0;) {
    const journal::Entry& entry = entries[at];
    const bool seen =
        std::any_of(items.begin(), items.end(),
                    [&](const questions::KnownItem& item) { return item.name == entry.item; });
    if (!seen) items.push_back({entry.item, entry.setting, entry.lines});
  }
  return items;
}

}  // namespace flame::runs
