#include "answers/readable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "exact/within_uses.hpp"

namespace flame::answers {
namespace {

struct ReadableCase {
  Fraction chance;
  std::string percent;
  std::optional<std::string> one_in;
  friend void PrintTo(const ReadableCase& c, std::ostream* out) {
    *out << c.chance.numerator << "/" << c.chance.denominator;
  }
};

class ReadableChanceTest : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableChanceTest, NeverZeroNeverCertainUnlessExactly) {
  EXPECT_EQ(readable_percent(GetParam().chance), GetParam().percent);
  EXPECT_EQ(about_one_in(GetParam().chance), GetParam().one_in);
  // The same chance as big numbers reads the same.
  const BigFraction big{BigUnsigned(static_cast<std::uint64_t>(GetParam().chance.numerator)),
                        BigUnsigned(GetParam().chance.denominator)};
  EXPECT_EQ(readable_percent(big), GetParam().percent);
  EXPECT_EQ(about_one_in(big), GetParam().one_in);
}

INSTANTIATE_TEST_SUITE_P(
    Chances, ReadableChanceTest,
    ::testing::Values(
        ReadableCase{{0, 1}, "0%", std::nullopt}, ReadableCase{{1, 1}, "100.00%", std::nullopt},
        ReadableCase{{71, 475}, "14.95%", std::nullopt},
        ReadableCase{{1, 100}, "1.00%", std::nullopt},
        // Just under 1%: rare enough to say one in how many.
        ReadableCase{{99, 10'000}, "0.990%", "약 101번에 1번"},
        ReadableCase{{57, 96900}, "0.0588%", "약 1,700번에 1번"},
        // One in 499.5 rounds up to one in 500.
        ReadableCase{{2, 999}, "0.200%", "약 500번에 1번"},
        ReadableCase{{1, 1'700'000'000}, "0.0000000588%", "약 1,700,000,000번에 1번"},
        ReadableCase{{999'999, 1'000'000}, "99.9999%", std::nullopt},
        ReadableCase{{999'999'998, 1'000'000'000}, "99.9999998%", std::nullopt},
        // Nine decimals cannot tell these from 1 or 0: no digits of noise.
        ReadableCase{{INT64_MAX - 1, INT64_MAX}, "99.99% 넘게", std::nullopt},
        ReadableCase{{1'999'999'999, 2'000'000'000}, "99.99% 넘게", std::nullopt},
        ReadableCase{{1, 2'000'000'001}, "0.0000001% 미만", "약 2,000,000,001번에 1번"},
        // The rarest outcome of a roll.
        ReadableCase{{1, 387'600'000'000}, "0.0000001% 미만", "약 387,600,000,000번에 1번"}));

TEST(ReadableTest, PlainPercentHasTwoDecimals) {
  EXPECT_EQ(plain_percent({4, 19}), "21.05%");
  EXPECT_EQ(plain_percent({1, 1}), "100.00%");
  EXPECT_EQ(plain_percent({0, 1}), "0.00%");
  EXPECT_EQ(plain_percent({INT64_MAX, UINT64_MAX}), "50.00%");  // no overflow on the way
}

// A chance worked out in long double may land a rounding error outside 0 to 1: it reads as the
// end it passed, never as a number past it.
TEST(ReadableTest, ApproximateChancesStayWithinZeroAndOne) {
  EXPECT_EQ(readable_percent(-1e-15L), "0%");
  EXPECT_EQ(readable_percent(0.0L), "0%");
  EXPECT_EQ(readable_percent(1.0L), "100.00%");
  EXPECT_EQ(readable_percent(1.0L + 1e-15L), "100.00%");
  EXPECT_EQ(readable_percent(0.25L), "25.00%");
  // The float noise of a sum of chances near 1.
  EXPECT_EQ(readable_percent(0.999999999999997L), "99.99% 넘게");
}

TEST(ReadableTest, ManyUsesOfARareChance) {
  const BigFraction many = exact::chance_within({1, 1'938'000'000}, exact::max_uses);
  EXPECT_EQ(readable_percent(many), "0.000516%");
}

TEST(ReadableTest, MoneyInKoreanUnits) {
  const auto big = [](std::uint64_t n) { return BigUnsigned(n); };
  const struct {
    BigFraction amount;
    std::string text;
  } table[] = {
      {{big(0), big(1)}, "0"},
      {{big(9'999), big(1)}, "9,999"},
      // Exactly a unit is written in that unit, not in the one below.
      {{big(10'000), big(1)}, "1만"},
      {{big(100'000'000), big(1)}, "1억"},
      {{big(1'000'000'000'000), big(1)}, "1조"},
      {{big(30'000'000), big(1)}, "3,000만"},
      {{big(30'001'234), big(1)}, "3,000만 1,234"},
      // An amount that is no whole number (an expected cost), to 만 from 1만 up.
      {{big(177'048'373), big(2)}, "약 8,852만"},
      {{big(19'999), big(2)}, "약 1만"},
      {{big(19'997), big(2)}, "약 9,999"},
      {{big(150'000'000), big(1)}, "1억 5,000만"},
      // Beyond 1억, the two largest units, rounded half up, with "약" when not exact.
      {{big(548'076'923), big(1)}, "약 5억 4,808만"},
      {{big(7'125'000'000), big(13)}, "약 5억 4,808만"},
      {{big(100'000'000'000), big(1)}, "1,000억"},
      {{big(999'999'999'999), big(1)}, "약 1조"},
      {{big(1'000'000'000'000), big(3)}, "약 3,333억 3,333만"},
      {{big(1), big(3)}, "약 0"},
      {{big(5), big(2)}, "약 3"},
      {{big(1'000'000'000'000'000) * big(1'000'000'000), big(1)}, "1자"},
      // Past the largest unit, its count grows.
      {{big(1'000'000'000'000'000) * big(1'000'000'000'000'000) * big(1'000'000'000'000), big(1)},
       "100,000,000,000,000양"},
  };
  for (const auto& row : table) EXPECT_EQ(money_text(row.amount), row.text) << row.text;
}

}  // namespace
}  // namespace flame::answers
