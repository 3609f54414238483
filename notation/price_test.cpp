/*
 * Checks how price text is read or refused, when a second word belongs to the price before it, and
 * how a typed line is split into words. The price tables go through parse_price, which gives a
 * number or else nothing and a message. Pairs of neighbouring words go through continues_price,
 * and split_words is tested here as well.
 */
#include "notation/price.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "notation/words.hpp"

namespace flame::notation {
namespace {

TEST(PriceTest, DigitsAndKoreanUnitsReadAlike) {
  // Units multiply the whole group before them: "3천500만" is (3 × 1,000 + 500) × 10,000 =
  // 35,000,000. A decimal is accepted when the product is whole, so "0.0001만" gives 1.
  const struct {
    std::string text;
    std::uint64_t price;
  } table[] = {
      {"30000000", 30'000'000},
      {"30,000,000", 30'000'000},
      {"3000만", 30'000'000},
      {"3,000만", 30'000'000},
      {"1억 5000만", 150'000'000},
      {"1억5,000만", 150'000'000},
      {"2.5억", 250'000'000},
      {"1조 2억 3만 4", 1'000'200'030'004},
      {"0.0001만", 1},
      {"1000조", max_price},
      {"999조 9999억 9999만 9999", max_price - 1},
      {"1", 1},
      // Thousands within a group, and 원 at the end, as players write money.
      {"3천만", 30'000'000},
      {"1억5천만", 150'000'000},
      {"1억 5천만", 150'000'000},
      {"5천", 5'000},
      {"3천500만", 35'000'000},
      {"1.5천만", 15'000'000},
      {"3000만원", 30'000'000},
      {"5억원", 500'000'000},
      {"30,000,000원", 30'000'000},
      {"1억5천만원", 150'000'000},
  };
  for (const auto& row : table) {
    std::string problem;
    EXPECT_EQ(parse_price(row.text, problem), row.price) << row.text << ": " << problem;
  }
}

TEST(PriceTest, RefusesWhatIsNoPrice) {
  // The refusals cover totals of zero, totals past max_price ("1000조 1" is one too many), units
  // that repeat or grow, misplaced commas, and fractions of one: "0.00001만" would be 0.1.
  for (const std::string text :
       {"",         "0",         "0만",          "-5",      "1001조", "1000조 1",
        "천만",     "1만 2억",   "1억억",        "1,0000",  "10,00",  ",100",
        "3천천만",  "3천5000만", "원",           "5억원원",

        "1.",       "1.5",       "0.00001만",    "12abc",   "만",     "99999999999999999999",
        "1000,000", "1억 1억",   "5000만 5000만"}) {
    std::string problem;
    EXPECT_FALSE(parse_price(text, problem)) << text;
    // Even empty text must leave a message that opens by quoting the input.
    EXPECT_TRUE(problem.starts_with("가격 \"")) << text << ": " << problem;
  }
}

TEST(PriceTest, ASplitPriceContinuesOnlyInSmallerUnits) {
  EXPECT_TRUE(continues_price("1억", "5000만"));
  // Only the end of the earlier word counts, so a condition's name and "=" may precede the unit.
  EXPECT_TRUE(continues_price("강환불=1조", "5,000억"));
  EXPECT_TRUE(continues_price("1조", "2.5억"));  // a point in the later part
  EXPECT_TRUE(continues_price("1억", "5천만"));
  EXPECT_TRUE(continues_price("1억원", "5000만원"));
  EXPECT_FALSE(continues_price("1억", "5천"));   // a bare number may be a condition's bound
  EXPECT_FALSE(continues_price("1억", "5000"));  // a bare number may be a condition's bound
  // The later unit must be strictly smaller; an equal one starts something else.
  EXPECT_FALSE(continues_price("1만", "5000만"));
  EXPECT_FALSE(continues_price("30000000", "5000만"));
  EXPECT_FALSE(continues_price("1억", "공격력142이상"));
}

TEST(WordsTest, BlanksSeparateAndQuotesKeep) {
  std::string problem;
  EXPECT_EQ(split_words("  공격력 142  이상\t--uses 5 ", problem),
            (std::vector<std::string>{"공격력", "142", "이상", "--uses", "5"}));
  // Quotes keep blanks but do not end a word, so a"b c"d comes out as one word.
  EXPECT_EQ(split_words("--roll \"STR : +79\" 'DEX : +24' a\"b c\"d", problem),
            (std::vector<std::string>{"--roll", "STR : +79", "DEX : +24", "ab cd"}));
  // An empty pair of quotes is a word of its own, while an empty line has none.
  EXPECT_EQ(split_words("\"\"", problem), (std::vector<std::string>{""}));
  EXPECT_EQ(split_words("", problem), (std::vector<std::string>{}));
  EXPECT_FALSE(split_words("--score \"STR+DEX", problem));
  EXPECT_EQ(problem, "따옴표(\")가 닫히지 않았습니다.");
}

}  // namespace
}  // namespace flame::notation
