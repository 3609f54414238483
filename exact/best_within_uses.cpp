#include "exact/best_within_uses.hpp"

#include <cmath>

#include "exact/rolls_needed.hpp"

namespace flame::exact {
namespace {

/// (1 - p)^uses: the chance that none of `uses` rolls does what one does with chance p.
long double none_within(const Fraction& p, std::uint64_t uses) {
  if (p.numerator <= 0) return 1.0L;
  const long double q = static_cast<long double>(p.numerator) / p.denominator;
  return std::exp(static_cast<long double>(uses) * std::log1p(-q));
}

}  // namespace

BestWithinUses best_within_uses(std::span<const ScoreChance> scores, std::uint64_t uses) {
  BestWithinUses best;
  best.uses = uses;
  for (std::size_t t = 0; t < target_percents.size(); ++t) {
    // `at_least` falls as the score rises, and the lowest score is reached by every roll: the
    // last score that the uses reach is found by halving.
    std::size_t reached = 0;
    std::size_t beyond = scores.size();
    while (beyond - reached > 1) {
      const std::size_t middle = reached + (beyond - reached) / 2;
      (reached_within(scores[middle].at_least, uses, target_percents[t]) ? reached : beyond) =
          middle;
    }
    best.score_for_targets[t] = scores.empty() ? 0 : scores[reached].score;
  }
  // E[best] = sum of s * (P(best <= s) - P(best < s)); P(best <= s) = P(score < next)^uses.
  long double below = 0;  // P(best < s)
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const long double at_most =
        i + 1 < scores.size() ? none_within(scores[i + 1].at_least, uses) : 1.0L;
    best.expected += static_cast<long double>(scores[i].score) * (at_most - below);
    below = at_most;
  }
  return best;
}

std::vector<long double> best_in_groups(std::span<const ScoreGroup> groups, std::uint64_t uses) {
  std::vector<long double> chances;
  chances.reserve(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const long double below_high =
        g + 1 < groups.size() ? none_within(groups[g + 1].at_least, uses) : 1.0L;
    chances.push_back(below_high - none_within(groups[g].at_least, uses));
  }
  return chances;
}

}  // namespace flame::exact
