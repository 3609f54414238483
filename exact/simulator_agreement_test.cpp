// Ties the two programs together: the simulator, with the real random source, rolls as often as the
// exact odds say it should.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "chi_square.hpp"
#include "exact/exact_odds.hpp"
#include "simulation/engine_random_source.hpp"
#include "simulation/simulator.hpp"

namespace flame::exact {
namespace {

using flame::testing::chi_square;
using flame::testing::chi_square_limit;

/// Discards everything written to it.
class NullBuffer final : public std::streambuf {
 protected:
  // No put area is set, so single characters arrive here. Returning eof would mean failure and set
  // the stream's badbit; not_eof gives some other value even for eof itself.
  int_type overflow(int_type byte) override { return traits_type::not_eof(byte); }
  // Claims the whole count as written, since a smaller one would count as a failed write.
  std::streamsize xsputn(const char* /*bytes*/, std::streamsize count) override { return count; }
};

/// Compares observed counts with exact weights, merging the rarest outcomes into one bin so that
/// every bin expects at least five.
void expect_fits(const std::map<int, double>& observed, const std::map<int, std::uint64_t>& weights,
                 double rolls, const std::string& what) {
  std::vector<double> seen;
  std::vector<double> expected;
  double rare_seen = 0;
  double rare_expected = 0;
  for (const auto& [value, weight] : weights) {
    const double expect = rolls * static_cast<double>(weight) / outcome_denominator;
    // A possible value that was not rolled still gets its bin, with a count of 0.
    const auto found = observed.find(value);
    const double count = found == observed.end() ? 0 : found->second;
    // The chi-square distribution is a poor approximation for bins that expect very few.
    if (expect < 5) {
      rare_seen += count;
      rare_expected += expect;
    } else {
      seen.push_back(count);
      expected.push_back(expect);
    }
  }
  // The loop above visits only values with a weight, so an observed value outside them would enter
  // no bin and go unnoticed without this check.
  for (const auto& [value, count] : observed) {
    EXPECT_TRUE(weights.contains(value)) << what << ": impossible value " << value;
  }
  // An empty bin would expect 0, and the statistic divides by what is expected.
  if (rare_expected > 0) {
    seen.push_back(rare_seen);
    expected.push_back(rare_expected);
  }
  // One bin would leave no degree of freedom; the counts share a fixed sum, which takes one away.
  ASSERT_GE(seen.size(), 2U) << what;
  EXPECT_LT(chi_square(seen, expected), chi_square_limit(seen.size() - 1)) << what;
}

class SimulatorAgreementTest
    : public ::testing::TestWithParam<std::tuple<int, std::string, std::string>> {};

TEST_P(SimulatorAgreementTest, TotalsAndReportLinesFollowTheExactOdds) {
  const auto& [level, kind, item] = GetParam();
  const RollTables tables = find_roll_tables(level, kind, item).value();
  const SettingOdds odds = setting_odds(tables);

  // Constants and the level make the seed, so it is the same on each run and differs between the
  // two settings.
  std::seed_seq seed{7U, 19U, static_cast<unsigned>(level)};
  EngineRandomSource random(seed);
  // Declared before the stream that points to it, so it is destroyed after it.
  NullBuffer null_buffer;
  std::ostream null_output(&null_buffer);
  constexpr int rolls = 100'000;
  const std::vector<std::string_view> watched = {"STR", "최대 HP", "착용 레벨 감소", "올스탯"};
  // Per watched stat: total -> count, with 0 for a roll that does not report the stat.
  std::map<std::string_view, std::map<int, double>> totals;
  std::map<int, double> lines;
  for (int i = 0; i < rolls; ++i) {
    const Totals result = Simulator(random, level, kind, item, null_output);
    lines[static_cast<int>(result.size())] += 1;
    for (const std::string_view stat : watched) {
      const int* total = result.find(stat);
      totals[stat][total != nullptr ? *total : 0] += 1;
    }
  }

  std::map<int, std::uint64_t> line_weights;
  for (std::size_t count = 0; count < odds.report_lines.size(); ++count) {
    // Counts of weight 0 are left out, so that rolling one is reported as an impossible value.
    if (odds.report_lines[count] != 0)
      line_weights[static_cast<int>(count)] = odds.report_lines[count];
  }
  expect_fits(lines, line_weights, rolls, "report lines");
  for (const std::string_view stat : watched) {
    for (const StatOdds& stat_odds : odds.stats) {
      if (stat_odds.stat != stat) continue;
      // A copy, because the weight of 0 is added to it next.
      std::map<int, std::uint64_t> weights(stat_odds.totals.begin(), stat_odds.totals.end());
      // Matches the 0 counted above for a roll without the stat; with it the weights cover every
      // roll.
      weights[0] += outcome_denominator - stat_odds.reported;  // not reported
      expect_fits(totals[stat], weights, rolls, std::string(stat));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, SimulatorAgreementTest,
                         ::testing::Values(std::make_tuple(150, "방어구", "강환불"),
                                           std::make_tuple(200, "무기", "영환불")),
                         [](const auto& test) {
                           // Test names may hold only ASCII letters, digits and underscores, so
                           // the Korean kind is replaced: 150Armor and 200Weapon.
                           return std::to_string(std::get<0>(test.param)) +
                                  (std::get<1>(test.param) == "무기" ? "Weapon" : "Armor");
                         });

}  // namespace
}  // namespace flame::exact
