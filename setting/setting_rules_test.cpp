/*
 * Checks `read_setting` from both sides. Three good words must give the setting they name, and
 * each row of bad words must give the expected message and the expected one-line text.
 */
#include "setting/setting_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "setting/refusals.hpp"

namespace flame {
namespace {

TEST(ReadSettingTest, ThreeWordsGiveTheSetting) {
  SettingRefusal refusal;
  const std::optional<Setting> setting = read_setting(" 0200 ", "무기", "영환불", refusal);
  // The spaces around the level and its leading zero must not matter: " 0200 " is read as 200.
  ASSERT_TRUE(setting);
  // `level_at` is an index, so the level itself is looked up before it is compared.
  EXPECT_EQ(accepted_levels[setting->level_at], 200);
  EXPECT_EQ(setting->kind, EquipmentKind::weapon);
  EXPECT_EQ(setting->flame, FlameKind::eternal);
}

struct Refused {
  std::string_view level, kind, flame;
  std::string_view message;
  std::string said;
};

class ReadSettingRefusalTest : public ::testing::TestWithParam<Refused> {};

// The first word that is none is refused, in the words the console's questions use.
TEST_P(ReadSettingRefusalTest, SaysWhichWordAndWhy) {
  const Refused& given = GetParam();
  SettingRefusal refusal;
  EXPECT_FALSE(read_setting(given.level, given.kind, given.flame, refusal));
  EXPECT_EQ(refusal.message, given.message);
  EXPECT_EQ(refusal.text(), given.said);
}

// The 151 row also carries the kind that the next row refuses, so it passes only while the level
// is checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettingRefusalTest,
    ::testing::Values(Refused{"150.0", "무기", "강환불", messages::level_not_whole_number,
                              "레벨은 정수로 입력하세요: \"150.0\""},
                      Refused{"151", "망토", "강환불", messages::level_without_tables,
                              "지원하지 않는 레벨입니다: \"151\""},
                      Refused{"160", "망토", "불꽃", messages::unknown_kind,
                              "지원하지 않는 아이템 종류입니다: \"망토\""},
                      Refused{"160", "방어구", "", messages::unknown_item,
                              "지원하지 않는 환생의 불꽃 종류입니다: \"\""}));

}  // namespace
}  // namespace flame
