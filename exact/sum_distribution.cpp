#include "exact/sum_distribution.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

#include "exact/exact_odds.hpp"
#include "simulation/roll_rules.hpp"

namespace flame::exact {

namespace {

/// Values with their weights, ascending by value, each value once.
using Distribution = std::vector<std::pair<std::int64_t, std::uint64_t>>;

/// Adds to `into` the distribution of a + b for independent a (by `from`) and b (by `terms`), its
/// weights times `factor`, in one pass: the copies of `from` moved by each term are merged by
/// their next values. `scratch` is working space.
void add_convolved(Distribution& into, const Distribution& from, const Distribution& terms,
                   std::uint64_t factor, Distribution& scratch) {
  scratch.clear();
  scratch.reserve(into.size() + from.size() * terms.size());
  std::vector<std::size_t> heads(terms.size(), 0);  // the next entry of `from` in each copy
  auto mine = into.begin();
  for (;;) {
    bool any = false;
    std::int64_t next = 0;
    for (std::size_t t = 0; t < terms.size(); ++t) {
      if (heads[t] == from.size()) continue;
      const std::int64_t value = from[heads[t]].first + terms[t].first;
      if (!any || value < next) next = value;
      any = true;
    }
    if (!any) break;
    std::uint64_t weight = 0;
    for (std::size_t t = 0; t < terms.size(); ++t) {
      if (heads[t] != from.size() && from[heads[t]].first + terms[t].first == next) {
        weight += from[heads[t]++].second * terms[t].second;
      }
    }
    weight *= factor;
    while (mine != into.end() && mine->first < next) scratch.push_back(*mine++);
    if (mine != into.end() && mine->first == next) weight += mine++->second;
    scratch.emplace_back(next, weight);
  }
  scratch.insert(scratch.end(), mine, into.end());
  into.swap(scratch);
}

}  // namespace

namespace {

/// Positions with the same division and the same share in a sum: interchangeable for it.
/// `powers[j]` holds the values of j of its options together with their weights, for j up to the
/// options of a roll or the class's size; `powers[1]` is one option's value at each grade.
struct SumClass {
  std::size_t size = 0;
  std::array<Distribution, options_per_roll + 1> powers;

