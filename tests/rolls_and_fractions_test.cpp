#include <gtest/gtest.h>

#include <cmath>

#include "odds/fraction.hpp"
#include "odds/rolls_needed.hpp"

namespace flame::odds {
namespace {

TEST(FractionTest, ReducesAndPrints) {
  EXPECT_EQ(reduced(6, 8), (Fraction{3, 4}));
  EXPECT_EQ(reduced(-6, 8), (Fraction{-3, 4}));
  EXPECT_EQ(reduced(0, 8), (Fraction{0, 1}));
  EXPECT_EQ(to_string(Fraction{3, 4}), "3/4");
  EXPECT_EQ(to_string(Fraction{5, 1}), "5");
}

TEST(FractionTest, DecimalsRoundHalfAwayFromZero) {
  EXPECT_EQ(to_decimal({1, 8}, 2), "0.13");
  EXPECT_EQ(to_decimal({-1, 8}, 2), "-0.13");
  EXPECT_EQ(to_decimal({-1, 1000}, 2), "0.00");  // no "-0.00"
  EXPECT_EQ(to_decimal({2, 3}, 0), "1");
  EXPECT_EQ(to_decimal({1, 3}, 15), "0.333333333333333");
  EXPECT_EQ(to_percent({4, 19}), "21.05%");
  EXPECT_EQ(to_percent({1, 1}), "100.00%");
  EXPECT_EQ(to_percent({0, 1}), "0.00%");
  EXPECT_EQ(to_percent({INT64_MAX, UINT64_MAX}), "50.00%");  // no overflow on the way
}

struct RollsCase {
  Fraction p;
  unsigned percent;
  std::uint64_t rolls;
};

class RollsForChanceTest : public ::testing::TestWithParam<RollsCase> {};

TEST_P(RollsForChanceTest, SmallestEnough) {
  EXPECT_EQ(rolls_for_chance(GetParam().p, GetParam().percent), GetParam().rolls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RollsForChanceTest,
    ::testing::Values(RollsCase{{1, 1}, 99, 1},
                      RollsCase{{1, 2}, 50, 1},     // exactly 50% after one roll
                      RollsCase{{9, 10}, 99, 2},    // exactly 99% after two
                      RollsCase{{99, 100}, 99, 1},  // exactly 99% after one
                      RollsCase{{1, 2}, 90, 4},     // 93.75% after four, 87.5% after three
                      RollsCase{{2, 19}, 50, 7}, RollsCase{{71, 475}, 90, 15},
                      RollsCase{{1, 10}, 90, 22}));  // 0.9^21 = 0.109, 0.9^22 = 0.098

TEST(RollsForChanceTest, TinyChance) {
  const Fraction p{1, 387'600'000'000};
  const std::uint64_t n = rolls_for_chance(p, 50);
  const long double q = 1.0L / 387'600'000'000.0L;
  EXPECT_GE(1 - std::exp(static_cast<long double>(n) * std::log1p(-q)), 0.5L);
  EXPECT_LT(1 - std::exp(static_cast<long double>(n - 1) * std::log1p(-q)), 0.5L);
}

TEST(RollsForChanceTest, RefusesImpossibleChances) {
  EXPECT_THROW(rolls_for_chance({0, 1}, 50), std::invalid_argument);
  EXPECT_THROW(rolls_for_chance({3, 2}, 50), std::invalid_argument);
  EXPECT_THROW(rolls_for_chance({1, 2}, 100), std::invalid_argument);
}

}  // namespace
}  // namespace flame::odds
