#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "exact/rolls_needed.hpp"
#include "exact/within_uses.hpp"
#include "numbers/decimal.hpp"
#include "numbers/power.hpp"

namespace flame::exact {
namespace {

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
                      RollsCase{{1, 10}, 90, 22},  // 0.9^21 = 0.109, 0.9^22 = 0.098
                      // Three rolls of a denominator of 2^31 are compared in 128 bits, four
                      // (2^124, times 100) are not: 0.8137^3 = 0.539, 0.8137^4 = 0.438.
                      RollsCase{{400'000'001, std::uint64_t{1} << 31}, 50, 4}));

TEST(RollsForChanceTest, TinyChance) {
  const Fraction p{1, 387'600'000'000};
  const std::uint64_t n = rolls_for_chance(p, 50);
  const long double q = 1.0L / 387'600'000'000.0L;
  EXPECT_GE(1 - std::exp(static_cast<long double>(n) * std::log1p(-q)), 0.5L);
  EXPECT_LT(1 - std::exp(static_cast<long double>(n - 1) * std::log1p(-q)), 0.5L);
}

TEST(RollsForChanceTest, NearTiesBeyondWholeNumbersAreDecidedExactly) {
  // Denominators of 2^62: two rolls are past what 128 bits hold. f = floor(2^62 / sqrt(2)) fails
  // twice with a chance just under one half, f + 1 just over; their logarithms differ by about
  // 3e-19, at the edge of a long double's precision.
  constexpr std::uint64_t denominator = std::uint64_t{1} << 62;
  constexpr std::uint64_t failures = 3'260'954'456'333'195'553;
  const auto chance = [](std::uint64_t failing) {
    return Fraction{static_cast<std::int64_t>(denominator - failing), denominator};
  };
  EXPECT_TRUE(reached_within(chance(failures), 2, 50));
  EXPECT_FALSE(reached_within(chance(failures + 1), 2, 50));
  EXPECT_EQ(rolls_for_chance(chance(failures), 50), 2U);
  EXPECT_EQ(rolls_for_chance(chance(failures + 1), 50), 3U);
}

TEST(RollsForChanceTest, RefusesImpossibleChances) {
  EXPECT_THROW(rolls_for_chance({0, 1}, 50), std::invalid_argument);
  EXPECT_THROW(rolls_for_chance({3, 2}, 50), std::invalid_argument);
  EXPECT_THROW(rolls_for_chance({1, 2}, 100), std::invalid_argument);
}

TEST(WithinUsesTest, ExactInLowestTerms) {
  // 1 - (1 - 1/2)^3 = 7/8; 1 - (2/3)^2 = 5/9.
  EXPECT_EQ(to_string(chance_within({1, 2}, 3)), "7/8");
  EXPECT_EQ(to_string(chance_within({1, 3}, 2)), "5/9");
  EXPECT_EQ(chance_within({0, 1}, 100).numerator, BigUnsigned());
  // Many uses of a rare chance: thousands of digits, still exact; (1 - 1/d)^u's denominator is
  // d^u.
  const BigFraction many = chance_within({1, 1'938'000'000}, max_uses);
  EXPECT_EQ(many.denominator, power(BigUnsigned(1'938'000'000), max_uses));
  EXPECT_EQ(decimal_text(many, {.decimals = 15}), "0.000005159945409");
}

}  // namespace
}  // namespace flame::exact