  /// How far one option's values spread.
  [[nodiscard]] std::int64_t spread() const {
    return powers[1].back().first - powers[1].front().first;
  }
};

/// The classes of a sum's positions. Positions outside the sum form one class whose values are
/// all 0.
std::vector<SumClass> sum_classes(const RollTables& tables, const WeightedSum& sum) {
  std::map<std::pair<int, std::int64_t>, std::size_t> class_sizes;
  for (std::size_t position = 0; position < pool_size; ++position) {
    const std::int64_t share = coefficient((*tables.options)[position], sum);
    ++class_sizes[{share == 0 ? -1 : (*tables.option_divisions)[position], share}];
  }
  std::vector<SumClass> classes;
  Distribution scratch;
  for (const auto& [key, size] : class_sizes) {
    const auto& [division, share] = key;
    SumClass& added = classes.emplace_back(SumClass{size, {}});
    Distribution& one = added.powers[1];
    for (std::size_t grade = 0; grade < grade_count; ++grade) {
      const unsigned weight = (*tables.probs)[grade];
      if (weight == 0) continue;
      const std::int64_t value =
          share == 0 ? 0 : share * option_value(tables.data, division, grade);
      add_convolved(one, {{0, 1}}, {{value, weight}}, 1, scratch);
    }
    for (std::size_t j = 2; j <= std::min(size, options_per_roll); ++j) {
      add_convolved(added.powers[j], added.powers[j - 1], one, 1, scratch);
    }
  }
  return classes;
}

/// The recurrence over the classes: with k options drawn from the classes taken so far, taking
/// j options of the next class (C(size, j) ways) makes k + j drawn, their sum moved by each value
/// of `powers[j]`. Calls `update(k, j, class)` for each k that `has(k)` sums, from the most
/// options drawn down so that each update reads sums not yet updated for this class; outcomes
/// that the classes still to come cannot complete to a roll are left out.
template <class Has, class Update>
void for_each_update(std::span<const SumClass> classes, Has has, Update update) {
  std::size_t positions_left = pool_size;
  for (const SumClass& added : classes) {
    positions_left -= added.size;
    for (std::size_t k = options_per_roll; k-- > 0;) {
      if (!has(k)) continue;
      for (std::size_t j = 1; j <= std::min(added.size, options_per_roll - k); ++j) {
        if (k + j + positions_left >= options_per_roll) update(k, j, added);
      }
    }
  }
}

/// The sum's distribution by merging sorted lists: for any values.
Distribution sum_by_merging(std::span<const SumClass> classes) {
  // drawn[k]: the sums over the classes taken so far, for outcomes that drew k options of them.
  std::array<Distribution, options_per_roll + 1> drawn{};
  drawn[0] = {{0, 1}};
  Distribution scratch;
  for_each_update(
      classes, [&drawn](std::size_t k) { return !drawn[k].empty(); },
      [&](std::size_t k, std::size_t j, const SumClass& added) {
        add_convolved(drawn[k + j], drawn[k], added.powers[j], choose(added.size, j), scratch);
      });
  return drawn[options_per_roll];
}

/// What an entry made by merging costs, in the steps' multiplications of counting in arrays:
/// about 15 to 30 ns against 1 to 2.5 ns on the machines measured, so counting is taken while it
/// makes at most eight multiplications for each entry that merging would make.
constexpr std::uint64_t merged_entry_cost = 8;

/// The widest arrays to count sums in: five of them take 10 MiB, of which a count writes only the
/// ranges its sums cover.
constexpr std::int64_t counting_slots = std::int64_t{1} << 18U;

/// Where the sums of up to a roll's options lie: from `lowest` to `highest` times `step`, the
/// greatest common divisor of the values.
struct SumSteps {
  std::int64_t step = 1;
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
};

SumSteps sum_steps(std::span<const SumClass> classes) {
  SumSteps steps{0, 0, 0};
  for (const SumClass& added : classes) {
    for (const auto& [value, weight] : added.powers[1]) steps.step = std::gcd(steps.step, value);
  }
  if (steps.step == 0) steps.step = 1;  // every value is 0
  // A sum of up to four options is at least the four most negative lowest values together, and
  // at most the four most positive highest values together.
  std::vector<std::int64_t> lows;
  std::vector<std::int64_t> highs;
  for (const SumClass& added : classes) {
    for (std::size_t copy = 0; copy < std::min(added.size, options_per_roll); ++copy) {
      lows.push_back(std::min<std::int64_t>(added.powers[1].front().first / steps.step, 0));
      highs.push_back(std::max<std::int64_t>(added.powers[1].back().first / steps.step, 0));
    }
  }
  const auto four = static_cast<std::ptrdiff_t>(std::min(options_per_roll, lows.size()));
  std::partial_sort(lows.begin(), lows.begin() + four, lows.end());
  std::partial_sort(highs.begin(), highs.begin() + four, highs.end(), std::greater<>());
  steps.lowest = std::accumulate(lows.begin(), lows.begin() + four, std::int64_t{0});
  steps.highest = std::accumulate(highs.begin(), highs.begin() + four, std::int64_t{0});
  return steps;
}

/// For each count of options drawn, the weight of each sum, in arrays indexed by the sum's steps
/// above the lowest. Each array's weights are kept within a range beside it, the rest of it left
/// unwritten: a pass covers that range only, and a range zeroes what it grows over.
class CountsInSteps {
 public:
  explicit CountsInSteps(const SumSteps& steps)
      : steps_(steps), slots_(static_cast<std::size_t>(steps.highest - steps.lowest + 1)) {
    // Left unwritten: a count writes only the ranges it covers. (The page's library has no
    // std::make_unique_for_overwrite.)
    for (auto& count : counts_) {
      count.reset(new std::uint64_t[slots_]);  // NOLINT(cppcoreguidelines-owning-memory)
    }
    first_.fill(slots_);
    const auto zero = static_cast<std::size_t>(-steps.lowest);
    cover(0, zero, zero);
    counts_[0][zero] = 1;  // nothing drawn: the sum 0, once
  }

  [[nodiscard]] bool empty(std::size_t drawn) const { return first_[drawn] == slots_; }

  /// Adds to the weights with `drawn + more` options those with `drawn`, moved by each value of
  /// `moved` and times its weight and `ways`.
  void add_moved(std::size_t drawn, std::size_t more, const Distribution& moved,
                 std::uint64_t ways) {
    const std::uint64_t* from = counts_[drawn].get() + first_[drawn];
    std::uint64_t* into = counts_[drawn + more].get();
    const std::size_t length = last_[drawn] - first_[drawn] + 1;
    for (const auto& [value, weight] : moved) {
      // Within the steps' bounds, so inside the array.
      const auto to =
          static_cast<std::size_t>(static_cast<std::int64_t>(first_[drawn]) + value / steps_.step);
      cover(drawn + more, to, to + length - 1);
      const std::uint64_t factor = ways * weight;
      for (std::size_t i = 0; i < length; ++i) into[to + i] += from[i] * factor;
    }
  }

  /// The sums with `drawn` options that have a weight, ascending, with their weights.
  [[nodiscard]] Distribution distribution(std::size_t drawn) const {
    Distribution result;
    if (empty(drawn)) return result;
    for (std::size_t i = first_[drawn]; i <= last_[drawn]; ++i) {
      const std::uint64_t weight = counts_[drawn][i];
      if (weight != 0) {
        result.emplace_back((static_cast<std::int64_t>(i) + steps_.lowest) * steps_.step, weight);
      }
    }
    return result;
  }

