#include "journal/entry.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

namespace flame::journal {
namespace {

// The values are picked to strain the format: quotes and a backslash in the name need escapes, the
// print starts with a zero digit that must be kept, and `uses` and `worth` stay unset so that null
// is written beside real numbers.
Entry an_entry() {
  Entry entry;
  entry.time = "2026-12-18T06:06:34Z";
  entry.run = "2026-12-18T06:00:00Z 모자";
  entry.item = "모자 \"좋은\" \\ 것";
  entry.setting = {*level_index(200), EquipmentKind::weapon, FlameKind::eternal};
  entry.lines = {"STR : +79", "보스 몬스터 공격 시 데미지 : +12%"};
  entry.score = "LUK+0.1DEX+4공격력+10올스탯";
  entry.main_stat = "LUK";
  entry.sub_stat = "DEX";
  entry.value = 81'400'000;
  entry.verdict = exact::Decision::go_on;
  entry.planned = {.price = 30'000'000, .budget = 500'000'000};
  entry.rolls = 3;
  entry.since_plan = 2;
  entry.spent = 90'000'000;
  entry.print = 0x0123'4567'89ab'cdefULL;
  return entry;
}

TEST(EntryTest, ReadsBackWhatItWrote) {
  const Entry entry = an_entry();
  const std::string line = entry_line(entry);
  ASSERT_TRUE(line.ends_with("}\n"));
  EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line, whatever the item's name holds
  std::string problem;
  const std::optional<Entry> read = read_entry(line.substr(0, line.size() - 1), problem);
  ASSERT_TRUE(read) << problem << "\n" << line;
  EXPECT_EQ(*read, entry);
  // Nothing optional given: read back as nothing.
  Entry bare = an_entry();
  bare.value.reset();
  bare.verdict.reset();
  bare.planned = {};
  bare.spent.reset();
  bare.score.clear();
  bare.main_stat.clear();
  bare.sub_stat.clear();
  // Here the line feed stays on the line, unlike above: the reader skips blanks after the object.
  EXPECT_EQ(read_entry(entry_line(bare), problem), bare) << problem;
  // A negative score with six decimals.
  bare.value = -1'000'001;
  EXPECT_EQ(read_entry(entry_line(bare), problem), bare) << problem;
}

// Lines torn by a crash or edited by hand are no entries; each says why.
TEST(EntryTest, DamagedLinesAreRefused) {
  const std::string line = entry_line(an_entry());
  const std::string whole = line.substr(0, line.size() - 1);
  // Edits a copy of the good line. Should `from` not occur in it, `replace` throws, so a changed
  // format cannot leave a case testing an undamaged line.
  const auto replaced = [&whole](const std::string& from, const std::string& to) {
    std::string edited = whole;
    edited.replace(edited.find(from), from.size(), to);
    return edited;
  };
  const std::string damaged[] = {
      whole.substr(0, whole.size() / 2),               // torn
      "",                                              // nothing
      "hello",                                         // no JSON
      replaced(R"("journal": 1)", R"("journal": 2)"),  // a version not known
      replaced(R"("level": 200)", R"("level": "200")"),
      replaced(R"("level": 200)", R"("level": 199)"),
      replaced(R"("flame": "영환불")", R"("flame": "불")"),
      replaced(R"("value": 81.4)", R"("value": 81.4.4)"),
      replaced(R"("verdict": "go_on")", R"("verdict": "maybe")"),
      replaced(R"("rolls": 3)", R"("rolls": -3)"),
      replaced(R"("lines": [)", R"("lines": [3, )"),
      whole + "x",
  };
  for (const std::string& text : damaged) {
    // Fresh for each line, so that a message left by an earlier one cannot hide a missing one.
    std::string problem;
    EXPECT_FALSE(read_entry(text, problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
}

/// The time `at` as the journal writes it, by the standard library's calendar.
std::string utc_text(std::chrono::system_clock::time_point at) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(at);
  const auto day = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(seconds - day);
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return text.data();
}

// The time is the clock's, in UTC, as the calendar gives it.
TEST(EntryTest, TimeIsTheClocksInUtc) {
  const std::string before = utc_text(std::chrono::system_clock::now());
  const std::string now = time_now();
  const std::string after = utc_text(std::chrono::system_clock::now());
  ASSERT_EQ(now.size(), 20U) << now;
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace flame::journal
