#include "journal/item_summary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/score_groups.hpp"
#include "numbers/wide_integer.hpp"
#include "simulation/roll_tables.hpp"

namespace flame::journal {
namespace {

/// a + b, in lowest terms, for chances whose denominators divide one roll's denominator.
Fraction plus(const Fraction& a, const Fraction& b) {
  using Wide = WideUnsigned;
  Wide numerator = static_cast<Wide>(a.numerator) * b.denominator +
                   static_cast<Wide>(b.numerator) * a.denominator;
  Wide denominator = static_cast<Wide>(a.denominator) * b.denominator;
  Wide x = numerator;
  Wide y = denominator;
  while (y != 0) {
    const Wide rest = x % y;
    x = y;
    y = rest;
  }
  numerator /= x;
  denominator /= x;
  return {static_cast<std::int64_t>(numerator), static_cast<std::uint64_t>(denominator)};
}

Entry roll(const std::string& item, std::vector<std::string> lines, const std::string& run,
           std::uint64_t spent) {
  Entry entry;
  entry.time = "2026-12-18T06:06:34Z";
  entry.run = run;
  entry.item = item;
  entry.setting = {*level_index(200), EquipmentKind::weapon, FlameKind::eternal};
  entry.lines = std::move(lines);
  entry.score = "STR+4공격력+10올스탯";
  entry.main_stat = "STR";
  entry.planned.price = 30'000'000;
  entry.spent = spent;
  return entry;
}

// The luck of an item's rolls: the chance that as many rolls give a best at least as high,
// against a count of its own from the score's distribution.
TEST(ItemSummaryTest, LuckIsExact) {
  const std::vector<Entry> entries = {
      roll("모자", {"STR : +12", "DEX : +24", "INT : +3"}, "a", 30'000'000),
      roll("장갑", {"STR : +3", "DEX : +4", "INT : +5"}, "c", 30'000'000),
      roll("모자", {"STR : +79", "DEX : +24", "착용 레벨 감소 : -25"}, "a", 60'000'000),
      roll("모자", {"STR : +40", "DEX : +24", "INT : +3"}, "b", 30'000'000),
  };
  const std::vector<ItemSummary> items = summarize(entries);
  ASSERT_EQ(items.size(), 2U);
  const ItemSummary& hat = items[0];  // used last
  EXPECT_EQ(hat.item, "모자");
  EXPECT_EQ(items[1].item, "장갑");
  ASSERT_EQ(hat.rolls.size(), 3U);
  EXPECT_EQ(hat.spent, 90'000'000U);  // each run's last figure
  ASSERT_EQ(hat.best, 1U);
  EXPECT_EQ(hat.values[1], 79'000'000);
  // P(X >= 79) summed from the distribution, then 1 - (1 - p)^3 over the big numbers.
  const std::vector<exact::ScoreChance> scores =
      exact::score_distribution(roll_tables(hat.setting), hat.score->sum);
  Fraction p{0, 1};
  Fraction in_hand{0, 1};
  for (const exact::ScoreChance& score : scores) {
    if (score.score >= 79'000'000) p = plus(p, score.chance);
    if (score.score >= 40'000'000) in_hand = plus(in_hand, score.chance);
  }
  const BigUnsigned d(p.denominator);
  const BigUnsigned miss(p.denominator - static_cast<std::uint64_t>(p.numerator));
  const BigUnsigned all = d * d * d;
  const BigUnsigned none = miss * miss * miss;
  ASSERT_TRUE(hat.luck);
  EXPECT_EQ(hat.luck->numerator * all, (all - none) * hat.luck->denominator);
  EXPECT_EQ(hat.in_hand, in_hand);
}

// Rolls of another setting, or without a score, are counted but not rated.
TEST(ItemSummaryTest, WithoutAScore) {
  Entry plain = roll("모자", {"STR : +12", "DEX : +24", "INT : +3"}, "a", 0);
  plain.score.clear();
  plain.main_stat.clear();
  plain.spent.reset();
  const std::vector<ItemSummary> items = summarize(std::vector<Entry>{plain});
  ASSERT_EQ(items.size(), 1U);
  EXPECT_FALSE(items[0].score);
  EXPECT_FALSE(items[0].luck);
  EXPECT_FALSE(items[0].spent);
  EXPECT_EQ(items[0].rolls.size(), 1U);
}

}  // namespace
}  // namespace flame::journal
