/*
 * Checks the arithmetic behind the odds answers: fractions and their decimal text, the number of
 * rolls needed to reach a chance, wording for very small or near-certain chances, and the chance
 * of success within a number of uses. The expected values favour the places where rounding or
 * overflow would show, such as results exactly on a threshold and numbers near or beyond 64 bits.
 * Chances small enough for 64-bit fractions are also run through BigUnsigned, so both forms must
 * read alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "odds/fraction.hpp"
#include "odds/readable.hpp"
#include "odds/rolls_needed.hpp"
#include "odds/within_uses.hpp"

namespace flame::odds {
namespace {

TEST(FractionTest, ReducesAndPrints) {
  EXPECT_EQ(reduced(6, 8), (Fraction{3, 4}));
  EXPECT_EQ(reduced(-6, 8), (Fraction{-3, 4}));
  // Zero has one lowest form, 0/1, so equal fractions compare equal member by member.
  EXPECT_EQ(reduced(0, 8), (Fraction{0, 1}));
  EXPECT_EQ(to_string(Fraction{3, 4}), "3/4");
  EXPECT_EQ(to_string(Fraction{5, 1}), "5");
}

TEST(FractionTest, DecimalsRoundHalfAwayFromZero) {
  // 1/8 is 0.125, exactly halfway between two decimals, so it shows the direction of rounding; the
  // negative twin below must move away from zero too.
  EXPECT_EQ(to_decimal({1, 8}, 2), "0.13");
  EXPECT_EQ(to_decimal({-1, 8}, 2), "-0.13");
  EXPECT_EQ(to_decimal({-1, 1000}, 2), "0.00");  // no "-0.00"
  EXPECT_EQ(to_decimal({2, 3}, 0), "1");
  EXPECT_EQ(to_decimal({1, 3}, 15), "0.333333333333333");
  EXPECT_EQ(to_percent({4, 19}), "21.05%");
  EXPECT_EQ(to_percent({1, 1}), "100.00%");
  EXPECT_EQ(to_percent({0, 1}), "0.00%");
  // The numerator is already near the signed 64-bit limit, so scaling it to a percentage in 64
  // bits would wrap around.
  EXPECT_EQ(to_percent({INT64_MAX, UINT64_MAX}), "50.00%");  // no overflow on the way
}

struct RollsCase {
  Fraction p;
  unsigned percent;
  std::uint64_t rolls;
};

class RollsForChanceTest : public ::testing::TestWithParam<RollsCase> {};

// The answer is the smallest n with 1 - (1 - p)^n at or above the percentage. For 2/19 and 50%,
// six rolls give 48.7% and seven give 54.1%, so 7. Where a count meets the percentage exactly, a
// slight rounding error would answer one roll too many.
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

// The expected count, some 269 billion, is not written out; instead n must reach one half and n -
// 1 must fall short, which together prove it smallest.
TEST(RollsForChanceTest, TinyChance) {
  const Fraction p{1, 387'600'000'000};
  const std::uint64_t n = rolls_for_chance(p, 50);
  const long double q = 1.0L / 387'600'000'000.0L;
  // exp(n * log1p(-q)) is (1 - q)^n. Computing 1 - q directly would lose most digits of so small a
  // q, and the power would magnify the error.
  EXPECT_GE(1 - std::exp(static_cast<long double>(n) * std::log1p(-q)), 0.5L);
  EXPECT_LT(1 - std::exp(static_cast<long double>(n - 1) * std::log1p(-q)), 0.5L);
}

TEST(RollsForChanceTest, RefusesImpossibleChances) {
  // A zero chance never succeeds, a chance above one is no probability, and at 1/2 some chance of
  // failure is left after any number of rolls, so 100% is never reached.
  EXPECT_THROW(rolls_for_chance({0, 1}, 50), std::invalid_argument);
  EXPECT_THROW(rolls_for_chance({3, 2}, 50), std::invalid_argument);
  EXPECT_THROW(rolls_for_chance({1, 2}, 100), std::invalid_argument);
}

struct ReadableCase {
  Fraction chance;
  std::string percent;
  // Empty where no "one in" wording is expected, as for 1/100 and larger chances, and for zero.
  std::optional<std::string> one_in;
  // GoogleTest finds this by argument-dependent lookup and prints the fraction when a case fails.
  friend void PrintTo(const ReadableCase& c, std::ostream* out) {
    *out << c.chance.numerator << "/" << c.chance.denominator;
  }
};

class ReadableChanceTest : public ::testing::TestWithParam<ReadableCase> {};

// Two fixed decimals would turn 57/96900 into 0.06% and 999,999 in a million into 100.00%. The
// text must keep enough digits that a possible chance never reads as zero nor an uncertain one as
// certain.
TEST_P(ReadableChanceTest, NeverZeroNeverCertainUnlessExactly) {
  EXPECT_EQ(readable_percent(GetParam().chance), GetParam().percent);
  EXPECT_EQ(about_one_in(GetParam().chance), GetParam().one_in);
  // The same chance as big numbers reads the same.
  const BigUnsigned numerator(static_cast<std::uint64_t>(GetParam().chance.numerator));
  const BigUnsigned denominator(GetParam().chance.denominator);
  EXPECT_EQ(readable_percent(numerator, denominator), GetParam().percent);
  EXPECT_EQ(about_one_in(numerator, denominator), GetParam().one_in);
}

INSTANTIATE_TEST_SUITE_P(
    Chances, ReadableChanceTest,
    ::testing::Values(ReadableCase{{0, 1}, "0%", std::nullopt},
                      ReadableCase{{1, 1}, "100.00%", std::nullopt},
                      ReadableCase{{71, 475}, "14.95%", std::nullopt},
                      ReadableCase{{1, 100}, "1.00%", std::nullopt},
                      ReadableCase{{57, 96900}, "0.0588%", "약 1,700번에 1번"},
                      ReadableCase{{1, 1'700'000'000}, "0.0000000588%", "약 1,700,000,000번에 1번"},
                      ReadableCase{{999'999, 1'000'000}, "99.9999%", std::nullopt}));

TEST(ReadableTest, GroupsLongCounts) {
  EXPECT_EQ(grouped(0), "0");
  EXPECT_EQ(grouped(999), "999");
  EXPECT_EQ(grouped(1000), "1,000");
  EXPECT_EQ(grouped(1'938'000'000), "1,938,000,000");
  EXPECT_EQ(grouped_decimal({123'456'789, 100}, 2), "1,234,567.89");
}

TEST(WithinUsesTest, ExactInLowestTerms) {
  // 1 - (1 - 1/2)^3 = 7/8; 1 - (2/3)^2 = 5/9.
  const BigFraction three_halves = chance_within({1, 2}, 3);
  EXPECT_EQ(three_halves.numerator.to_string() + "/" + three_halves.denominator.to_string(), "7/8");
  const BigFraction two_thirds = chance_within({1, 3}, 2);
  EXPECT_EQ(two_thirds.numerator.to_string() + "/" + two_thirds.denominator.to_string(), "5/9");
  EXPECT_EQ(chance_within({0, 1}, 100).numerator, BigUnsigned());
  // Many uses of a rare chance: thousands of digits, still exact; (1 - 1/d)^u's denominator is
  // d^u.
  const BigFraction many = chance_within({1, 1'938'000'000}, max_uses);
  // The numerator d^u - (d - 1)^u shares no factor with d, as d - 1 does not, so the denominator
  // stays the full power even in lowest terms.
  EXPECT_EQ(many.denominator, BigUnsigned::power(1'938'000'000, max_uses));
  EXPECT_EQ(readable_percent(many.numerator, many.denominator), "0.000516%");
  EXPECT_EQ(big_decimal(many.numerator, many.denominator, 15), "0.000005159945409");
}

TEST(BigUnsignedTest, Arithmetic) {
  // 10^30 needs 100 bits, so no built-in 64-bit integer could hold it, and subtracting one must
  // borrow through all thirty zeros.
  const BigUnsigned big = BigUnsigned::power(10, 30);
  EXPECT_EQ(big.to_string(), "1" + std::string(30, '0'));
  EXPECT_EQ((big - BigUnsigned(1)).to_string(), std::string(30, '9'));
  EXPECT_EQ((big + big).to_string(), "2" + std::string(30, '0'));
  EXPECT_EQ(small_quotient(big, BigUnsigned::power(10, 12)), 1'000'000'000'000'000'000U);
  // The true quotient is a hair below 10^18 and must be cut down, not rounded up.
  EXPECT_EQ(small_quotient(big - BigUnsigned(1), BigUnsigned::power(10, 12)),
            999'999'999'999'999'999U);
  EXPECT_LT(BigUnsigned(5), big);
}

}  // namespace
}  // namespace flame::odds
