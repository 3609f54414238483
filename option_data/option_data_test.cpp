/*
 * Checks the option tables against values written out by hand: value rows, pool positions,
 * divisions, report orders, grade weights and the texts accepted as settings. The tables' own
 * static assertions show that they agree with each other; these tests pin the actual numbers and
 * orders, which could change while staying consistent. Two suites are parameterised, one over
 * level and equipment kind, the other over every pool position, and their case types print a short
 * label when a case fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "option_data/tables.hpp"
#include "simulation/roll_tables.hpp"

namespace flame {
namespace {

struct ValueRowsCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores, as GoogleTest requires.
  std::string name;
  std::size_t level_index;
  EquipmentKind kind;
  // The expected rows, where a row's index is its division.
  std::vector<ValueRow> rows;
  // GoogleTest finds this through the argument's type and prints the name instead of the object's
  // raw bytes.
  friend void PrintTo(const ValueRowsCase& c, std::ostream* out) { *out << c.name; }
};

class ValueRowsTest : public ::testing::TestWithParam<ValueRowsCase> {};

TEST_P(ValueRowsTest, AssembledInDivisionOrder) {
  const ValueRowsCase& c = GetParam();
  const std::span<const ValueRow> rows = value_rows(c.level_index, c.kind);
  // Copying the span into a vector makes the comparison cover the length too, so a missing or
  // extra row fails.
  EXPECT_EQ(std::vector<ValueRow>(rows.begin(), rows.end()), c.rows);
}

// These three rows are the same at every level, so the cases share them. They stand before the
// case array because objects at namespace scope in one file are initialised in order, and the
// array copies them.
const ValueRow wear = {-15, -20, -25, -30, -35};
const ValueRow small = {3, 4, 5, 6, 7};
const ValueRow boss = {6, 8, 10, 12, 14};

// Armor has five rows and a weapon seven. The weapon's extra rows, attack at 3 and boss damage at
// 4, push the wear row from 3 to 5 and the small row from 4 to 6.
const ValueRowsCase value_rows_cases[] = {
    {"armor150",
     0,
     EquipmentKind::armor,
     {{24, 32, 40, 48, 56}, {12, 16, 20, 24, 28}, {1350, 1800, 2250, 2700, 3150}, wear, small}},
    {"armor160",
     1,
     EquipmentKind::armor,
     {{27, 36, 45, 54, 63}, {15, 20, 25, 30, 35}, {1440, 1920, 2400, 2880, 3360}, wear, small}},
    {"armor200",
     2,
     EquipmentKind::armor,
     {{33, 44, 55, 66, 77}, {18, 24, 30, 36, 42}, {1800, 2400, 3000, 3600, 4200}, wear, small}},
    {"weapon150",
     0,
     EquipmentKind::weapon,
     {{24, 32, 40, 48, 56},
      {12, 16, 20, 24, 28},
      {1350, 1800, 2250, 2700, 3150},
      {21, 31, 42, 55, 71},
      boss,
      wear,
      small}},
    {"weapon160",
     1,
     EquipmentKind::weapon,
     {{27, 36, 45, 54, 63},
      {15, 20, 25, 30, 35},
      {1440, 1920, 2400, 2880, 3360},
      {31, 46, 63, 82, 108},
      boss,
      wear,
      small}},
    {"weapon200",
     2,
     EquipmentKind::weapon,
     {{33, 44, 55, 66, 77},
      {18, 24, 30, 36, 42},
      {1800, 2400, 3000, 3600, 4200},
      {54, 78, 108, 142, 182},
      boss,
      wear,
      small}},
};

// The lambda names each instance after its case, such as armor150, where the default would be a
// running number.
INSTANTIATE_TEST_SUITE_P(EveryLevelAndKind, ValueRowsTest, ::testing::ValuesIn(value_rows_cases),
                         [](const auto& test) { return test.param.name; });

TEST(SettingsTest, AcceptedTextsAreExact) {
  EXPECT_EQ(find_equipment_kind("방어구"), EquipmentKind::armor);
  EXPECT_EQ(find_equipment_kind("무기"), EquipmentKind::weapon);
  EXPECT_EQ(find_flame_kind("강환불"), FlameKind::strong);
  EXPECT_EQ(find_flame_kind("영환불"), FlameKind::eternal);
  EXPECT_EQ(level_index(150), 0U);
  EXPECT_EQ(level_index(160), 1U);
  EXPECT_EQ(level_index(200), 2U);
  // Near misses that trimming, a default or translation would let through, including the carriage
  // return left by a Windows line ending. Each goes to both lookups.
  for (const char* refused : {"무기 ", " 무기", "", "weapon", "방어구\r"}) {
    EXPECT_FALSE(find_equipment_kind(refused)) << refused;
    EXPECT_FALSE(find_flame_kind(refused)) << refused;
  }
  // Covers zero, the neighbours of 150, a gap between accepted levels, a flipped sign and an extra
  // digit.
  for (const std::int64_t level : {0, 149, 151, 170, -150, 1500}) EXPECT_FALSE(level_index(level));
  EXPECT_EQ(find_setting(160, "무기", "영환불"),
            (Setting{1, EquipmentKind::weapon, FlameKind::eternal}));
  // One bad part is enough to refuse the whole setting, even when the other two are accepted.
  EXPECT_FALSE(find_setting(160, "무기", "영환불 "));
  EXPECT_FALSE(find_setting(161, "무기", "영환불"));
}

TEST(DivisionsTest, EveryPoolEntryHasOneDivision) {
  for (const EquipmentKind kind : {EquipmentKind::armor, EquipmentKind::weapon}) {
    for (std::size_t position = 0; position < pool_size; ++position) {
      const std::optional<int> division =
          division_of(divisions_of(kind), options_of(kind)[position]);
      // Must be an ASSERT: it leaves the test before the next line would dereference an empty
      // optional.
      ASSERT_TRUE(division) << position;
      // Compares a fresh search of the map with the array computed at compile time, which rolls
      // index by position.
      EXPECT_EQ(*division, option_divisions_of(kind)[position]) << position;
    }
  }
  EXPECT_EQ(division_of(armor_divisions, {stat::str, stat::dex}), 1);
  EXPECT_EQ(division_of(armor_divisions, {stat::str}), 0);
  EXPECT_FALSE(division_of(armor_divisions, {stat::dex, stat::str}));  // pairs are ordered
  // Damage is a weapon option, so the armor map has no member for it.
  EXPECT_FALSE(division_of(armor_divisions, {stat::damage}));
}

/// One pool position written out by hand, apart from the tables: its option, its division, and
/// what it is worth on a level-160 item at grade 2. A table fault (an option moved to another
/// division, a row swapped) changes what the roll reads and fails here, though the exact odds
/// would move along with it.
struct PoolPosition {
  EquipmentKind kind;
  std::size_t position;
  Option option;
  int division;
  // Grades count from 0, so this is the third entry of the division's row.
  int value_at_160_grade_2;
  // The suite below gives its cases no names, so this label is what tells which kind and position
  // failed.
  friend void PrintTo(const PoolPosition& p, std::ostream* out) {
    *out << (p.kind == EquipmentKind::armor ? "armor" : "weapon") << " position " << p.position;
  }
};

constexpr auto on_armor = EquipmentKind::armor;
constexpr auto on_weapon = EquipmentKind::weapon;

// Lists all 19 positions of both kinds. Stat names are literals rather than the `stat` constants,
// so a changed constant fails too. Positions 10, 13, 15 and 16 hold the same option on both kinds
// but in different divisions.
const PoolPosition pool_positions[] = {
    {on_armor, 0, {"STR"}, 0, 45},
    {on_armor, 1, {"DEX"}, 0, 45},
    {on_armor, 2, {"LUK"}, 0, 45},
    {on_armor, 3, {"INT"}, 0, 45},
    {on_armor, 4, {"STR", "DEX"}, 1, 25},
    {on_armor, 5, {"STR", "INT"}, 1, 25},
    {on_armor, 6, {"STR", "LUK"}, 1, 25},
    {on_armor, 7, {"DEX", "INT"}, 1, 25},
    {on_armor, 8, {"DEX", "LUK"}, 1, 25},
    {on_armor, 9, {"INT", "LUK"}, 1, 25},
    {on_armor, 10, {"올스탯"}, 4, 5},
    {on_armor, 11, {"최대 HP"}, 2, 2400},
    {on_armor, 12, {"최대 MP"}, 2, 2400},
    {on_armor, 13, {"착용 레벨 감소"}, 3, -25},
    {on_armor, 14, {"방어력"}, 0, 45},
    {on_armor, 15, {"공격력"}, 4, 5},
    {on_armor, 16, {"마력"}, 4, 5},
    {on_armor, 17, {"이동속도"}, 4, 5},
    {on_armor, 18, {"점프력"}, 4, 5},
    {on_weapon, 0, {"STR"}, 0, 45},
    {on_weapon, 1, {"DEX"}, 0, 45},
    {on_weapon, 2, {"LUK"}, 0, 45},
    {on_weapon, 3, {"INT"}, 0, 45},
    {on_weapon, 4, {"STR", "DEX"}, 1, 25},
    {on_weapon, 5, {"STR", "INT"}, 1, 25},
    {on_weapon, 6, {"STR", "LUK"}, 1, 25},
    {on_weapon, 7, {"DEX", "INT"}, 1, 25},
    {on_weapon, 8, {"DEX", "LUK"}, 1, 25},
    {on_weapon, 9, {"INT", "LUK"}, 1, 25},
    {on_weapon, 10, {"올스탯"}, 6, 5},
    {on_weapon, 11, {"최대 HP"}, 2, 2400},
    {on_weapon, 12, {"최대 MP"}, 2, 2400},
    {on_weapon, 13, {"착용 레벨 감소"}, 5, -25},
    {on_weapon, 14, {"방어력"}, 0, 45},
    {on_weapon, 15, {"공격력"}, 3, 63},
    {on_weapon, 16, {"마력"}, 3, 63},
    {on_weapon, 17, {"보스 몬스터 공격 시 데미지"}, 4, 10},
    {on_weapon, 18, {"데미지"}, 6, 5},
};

class PoolPositionTest : public ::testing::TestWithParam<PoolPosition> {};

TEST_P(PoolPositionTest, OptionDivisionAndValueAsWrittenByHand) {
  const PoolPosition& expected = GetParam();
  // Level index 1 stands for level 160; the assertion that follows stops the test if the level
  // list is ever reordered, since the expected values would no longer apply.
  const RollTables tables = roll_tables({1, expected.kind, FlameKind::strong});
  ASSERT_EQ(tables.setting.level(), 160);
  // `at` throws on a position out of range, which fails the test instead of reading past the
  // array.
  EXPECT_EQ(tables.options->at(expected.position), expected.option);
  const int division = tables.option_divisions->at(expected.position);
  EXPECT_EQ(division, expected.division);
  // Follows the path from position to division to row to grade. Weapon position 15 has division 3,
  // whose level-160 row is 31, 46, 63, 82, 108, so grade 2 gives 63.
  EXPECT_EQ(tables.data[static_cast<std::size_t>(division)][2], expected.value_at_160_grade_2);
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, PoolPositionTest, ::testing::ValuesIn(pool_positions));

TEST(DivisionsTest, SmallRowMembersDifferByKind) {
  // On armor attack and magic power share the small row with all stats; on a weapon they take
  // the level's weapon row, and defence always takes the single-stat row.
  const std::size_t level200 = 2;
  // Looks a single stat up through its division. Weapon attack power leads to division 3 and, at
  // level 200 and grade 4, to 182. A stat missing from the kind's map makes `value()` throw.
  const auto value = [&](EquipmentKind kind, std::string_view stat_name, std::size_t grade) {
    const int division = division_of(divisions_of(kind), {stat_name}).value();
    return value_rows(level200, kind)[static_cast<std::size_t>(division)][grade];
  };
  EXPECT_EQ(value(EquipmentKind::armor, stat::attack_power, 4), 7);
  EXPECT_EQ(value(EquipmentKind::weapon, stat::attack_power, 4), 182);
  EXPECT_EQ(value(EquipmentKind::armor, stat::all_stats, 0), 3);
  EXPECT_EQ(value(EquipmentKind::weapon, stat::all_stats, 0), 3);
  EXPECT_EQ(value(EquipmentKind::armor, stat::defence, 4), 77);
  EXPECT_EQ(value(EquipmentKind::weapon, stat::wear_level_reduction, 0), -15);
  EXPECT_EQ(value(EquipmentKind::armor, stat::wear_level_reduction, 0), -15);
}

// Only positions 17 and 18 depend on the equipment kind, so a shift in the shared head would move
// every later option on both.
TEST(PoolsTest, ShareAllButTheLastTwoPositions) {
  for (std::size_t position = 0; position < 17; ++position) {
    EXPECT_EQ(armor_options[position], weapon_options[position]) << position;
  }
  EXPECT_EQ(armor_options[17], Option{"이동속도"});
  EXPECT_EQ(armor_options[18], Option{"점프력"});
  EXPECT_EQ(weapon_options[17], Option{"보스 몬스터 공격 시 데미지"});
  EXPECT_EQ(weapon_options[18], Option{"데미지"});
  // The pairs fill positions 4 to 9; checking both ends catches a shifted run or a swapped pair,
  // since pairs are ordered.
  EXPECT_EQ(armor_options[4], (Option{"STR", "DEX"}));
  EXPECT_EQ(armor_options[9], (Option{"INT", "LUK"}));
}

// The static assertions check which stats an order holds, not their sequence, so a reordering is
// caught here. INT comes before LUK, unlike in the pools, and all stats come last for both kinds.
TEST(ReportOrdersTest, CommonHeadThenKindTail) {
  const ReportOrder armor = {
      "STR",    "DEX",  "INT",    "LUK",      "최대 HP", "최대 MP", "착용 레벨 감소",
      "공격력", "마력", "방어력", "이동속도", "점프력",  "올스탯"};
  const ReportOrder weapon = {"STR",
                              "DEX",
                              "INT",
                              "LUK",
                              "최대 HP",
                              "최대 MP",
                              "착용 레벨 감소",
                              "공격력",
                              "마력",
                              "방어력",
                              "보스 몬스터 공격 시 데미지",
                              "데미지",
                              "올스탯"};
  EXPECT_EQ(print_order_of(EquipmentKind::armor), armor);
  EXPECT_EQ(print_order_of(EquipmentKind::weapon), weapon);
}

// Moving a hundredth from one middle grade to another, say 30 and 36 to 31 and 35, keeps the sum
// at 100 and still compiles; it fails here.
TEST(GradeOddsTest, WeightsInHundredths) {
  EXPECT_EQ(probs_of(FlameKind::strong), (GradeWeights{20, 30, 36, 14, 0}));
  EXPECT_EQ(probs_of(FlameKind::eternal), (GradeWeights{0, 29, 45, 25, 1}));
}

// Looking at `first` alone is enough: every stat that stands second in a pair also has a single
// entry of its own in the pool.
TEST(PercentMarkTest, OnlyDamagesAndAllStats) {
  for (const OptionPool* pool : {&armor_options, &weapon_options}) {
    for (const Option& option : *pool) {
      const bool marked = option.first == "올스탯" || option.first == "데미지" ||
                          option.first == "보스 몬스터 공격 시 데미지";
      EXPECT_EQ(is_percent_marked(option.first), marked) << option.first;
    }
  }
}

}  // namespace
}  // namespace flame
