/*
 * Checks both readers through tables of typed lines, with accepted and refused input in separate
 * tests. Accepted rows compare the parsed values; refused rows look for a telling fragment of the
 * Korean message, so the rest of its wording can change without breaking them. Each row starts
 * with a fresh `problem`, and failures print the row's text.
 */
#include "notation/character.hpp"

#include <gtest/gtest.h>

#include <string>

#include "option_data/stat_names.hpp"

namespace flame::notation {
namespace {

// Expected totals stand in the order main, sub, attack, damage. The rows show that 300 and 100 add
// up to 400, that a comma between totals is not taken into the number before it, that a given 0
// differs from no value, and that no single total is required.
TEST(CharacterTest, ReadsTotalsAsAStatWindowShowsThem) {
  const struct {
    std::string_view text;
    exact::CharacterTotals totals;
  } table[] = {
      {"주스탯 20,000 공격력 5,000 보공 300% 데미지 100", {20'000, std::nullopt, 5'000, 400}},
      {"주스탯20000,부스탯2000,공5000", {20'000, 2'000, 5'000, std::nullopt}},
      {"주 능력치 1 마력 1 보스 몬스터 공격 시 데미지 0", {1, std::nullopt, 1, 0}},
      {"뎀 45%", {std::nullopt, std::nullopt, std::nullopt, 45}},
  };
  for (const auto& row : table) {
    std::string problem;
    const std::optional<exact::CharacterTotals> totals = read_character(row.text, problem);
    // Stops the test on a refusal, since the next line reads the value.
    ASSERT_TRUE(totals) << row.text << ": " << problem;
    EXPECT_EQ(*totals, row.totals) << row.text;
  }
}

// "주스탯 많이" and "주스탯" reach the same bounds message by different ways: the first through the split
// of an unread amount, the second with an empty amount. The twenty-digit number overflows while
// being parsed and is reported as out of bounds too.
TEST(CharacterTest, RefusesTotalsThatAreNoCharacters) {
  const struct {
    std::string_view text;
    std::string_view problem;
  } table[] = {
      {"", "캐릭터의 합계를 주세요"},
      {"주스탯 많이", "1에서 10,000,000까지의 정수로 주세요: \"많이\""},
      {"주스탯", "1에서 10,000,000까지의 정수로 주세요: \"(수 없음)\""},
      {"주스탯 -20000", "1에서 10,000,000까지의 정수로"},
      {"주스탯 0", "1에서 10,000,000까지의 정수로"},
      {"공격력 2,000,000", "1에서 1,000,000까지의 정수로"},
      {"보공 300.5", "0에서 100,000까지의 정수로"},
      {"주스탯 99999999999999999999", "1에서 10,000,000까지의 정수로"},
      {"최대 HP 30000", "\"최대 HP\"는 그 가운데 하나가 아닙니다"},
      {"주스탯 1 주스탯 2", "주스탯을 두 번 주었습니다"},
  };
  for (const auto& row : table) {
    std::string problem;
    EXPECT_FALSE(read_character(row.text, problem)) << row.text;
    EXPECT_NE(problem.find(row.problem), std::string::npos) << row.text << ": " << problem;
  }
}

// Amounts are expected in millionths, so 4.5 is 4'500'000. An empty `in_terms_of` means the main
// stat, whether it was named or left out.
TEST(CharacterTest, ReadsARateGivenOutright) {
  const struct {
    std::string_view text;
    std::string_view stat;
    std::int64_t per;
    std::string_view in_terms_of;
    std::int64_t worth;
  } table[] = {
      {"보공 1% = 공격력 3", stat::boss_damage, 1'000'000, stat::attack_power, 3'000'000},
      {"공1=4.5", stat::attack_power, 1'000'000, {}, 4'500'000},
      {"부스탯 10 = 주스탯 1", exact::sub_stat_word, 10'000'000, {}, 1'000'000},
      {"데미지 1% = 0", stat::damage, 1'000'000, {}, 0},
  };
  for (const auto& row : table) {
    std::string problem;
    const std::optional<exact::GivenRate> rate = read_rate(row.text, problem);
    ASSERT_TRUE(rate) << row.text << ": " << problem;
    EXPECT_EQ(rate->stat, row.stat) << row.text;
    EXPECT_EQ(rate->per, row.per) << row.text;
    EXPECT_EQ(rate->in_terms_of, row.in_terms_of) << row.text;
    EXPECT_EQ(rate->worth, row.worth) << row.text;
    EXPECT_EQ(rate->text, row.text);
  }
}

// The rows follow the order of the checks: the shape around "=", then the main stat on the left,
// an unknown name, and last the amounts. 1.0000001 fails for its seventh decimal place.
TEST(CharacterTest, RefusesARateThatIsNone) {
  const struct {
    std::string_view text;
    std::string_view problem;
  } table[] = {
      {"보공 1% 공격력 3", "보공 1% = 공격력 3 처럼"},
      {"보공 1% = 공격력 3 = 4", "보공 1% = 공격력 3 처럼"},
      {"보공 = 공격력 3", "보공 1% = 공격력 3 처럼"},
      {"주스탯 1 = 공격력 0.25", "주스탯은 모든 환산의 단위라"},
      {"보곰 1% = 3", "환산: 알 수 없는 능력치입니다: \"보곰\""},
      {"보공 0% = 3", "앞의 양은 0보다 크게"},
      {"보공 1% = -3", "0 이상의 수"},
      {"보공 1% = 1.0000001", "소수점 아래 여섯 자리까지"},
  };
  for (const auto& row : table) {
    std::string problem;
    EXPECT_FALSE(read_rate(row.text, problem)) << row.text;
    EXPECT_NE(problem.find(row.problem), std::string::npos) << row.text << ": " << problem;
  }
}

}  // namespace
}  // namespace flame::notation
