/*
 * Plays the console's reading and writing through the converting stream buffers rather than plain
 * string streams. One test runs a whole dialogue whose input and output are EUC-KR while the error
 * stream stays plain UTF-8. The other sends an over-long line through the buffer and checks that
 * reading picks up again at the next line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "console/dialogue.hpp"
#include "converting.hpp"
#include "platform/converting_buffers.hpp"
#include "platform/unicode_converters.hpp"
#include "prompts/line_reader.hpp"
#include "scripted_random_source.hpp"

namespace flame {
namespace {

using testing::euc_kr;
using testing::iconv;
using testing::trickle;

TEST(ConvertingBuffersTest, WholeDialogueInALegacyEncoding) {
  const std::string answers = "150\n방어구\n\xFF\xFE\n강환불\nn\n";
  ConvertingInputBuffer in_buffer(trickle(euc_kr(answers), 1), iconv("EUC-KR", "UTF-8"));
  std::string written;
  ConvertingOutputBuffer out_buffer(testing::appending_to(written), iconv("UTF-8", "EUC-KR"));
  std::istream in(&in_buffer);
  std::ostream out(&out_buffer);
  std::ostringstream err;
  // Draws for a single roll: the refused flame answer repeats a question but draws nothing, and
  // "n" ends the dialogue after the first report.
  testing::ScriptedRandomSource random({0, 1, 3, 2}, {0, 0, 0, 0});
  EXPECT_EQ(run_dialogue(in, out, err, random), exit_success);
  EXPECT_EQ(written, euc_kr("레벨을 입력하세요: 아이템의 종류를 입력하세요 [방어구/무기]: "
                            "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: "
                            "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: \n\n"
                            "STR : +24\nDEX : +24\nINT : +24\nLUK : +24\n\n"
                            "계속 진행하시겠습니까? [y/n] \n"));
  // The bytes that are not UTF-8 reached the input as question marks, an answer that matches
  // nothing.
  EXPECT_EQ(err.str(),
            "지원하지 않는 환생의 불꽃 종류입니다. 입력한 값: \"??\". "
            "입력할 수 있는 값: 강환불, 영환불\n");
}

TEST(ConvertingBuffersTest, LongLineTakesBoundedMemory) {
  // Ten times the line cap through the converting buffer: read in fixed pieces, then skipped.
  const std::string line(10 * max_line_bytes, '1');
  ConvertingInputBuffer buffer(trickle(line + "\nok\n", 4096),
                               std::make_unique<IdentityConverter>());
  std::istream in(&buffer);
  std::string read;
  // The refused line is consumed up to its line feed, so the next read starts at "ok" and not
  // inside the ones.
  EXPECT_EQ(read_line(in, read), LineStatus::too_long);
  EXPECT_EQ(read_line(in, read), LineStatus::complete);
  EXPECT_EQ(read, "ok");
  EXPECT_EQ(read_line(in, read), LineStatus::end_of_input);
}

}  // namespace
}  // namespace flame
