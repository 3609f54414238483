#include "questions/run.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace flame::questions {
namespace {

TEST(RunTest, RollPrintsTellLinesApart) {
  const std::vector<std::string> roll = {"STR : +79", "DEX : +24"};
  EXPECT_EQ(roll_print(roll), roll_print(std::vector<std::string>{"STR : +79", "DEX : +24"}));
  EXPECT_NE(roll_print(roll), roll_print(std::vector<std::string>{"DEX : +24", "STR : +79"}));
  // Lines are kept apart: the same letters split otherwise are another roll.
  EXPECT_NE(roll_print(std::vector<std::string>{"ab", "c"}),
            roll_print(std::vector<std::string>{"a", "bc"}));
}

// Each paste counts the rolls it adds to those counted: a screen pasted again adds none, the same
// screen grown by the rolls made since adds those.
TEST(RunTest, RollsCountedOnce) {
  const struct {
    std::vector<std::uint64_t> paste;
    std::size_t fresh;
  } pastes[] = {
      {{1, 2, 3}, 3},        // a screen of three rolls
      {{1, 2, 3}, 0},        // the same screen again
      {{1, 2, 3, 4, 5}, 2},  // grown by two
      {{3, 4, 5}, 0},        // its end alone
      {{6}, 1},              // a roll typed
      {{6, 7}, 1},           // the typed roll and one more
      {{2, 3}, 0},           // an older screen pasted again
      {{2, 8}, 2},           // an older roll before a new one: another screen
  };
  ItemRun run;
  std::uint64_t total = 0;
  for (const auto& paste : pastes) {
    EXPECT_EQ(run.count(paste.paste), paste.fresh);
    total += paste.fresh;
    EXPECT_EQ(run.rolls(), total);
  }
}

TEST(RunTest, UsesAndMoneyCountDown) {
  ItemRun run;
  run.plan({.price = 30'000'000});
  run.plan({.budget = 500'000'000});
  EXPECT_EQ(run.left().uses, 16U);  // 5억 buys 16 at 3,000만
  const std::vector<std::uint64_t> three = {1, 2, 3};
  run.count(three);
  EXPECT_EQ(run.left().budget, 410'000'000U);
  EXPECT_EQ(run.left().uses, 13U);
  EXPECT_EQ(run.money_spent(), 90'000'000U);
  // Uses given replace the budget, counted from here; money spent goes on.
  run.plan({.uses = 2});
  const std::vector<std::uint64_t> next = {4, 5};
  run.count(next);
  EXPECT_FALSE(run.left().uses);
  EXPECT_TRUE(run.spent_out());
  EXPECT_EQ(run.money_spent(), 150'000'000U);
  // A new price counts from the rolls after it.
  run.plan({.price = 10'000'000});
  const std::vector<std::uint64_t> last = {6};
  run.count(last);
  EXPECT_EQ(run.money_spent(), 160'000'000U);
  // A budget smaller than a price buys nothing: the run is spent.
  ItemRun poor;
  poor.plan({.price = 30'000'000, .budget = 10'000'000});
  EXPECT_TRUE(poor.spent_out());
  // With a worth and no limit, a run is never spent.
  ItemRun open;
  open.plan({.price = 30'000'000, .worth = 500'000});
  open.count(three);
  EXPECT_FALSE(open.spent_out());
  EXPECT_EQ(open.left().worth, 500'000U);
}

// A form gives the whole plan each time: the same values again count on, a changed limit counts
// from there, and a value left out is planned no more.
TEST(RunTest, AWholePlanGivenAgainCountsOn) {
  ItemRun run;
  const std::vector<std::uint64_t> three = {1, 2, 3};
  run.replan({.uses = 16, .price = 30'000'000});
  run.count(three);
  run.replan({.uses = 16, .price = 30'000'000});
  EXPECT_EQ(run.left().uses, 13U);
  run.replan({.uses = 16, .price = 30'000'000, .worth = 500'000});
  EXPECT_EQ(run.left().uses, 13U);
  EXPECT_EQ(run.left().worth, 500'000U);
  run.replan({.uses = 20, .price = 30'000'000});
  EXPECT_EQ(run.left().uses, 20U);
  EXPECT_FALSE(run.left().worth);
  // A budget with the uses it buys beside it is one plan, given again as often as it is.
  run.replan({.uses = 16, .price = 30'000'000, .budget = 500'000'000});
  const std::vector<std::uint64_t> next = {4};
  run.count(next);
  run.replan({.uses = 16, .price = 30'000'000, .budget = 500'000'000});
  EXPECT_EQ(run.left().budget, 470'000'000U);
  EXPECT_EQ(run.money_spent(), 120'000'000U);
  // A plan kept with a budget and the uses it bought beside it (as a command line keeps it) is
  // the plan of its budget.
  ItemRun kept = ItemRun::resumed({.uses = 16, .price = 30'000'000, .budget = 500'000'000}, 1, 1,
                                  30'000'000, {});
  kept.replan({.price = 30'000'000, .budget = 500'000'000});
  EXPECT_EQ(kept.left().uses, 15U);
  EXPECT_EQ(kept.left().budget, 470'000'000U);
  // Nothing planned: no limit, no money; a price given again counts the money on from there.
  run.replan({});
  EXPECT_EQ(run.planned(), exact::Spending{});
  EXPECT_FALSE(run.money_spent());
  EXPECT_FALSE(run.spent_out());
  const std::vector<std::uint64_t> last = {5};
  run.count(last);
  run.replan({.price = 10'000'000});
  EXPECT_EQ(run.money_spent(), 130'000'000U);
}

}  // namespace
}  // namespace flame::questions
