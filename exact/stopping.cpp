#include "exact/stopping.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "exact/outcomes.hpp"
#include "exact/within_uses.hpp"

namespace flame::exact {
namespace {

constexpr std::uint64_t millionths_per_point = 1'000'000;

/// The distribution as whole weights over `outcome_denominator`, with the weight and the moment
/// (the weights times the scores) of the scores from each index up: index S holds 0.
struct Weights {
  std::vector<std::int64_t> score;
  std::vector<std::uint64_t> weight;
  std::vector<std::uint64_t> weight_from;
  std::vector<WideSigned> moment_from;
};

Weights weights_of(std::span<const ScoreChance> scores) {
  if (scores.empty()) throw std::invalid_argument("a stopping rule needs a distribution");
  Weights w;
  const std::size_t size = scores.size();
  w.score.reserve(size);
  w.weight.reserve(size);
  for (const ScoreChance& chance : scores) {
    w.score.push_back(chance.score);
    w.weight.push_back(static_cast<std::uint64_t>(chance.chance.numerator) *
                       (outcome_denominator / chance.chance.denominator));
  }
  w.weight_from.assign(size + 1, 0);
  w.moment_from.assign(size + 1, 0);
  for (std::size_t i = size; i-- > 0;) {
    w.weight_from[i] = w.weight_from[i + 1] + w.weight[i];
    w.moment_from[i] = w.moment_from[i + 1] + static_cast<WideSigned>(w.score[i]) * w.weight[i];
  }
  return w;
}

/// A use's cost in millionths of a point, to the precision of a long double.
long double cost_in_millionths(const std::optional<UseCost>& cost) {
  if (!cost) return 0;
  return static_cast<long double>(cost->price) * millionths_per_point /
         static_cast<long double>(cost->worth);
}

/// The index of the first score above `value` (all scores at or below it are not).
std::size_t first_above(const Weights& w, long double value) {
  return static_cast<std::size_t>(std::upper_bound(w.score.begin(), w.score.end(), value,
                                                   [](long double v, std::int64_t s) {
                                                     return v < static_cast<long double>(s);
                                                   }) -
                                  w.score.begin());
}

/// How far C_n computed in long double may stray from the exact value: each step adds a few units
/// in the last place of the largest magnitude involved, and a step never widens what came before
/// (C_n moves at most as much as C_(n-1) does).
long double tolerance(std::span<const ScoreChance> scores, const std::optional<UseCost>& cost,
                      std::uint64_t n) {
  const long double magnitude = std::max(std::fabs(static_cast<long double>(scores.front().score)),
                                         std::fabs(static_cast<long double>(scores.back().score))) +
                                cost_in_millionths(cost) + 1;
  return 16 * static_cast<long double>(n + 1) * std::numeric_limits<long double>::epsilon() *
         magnitude;
}

/// C_1 to C_uses in long double: C_n = E[X; X > C_(n-1)] + P(X <= C_(n-1)) * C_(n-1) - k. C_n
/// never falls as n grows (C_2 >= C_1, and each step keeps the order), so the first score above
/// it is found by walking on from where it was.
std::vector<long double> stop_values(const Weights& w, const std::optional<UseCost>& cost,
                                     std::uint64_t uses) {
  const auto denominator = static_cast<long double>(outcome_denominator);
  const long double k = cost_in_millionths(cost);
  std::vector<long double> values;
  values.reserve(static_cast<std::size_t>(uses));
  values.push_back(static_cast<long double>(w.moment_from[0]) / denominator - k);
  // The moment above C_(n-1) and the chance at or below it change only where the index does.
  std::size_t above = 0;
  long double kept = 0;
  long double below = 0;
  for (std::uint64_t n = 2; n <= uses; ++n) {
    const long double previous = values.back();
    const std::size_t was = above;
    while (above < w.score.size() && static_cast<long double>(w.score[above]) <= previous) {
      ++above;
    }
    if (n == 2 || above != was) {
      kept = static_cast<long double>(w.moment_from[above]) / denominator - k;
      below = static_cast<long double>(outcome_denominator - w.weight_from[above]) / denominator;
    }
    values.push_back(kept + below * previous);
  }
  return values;
}

BigSigned big(WideSigned value) { return BigSigned(value); }
BigUnsigned big_unsigned(std::uint64_t value) { return BigUnsigned(value); }

/// `score` against an exact value: the sign of score - value.
std::strong_ordering against(std::int64_t score, const BigRational& value) {
  return BigRational{big(score), BigUnsigned(1)} <=> value;
}

/// The exact C_n, stepped on one n at a time from where the chain stands: P_n / Q_n with
/// Q_n = D^n * worth and P_n = worth * a_n * D^(n-1) + f_n * P_(n-1) - price * 10^6 * D^n, where
/// a_n and f_n are the moment of the scores above C_(n-1) and the weight of those at or below it.
/// Which scores lie above C_(n-1) is read from its long double value, and decided exactly where
/// a score lies within the value's tolerance.
class ExactChain {
 public:
  ExactChain(const Weights& w, std::span<const ScoreChance> scores,
             const std::optional<UseCost>& cost, std::span<const long double> approx)
      : w_(w),
        scores_(scores),
        cost_(cost),
        approx_(approx),
        worth_(cost ? cost->worth : 1),
        price_millionths_(
            big(cost ? static_cast<WideSigned>(cost->price) * millionths_per_point : 0)) {}

