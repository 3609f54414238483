#include "exact/sum_distribution.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "every_roll.hpp"

namespace flame::exact {
namespace {

using flame::testing::for_each_rolled;

TEST(ExactOddsTest, EveryValueOfASumHasAPositiveChance) {
  // Every stat of the kind with a weight of its own: no value comes from a grade the flame kind
  // never draws, so none has weight 0.
  for (const EquipmentKind kind : {EquipmentKind::armor, EquipmentKind::weapon}) {
    for (const FlameKind flame : {FlameKind::strong, FlameKind::eternal}) {
      const RollTables tables = roll_tables({0, kind, flame});
      WeightedSum sum;
      std::int64_t weight = 1'000'000;
      for (const std::string_view stat : *tables.print_orders) {
        sum.emplace_back(stat, weight);
        weight = weight * 3 + 7;
      }
      std::uint64_t total = 0;
      for (const auto& [value, value_weight] : sum_distribution(tables, sum)) {
        EXPECT_GT(value_weight, 0U) << value;
        total += value_weight;
      }
      EXPECT_EQ(total, outcome_denominator);
    }
  }
}

class SumDistributionTest : public ::testing::TestWithParam<Setting> {};

TEST_P(SumDistributionTest, AgreesWithRollingEveryOutcome) {
  const RollTables tables = roll_tables(GetParam());
  // One stat; equal weights (interchangeable positions); a negative weight; every stat of the
  // kind with a weight of its own; a stat no roll of the kind reports; weights so far apart that
  // the sums spread too wide to be counted in arrays.
  std::vector<WeightedSum> sums = {
      {{"STR", 1'000'000}},
      {{"STR", 1'000'000}, {"DEX", 1'000'000}, {"INT", 1'000'000}, {"LUK", 1'000'000}},
      {{"착용 레벨 감소", -2'500'000}, {"STR", 100'000}, {"올스탯", 10'000'000}},
      {},
      {{"이동속도", 3'000'000}, {"데미지", 1'000'000}},
      {{"STR", 1'000'000}, {"DEX", 1}, {"최대 HP", -7}}};
  std::int64_t weight = 1'000'000;
  for (const std::string_view stat : *tables.print_orders) {
    sums[3].emplace_back(stat, weight);
    weight = weight * 2 + 70'000;
  }
  std::vector<std::map<std::int64_t, std::uint64_t>> rolled(sums.size());
  for_each_rolled(tables, [&](const Totals& totals, std::uint64_t outcome_weight) {
    for (std::size_t i = 0; i < sums.size(); ++i) {
      std::int64_t value = 0;
      for (const auto& [stat, stat_weight] : sums[i]) {
        if (const int* total = totals.find(stat)) value += stat_weight * *total;
      }
      rolled[i][value] += outcome_weight;
    }
  });
  // Both ways of counting, where each applies, agree with rolling every outcome.
  std::size_t counted = 0;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const auto exact = sum_distribution(tables, sums[i]);
    const std::map<std::int64_t, std::uint64_t> computed(exact.begin(), exact.end());
    EXPECT_EQ(computed, rolled[i]) << i;
    EXPECT_TRUE(std::is_sorted(exact.begin(), exact.end())) << i;
    EXPECT_EQ(detail::sum_by_merging(tables, sums[i]), exact) << i;
    if (const auto in_arrays = detail::sum_by_counting(tables, sums[i])) {
      EXPECT_EQ(*in_arrays, exact) << i;
      ++counted;
    }
  }
  EXPECT_GE(counted, 4U);                                      // the sums of a few weights
  EXPECT_FALSE(detail::sum_by_counting(tables, sums.back()));  // and not the widest
}

INSTANTIATE_TEST_SUITE_P(Settings, SumDistributionTest,
                         ::testing::Values(Setting{0, EquipmentKind::armor, FlameKind::strong},
                                           Setting{2, EquipmentKind::weapon, FlameKind::eternal}),
                         [](const auto& test) {
                           return std::string(test.param.kind == EquipmentKind::armor
                                                  ? "Armor150Strong"
                                                  : "Weapon200Eternal");
                         });

}  // namespace
}  // namespace flame::exact
