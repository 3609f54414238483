#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace flame::utf8 {
namespace {

struct CutOffCase {
  std::string bytes;
  bool cut_off;  // more bytes could complete a well-formed sequence
};

class CutOffTest : public ::testing::TestWithParam<CutOffCase> {};

TEST_P(CutOffTest, OnlyWhatMoreBytesCouldComplete) {
  EXPECT_EQ(is_cut_off(GetParam().bytes), GetParam().cut_off);
}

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

}  // namespace
}  // namespace flame::utf8
