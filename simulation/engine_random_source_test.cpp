/*
 * Checks the engine-backed source statistically and at its limits. The distribution tests share
 * one pattern: draw many times from a fixed seed, count the outcomes, and hold the chi-square
 * statistic against a limit for the degrees of freedom. Outcomes that must not occur are checked
 * for a count of zero and kept out of the statistic. The remaining tests cover large bounds,
 * requests that must throw, and sources seeded from the device.
 */
#include "simulation/engine_random_source.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "chi_square.hpp"
#include "option_data/grade_odds.hpp"

namespace flame {
namespace {

using testing::chi_square;
using testing::chi_square_limit;

/// A fixed seed: the checks are reproducible, and they hold with a wide margin for this seed.
EngineRandomSource seeded_source() {
  // The constructor takes the seed by non-const reference, so it needs a named object. Each call
  // seeds alike, so a test sees the same draws whatever ran before it.
  std::seed_seq seed{20261216U, 4U, 19U};
  return EngineRandomSource(seed);
}

TEST(EngineRandomSourceTest, PositionsAreDistinctUniformAndInRandomOrder) {
  EngineRandomSource random = seeded_source();
  constexpr std::size_t n = 19;
  constexpr std::size_t k = 4;
  // 190,000 draws over 19 positions put 10,000 expected hits in each cell of `counts`.
  constexpr int draws = 190'000;
  // counts[slot][position]: a uniform set in uniform order puts every position in every slot
  // equally often; a sorted or biased order would not.
  std::array<std::array<double, n>, k> counts{};
  std::array<std::size_t, k> positions{};
  for (int draw = 0; draw < draws; ++draw) {
    random.draw_distinct_positions(n, positions);
    ASSERT_EQ(std::set<std::size_t>(positions.begin(), positions.end()).size(), k);
    for (std::size_t slot = 0; slot < k; ++slot) {
      // An assertion that stops the test, because the next line uses the position as an index.
      ASSERT_LT(positions[slot], n);
      counts[slot][positions[slot]] += 1;
    }
  }
  std::vector<double> observed;
  for (const auto& slot : counts) observed.insert(observed.end(), slot.begin(), slot.end());
  const std::vector<double> expected(observed.size(), double{draws} / n);
  // Each slot's 19 counts add up to `draws`, which leaves 18 of them free; four slots give 72
  // degrees of freedom.
  EXPECT_LT(chi_square(observed, expected), chi_square_limit(k * (n - 1)));
}

TEST(EngineRandomSourceTest, PairsOfPositionsAreUniform) {
  // Every ordered pair of distinct positions in the first two slots is equally likely.
  EngineRandomSource random = seeded_source();
  constexpr std::size_t n = 19;
  // 19 * 18 = 342 ordered pairs of distinct positions, so each is expected 500 times.
  constexpr int draws = 342 * 500;
  std::vector<double> observed(n * n, 0);
  std::array<std::size_t, 4> positions{};
  for (int draw = 0; draw < draws; ++draw) {
    random.draw_distinct_positions(n, positions);
    // A pair is one cell of a flattened square: positions 2 and 5 count at 2 * 19 + 5 = 43.
    observed[positions[0] * n + positions[1]] += 1;
  }
  std::vector<double> reachable;
  for (std::size_t first = 0; first < n; ++first) {
    // The diagonal would mean the same position drawn twice. It must stay empty, and it is left
    // out of `reachable`, whose 342 cells give 341 degrees of freedom.
    EXPECT_EQ(observed[first * n + first], 0);
    for (std::size_t second = 0; second < n; ++second) {
      if (first != second) reachable.push_back(observed[first * n + second]);
    }
  }
  const std::vector<double> expected(reachable.size(), double{draws} / (n * (n - 1)));
  EXPECT_LT(chi_square(reachable, expected), chi_square_limit(reachable.size() - 1));
}

class GradeOddsTest : public ::testing::TestWithParam<FlameKind> {};

TEST_P(GradeOddsTest, GradesFollowTheWeights) {
  EngineRandomSource random = seeded_source();
  const GradeWeights& weights = probs_of(GetParam());
  constexpr int draws = 200'000;
  std::array<double, grade_count> counts{};
  for (int draw = 0; draw < draws; ++draw) counts.at(random.draw_weighted_index(weights)) += 1;

  std::vector<double> observed;
  std::vector<double> expected;
  for (std::size_t grade = 0; grade < grade_count; ++grade) {
    // A weight of zero gives an expected count of zero, by which chi-square cannot divide. Such a
    // grade is checked on its own, and the degrees of freedom below count just the grades kept.
    if (weights[grade] == 0) {
      EXPECT_EQ(counts[grade], 0) << "grade " << grade << " has no chance";
      continue;
    }
    observed.push_back(counts[grade]);
    // A grade holding a tenth of `grade_weight_total` is expected 20,000 times in the 200,000
    // draws.
    expected.push_back(double{draws} * weights[grade] / grade_weight_total);
  }
  EXPECT_LT(chi_square(observed, expected), chi_square_limit(observed.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(BothFlameKinds, GradeOddsTest,
                         ::testing::Values(FlameKind::strong, FlameKind::eternal),
                         [](const auto& test) {
                           return test.param == FlameKind::strong ? "Strong" : "Eternal";
                         });

TEST(EngineRandomSourceTest, LargeBoundsAreUniformToo) {
  // Totals past 16 bits take whole engine outputs rather than slices of one.
  EngineRandomSource random = seeded_source();
  const std::array<unsigned, 3> weights{100'000, 200'000, 700'000};
  constexpr int draws = 100'000;
  std::array<double, 3> counts{};
  for (int draw = 0; draw < draws; ++draw) counts.at(random.draw_weighted_index(weights)) += 1;
  const std::array<double, 3> expected{draws * 0.1, draws * 0.2, draws * 0.7};
  EXPECT_LT(chi_square(counts, expected), chi_square_limit(2));

  std::array<std::size_t, 3> positions{};
  for (int draw = 0; draw < 1000; ++draw) {
    // 1,048,576 positions are far too many to count one by one in 1,000 draws, so this checks just
    // range and distinctness.
    random.draw_distinct_positions(1U << 20U, positions);
    EXPECT_EQ(std::set<std::size_t>(positions.begin(), positions.end()).size(), 3U);
    for (const std::size_t position : positions) EXPECT_LT(position, 1U << 20U);
  }
}

TEST(EngineRandomSourceTest, RefusesImpossibleRequests) {
  EngineRandomSource random = seeded_source();
  std::array<std::size_t, 4> positions{};
  // Four distinct positions cannot come from three.
  EXPECT_THROW(random.draw_distinct_positions(3, positions), std::invalid_argument);
  const std::array<unsigned, 3> no_weight{0, 0, 0};
  EXPECT_THROW(random.draw_weighted_index(no_weight), std::invalid_argument);
}

TEST(EngineRandomSourceTest, UnseededSourcesDiffer) {
  // Seeded from the device, two sources almost surely draw different sequences.
  EngineRandomSource first;
  EngineRandomSource second;
  std::array<std::size_t, 4> a{};
  std::array<std::size_t, 4> b{};
  bool differ = false;
  // Two independent sources could agree on one draw by chance, so the test fails only if twenty
  // draws in a row are equal.
  for (int draw = 0; draw < 20 && !differ; ++draw) {
    first.draw_distinct_positions(1000, a);
    second.draw_distinct_positions(1000, b);
    differ = a != b;
  }
  EXPECT_TRUE(differ);
}

}  // namespace
}  // namespace flame
