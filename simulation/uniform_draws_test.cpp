#include "simulation/uniform_draws.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

namespace flame {
namespace {

/// A uniform random bit generator that replays chosen 64-bit words, and fails the test when the
/// code under test asks for more than were chosen.
class ReplayBits {
 public:
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

  explicit ReplayBits(std::vector<std::uint64_t> words) : words_(std::move(words)) {}

  result_type operator()() {
    if (next_ == words_.size()) throw std::logic_error("no word left to replay");
    return words_[next_++];
  }

  [[nodiscard]] std::size_t used() const { return next_; }

 private:
  std::vector<std::uint64_t> words_;
  std::size_t next_ = 0;
};

/// One word from its four 16-bit slices, the first drawn lowest.
constexpr std::uint64_t slices(std::uint16_t s0, std::uint16_t s1, std::uint16_t s2,
                               std::uint16_t s3) {
  return std::uint64_t{s0} | (std::uint64_t{s1} << 16U) | (std::uint64_t{s2} << 32U) |
         (std::uint64_t{s3} << 48U);
}

// For n = 19 a slice s gives (s * 19) >> 16, unless the low 16 bits of s * 19 fall below
// 65536 mod 19 = 5: those would make some results likelier and are passed over.
TEST(UniformDrawsTest, SlicesInTheRejectionZoneArePassedOver) {
  // 0x0000: low bits 0, passed over. 0x286C: 0x286C * 19 = 0x3_0004, low bits 4, passed over.
  // 0xF287: 0xF287 * 19 = 0x12_0005, low bits 5, the first accepted: 18.
  ReplayBits bits({slices(0x0000, 0x286C, 0xF287, 0xFFFF)});
  BitSlices state;
  EXPECT_EQ(uniform_below(bits, state, 19), 18U);
  EXPECT_EQ(uniform_below(bits, state, 19), 18U);  // 0xFFFF * 19 = 0x12_FFED
  EXPECT_EQ(bits.used(), 1U);
}

TEST(UniformDrawsTest, FourDrawsPerWordThenTheNextWord) {
  // With n = 2 a slice's top bit is the draw, and nothing is ever passed over.
  ReplayBits bits({slices(0x8000, 0x0000, 0xFFFF, 0x7FFF), slices(0xC000, 0, 0, 0)});
  BitSlices state;
  std::array<std::uint64_t, 5> drawn{};
  for (std::uint64_t& draw : drawn) draw = uniform_below(bits, state, 2);
  EXPECT_EQ(drawn, (std::array<std::uint64_t, 5>{1, 0, 1, 0, 1}));
  EXPECT_EQ(bits.used(), 2U);
  EXPECT_EQ(state.left, 3U);
}

TEST(UniformDrawsTest, TheSliceBoundItselfIsDrawnFromSlices) {
  // n = 2^16: each slice is the draw, nothing passed over, four draws to a word. From whole
  // words it would be the top 16 bits of each.
  ReplayBits bits({slices(0xCDEF, 0x89AB, 0x4567, 0x0123)});
  BitSlices state;
  std::array<std::uint64_t, 4> drawn{};
  for (std::uint64_t& draw : drawn) draw = uniform_below(bits, state, slice_bound);
  EXPECT_EQ(drawn, (std::array<std::uint64_t, 4>{0xCDEF, 0x89AB, 0x4567, 0x0123}));
  EXPECT_EQ(bits.used(), 1U);
  // One past it takes a whole word: the high half of word * n.
  ReplayBits wide({std::uint64_t{1} << 63U});
  BitSlices fresh;
  EXPECT_EQ(uniform_below(wide, fresh, slice_bound + 1), (slice_bound + 1) / 2);
  EXPECT_EQ(fresh.left, 0U);
}

TEST(UniformDrawsTest, BoundsPastTheSliceUseWholeWords) {
  // n = 2^63 + 1: 2^64 mod n = 2^63 - 1, so a word whose product with n has low bits below that
  // is drawn again. 2 * n has low bits 2: passed over. (2^63 - 1) * n = 2^126 - 1: its high half
  // 2^62 - 1 is the draw.
  constexpr std::uint64_t n = (std::uint64_t{1} << 63U) + 1;
  ReplayBits bits({2, (std::uint64_t{1} << 63U) - 1, std::numeric_limits<std::uint64_t>::max()});
  BitSlices state;
  EXPECT_EQ(uniform_below(bits, state, n), (std::uint64_t{1} << 62U) - 1);
  EXPECT_EQ(bits.used(), 2U);
  // (2^64 - 1) * n: low bits 2^63 - 1, not below the threshold; high half 2^63.
  EXPECT_EQ(uniform_below(bits, state, n), std::uint64_t{1} << 63U);
  EXPECT_EQ(state.left, 0U);  // the whole words left the slices alone
}

TEST(UniformDrawsTest, DistinctPositionsStepOverThoseDrawn) {
  // Ranks 5 of 19, 5 of 18, 0 of 17 and 15 of 16: position 5; the sixth position left (6); 0;
  // and the last of the sixteen left, 18.
  ReplayBits bits({slices(0x435F, 0x471E, 0x0001, 0xF000)});
  BitSlices state;
  std::array<std::size_t, 4> positions{};
  draw_distinct_positions(bits, state, 19, positions);
  EXPECT_EQ(positions, (std::array<std::size_t, 4>{5, 6, 0, 18}));
  EXPECT_THROW(draw_distinct_positions(bits, state, 3, positions), std::invalid_argument);
}

TEST(UniformDrawsTest, WeightedIndexAtEveryBoundary) {
  // Weights 20, 30, 36, 14, 0 of 100: points 0-19 give 0, 20-49 give 1, 50-85 give 2, 86-99
  // give 3, and nothing gives 4. Each slice below draws the point named beside it.
  constexpr std::array<unsigned, 5> weights = {20, 30, 36, 14, 0};
  ReplayBits bits({slices(0x30A5, 0x3334, 0x7D71, 0x8001),    // 19, 20, 49, 50
                   slices(0xD99A, 0xDC2A, 0xFD71, 0x0000)});  // 85, 86, 99
  BitSlices state;
  std::array<std::size_t, 7> drawn{};
  for (std::size_t& draw : drawn) draw = draw_weighted_index(bits, state, weights);
  EXPECT_EQ(drawn, (std::array<std::size_t, 7>{0, 1, 1, 2, 2, 3, 3}));
  constexpr std::array<unsigned, 2> nothing = {0, 0};
  EXPECT_THROW(draw_weighted_index(bits, state, nothing), std::invalid_argument);
}

/// The 32 bits whose draw at once below `product` is `draw`, with nothing passed over: the largest
/// x whose product with `product` has `draw` as its high half, so its low half is at least
/// 2^32 - product, never below 2^32 mod product.
constexpr std::uint64_t bits_drawing(std::uint64_t draw, std::uint64_t product) {
  return ((draw + 1) * batch_bound - 1) / product;
}

TEST(UniformDrawsTest, DigitsAtOnceAreTheMixedRadixOfOneDraw) {
  // Bounds 19, 18, 17, 16: the draw 5 * (18 * 17 * 16) + 7 * (17 * 16) + 16 * 16 + 3 has the
  // digits 5, 7, 16, 3, the first the most significant. Two draws to a word, low half first.
  constexpr std::uint64_t product = std::uint64_t{19} * 18 * 17 * 16;
  constexpr std::uint64_t draw = ((std::uint64_t{5} * 18 + 7) * 17 + 16) * 16 + 3;
  ReplayBits bits({bits_drawing(draw, product) | (bits_drawing(product - 1, product) << 32U)});
  BitSlices state;
  std::array<std::size_t, 4> digits{};
  const auto bound_of = [](std::size_t i) { return std::uint64_t{19 - i}; };
  uniform_digits(bits, state, product, digits, bound_of);
  EXPECT_EQ(digits, (std::array<std::size_t, 4>{5, 7, 16, 3}));
  uniform_digits(bits, state, product, digits, bound_of);
  EXPECT_EQ(digits, (std::array<std::size_t, 4>{18, 17, 16, 15}));
  EXPECT_EQ(bits.used(), 1U);
  EXPECT_EQ(state.left, 0U);
}

TEST(UniformDrawsTest, DigitsAtOnceInTheRejectionZoneAreDrawnAgain) {
  // 2^32 mod 93024 = 49216: 32 bits of 0 leave a low half of 0, below it, and are passed over;
  // the next 32 bits, the word's high half, are drawn instead.
  constexpr std::uint64_t product = std::uint64_t{19} * 18 * 17 * 16;
  const auto bound_of = [](std::size_t i) { return std::uint64_t{19 - i}; };
  std::array<std::size_t, 4> digits{};
  ReplayBits rejected({bits_drawing(1, product) << 32U});
  BitSlices state;
  uniform_digits(rejected, state, product, digits, bound_of);
  EXPECT_EQ(digits, (std::array<std::size_t, 4>{0, 0, 0, 1}));
  EXPECT_EQ(rejected.used(), 1U);
  // 32 bits of 1 leave a low half of 93024, not below 49216: the draw 0.
  ReplayBits accepted({1});
  BitSlices fresh;
  uniform_digits(accepted, fresh, product, digits, bound_of);
  EXPECT_EQ(digits, (std::array<std::size_t, 4>{0, 0, 0, 0}));
}

TEST(UniformDrawsTest, DigitsAtOnceUpToAProductOfExactly2To32) {
  // Bounds of 2^16 twice: a product of 2^32 itself, drawn at once from 32 bits with nothing to
  // pass over. The first digit is the high 16 bits, the second the low ones (one by one, the low
  // slice would come first); the weights of two halves make each digit an index.
  const std::array<unsigned, 2> halves{1U << 15U, 1U << 15U};
  std::array<std::size_t, 2> indices{};
  ReplayBits bits({slices(0x0000, 0xFFFF, 0x8000, 0x7FFF)});
  BitSlices state;
  draw_weighted_indices_at_once(bits, state, halves, indices);
  EXPECT_EQ(indices, (std::array<std::size_t, 2>{1, 0}));
  EXPECT_EQ(state.left, 2U);
  // Three slices drawn one by one leave one: a draw at once takes a fresh word for its 32 bits.
  for (const std::uint64_t expected : {0x8000U, 0x7FFFU}) {
    EXPECT_EQ(uniform_below(bits, state, slice_bound), expected);
  }
  ReplayBits more({slices(0x1111, 0x2222, 0x3333, 0x4444), slices(0x0000, 0x8000, 0, 0)});
  BitSlices one_left;
  for (const std::uint64_t expected : {0x1111U, 0x2222U, 0x3333U}) {
    EXPECT_EQ(uniform_below(more, one_left, slice_bound), expected);
  }
  ASSERT_EQ(one_left.left, 1U);
  draw_weighted_indices_at_once(more, one_left, halves, indices);
  EXPECT_EQ(indices, (std::array<std::size_t, 2>{1, 0}));
  EXPECT_EQ(more.used(), 2U);
  EXPECT_EQ(one_left.left, 2U);
}

TEST(UniformDrawsTest, PositionsAtOnceTakeEveryOrderedSetOnceOverTheDraws) {
  // Every draw below 19 * 18 * 17 * 16 gives its own four distinct positions below 19: the draw
  // is uniform, so every ordered set of four is equally likely.
  constexpr std::uint64_t product = std::uint64_t{19} * 18 * 17 * 16;
  std::set<std::array<std::size_t, 4>> seen;
  for (std::uint64_t draw = 0; draw < product; ++draw) {
    ReplayBits bits({bits_drawing(draw, product)});
    BitSlices state;
    std::array<std::size_t, 4> positions{};
    draw_distinct_positions_at_once(bits, state, 19, positions);
    ASSERT_EQ(std::set<std::size_t>(positions.begin(), positions.end()).size(), 4U) << draw;
    for (const std::size_t position : positions) ASSERT_LT(position, 19U) << draw;
    seen.insert(positions);
  }
  EXPECT_EQ(seen.size(), product);
}

TEST(UniformDrawsTest, PositionsAtOnceAreStepsOfAShuffle) {
  // Ranks 5, 7, 16, 3 on the list 0 to 18: rank 5 takes what stands at 0 + 5, position 5, and 0
  // moves there; rank 7 takes what stands at 1 + 7, 8, and 1 moves there; rank 16 takes 18 at
  // 2 + 16; rank 3 takes 6 at 3 + 3.
  constexpr std::uint64_t product = std::uint64_t{19} * 18 * 17 * 16;
  constexpr std::uint64_t draw = ((std::uint64_t{5} * 18 + 7) * 17 + 16) * 16 + 3;
  ReplayBits bits({bits_drawing(draw, product)});
  BitSlices state;
  std::array<std::size_t, 4> positions{};
  draw_distinct_positions_at_once(bits, state, 19, positions);
  EXPECT_EQ(positions, (std::array<std::size_t, 4>{5, 8, 18, 6}));
  EXPECT_THROW(draw_distinct_positions_at_once(bits, state, 3, positions), std::invalid_argument);
}

TEST(UniformDrawsTest, GradesAtOnceFollowTheWeightsAtEveryPoint) {
  // Four points p, q, r, s below 100 drawn at once give the indices that stepping through the
  // weights gives each: every point is checked in each of the four places.
  for (const std::array<unsigned, 5>& weights :
       {std::array<unsigned, 5>{20, 30, 36, 14, 0}, std::array<unsigned, 5>{0, 29, 45, 25, 1}}) {
    const auto stepped = [&weights](std::uint64_t point) {
      std::size_t index = 0;
      while (point >= weights.at(index)) point -= weights.at(index++);
      return index;
    };
    for (std::uint64_t point = 0; point < 100; ++point) {
      const std::uint64_t others = (point * 37 + 11) % 100;
      const std::uint64_t draw = ((point * 100 + others) * 100 + point) * 100 + others;
      ReplayBits bits({bits_drawing(draw, 100'000'000)});
      BitSlices state;
      std::array<std::size_t, 4> indices{};
      draw_weighted_indices_at_once(bits, state, weights, indices);
      const std::array<std::size_t, 4> expected{stepped(point), stepped(others), stepped(point),
                                                stepped(others)};
      ASSERT_EQ(indices, expected) << "point " << point;
    }
  }
}

TEST(UniformDrawsTest, AtOncePastItsBoundsDrawsOneByOne) {
  // Sixty-five positions, or weights whose sum to the fourth power passes 2^32, are drawn one
  // draw each: the same draws as the one-by-one functions from the same words.
  const std::vector<std::uint64_t> words{0x0123'4567'89AB'CDEF, 0xFEDC'BA98'7654'3210,
                                         0x0F1E'2D3C'4B5A'6978, 0x8877'6655'4433'2211};
  std::array<std::size_t, 4> at_once{};
  std::array<std::size_t, 4> one_by_one{};
  ReplayBits first(words);
  ReplayBits second(words);
  BitSlices first_state;
  BitSlices second_state;
  draw_distinct_positions_at_once(first, first_state, 65, at_once);
  draw_distinct_positions(second, second_state, 65, one_by_one);
  EXPECT_EQ(at_once, one_by_one);
  const std::array<unsigned, 3> heavy{100, 200, 700};  // 1000^4 > 2^32
  draw_weighted_indices_at_once(first, first_state, heavy, at_once);
  draw_weighted_indices(second, second_state, heavy, one_by_one);
  EXPECT_EQ(at_once, one_by_one);
  // Weights of 2^32 in all, drawn twice: a product of 2^64, past the bound, not 0 by overflow.
  const std::array<unsigned, 2> halves{1U << 31U, 1U << 31U};
  const std::span<std::size_t> two_at_once = std::span(at_once).first(2);
  const std::span<std::size_t> two_one_by_one = std::span(one_by_one).first(2);
  draw_weighted_indices_at_once(first, first_state, halves, two_at_once);
  draw_weighted_indices(second, second_state, halves, two_one_by_one);
  EXPECT_EQ(at_once, one_by_one);
  EXPECT_EQ(first.used(), second.used());
  const std::array<unsigned, 2> nothing{0, 0};
  EXPECT_THROW(draw_weighted_indices_at_once(first, first_state, nothing, at_once),
               std::invalid_argument);
}

}  // namespace
}  // namespace flame
