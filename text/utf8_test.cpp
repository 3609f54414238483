/*
 * Checks the two UTF-8 questions against tables of byte sequences. decode_front gives nothing both
 * for a sequence that is broken and for one that merely stops early; is_cut_off tells these apart.
 * EB AC, for instance, decodes to nothing yet counts as cut off, because B4 would complete it.
 */
#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace flame::utf8 {
namespace {

struct CutOffCase {
  std::string bytes;
  bool cut_off;  // more bytes could complete a well-formed sequence
};

class CutOffTest : public ::testing::TestWithParam<CutOffCase> {};

// False covers two opposite situations: the front sequence is already complete, or no further
// bytes could rescue it.
TEST_P(CutOffTest, OnlyWhatMoreBytesCouldComplete) {
  EXPECT_EQ(is_cut_off(GetParam().bytes), GetParam().cut_off);
}

// E0, ED, F0 and F4 narrow the range of their second byte. Each appears with a second byte at its
// limit, which can still be completed, and with a continuation byte outside it, which cannot: ED
// 9F against ED A0.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CutOffTest,
    ::testing::Values(CutOffCase{"\xC2", true}, CutOffCase{"\xEB\xAC", true},  // half of "무"
                      CutOffCase{"\xE0\xA0", true}, CutOffCase{"\xED\x9F", true},
                      CutOffCase{"\xF0\x90\x80", true}, CutOffCase{"\xF4\x8F", true},
                      // complete, or never completable
                      CutOffCase{"\xEB\xAC\xB4", false}, CutOffCase{"A", false},
                      CutOffCase{"", false}, CutOffCase{"\x80", false}, CutOffCase{"\xC0", false},
                      CutOffCase{"\xC1", false}, CutOffCase{"\xF5", false},
                      CutOffCase{"\xF7", false}, CutOffCase{"\xE0\x80", false},  // overlong
                      CutOffCase{"\xED\xA0", false},                             // a surrogate
                      CutOffCase{"\xF0\x80", false}, CutOffCase{"\xF4\x90", false},
                      CutOffCase{"\xE1\x41", false}));

struct DecodeCase {
  // A std::string can hold a zero byte, but converting from a literal stops at the first one, so
  // the NUL case is built with a count.
  std::string bytes;
  std::optional<Decoded> decoded;  // of the front
};

class DecodeFrontTest : public ::testing::TestWithParam<DecodeCase> {};

// Only the front is decoded: for the six bytes of 무기, EB AC B4 gives B, 2C and 34 as payload,
// joined to U+BB34, with length 3.
TEST_P(DecodeFrontTest, WellFormedSequencesAlone) {
  const std::optional<Decoded> decoded = decode_front(GetParam().bytes);
  // Must stop the test on a mismatch, since the checks below dereference both optionals after
  // testing just one.
  ASSERT_EQ(decoded.has_value(), GetParam().decoded.has_value());
  if (decoded) {
    // Compared member by member because Decoded defines no equality operator.
    EXPECT_EQ(decoded->code_point, GetParam().decoded->code_point);
    EXPECT_EQ(decoded->length, GetParam().decoded->length);
  }
}

// Each length at its lowest and highest value, the surrogates on both sides of their range, and
// what is one step outside.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeFrontTest,
    ::testing::Values(DecodeCase{"", std::nullopt}, DecodeCase{std::string(1, '\0'), Decoded{0, 1}},
                      DecodeCase{"\x7F", Decoded{0x7F, 1}}, DecodeCase{"\x80", std::nullopt},
                      DecodeCase{"\xC1\xBF", std::nullopt},  // overlong 0x7F
                      DecodeCase{"\xC2\x80", Decoded{0x80, 2}},
                      DecodeCase{"\xDF\xBF", Decoded{0x7FF, 2}},
                      DecodeCase{"\xE0\x9F\xBF", std::nullopt},  // overlong 0x7FF
                      DecodeCase{"\xE0\xA0\x80", Decoded{0x800, 3}},
                      DecodeCase{"\xED\x9F\xBF", Decoded{0xD7FF, 3}},
                      DecodeCase{"\xED\xA0\x80", std::nullopt},  // U+D800
                      DecodeCase{"\xED\xBF\xBF", std::nullopt},  // U+DFFF
                      DecodeCase{"\xEE\x80\x80", Decoded{0xE000, 3}},
                      DecodeCase{"\xEB\xAC\xB4\xEA\xB8\xB0", Decoded{0xBB34, 3}},  // 무 of 무기
                      DecodeCase{"\xEF\xBF\xBF", Decoded{0xFFFF, 3}},
                      DecodeCase{"\xF0\x8F\xBF\xBF", std::nullopt},  // overlong 0xFFFF
                      DecodeCase{"\xF0\x90\x80\x80", Decoded{0x10000, 4}},
                      DecodeCase{"\xF4\x8F\xBF\xBF", Decoded{0x10FFFF, 4}},
                      DecodeCase{"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
                      DecodeCase{"\xEB\xAC", std::nullopt},          // cut off
                      DecodeCase{"\xEB\x41\xB4", std::nullopt}));    // not a continuation

}  // namespace
}  // namespace flame::utf8
