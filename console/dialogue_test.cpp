/*
 * Drives run_dialogue from strings and compares the exit status, the output and the error text
 * byte for byte. Draws come from a scripted source, so each report is known beforehand and the
 * number of rolls can be checked through what the script has left. The settings questions, the
 * continue question, input that ends early and output that fails each have their own tests.
 */
#include "console/dialogue.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "prompts/line_reader.hpp"
#include "scripted_random_source.hpp"

namespace flame {
namespace {

using testing::ScriptedRandomSource;

// The prompts follow one another on one line because none ends with a line feed, and the typed
// answers are not part of the output.
const std::string settings_prompts =
    "레벨을 입력하세요: 아이템의 종류를 입력하세요 [방어구/무기]: "
    "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: ";
const std::string question = "\n계속 진행하시겠습니까? [y/n] \n";

// With these draws every roll on level-150 armor under "강환불" reports the four base stats.
const std::string base_stats_report = "STR : +24\nDEX : +24\nINT : +24\nLUK : +24\n";

// Scripts four positions and four values for each roll, so a count of 2 gives eight of each. A
// roll beyond the count finds the script empty and throws.
ScriptedRandomSource rolls(std::size_t count) {
  std::vector<std::size_t> positions;
  for (std::size_t roll = 0; roll < count; ++roll) positions.insert(positions.end(), {0, 1, 3, 2});
  // The parentheses matter: they make 4 * count zeros, where braces would make a list of two
  // numbers.
  return {positions, std::vector<std::size_t>(4 * count, 0)};
}

struct Session {
  ExitStatus status;
  std::string out;
  std::string err;
};

// The random source stays with the caller, which can then ask whether the script was used up.
Session run(const std::string& input, RandomSource& random) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const ExitStatus status = run_dialogue(in, out, err, random);
  return {status, out.str(), err.str()};
}

// The question follows every report, the last one included, since the dialogue asks before it can
// learn that it should end.
std::string session_of(std::size_t roll_count) {
  std::string expected = settings_prompts + "\n\n";
  for (std::size_t roll = 0; roll < roll_count; ++roll) expected += base_stats_report + question;
  return expected;
}

TEST(DialogueTest, WholeSessionByteForByte) {
  ScriptedRandomSource random({13, 0, 17, 4, 3, 0, 11, 13}, {2, 1, 3, 2, 1, 2, 3, 2});
  const Session session = run("200\n무기\n영환불\ny\nn\n", random);
  EXPECT_EQ(session.status, exit_success);
  EXPECT_EQ(session.err, "");
  EXPECT_EQ(session.out, settings_prompts + "\n\n" +
                             "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n"
                             "보스 몬스터 공격 시 데미지 : +12%\n" +
                             question +
                             "STR : +55\nINT : +44\n최대 HP : +3600\n착용 레벨 감소 : -25\n" +
                             question);
  // Together with the compared output this shows that "n" ended the session without another draw.
  EXPECT_TRUE(random.used_up());
}

// `rolls` sets both the draws scripted and the reports expected, so a case fails whether the
// dialogue stops too early or too late.
struct ContinueCase {
  std::string name;
  std::string answers;  // after the settings
  std::size_t rolls;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }
};

class ContinueAnswerTest : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueAnswerTest, OnlyExactlyNEnds) {
  ScriptedRandomSource random = rolls(GetParam().rolls);
  const Session session = run("150\n방어구\n강환불\n" + GetParam().answers, random);
  EXPECT_EQ(session.status, exit_success);
  EXPECT_EQ(session.out, session_of(GetParam().rolls));
  EXPECT_EQ(session.err, "");
  EXPECT_TRUE(random.used_up());
}

// The first roll comes before any answer, so a case counts one roll plus one for each answer that
// goes on: "y\nn\n" gives 2. NulByte passes its length of 5 because a plain literal would end at
// the NUL and leave just "n", which stops after one roll.
const ContinueCase continue_cases[] = {
    {"N", "n\n", 1},
    {"Y", "y\nn\n", 2},
    {"CapitalN", "N\nn\n", 2},
    {"No", "no\nn\n", 2},
    {"Empty", "\nn\n", 2},
    {"BlankBeforeN", " n\nn\n", 2},
    {"BlankAfterN", "n \nn\n", 2},
    {"ManyRolls", "y\ny\ny\ny\nn\n", 5},
    {"LastLineWithoutLineFeed", "y\nn", 2},
    {"CrLf", "y\r\nn\r\n", 2},
    {"LoneCarriageReturn", "n\r", 2},  // "n\r" is not "n"; then input ends
    {"InputEndsAtQuestion", "y\n", 2},
    {"InputEndsAtFirstQuestion", "", 1},
    {"NulByte", std::string("n\0\nn\n", 5), 2},
    {"InvalidUtf8", "\xFF\xFE\nn\n", 2},
};

// The names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Answers, ContinueAnswerTest, ::testing::ValuesIn(continue_cases),
                         [](const auto& test) { return test.param.name; });

TEST(DialogueTest, CrLfSessionMatchesLfSession) {
  ScriptedRandomSource random = rolls(2);
  const Session session = run("150\r\n방어구\r\n강환불\r\ny\r\nn\r\n", random);
  EXPECT_EQ(session.status, exit_success);
  EXPECT_EQ(session.out, session_of(2));
  EXPECT_EQ(session.err, "");
}

