#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "converting.hpp"
#include "platform/codeset.hpp"
#include "platform/converting_buffers.hpp"
#include "platform/iconv_converter.hpp"
#include "platform/unicode_converters.hpp"

namespace flame {
namespace {

using testing::convert_all;
using testing::euc_kr;
using testing::iconv;

TEST(CodesetTest, Utf8AndTheCLocaleReadAsUtf8) {
  for (const char* codeset : {"UTF-8", "utf8", "ANSI_X3.4-1968", "US-ASCII"}) {
    EXPECT_TRUE(reads_as_utf8(codeset)) << codeset;
  }
  for (const char* codeset : {"EUC-KR", "CP949", "ISO-8859-1", "UTF-16"}) {
    EXPECT_FALSE(reads_as_utf8(codeset)) << codeset;
  }
}

TEST(Utf16ConvertersTest, RoundTripAndReplacements) {
  const std::string text = "무기 STR \U0001D7CE";  // a character outside the basic plane too
  Utf8ToUtf16Converter to_utf16;
  Utf16ToUtf8Converter to_utf8;
  const std::string utf16 = convert_all(to_utf16, text);
  EXPECT_EQ(utf16.substr(0, 4), std::string("\x34\xBB\x30\xAE", 4));  // U+BB34, U+AE30
  EXPECT_EQ(convert_all(to_utf8, utf16), text);

  EXPECT_EQ(convert_all(to_utf8, std::string("\x00\xDC", 2)), "\uFFFD");  // a lone low surrogate
  EXPECT_EQ(convert_all(to_utf8, std::string("\x00\xD8\x41\x00", 4)), "\uFFFDA");
  EXPECT_EQ(convert_all(to_utf8, std::string("\x41\x00\x42", 3)), "A\uFFFD");  // an odd byte
  EXPECT_EQ(convert_all(to_utf16, "\xFF"), "\xFD\xFF");
}

TEST(Utf16ConvertersTest, CutOffSequencesWaitForTheRest) {
  Utf16ToUtf8Converter to_utf8;
  std::string output;
  const std::string pair("\x35\xD8\xCE\xDF", 4);  // U+1D7CE as a surrogate pair
  EXPECT_EQ(to_utf8.convert(pair.substr(0, 3), output, false), 0U);
  EXPECT_EQ(to_utf8.convert(pair, output, false), 4U);
  EXPECT_EQ(output, "\U0001D7CE");

  Utf8ToUtf16Converter to_utf16;
  output.clear();
  EXPECT_EQ(to_utf16.convert("A\xEB\xAC", output, false), 1U);  // the start of U+BB34
  EXPECT_EQ(output, std::string("A\x00", 2));
}

TEST(IconvConverterTest, InvalidBytesBecomeReplacements) {
  auto from_euc_kr = iconv("EUC-KR", "UTF-8");
  EXPECT_EQ(convert_all(*from_euc_kr, euc_kr("무기")), "무기");
  EXPECT_EQ(convert_all(*from_euc_kr,
                        "\xFF\xFF"
                        "A"),
            "\uFFFD\uFFFDA");
  std::string output;
  const std::string mu = euc_kr("무");
  EXPECT_EQ(from_euc_kr->convert(mu.substr(0, 1), output, false), 0U);  // waits for its second byte
  EXPECT_EQ(convert_all(*iconv("UTF-8", "EUC-KR"), "\U0001D7CE!"), "?!");  // no such character
}

TEST(IconvConverterTest, StatefulCodesetShiftsBackForReplacementsAndAtTheEnd) {
  // ISO-2022-KR shifts out (SO) for Korean and back in (SI) for ASCII. A replacement "?" written
  // while shifted out would read as half a Korean character, and a text that ends shifted out
  // leaves the reader's terminal there.
  const std::string encoded = convert_all(*iconv("UTF-8", "ISO-2022-KR"), "무\U0001D7CE무");
  EXPECT_EQ(convert_all(*iconv("ISO-2022-KR", "UTF-8"), encoded), "무?무");
  EXPECT_EQ(encoded.back(), '\x0F');  // SI: the text ends in the initial state

  // The output buffer ends its text when it is destroyed.
  std::string written;
  {
    ConvertingOutputBuffer buffer(testing::appending_to(written), iconv("UTF-8", "ISO-2022-KR"));
    std::ostream out(&buffer);
    out << "무기" << std::flush;
  }
  EXPECT_EQ(written.back(), '\x0F');
  EXPECT_EQ(convert_all(*iconv("ISO-2022-KR", "UTF-8"), written), "무기");
}

TEST(ConvertingBuffersTest, OutputWaitsForCutOffSequencesAndReportsFailure) {
  std::string written;
  bool accept = true;
  ConvertingOutputBuffer buffer(
      [&](const char* bytes, std::size_t size) {
        written.append(bytes, size);
        return accept;
      },
      std::make_unique<Utf8ToUtf16Converter>());
  std::ostream out(&buffer);
  const std::string mu = "무";
  out << mu.substr(0, 2) << std::flush;  // half a character: nothing to write yet
  EXPECT_EQ(written, "");
  out << mu.substr(2) << std::flush;
  EXPECT_EQ(written, "\x34\xBB");
  accept = false;
  out << "x" << std::flush;
  EXPECT_TRUE(out.bad());
}

}  // namespace
}  // namespace flame
