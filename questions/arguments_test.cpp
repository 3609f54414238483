#include "questions/arguments.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "questions/options.hpp"

namespace flame::questions {
namespace {

/// What sorted arguments hold, in a line: each thing set, in a fixed order.
std::string described(const Arguments& sorted) {
  std::string said;
  const auto add = [&said](std::string_view name, const std::optional<std::string>& value) {
    if (value) said += std::string(name) + "=" + *value + " ";
  };
  for (const std::string_view word : sorted.positional) said += "[" + std::string(word) + "] ";
  for (const std::string_view line : sorted.roll_lines) said += "roll:" + std::string(line) + " ";
  if (sorted.rate_roll) said += "rate ";
  if (sorted.roll_from_input) said += "input ";
  if (sorted.compare) said += "compare ";
  if (sorted.format == answers::Format::json) said += "json ";
  if (sorted.detail) said += "detail ";
  if (sorted.item) said += "item:" + *sorted.item + " ";
  if (sorted.no_journal) said += "no-journal ";
  add("score", sorted.score);
  add("main", sorted.main_stat);
  add("sub", sorted.sub_stat);
  add("character", sorted.character);
  for (const std::string& rate : sorted.rates) said += "rate=" + rate + " ";
  for (const std::string& item : sorted.items) said += "set:" + item + " ";
  add("uses", sorted.uses);
  add("budget", sorted.budget);
  for (const std::string& price : sorted.prices) said += "price=" + price + " ";
  add("worth", sorted.worth);
  if (!said.empty()) said.pop_back();
  return said;
}

// Arguments, and what they set: every option that a question takes, by its row.
TEST(ArgumentsTest, EachOptionSetsWhatItsRowSays) {
  struct Row {
    std::vector<std::string_view> args;
    std::string sets;
  };
  const std::vector<Row> rows = {
      {{"200", "무기", "--compare", "공", "142", "이상"}, "[200] [무기] [공] [142] [이상] compare"},
      {{"--roll", "STR : +12", "DEX : +3", "--json"}, "roll:STR : +12 roll:DEX : +3 rate json"},
      {{"--detail", "--roll", "-"}, "rate input detail"},
      {{"--equipment", "모자", "--no-journal"}, "item:모자 no-journal"},
      {{"--roll", "-"}, "rate input"},
      {{"--score", "LUK+4공격력"}, "score=LUK+4공격력"},
      {{"--main", "LUK", "--sub", "DEX"}, "main=LUK sub=DEX"},
      {{"--character", "주스탯 20000 공 5000", "--rate", "보공 1% = 공 3", "--rate",
        "올스탯 1% = 12"},
       "character=주스탯 20000 공 5000 rate=보공 1% = 공 3 rate=올스탯 1% = 12"},
      {{"--uses", "30"}, "uses=30"},
      // Each item of a set is one argument, blanks and all.
      {{"--item", "모자 160 방어구 강환불 120", "--item", "신발"},
       "set:모자 160 방어구 강환불 120 set:신발"},
      // An amount that a shell split in two is joined again.
      {{"--budget", "1억", "5000만", "--worth", "100만"}, "budget=1억 5000만 worth=100만"},
      {{"--price", "강환불=1000만", "--price", "영환불=3000만"},
       "price=강환불=1000만 price=영환불=3000만"},
      // A number is a value wherever it stands, and after "--" nothing is an option.
      {{"STR", "-25", "--", "--uses"}, "[STR] [-25] [--uses]"},
  };
  std::set<std::string_view> shown;
  for (const Row& row : rows) {
    Problem problem;
    const std::optional<Arguments> sorted = sort_arguments(row.args, problem);
    ASSERT_TRUE(sorted) << worded(problem, Audience::command_line);
    EXPECT_EQ(described(*sorted), row.sets);
    for (const std::string_view arg : row.args) shown.insert(arg);
  }
  // A new option comes with a row here.
  for (const Option& option : options) {
    if (option.take != nullptr) {
      EXPECT_TRUE(shown.contains(option.name)) << option.name;
    }
  }
}

TEST(ArgumentsTest, RefusesWhatNoOptionTakes) {
  struct Row {
    std::vector<std::string_view> args;
    std::string problem;
  };
  const std::vector<Row> rows = {
      {{"--budjet", "1억"}, "알 수 없는 옵션입니다: \"--budjet\". 혹시: --budget?"},
      // The program answers these before it reads a question: a reader takes none of them.
      {{"--help"}, "알 수 없는 옵션입니다: \"--help\"."},
      {{"--uses"}, "--uses 뒤에 값을 주세요."},
      {{"-"}, "- 는 --roll 뒤에서만 씁니다 (결과 줄을 표준 입력에서 읽기)."},
  };
  for (const Row& row : rows) {
    Problem problem;
    EXPECT_FALSE(sort_arguments(row.args, problem));
    EXPECT_EQ(worded(problem, Audience::command_line), row.problem);
  }
}

}  // namespace
}  // namespace flame::questions