// The level is asked six times: five answers are refused, then the full-width digits are read as
// 150. The equipment and flame kinds are asked three times each, with two refusals apiece. An
// accepted answer is not asked for again when a later one is refused.
TEST(DialogueTest, RefusedAnswersAreAskedAgainKeepingAcceptedOnes) {
  ScriptedRandomSource random = rolls(1);
  const std::string long_line(max_line_bytes + 1, '1');
  const Session session =
      run("abc\n150abc\n170\n" + long_line +
              "\n\n\uFF11\uFF15\uFF10\n무기 \n\n방어구\n강환불\t\n영\n강환불\nn\n",
          random);
  EXPECT_EQ(session.status, exit_success);
  const std::string level = "레벨을 입력하세요: ";
  const std::string kind = "아이템의 종류를 입력하세요 [방어구/무기]: ";
  const std::string item = "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: ";
  EXPECT_EQ(session.out, level + level + level + level + level + level + kind + kind + kind + item +
                             item + item + "\n\n" + base_stats_report + question);
  // Each refusal quotes what was received, with what would not show made visible; an empty
  // answer and a line too long to keep have messages of their own.
  const std::string levels = "입력할 수 있는 값: 150, 160, 200\n";
  const std::string kinds = "입력할 수 있는 값: 방어구, 무기\n";
  const std::string items = "입력할 수 있는 값: 강환불, 영환불\n";
  EXPECT_EQ(session.err,
            "레벨은 정수로 입력하세요. 입력한 값: \"abc\". " + levels +
                "레벨은 정수로 입력하세요. 입력한 값: \"150abc\". " + levels +
                "지원하지 않는 레벨입니다. 입력한 값: \"170\". " + levels +
                "입력한 줄이 너무 깁니다. " + levels + "아무것도 입력하지 않았습니다. " + levels +
                "지원하지 않는 아이템 종류입니다. 입력한 값: \"무기<공백>\". " + kinds +
                "아무것도 입력하지 않았습니다. " + kinds +
                "지원하지 않는 환생의 불꽃 종류입니다. 입력한 값: \"강환불<탭>\". " + items +
                "지원하지 않는 환생의 불꽃 종류입니다. 입력한 값: \"영\". " + items);
}

// The blanks, plus sign, leading zero and underscores still read as 160. The draws are those that
// give +24 at level 150, so +27 shows that the level picked the row.
TEST(DialogueTest, LevelLineDecidesTheValueRows) {
  ScriptedRandomSource random = rolls(1);
  const Session session = run(" \u3000+0_1_6_0\t\n방어구\n강환불\nn\n", random);
  EXPECT_EQ(session.status, exit_success);
  EXPECT_EQ(session.out,
            settings_prompts + "\n\nSTR : +27\nDEX : +27\nINT : +27\nLUK : +27\n" + question);
}

class InputEndsDuringSettingsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(InputEndsDuringSettingsTest, FailsWithoutRolling) {
  ScriptedRandomSource random({}, {});  // any roll would throw
  const Session session = run(GetParam(), random);
  EXPECT_EQ(session.status, exit_failure);
  EXPECT_TRUE(session.out.starts_with("레벨을 입력하세요: "));
  EXPECT_EQ(session.out.find('\n'), std::string::npos) << "no roll, no empty lines";
  // The open prompt has no line end: the message starts on a line of its own.
  EXPECT_TRUE(
      session.err.ends_with("\n입력이 끝나 설정을 마치지 못했습니다. 프로그램을 끝냅니다.\n"));
}

// The last two inputs end after a refused answer: the trailing blank spoils the flame kind, and
// "x" is no level. Their error text holds a refusal first, which is why the test compares just its
// end.
INSTANTIATE_TEST_SUITE_P(AtEachQuestion, InputEndsDuringSettingsTest,
                         ::testing::Values("", "150\n", "150\n무기\n", "150\n무기\n영환불 ", "x"));

/// An output that takes `capacity` bytes, then refuses every further byte, like a full disk.
class FullDevice final : public std::streambuf {
 public:
  explicit FullDevice(std::size_t capacity) : capacity_(capacity) {}
  std::size_t written = 0;

 protected:
  // No buffer is ever set, so each byte written arrives here and is counted. Returning eof makes
  // the stream above go bad, which the dialogue notices.
  int_type overflow(int_type byte) override {
    // A call with eof carries no byte: it reports success and leaves the count alone.
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    if (written == capacity_) return traits_type::eof();
    ++written;
    return byte;
  }

 private:
  std::size_t capacity_;
};

TEST(DialogueTest, FailingOutputEndsAtOnceEvenWhenInputGoesOn) {
  // A capacity of 0 fails at the first prompt. The other lets all the prompts through, then the
  // two line feeds and eight bytes of the first report, so the failure falls inside a roll's
  // write.
  for (const std::size_t capacity : {std::size_t{0}, settings_prompts.size() + 10}) {
    std::string input = "150\n방어구\n강환불\n";
    for (int answer = 0; answer < 1000; ++answer) input += "y\n";
    std::istringstream in(input);
    FullDevice device(capacity);
    std::ostream out(&device);
    std::ostringstream err;
    ScriptedRandomSource random = rolls(1);  // more than one roll would throw
    EXPECT_EQ(run_dialogue(in, out, err, random), exit_failure);
    EXPECT_EQ(err.str(), "표준 출력에 쓸 수 없어 프로그램을 끝냅니다.\n");
    EXPECT_EQ(device.written, capacity);
  }
}

}  // namespace
}  // namespace flame
