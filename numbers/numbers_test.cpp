#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/big_signed.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/decimal.hpp"
#include "numbers/fraction.hpp"
#include "numbers/power.hpp"

namespace flame {
namespace {

TEST(FractionTest, ReducesAndPrints) {
  EXPECT_EQ(reduced(6, 8), (Fraction{3, 4}));
  // The sign stays on the numerator; the divisor is taken from the magnitude.
  EXPECT_EQ(reduced(-6, 8), (Fraction{-3, 4}));
  // gcd(0, 8) is 8, so zero has the single form 0/1 and equality can compare members.
  EXPECT_EQ(reduced(0, 8), (Fraction{0, 1}));
  EXPECT_EQ(to_string(Fraction{3, 4}), "3/4");
  EXPECT_EQ(to_string(Fraction{5, 1}), "5");
}

TEST(FractionTest, OrdersExactlyAcrossSigns) {
  EXPECT_LT((Fraction{1, 3}), (Fraction{1, 2}));
  // Magnitudes cross-multiply to 3 and 2; for two negatives the comparison is turned round, so the
  // first is less.
  EXPECT_LT((Fraction{-1, 2}), (Fraction{-1, 3}));
  // Zero counts as not negative, so the signs alone settle this.
  EXPECT_LT((Fraction{-1, 2}), (Fraction{0, 1}));
  EXPECT_GT((Fraction{1, 1}), (Fraction{-5, 1}));
  // Parts near 2^63 whose quotients a double cannot tell apart.
  EXPECT_LT((Fraction{INT64_MAX - 1, UINT64_MAX}), (Fraction{INT64_MAX, UINT64_MAX}));
  // Neither side is reduced here; the cross products are both 8.
  EXPECT_EQ((Fraction{2, 4} <=> Fraction{2, 4}), std::strong_ordering::equal);
  // An exact product must not be rounded up: (30 + 2) / 3 is 10.
  EXPECT_EQ(ceil_times({1, 3}, 30), 10U);
  // The smallest positive share still gives 1: (30 + 999,999) / 1,000,000.
  EXPECT_EQ(ceil_times({1, 1'000'000}, 30), 1U);
  EXPECT_EQ(ceil_times({0, 1}, 30), 0U);
}

// One row of the table: a fraction, the way to write it and the text expected.
struct DecimalCase {
  Fraction fraction;
  DecimalStyle style;
  std::string text;
};

class DecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTest, RoundsHalfAwayFromZero) {
  EXPECT_EQ(decimal_text(GetParam().fraction, GetParam().style), GetParam().text);
}

// The eighths are exact halves at two places, so they show the direction of rounding for both
// signs. INT64_MAX / UINT64_MAX lies just under one half and needs more than 64 bits while it is
// scaled. The last two rows drop trailing zeros, and the point with them when nothing is left
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTest,
    ::testing::Values(DecimalCase{{1, 8}, {.decimals = 2}, "0.13"},
                      DecimalCase{{-1, 8}, {.decimals = 2}, "-0.13"},
                      DecimalCase{{-1, 1000}, {.decimals = 2}, "0.00"},  // no "-0.00"
                      DecimalCase{{2, 3}, {.decimals = 0}, "1"},
                      DecimalCase{{1, 3}, {.decimals = 15}, "0.333333333333333"},
                      DecimalCase{{INT64_MAX, UINT64_MAX}, {.decimals = 15}, "0.500000000000000"},
                      DecimalCase{
                          {123'456'789, 100}, {.decimals = 2, .grouped = true}, "1,234,567.89"},
                      DecimalCase{{-5, 2}, {.decimals = 6, .trailing_zeros = false}, "-2.5"},
                      DecimalCase{{7, 1}, {.decimals = 6, .trailing_zeros = false}, "7"}));