  /// C_n, for n of 1 to the number of values the chain was given.
  BigRational at(std::uint64_t n) {
    while (n_ < n) step();
    return {numerator_, power_ * big_unsigned(worth_)};
  }

 private:
  void step() {
    std::size_t above = 0;
    if (n_ > 0) {
      const long double previous = approx_[static_cast<std::size_t>(n_ - 1)];
      above = first_above(w_, previous);
      const long double near = tolerance(scores_, cost_, n_);
      const BigRational exact{numerator_, power_ * big_unsigned(worth_)};
      if (above > 0 && static_cast<long double>(w_.score[above - 1]) > previous - near &&
          against(w_.score[above - 1], exact) == std::strong_ordering::greater) {
        --above;
      } else if (above < w_.score.size() &&
                 static_cast<long double>(w_.score[above]) < previous + near &&
                 against(w_.score[above], exact) != std::strong_ordering::greater) {
        ++above;
      }
    }
    const BigUnsigned worth = big_unsigned(worth_);
    const BigUnsigned next_power = power_ * big_unsigned(outcome_denominator);
    numerator_ =
        big(w_.moment_from[above]) * worth * power_ +
        big(static_cast<WideSigned>(outcome_denominator - w_.weight_from[above])) * numerator_ -
        price_millionths_ * next_power;
    power_ = next_power;
    ++n_;
  }

