#include "runs/kept_run.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/journal_text.hpp"

namespace flame::runs {
namespace {

using Rolls = std::vector<std::vector<std::string>>;

const Rolls screen = {{"STR : +12", "DEX : +8", "공격력 : +3"},
                      {"LUK : +20", "보스 몬스터 공격 시 데미지 : +4%", "공격력 : +5"},
                      {"STR : +40", "공격력 : +6", "올스탯 : +3%"}};
constexpr Setting hat{1, EquipmentKind::armor, FlameKind::strong};  // 160

/// The entries as the journal's lines, read back as the journal is read.
std::vector<journal::Entry> kept_and_read(const std::vector<journal::Entry>& entries) {
  std::string text;
  for (const journal::Entry& entry : entries) text += journal::entry_line(entry);
  journal::Contents contents = journal::read_contents(text);
  EXPECT_TRUE(contents.damaged.empty());
  return contents.entries;
}

// A run kept, read back and taken up counts on where it was left: a screen pasted again adds
// nothing, the screen grown by a roll adds that roll, with the run's counts and money after it.
TEST(KeptRunTest, ARunTakenUpFromTheJournalCountsOn) {
  questions::ItemRun run;
  run.replan({.uses = 10, .price = 30'000'000});
  const Rolls first(screen.begin(), screen.begin() + 2);
  FreshRolls fresh = count_rolls(run, first);
  ASSERT_EQ(fresh.rolls, first);
  const journal::RunPlace place{"2026-12-18T06:00:00Z", "2026-12-18T06:00:00Z 모자", "모자", hat};
  std::vector<journal::Entry> journal =
      kept_and_read(kept_entries(run, std::move(fresh), place, nullptr, exact::Decision::go_on));
  ASSERT_EQ(journal.size(), 2U);
  EXPECT_EQ(journal[0].rolls, 1U);
  EXPECT_EQ(journal[0].spent, 30'000'000U);
  EXPECT_FALSE(journal[0].verdict);
  EXPECT_EQ(journal[1].verdict, exact::Decision::go_on);
  // Another run of the same item before it: its rolls are not this run's.
  journal::Entry other = journal[0];
  other.run = "2026-12-17T06:00:00Z 모자";
  other.print = questions::roll_print(screen[2]);
  journal.insert(journal.begin(), other);

  questions::ItemRun resumed = resumed_run(journal, journal.back());
  EXPECT_EQ(resumed.rolls(), 2U);
  EXPECT_EQ(resumed.left().uses, 8U);
  EXPECT_TRUE(count_rolls(resumed, first).rolls.empty());
  fresh = count_rolls(resumed, screen);
  ASSERT_EQ(fresh.rolls, Rolls{screen[2]});
  const std::vector<journal::Entry> next =
      kept_and_read(kept_entries(resumed, std::move(fresh), place, nullptr, std::nullopt));
  ASSERT_EQ(next.size(), 1U);
  EXPECT_EQ(next[0].rolls, 3U);
  EXPECT_EQ(next[0].since_plan, 3U);
  EXPECT_EQ(next[0].spent, 90'000'000U);
  EXPECT_EQ(next[0].print, questions::roll_print(screen[2]));
}

}  // namespace
}  // namespace flame::runs
