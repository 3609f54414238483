#include "questions/set_items.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flame::questions {
namespace {

// An item as given, and what is read of it: the name (blanks inside kept), the setting, and the
// score or roll in hand; a name alone is the known item's.
TEST(SetItemsTest, ReadsNameSettingAndWhatIsInHand) {
  const std::vector<KnownItem> known = {
      {"검은 모자", Setting{1, EquipmentKind::armor, FlameKind::eternal}, {"STR : +30"}}};
  struct Row {
    std::string_view text;
    std::string name;
    Setting setting;
    std::optional<std::int64_t> in_hand;
    std::vector<std::string> roll;
  };
  const std::vector<Row> rows = {
      {"모자 160 방어구 강환불", "모자", {1, EquipmentKind::armor, FlameKind::strong}, {}, {}},
      {"  검은   모자 200 무기 영환불 120.5 ",
       "검은   모자",
       {2, EquipmentKind::weapon, FlameKind::eternal},
       120'500'000,
       {}},
      {"150 150 방어구 강환불 -3",
       "150",
       {0, EquipmentKind::armor, FlameKind::strong},
       -3'000'000,
       {}},
      {"신발 160 방어구 강환불 STR 30 공 3",
       "신발",
       {1, EquipmentKind::armor, FlameKind::strong},
       {},
       {"STR : 30", "공 : 3"}},
      {"검은 모자", "검은 모자", known[0].setting, {}, known[0].roll},
  };
  for (const Row& row : rows) {
    Problem problem;
    const std::optional<ItemGiven> item = read_item(row.text, known, problem);
    ASSERT_TRUE(item) << row.text << ": " << worded(problem, Audience::command_line);
    EXPECT_EQ(item->name, row.name);
    EXPECT_EQ(item->setting, row.setting) << row.text;
    EXPECT_EQ(item->in_hand, row.in_hand) << row.text;
    EXPECT_EQ(item->roll, row.roll) << row.text;
  }
}

// A known item written in full reads back as the item, its roll's lines as it holds them.
TEST(SetItemsTest, AKnownItemWrittenInFullReadsBack) {
  const KnownItem known{
      "검은 모자",
      {2, EquipmentKind::weapon, FlameKind::eternal},
      {"STR : +79", "DEX : +24", "착용 레벨 감소 : -25", "보스 몬스터 공격 시 데미지 : +12%"}};
  Problem problem;
  const std::optional<ItemGiven> item = read_item(item_text(known), {}, problem);
  ASSERT_TRUE(item) << worded(problem, Audience::command_line);
  EXPECT_EQ(item->name, known.name);
  EXPECT_EQ(item->setting, known.setting);
  EXPECT_EQ(item->roll, known.roll);
}

TEST(SetItemsTest, ASetIsBounded) {
  const std::vector<std::string> texts(most_set_items + 1, "모자 160 방어구 강환불");
  Problem problem;
  EXPECT_FALSE(read_items(texts, {}, problem));
  EXPECT_EQ(worded(problem, Audience::command_line), "--item 은 40개까지 줍니다.");
}

}  // namespace
}  // namespace flame::questions