 private:
  /// Grows the range of `drawn`'s weights to cover `first` to `last`, zeroing what it grows over.
  void cover(std::size_t drawn, std::size_t first, std::size_t last) {
    std::uint64_t* count = counts_[drawn].get();
    if (empty(drawn)) {
      std::fill(count + first, count + last + 1, 0);
      first_[drawn] = first;
      last_[drawn] = last;
      return;
    }
    if (first < first_[drawn]) std::fill(count + first, count + first_[drawn], 0);
    if (last > last_[drawn]) std::fill(count + last_[drawn] + 1, count + last + 1, 0);
    first_[drawn] = std::min(first_[drawn], first);
    last_[drawn] = std::max(last_[drawn], last);
  }

  SumSteps steps_;
  std::size_t slots_;
  std::array<std::unique_ptr<std::uint64_t[]>, options_per_roll + 1> counts_;
  std::array<std::size_t, options_per_roll + 1> first_{};
  std::array<std::size_t, options_per_roll + 1> last_{};
};

/// What each way of counting would cost for `classes` in their order, found from the ranges of
/// the sums alone: for counting in steps, the lengths of its passes (a multiplication each); for
/// merging, the entries its merges make, at most the sums' widths and at most what the values can
/// combine to.
struct CountingWork {
  std::uint64_t in_steps = 0;
  std::uint64_t merged = 0;
};

CountingWork counting_work(std::span<const SumClass> classes, std::int64_t step) {
  // The range of the sums with k options drawn, in steps, and at most how many there are.
  struct Sums {
    std::int64_t low = 0;
    std::int64_t high = -1;
    std::uint64_t most = 0;
  };
  std::array<Sums, options_per_roll + 1> sums{};
  sums[0] = {0, 0, 1};
  CountingWork work;
  for_each_update(
      classes, [&sums](std::size_t k) { return sums[k].most != 0; },
      [&](std::size_t k, std::size_t j, const SumClass& added) {
        const Sums& from = sums[k];
        Sums& into = sums[k + j];
        const std::int64_t low = from.low + added.powers[j].front().first / step;
        const std::int64_t high = from.high + added.powers[j].back().first / step;
        into.low = into.most == 0 ? low : std::min(into.low, low);
        into.high = into.most == 0 ? high : std::max(into.high, high);
        const auto width = static_cast<std::uint64_t>(from.high - from.low + 1);
        work.in_steps += width * added.powers[j].size();
        into.most = std::min(static_cast<std::uint64_t>(into.high - into.low + 1),
                             into.most + from.most * added.powers[j].size());
        work.merged += into.most;
      });
  return work;
}

/// The sum's distribution counted in arrays indexed by the sum, when that is the cheaper way: the
/// same recurrence as `sum_by_merging`, each update a pass over the sums drawn so far, with no
/// merging. Nothing when the sums spread wider than `counting_slots` steps, or are so few and
/// far apart that merging lists is the cheaper way.
std::optional<Distribution> sum_by_counting(std::vector<SumClass> classes) {
  const SumSteps steps = sum_steps(classes);
  // Each pass costs the width of the sums drawn so far: the classes whose values spread least
  // come first, so that the widths grow as late as they can.
  std::sort(classes.begin(), classes.end(),
            [](const SumClass& a, const SumClass& b) { return a.spread() < b.spread(); });
  if (steps.highest - steps.lowest >= counting_slots) return std::nullopt;
  const CountingWork work = counting_work(classes, steps.step);
  if (work.in_steps > work.merged * merged_entry_cost) return std::nullopt;
  CountsInSteps counts(steps);
  for_each_update(
      classes, [&counts](std::size_t k) { return !counts.empty(k); },
      [&counts](std::size_t k, std::size_t j, const SumClass& added) {
        counts.add_moved(k, j, added.powers[j], choose(added.size, j));
      });
  return counts.distribution(options_per_roll);
}

}  // namespace

std::vector<std::pair<std::int64_t, std::uint64_t>> sum_distribution(const RollTables& tables,
                                                                     const WeightedSum& sum) {
  // Positions with the same division and the same share in the sum are interchangeable: each
  // such class contributes, for j of its options drawn, C(size, j) times the j-fold convolution
  // of one option's values.
  const std::vector<SumClass> classes = sum_classes(tables, sum);
  if (std::optional<Distribution> counted = sum_by_counting(classes)) return *std::move(counted);
  return sum_by_merging(classes);
}

namespace detail {

std::vector<std::pair<std::int64_t, std::uint64_t>> sum_by_merging(const RollTables& tables,
                                                                   const WeightedSum& sum) {
  return exact::sum_by_merging(sum_classes(tables, sum));
}

std::optional<std::vector<std::pair<std::int64_t, std::uint64_t>>> sum_by_counting(
    const RollTables& tables, const WeightedSum& sum) {
  return exact::sum_by_counting(sum_classes(tables, sum));
}

}  // namespace detail

SumRange sum_range(const RollTables& tables, const WeightedSum& sum) {
  const auto distribution = sum_distribution(tables, sum);
  return {distribution.front().first, distribution.back().first};
}

}  // namespace flame::exact
