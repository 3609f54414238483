#include "journal/journal_view.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "io/sink.hpp"

namespace flame::journal {
namespace {

Entry roll(const std::string& item, std::uint64_t n) {
  Entry entry;
  entry.time = "2026-12-18T06:06:34Z";
  entry.run = "a run";
  entry.item = item;
  entry.setting = {*level_index(200), EquipmentKind::weapon, FlameKind::eternal};
  entry.lines = {"STR : +" + std::to_string(n), "DEX : +24", "착용 레벨 감소 : -25"};
  entry.score = "STR+4공격력+10올스탯";
  entry.main_stat = "STR";
  entry.planned.price = 30'000'000;
  entry.spent = n * 30'000'000;
  entry.rolls = n;
  entry.verdict = exact::Decision::go_on;
  return entry;
}

class JournalViewTest : public ::testing::Test {
 protected:
  // Times are shown in the player's zone: UTC here, so that they read as kept.
  void SetUp() override {
#ifdef _WIN32
    _putenv_s("TZ", "UTC");
    _tzset();
#else
    ::setenv("TZ", "UTC", 1);  // NOLINT(concurrency-mt-unsafe)
    ::tzset();
#endif
  }
};

// An item's last rolls, the rest one word away; what was spent, the best and its luck; the
// damaged lines by number.
TEST_F(JournalViewTest, AnItemAtAGlance) {
  Contents contents;
  for (std::uint64_t n = 1; n <= 12; ++n) contents.entries.push_back(roll("모자", n));
  contents.damaged.push_back({7, "기록 한 줄이 아닙니다 (잘렸거나 고쳐진 줄)"});
  const std::string item = "모자";
  StringSink brief;
  write_journal_text(brief, contents, &item, false, "--detail");
  const std::string text = brief.str();
  EXPECT_NE(text.find("모자 · 레벨 200 · 무기 · 영환불 · 점수 STR+4공격력+10올스탯"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("\n1    "), std::string::npos) << text;  // the first two are left out
  EXPECT_NE(text.find("\n3    12-18 06:06      3   계속"), std::string::npos) << text;
  EXPECT_NE(text.find("(앞의 2번은 --detail)"), std::string::npos) << text;
  EXPECT_NE(text.find("12번 씀, 3억 6,000만"), std::string::npos) << text;
  EXPECT_NE(text.find("최고는 12번째"), std::string::npos) << text;
  EXPECT_NE(text.find("기록의 7번째 줄은 읽을 수 없어 건너뛰었습니다"), std::string::npos) << text;
  StringSink whole;
  write_journal_text(whole, contents, &item, true, "--detail");
  EXPECT_NE(whole.str().find("\n1    "), std::string::npos) << whole.str();
}

TEST_F(JournalViewTest, EveryItemOnALine) {
  Contents contents;
  contents.entries = {roll("모자", 1), roll("장갑, 왼쪽", 2), roll("모자", 3)};
  StringSink text;
  write_journal_text(text, contents, nullptr, false, "--detail");
  // The item used last first.
  EXPECT_LT(text.str().find("모자"), text.str().find("장갑, 왼쪽")) << text.str();
  StringSink empty;
  write_journal_text(empty, {}, nullptr, false, "--detail");
  EXPECT_NE(empty.str().find("기록이 아직 없습니다"), std::string::npos);
}

// A kept time shows in the player's zone (here nine hours east, over a year's end); a time that is
// not as the journal keeps it (a hand edit) shows as it stands.
TEST_F(JournalViewTest, TimesShowInThePlayersZoneAndAnOddOneAsItStands) {
#ifdef _WIN32
  _putenv_s("TZ", "KST-9");
  _tzset();
#else
  ::setenv("TZ", "KST-9", 1);  // NOLINT(concurrency-mt-unsafe)
  ::tzset();
#endif
  struct Case {
    std::string kept;
    std::string shown;
  };
  const Case cases[] = {
      {"2026-12-31T20:30:00Z", "01-01 05:30"},
      {"2026-06-01T00:00:59Z", "06-01 09:00"},
      {"2026-13-01T00:00:00Z", "2026-13-01T00:00:00Z"},
      {"2026-12-18 06:06:34Z", "2026-12-18 06:06:34Z"},
      {"2026-12-18T06:06:34", "2026-12-18T06:06:34"},
      {"2026-1a-18T06:06:34Z", "2026-1a-18T06:06:34Z"},
  };
  for (const Case& c : cases) {
    Contents contents;
    contents.entries = {roll("모자", 1)};
    contents.entries[0].time = c.kept;
    const std::string item = "모자";
    StringSink text;
    write_journal_text(text, contents, &item, true, "--detail");
    EXPECT_NE(text.str().find("\n1    " + c.shown + " "), std::string::npos) << text.str();
  }
}

// CSV that a spreadsheet opens: a comma or a quote in a field is quoted, the quote doubled.
TEST_F(JournalViewTest, CsvQuotesWhatNeedsIt) {
  Contents contents;
  contents.entries = {roll("장갑, \"왼쪽\"", 1)};
  StringSink csv;
  write_journal_csv(csv, contents);
  EXPECT_EQ(csv.str(),
            "time,item,level,equipment,flame,score,value,verdict,price,spent,lines\n"
            "2026-12-18T06:06:34Z,\"장갑, \"\"왼쪽\"\"\",200,무기,영환불,STR+4공격력+10올스탯,,"
            "계속,30000000,30000000,STR : +1 / DEX : +24 / 착용 레벨 감소 : -25\n");
}

}  // namespace
}  // namespace flame::journal
