#include "journal/journal_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "journal/journal_text.hpp"

namespace flame::journal {
namespace {

class JournalFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("flame-journal-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static Entry entry(const std::string& item, std::uint64_t print) {
    Entry made;
    made.time = "2026-12-18T06:06:34Z";
    made.run = "run";
    made.item = item;
    made.setting = {*level_index(200), EquipmentKind::weapon, FlameKind::eternal};
    made.lines = {"STR : +" + std::to_string(print)};
    made.rolls = print;
    made.print = print;
    return made;
  }

  [[nodiscard]] Place place() const { return {folder_ / "deeper"}; }

  void write_raw(const std::string& text) const {
    std::ofstream out(place().file(), std::ios::binary | std::ios::app);
    out << text;
  }

  std::filesystem::path folder_;
};

TEST_F(JournalFileTest, AppendsAndReadsByItem) {
  std::string problem;
  Contents nothing;
  ASSERT_TRUE(read_journal(place(), nullptr, nothing, problem)) << problem;  // not made yet
  EXPECT_TRUE(nothing.entries.empty());
  const std::vector<Entry> first = {entry("모자", 1), entry("장갑", 2)};
  ASSERT_TRUE(append(place(), first, problem)) << problem;
  ASSERT_TRUE(append(place(), std::vector<Entry>{entry("모자", 3)}, problem)) << problem;
  Contents all;
  ASSERT_TRUE(read_journal(place(), nullptr, all, problem)) << problem;
  ASSERT_EQ(all.entries.size(), 3U);
  EXPECT_EQ(all.entries[2], entry("모자", 3));
  const std::string hat = "모자";
  Contents hats;
  ASSERT_TRUE(read_journal(place(), &hat, hats, problem)) << problem;
  ASSERT_EQ(hats.entries.size(), 2U);
  EXPECT_EQ(hats.entries[1].print, 3U);
}

// A line torn by a crash and one edited by hand are named and passed over, never removed; what
// is written after a torn line stands on a line of its own.
TEST_F(JournalFileTest, DamagedLinesNamedAndKept) {
  std::string problem;
  ASSERT_TRUE(append(place(), std::vector<Entry>{entry("모자", 1)}, problem)) << problem;
  write_raw("{\"journal\": 1, \"item\": \"손으로 고침\"}\n");
  const std::string torn = entry_line(entry("모자", 2));
  write_raw(torn.substr(0, torn.size() / 2));  // a crash in the middle of a write
  ASSERT_TRUE(append(place(), std::vector<Entry>{entry("모자", 3)}, problem)) << problem;
  write_raw(std::string(longest_line + 10, 'x') + "\n");
  Contents read;
  ASSERT_TRUE(read_journal(place(), nullptr, read, problem)) << problem;
  ASSERT_EQ(read.entries.size(), 2U);
  EXPECT_EQ(read.entries[1].print, 3U);
  ASSERT_EQ(read.damaged.size(), 3U);
  EXPECT_EQ(read.damaged[0].line, 2U);
  EXPECT_EQ(read.damaged[1].line, 3U);
  EXPECT_EQ(read.damaged[2].line, 5U);
  // Reading changed nothing: the damaged lines are still there.
  std::ifstream in(place().file(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("손으로 고침"), std::string::npos);
  EXPECT_NE(text.find(torn.substr(0, torn.size() / 2) + "\n"), std::string::npos);
}

// A journal brought from another machine (saved there with Windows line ends) adds the rolls this
// one lacks, each once, as its lines stand; its damaged lines are named and passed over.
TEST_F(JournalFileTest, ABroughtJournalAddsWhatIsMissing) {
  const std::string kept = entry_line(entry("모자", 1)) + entry_line(entry("모자", 2));
  Entry elsewhere = entry("모자", 1);
  elsewhere.run = "another run";  // the same roll in another run is another use
  const auto windows = [](std::string line) { return line.insert(line.size() - 1, "\r"); };
  const std::string brought = windows(entry_line(entry("모자", 2))) +
                              windows(entry_line(entry("모자", 3))) + "not an entry\r\n" +
                              windows(entry_line(entry("모자", 3))) + entry_line(elsewhere);
  const Incoming incoming = new_lines(kept, brought);
  const auto line_of = [](const Entry& made) {
    std::string line = entry_line(made);
    line.pop_back();
    return line;
  };
  EXPECT_EQ(incoming.lines,
            (std::vector<std::string>{line_of(entry("모자", 3)), line_of(elsewhere)}));
  ASSERT_EQ(incoming.damaged.size(), 1U);
  EXPECT_EQ(incoming.damaged[0].line, 3U);
  // Brought again, nothing is new.
  std::string merged = kept;
  for (const std::string& line : incoming.lines) merged += line + "\n";
  EXPECT_TRUE(new_lines(merged, brought).lines.empty());
}

// The journal a terminal wrote, as the page reads it too: its entries, a line saved with Windows
// line ends among them, and its damaged lines named by number.
TEST_F(JournalFileTest, ATerminalsJournalRead) {
  std::ifstream in(FLAME_JOURNAL_FIXTURE, std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Contents contents = read_contents(text);
  ASSERT_EQ(contents.entries.size(), 3U);
  EXPECT_EQ(contents.entries[1].item, "모자");
  ASSERT_EQ(contents.damaged.size(), 2U);
  EXPECT_EQ(contents.damaged[0].line, 2U);
  EXPECT_EQ(contents.damaged[1].line, 4U);
  EXPECT_EQ(contents.damaged[1].problem, "이 프로그램이 모르는 판의 기록입니다");
}

// Two writers at once lose nothing and tear nothing.
TEST_F(JournalFileTest, TwoWritersAtOnce) {
  constexpr std::uint64_t each = 200;
  const auto writer = [this](std::uint64_t first) {
    for (std::uint64_t i = 0; i < each; ++i) {
      std::string problem;
      EXPECT_TRUE(append(place(), std::vector<Entry>{entry("모자", first + i)}, problem))
          << problem;
    }
  };
  std::string problem;
  ASSERT_TRUE(append(place(), std::vector<Entry>{entry("모자", 0)}, problem)) << problem;
  std::thread one(writer, 1000);
  std::thread two(writer, 2000);
  one.join();
  two.join();
  Contents read;
  ASSERT_TRUE(read_journal(place(), nullptr, read, problem)) << problem;
  EXPECT_TRUE(read.damaged.empty());
  EXPECT_EQ(read.entries.size(), 2 * each + 1);
}

// A folder that cannot be made (a file stands where it would be) is said in one line.
TEST_F(JournalFileTest, UnwritableFolder) {
  std::filesystem::create_directories(folder_);
  std::ofstream(folder_ / "deeper") << "a file";
  std::string problem;
  EXPECT_FALSE(append(place(), std::vector<Entry>{entry("모자", 1)}, problem));
  EXPECT_NE(problem.find("기록을 남길 폴더를 만들 수 없습니다"), std::string::npos) << problem;
  EXPECT_EQ(problem.find('\n'), std::string::npos);
  Contents read;
  problem.clear();
  EXPECT_TRUE(read_journal(place(), nullptr, read, problem));  // nothing there to read
}

#ifndef _WIN32
TEST(JournalPlaceTest, FromTheEnvironment) {
  ::setenv(folder_variable, "/tmp/given", 1);  // NOLINT(concurrency-mt-unsafe)
  ::unsetenv(off_variable);                    // NOLINT(concurrency-mt-unsafe)
  EXPECT_EQ(place_from_environment().folder, std::filesystem::path("/tmp/given"));
  ::setenv(off_variable, "1", 1);  // NOLINT(concurrency-mt-unsafe)
  EXPECT_TRUE(place_from_environment().off());
  ::unsetenv(off_variable);                   // NOLINT(concurrency-mt-unsafe)
  ::unsetenv(folder_variable);                // NOLINT(concurrency-mt-unsafe)
  ::setenv("XDG_DATA_HOME", "/tmp/data", 1);  // NOLINT(concurrency-mt-unsafe)
  EXPECT_EQ(place_from_environment().folder, std::filesystem::path("/tmp/data/flame"));
  ::setenv("XDG_DATA_HOME", "relative", 1);  // NOLINT(concurrency-mt-unsafe): not absolute
  ::setenv("HOME", "/home/player", 1);       // NOLINT(concurrency-mt-unsafe)
  EXPECT_EQ(place_from_environment().folder,
            std::filesystem::path("/home/player/.local/share/flame"));
}
#endif

}  // namespace
}  // namespace flame::journal