  const Weights& w_;
  std::span<const ScoreChance> scores_;
  std::optional<UseCost> cost_;
  std::span<const long double> approx_;
  std::uint64_t worth_;
  BigSigned price_millionths_;
  std::uint64_t n_ = 0;
  BigSigned numerator_;
  BigUnsigned power_{1};  ///< D^n
};

/// t with E[(X - t)+] = k, exactly. E[(X - t)+] falls as t rises: on the segment from s_j to
/// s_(j+1) it is (h_j - (t - s_j) * W_(j+1)) / D, with h_j = sum over i > j of w_i (s_i - s_j)
/// and W_(j+1) the weight above s_j; t lies on the last segment whose start has h_j >= k * D.
BigRational threshold_of(const Weights& w, const UseCost& cost) {
  const BigUnsigned worth = big_unsigned(cost.worth);
  const BigSigned wanted = big(static_cast<WideSigned>(cost.price) * millionths_per_point) *
                           big_unsigned(outcome_denominator);  // k * D * worth
  const auto excess = [&w](std::size_t j) {                    // h_j
    return w.moment_from[j + 1] - static_cast<WideSigned>(w.score[j]) * w.weight_from[j + 1];
  };
  const auto enough = [&](std::size_t j) { return big(excess(j)) * worth >= wanted; };
  if (!enough(0)) {
    // Below the lowest score: E[(X - t)+] = E[X] - t, so t = E[X] - k.
    return {big(w.moment_from[0]) * worth - wanted, big_unsigned(outcome_denominator) * worth};
  }
  std::size_t low = 0;                    // enough
  std::size_t high = w.score.size() - 1;  // h = 0: never enough, for k > 0
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    (enough(middle) ? low : high) = middle;
  }
  const BigUnsigned above = big_unsigned(w.weight_from[low + 1]) * worth;
  return {big(w.score[low]) * above + big(excess(low)) * worth - wanted, above};
}

/// The index of the first score at or above an exact value.
std::size_t first_at_least(const Weights& w, const BigRational& value) {
  std::size_t low = 0;
  std::size_t high = w.score.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (against(w.score[middle], value) == std::strong_ordering::less) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace

long double StoppingRule::to_long_double(const BigRational& value) {
  // Both parts may be far beyond a long double's range; their first 30 digits are enough. Those
  // are read as two whole numbers, each exact in a long double, and joined: within a unit in the
  // last place of the nearest long double, and without the C library's reader of decimals.
  const auto leading = [](const BigUnsigned& n, int& exponent) {
    const std::string digits = n.to_string();
    const std::size_t kept = std::min<std::size_t>(digits.size(), 30);
    exponent = static_cast<int>(digits.size() - kept);
    const auto whole = [&digits](std::size_t from, std::size_t to) {
      std::uint64_t number = 0;
      for (std::size_t i = from; i < to; ++i) {
        number = number * 10 + static_cast<std::uint64_t>(digits[i] - '0');
      }
      return static_cast<long double>(number);
    };
    const std::size_t high = std::min<std::size_t>(kept, 19);  // 19 digits fit 64 bits
    return whole(0, high) * std::pow(10.0L, static_cast<int>(kept - high)) + whole(high, kept);
  };
  int top = 0;
  int bottom = 0;
  const long double numerator = leading(value.numerator.magnitude(), top);
  const long double denominator = leading(value.denominator, bottom);
  const long double magnitude = numerator / denominator * std::pow(10.0L, top - bottom);
  return value.numerator.negative() ? -magnitude : magnitude;
}

StoppingRule stopping_rule(std::span<const ScoreChance> scores, std::optional<std::uint64_t> uses,
                           std::optional<UseCost> cost) {
  if (uses && (*uses < 1 || *uses > max_uses)) {
    throw std::invalid_argument("a stopping rule takes 1 to max_uses uses");
  }
  if (!uses && !cost) throw std::invalid_argument("a stopping rule needs uses or a cost");
  const Weights w = weights_of(scores);
  const std::size_t size = w.score.size();
  const auto denominator = static_cast<long double>(outcome_denominator);
  StoppingRule rule;
  rule.uses = uses;
  rule.cost = cost;
  // How often the run goes on to each use, and from which index on the roll of it is kept.
  std::vector<long double> kept_from(size + 1, 0);
  if (uses) {
    rule.stop_at = stop_values(w, cost, *uses);
    long double going_on = 1;  // the chance that the run makes this use
    // The least score kept falls with the uses left: walked down from where it was.
    std::size_t from = size;
    long double stays = 1;  // the chance that a use is not kept, for the current `from`
    for (std::uint64_t made = 1; made <= *uses && going_on > 0; ++made) {
      const std::uint64_t left = *uses - made;
      const long double least = left == 0 ? -std::numeric_limits<long double>::infinity()
                                          : rule.stop_at[static_cast<std::size_t>(left - 1)];
      const std::size_t was = from;
      while (from > 0 && static_cast<long double>(w.score[from - 1]) >= least) --from;
      if (made == 1 || from != was) {
        stays = static_cast<long double>(outcome_denominator - w.weight_from[from]) / denominator;
      }
      kept_from[from] += going_on;
      rule.expected_uses += going_on;
      going_on *= stays;
    }
  } else {
    rule.threshold = threshold_of(w, *cost);
    const std::size_t from = first_at_least(w, *rule.threshold);
    const auto kept = static_cast<long double>(w.weight_from[from]);
    kept_from[from] = denominator / kept;
    rule.expected_uses = denominator / kept;
  }
  rule.final_chances.resize(size);
  long double reached = 0;
  for (std::size_t i = 0; i < size; ++i) {
    reached += kept_from[i];
    rule.final_chances[i] = reached * static_cast<long double>(w.weight[i]) / denominator;
    rule.expected_final += rule.final_chances[i] * static_cast<long double>(w.score[i]);
  }
  return rule;
}

BigRational run_value(const StoppingRule& rule, std::span<const ScoreChance> scores) {
  if (!rule.uses) return *rule.threshold;
  const Weights w = weights_of(scores);
  return ExactChain(w, scores, rule.cost, rule.stop_at).at(*rule.uses);
}

Decision decide(const StoppingRule& rule, std::span<const ScoreChance> scores, std::int64_t score) {
  const auto decision = [](std::strong_ordering order) {
    if (order == std::strong_ordering::greater) return Decision::stop;
    return order == std::strong_ordering::equal ? Decision::equal : Decision::go_on;
  };
  if (rule.uses) {
    const long double difference = static_cast<long double>(score) - rule.stop_at.back();
    if (std::fabs(difference) > tolerance(scores, rule.cost, *rule.uses)) {
      return difference > 0 ? Decision::stop : Decision::go_on;
    }
  }
  return decision(against(score, run_value(rule, scores)));
}

std::strong_ordering compare_runs(const StoppingRule& a, std::span<const ScoreChance> a_scores,
                                  const StoppingRule& b, std::span<const ScoreChance> b_scores) {
  const long double difference = a.value() - b.value();
  const auto tolerance_of = [](const StoppingRule& rule, std::span<const ScoreChance> scores) {
    return rule.uses ? tolerance(scores, rule.cost, *rule.uses)
                     : 4 * std::numeric_limits<long double>::epsilon() * std::fabs(rule.value());
  };
  if (std::fabs(difference) > tolerance_of(a, a_scores) + tolerance_of(b, b_scores)) {
    return difference > 0 ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  return run_value(a, a_scores) <=> run_value(b, b_scores);
}

std::vector<std::int64_t> least_kept(const StoppingRule& rule,
                                     std::span<const ScoreChance> scores) {
  std::vector<std::int64_t> least;
  if (!rule.uses) {
    const Weights w = weights_of(scores);
    least.push_back(w.score[first_at_least(w, *rule.threshold)]);
    return least;
  }
  // The weights and the exact chain only where a score lies too near C_n to tell.
  std::optional<Weights> w;
  std::optional<ExactChain> exact;
  least.reserve(static_cast<std::size_t>(*rule.uses));
  std::size_t from = 0;  // C_n never falls: walked on from where it was
  for (std::uint64_t n = 1; n <= *rule.uses; ++n) {
    const long double value = rule.stop_at[static_cast<std::size_t>(n - 1)];
    while (from < scores.size() && static_cast<long double>(scores[from].score) < value) ++from;
    const long double near = tolerance(scores, rule.cost, n);
    const bool close_below =
        from > 0 && static_cast<long double>(scores[from - 1].score) > value - near;
    const bool close_above =
        from < scores.size() && static_cast<long double>(scores[from].score) < value + near;
    std::size_t kept = from;
    if (close_below || close_above) {
      if (!exact) {
        w.emplace(weights_of(scores));
        exact.emplace(*w, scores, rule.cost, rule.stop_at);
      }
      kept = first_at_least(*w, exact->at(n));
    }
    least.push_back(scores[std::min(kept, scores.size() - 1)].score);
  }
  return least;
}

std::vector<long double> final_in_groups(const StoppingRule& rule,
                                         std::span<const ScoreChance> scores,
                                         std::span<const ScoreGroup> groups) {
  std::vector<long double> chances(groups.size(), 0);
  std::size_t g = 0;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    while (g + 1 < groups.size() && scores[i].score >= groups[g + 1].low) ++g;
    chances[g] += rule.final_chances[i];
  }
  return chances;
}

long double final_below(const StoppingRule& rule, std::span<const ScoreChance> scores,
                        std::int64_t score) {
  long double below = 0;
  for (std::size_t i = 0; i < scores.size() && scores[i].score < score; ++i) {
    below += rule.final_chances[i];
  }
  return below;
}

struct OpenRules::Weights : flame::exact::Weights {};

OpenRules::OpenRules(std::span<const ScoreChance> scores)
    : weights_(std::make_shared<const Weights>(Weights{weights_of(scores)})) {}

OpenRules::Run OpenRules::run(const UseCost& cost) const {
  const flame::exact::Weights& w = *weights_;
  Run run{threshold_of(w, cost)};
  const std::size_t from = first_at_least(w, run.threshold);
  // Every use is kept from the first score at the threshold up: the uses until one is are
  // geometric, and the run ends on a score kept in proportion to its chance.
  const auto kept = static_cast<long double>(w.weight_from[from]);
  run.expected_uses = static_cast<long double>(outcome_denominator) / kept;
  run.expected_final = static_cast<long double>(w.moment_from[from]) / kept;
  return run;
}

Decision OpenRules::decide(std::int64_t score, const BigRational& threshold) {
  const std::strong_ordering order = against(score, threshold);
  if (order == std::strong_ordering::greater) return Decision::stop;
  return order == std::strong_ordering::equal ? Decision::equal : Decision::go_on;
}

void price_run(StoppingRule& rule, std::optional<std::uint64_t> price) {
  rule.expected_cost.reset();
  if (price) rule.expected_cost = static_cast<long double>(*price) * rule.expected_uses;
}

}  // namespace flame::exact