TEST(DecimalTest, GroupsAndMillionths) {
  EXPECT_EQ(grouped(0), "0");
  EXPECT_EQ(grouped(999), "999");
  // The shortest number that takes a comma; 999 above has none.
  EXPECT_EQ(grouped(1000), "1,000");
  EXPECT_EQ(grouped(1'938'000'000), "1,938,000,000");
  // Twenty digits, so the first group has two.
  EXPECT_EQ(grouped(UINT64_MAX), "18,446,744,073,709,551,615");
  EXPECT_EQ(millionths_text(30'000'000), "30");
  // 70,000 has five digits for six decimals: it is padded to "0070000", then loses its trailing
  // zeros.
  EXPECT_EQ(millionths_text(-70'000), "-0.07");
  EXPECT_EQ(millionths_text(81'400'000), "81.4");
  EXPECT_EQ(millionths_text(1), "0.000001");
  EXPECT_EQ(millionths_text(0), "0");
}

TEST(BigUnsignedTest, Arithmetic) {
  // 10^30 takes four limbs, and its text has three groups of nine zeros, which come out short if a
  // group is not padded.
  const BigUnsigned big = power(BigUnsigned(10), 30);
  EXPECT_EQ(big.to_string(), "1" + std::string(30, '0'));
  EXPECT_EQ((big - BigUnsigned(1)).to_string(), std::string(30, '9'));
  EXPECT_EQ((big + big).to_string(), "2" + std::string(30, '0'));
  EXPECT_EQ(small_quotient(big, power(BigUnsigned(10), 12)), 1'000'000'000'000'000'000U);
  // One below an exact multiple, so the floor must fall by one from the quotient above.
  EXPECT_EQ(small_quotient(big - BigUnsigned(1), power(BigUnsigned(10), 12)),
            999'999'999'999'999'999U);
  EXPECT_LT(BigUnsigned(5), big);
  EXPECT_EQ(to_string(BigFraction{BigUnsigned(7), BigUnsigned(8)}), "7/8");
  EXPECT_EQ(to_string(BigFraction{BigUnsigned(7), BigUnsigned(1)}), "7");
}

// A 128-bit number becomes the same number of any size: its limbs all kept, zero limbs between
// them too, and none above the highest.
TEST(BigUnsignedTest, AWideNumberKeepsEveryLimb) {
  const WideUnsigned two_to_96 = WideUnsigned{1} << 96U;
  EXPECT_EQ(BigUnsigned::wide(0), BigUnsigned());
  EXPECT_EQ(BigUnsigned::wide(0).to_string(), "0");
  EXPECT_EQ(BigUnsigned::wide(~std::uint64_t{0}), BigUnsigned(~std::uint64_t{0}));
  EXPECT_EQ(BigUnsigned::wide(two_to_96 + 1), power(BigUnsigned(2), 96) + BigUnsigned(1));
  EXPECT_EQ(BigUnsigned::wide(~WideUnsigned{0}).to_string(),
            "340282366920938463463374607431768211455");
  EXPECT_EQ(BigUnsigned::wide(~WideUnsigned{0}) + BigUnsigned(1), power(BigUnsigned(2), 128));
}

// One row of the table; `a` must not be below `b`.
struct SubtractionCase {
  BigUnsigned a;
  BigUnsigned b;
  std::string difference;
};

class BigSubtractionTest : public ::testing::TestWithParam<SubtractionCase> {};

TEST_P(BigSubtractionTest, BorrowsOnlyWhereALimbRunsShort) {
  EXPECT_EQ((GetParam().a - GetParam().b).to_string(), GetParam().difference);
}

// Limbs {0, 0, 1}: the smallest number past the 64-bit constructor, hence the power. It stands
// above the table that uses it because objects in one source file are initialised in order.
const BigUnsigned two_to_64 = power(BigUnsigned(2), 64);

// In the third row the borrow empties the top limb, which must be trimmed. In the last row no limb
// is left, and zero must still print as "0".
INSTANTIATE_TEST_SUITE_P(Cases, BigSubtractionTest,
                         ::testing::Values(
                             // 2^64 + 5 - 5: the low limbs are 5 and 0; nothing to borrow.
                             SubtractionCase{two_to_64 + BigUnsigned(5), BigUnsigned(5),
                                             "18446744073709551616"},
                             // 2^64 - 1: a borrow that runs through two zero limbs.
                             SubtractionCase{two_to_64, BigUnsigned(1), "18446744073709551615"},
                             SubtractionCase{two_to_64 * two_to_64, two_to_64,
                                             "340282366920938463444927863358058659840"},
                             SubtractionCase{BigUnsigned(5), BigUnsigned(5), "0"}));

/// A signed value as the 128-bit integer it stands for, read back through its decimal digits;
/// the values tested stay within 127 bits.
WideSigned as_wide(const BigSigned& value) {
  // Gathered without a sign, which is applied once at the end.
  WideUnsigned sum = 0;
  for (const char digit : value.magnitude().to_string()) {
    sum = sum * 10 + static_cast<WideUnsigned>(digit - '0');
  }
  return value.negative() ? -static_cast<WideSigned>(sum) : static_cast<WideSigned>(sum);
}

// Sums, differences, products and the order of signed values, both signs and zero, below and
// above 64 bits, against 128-bit arithmetic; a result that cancels to zero is zero, never
// "negative zero", whatever the signs that made it.
TEST(BigSignedTest, AgreesWithWideArithmeticAcrossSigns) {
  // 2^70 has bits above the low 64, so building it uses both halves of the wide constructor.
  const WideSigned big = static_cast<WideSigned>(1) << 70U;
  const std::vector<WideSigned> values = {
      0, 1, -1, 7, -7, 1'000'000'000'000, -1'000'000'000'000, big, -big, big + 3, -(big + 3)};
  // Each value meets itself and its own negative, so both sums and differences cancel to zero
  // somewhere.
  for (const WideSigned a : values) {
    for (const WideSigned b : values) {
      const BigSigned x(a);
      const BigSigned y(b);
      EXPECT_EQ(as_wide(x + y), a + b);
      EXPECT_EQ(as_wide(x - y), a - b);
      // `as_wide` gives 0 for a zero with either sign, so the sign needs its own check.
      EXPECT_EQ((x + y).negative(), a + b < 0);
      EXPECT_EQ((x - y).negative(), a - b < 0);
      EXPECT_EQ(x <=> y, a <=> b);
      EXPECT_EQ(x == y, a == b);
      // Equality compares the sign as well, so a negative zero would differ from the default
      // value.
      EXPECT_EQ(x - y == BigSigned(), a == b);
      // Products with 2^70 are left out, since 2^140 would overflow the 128-bit reference; the
      // largest kept is 10^24.
      if (a < big && a > -big && b < big && b > -big) {
        EXPECT_EQ(as_wide(x * y), a * b);
        EXPECT_EQ((x * y).negative(), a * b < 0);
        // This overload takes its right factor without a sign, so the expected value uses |b|.
        EXPECT_EQ(as_wide(x * BigUnsigned(static_cast<std::uint64_t>(b < 0 ? -b : b))),
                  a * (b < 0 ? -b : b));
      }
    }
  }
  // Zero times a negative value, and a negative value less itself, are zero.
  EXPECT_EQ(BigSigned(WideSigned{-5}) * BigUnsigned(0), BigSigned());
  // The signs differ, so the product is first marked negative; the constructor has to clear that
  // for a zero magnitude.
  EXPECT_EQ(BigSigned(WideSigned{-5}) * BigSigned(), BigSigned());
  // Negation flips the flag of zero to true before the constructor clears it.
  EXPECT_EQ(-BigSigned(), BigSigned());
  EXPECT_FALSE((-BigSigned()).negative());
}

TEST(BigSignedTest, RationalsOrderAcrossSignsAndDenominators) {
  const auto rational = [](WideSigned numerator, std::uint64_t denominator) {
    return BigRational{BigSigned(numerator), BigUnsigned(denominator)};
  };
  // The cross products are both -4, so unreduced fractions compare by value.
  EXPECT_EQ(rational(-2, 4), rational(-1, 2));
  EXPECT_EQ(rational(0, 3), rational(0, 1));
  EXPECT_LT(rational(-1, 2), rational(-1, 3));
  // A zero numerator over any positive denominator is above a negative fraction: -7 against 0.
  EXPECT_LT(rational(-1, 3), rational(0, 7));
  EXPECT_GT(rational(1, 3), rational(1, 4));
}

TEST(BigUnsignedTest, SmallQuotientAtItsLimits) {
  // No bit stays, as even 1 * 8 is above 7.
  EXPECT_EQ(small_quotient(BigUnsigned(7), BigUnsigned(8)), 0U);
  EXPECT_EQ(small_quotient(BigUnsigned(8), BigUnsigned(8)), 1U);
  // 2^63 - 1 is the largest quotient allowed and needs every bit from 62 down to 0.
  const std::uint64_t largest = (std::uint64_t{1} << 63U) - 1;
  EXPECT_EQ(small_quotient(BigUnsigned(largest) * two_to_64, two_to_64), largest);
}

// The quotient of any size against small_quotient where both apply, and against the product it
// undoes where only it does.
TEST(BigUnsignedTest, QuotientOfAnySize) {
  // A 192-bit number; its quotients below stay far above 64 bits, where `small_quotient` cannot
  // serve as a reference.
  const BigUnsigned big = BigUnsigned(0xFFFF'FFFF'FFFF'FFFFULL) * two_to_64 * two_to_64;
  for (const std::uint64_t divisor : {1ULL, 3ULL, 1'000'000'007ULL, 0xFFFF'FFFF'FFFFULL}) {
    const BigUnsigned q = quotient(big, BigUnsigned(divisor));
    // With the next line this pins down the floor: q * d <= big < (q + 1) * d holds for one q
    // only.
    EXPECT_LE(q * BigUnsigned(divisor), big);
    EXPECT_GT((q + BigUnsigned(1)) * BigUnsigned(divisor), big) << divisor;
    // The two larger divisors exceed 1,000,000, so both functions must give zero there.
    EXPECT_EQ(quotient(BigUnsigned(1'000'000), BigUnsigned(divisor)),
              BigUnsigned(small_quotient(BigUnsigned(1'000'000), BigUnsigned(divisor))));
  }
  EXPECT_EQ(quotient(BigUnsigned(7), BigUnsigned(8)), BigUnsigned());
}

TEST(BigUnsignedTest, FractionsReadBackFromTheirText) {
  // The numerator is past 64 bits, and the ten-digit denominator is read as a group of one and a
  // group of nine. The last two fractions below print without a slash and must get their
  // denominator of 1 back.
  const BigFraction huge{BigUnsigned(123'456'789'012'345'678ULL) * two_to_64 * two_to_64,
                         BigUnsigned(1'938'000'000)};
  for (const BigFraction& fraction : {huge, BigFraction{BigUnsigned(26), BigUnsigned(475)},
                                      BigFraction{BigUnsigned(0), BigUnsigned(1)},
                                      BigFraction{BigUnsigned(1'000'000'000), BigUnsigned(1)}}) {
    // Parsing does not reduce, so `huge`, whose parts are both even, returns with the same parts.
    EXPECT_EQ(parse_fraction(to_string(fraction)), fraction) << to_string(fraction);
  }
  const std::string too_long(max_fraction_digits + 1, '9');
  // Covers empty parts, a zero denominator, a sign, a point, a second slash, a blank and one digit
  // too many.
  for (const std::string_view text :
       {std::string_view(""), std::string_view("/"), std::string_view("1/"), std::string_view("/2"),
        std::string_view("1/0"), std::string_view("-1/2"), std::string_view("1.5"),
        std::string_view("1/2/3"), std::string_view(" 1"), std::string_view(too_long)}) {
    EXPECT_FALSE(parse_fraction(text)) << text;
  }
  // The limit itself is still accepted.
  EXPECT_TRUE(parse_fraction(std::string(max_fraction_digits, '9')));
}

TEST(BigUnsignedTest, ReducesToLowestTerms) {
  const auto big = [](std::uint64_t n) { return BigUnsigned(n); };
  // The common divisor is 4.
  EXPECT_EQ(reduced(BigFraction{big(5700), big(364)}), (BigFraction{big(1425), big(91)}));
  // With a zero numerator the divisor is the whole denominator, which leaves 0/1.
  EXPECT_EQ(reduced(BigFraction{big(0), big(364)}), (BigFraction{big(0), big(1)}));
  EXPECT_EQ(reduced(BigFraction{big(7), big(13)}), (BigFraction{big(7), big(13)}));
  // A common factor past 64 bits.
  const BigUnsigned factor = big(1'000'000'007) * two_to_64;
  // The divisor found is 2 * `factor`, so the remainders and both final quotients work on several
  // limbs.
  EXPECT_EQ(reduced(BigFraction{factor * big(6), factor * big(4)}), (BigFraction{big(3), big(2)}));
}

TEST(DecimalTest, BigFractionsRoundLikeSmallOnes) {
  const BigFraction third{BigUnsigned(1), BigUnsigned(3)};
  EXPECT_EQ(decimal_text(third, {.decimals = 15}), "0.333333333333333");
  // Exactly half a hundredth rounds up: (5 * 200 + 1000) / 2000 is 1.
  EXPECT_EQ(decimal_text(BigFraction{BigUnsigned(5), BigUnsigned(1000)}, {.decimals = 2}), "0.01");
}

}  // namespace
}  // namespace flame
