/*
 * Works out what one point of each stat in a ready score is worth in points of the main stat, in
 * millionths. `score_rates` first tries every given rate that applies to the item, so that a bad
 * one is refused, and then collects the rates in the order of `rated_stats`. Both passes go
 * through `Rates::rate_of`, which follows a given rate to the stat it is stated in and falls back
 * on the model or the usual values. Refusals are returned as values and end the work at once.
 */
#include "exact/score_rates.hpp"

#include <algorithm>
#include <utility>

#include "numbers/decimal.hpp"
#include "numbers/wide_integer.hpp"
#include "option_data/stat_names.hpp"

namespace flame::exact {
namespace {

constexpr std::int64_t millionth = 1'000'000;

/// `numerator` ÷ `denominator` rounded half away from zero, both positive, and whether it was
/// rounded at all.
std::pair<WideUnsigned, bool> divided(WideUnsigned numerator, WideUnsigned denominator) {
  const WideUnsigned quotient = numerator / denominator;
  const WideUnsigned remainder = numerator % denominator;
  // A remainder of exactly half rounds up: 10 ÷ 4 is 2 with 2 left over, giving 3 and true. 8 ÷ 4
  // gives 2 and false.
  return {quotient + (2 * remainder >= denominator ? 1 : 0), remainder != 0};
}

/// The attack stat of a main stat: 마력 for INT, 공격력 for the others.
std::string_view attack_of(std::string_view main_stat) {
  return main_stat == stat::int_ ? stat::magic_power : stat::attack_power;
}

/// Works out rates one stat at a time, each given rate on the rate it stands on.
class Rates {
 public:
  Rates(std::string_view main_stat, std::string_view sub_stat, std::size_t level_at,
        EquipmentKind kind, const CharacterTotals& totals, std::span<const GivenRate> given)
      : main_stat_(main_stat),
        sub_stat_(sub_stat),
        rated_(rated_stats(main_stat, sub_stat, kind)),
        given_(given),
        modelled_(kind == EquipmentKind::weapon || totals.any()),
        source_(totals.any() ? RateSource::totals : RateSource::typical) {
    // Without a model, `model_` keeps its default values, and `default_rate` returns before
    // reading them.
    if (modelled_) model_ = model_rates(filled_in(totals, level_at));
  }

  [[nodiscard]] bool modelled() const { return modelled_; }
  [[nodiscard]] const std::vector<std::string_view>& rated() const { return rated_; }

  /// The rate of `stat`, or why there is none.
  std::variant<StatRate, RatesRefusal> rate_of(std::string_view stat) {
    if (stat == sub_stat_word) {
      // On a score without a sub stat the word stands for nothing, so the refusal names the word
      // itself.
      if (sub_stat_.empty()) return RatesRefusal{RatesRefusal::Reason::unrated, stat};
      stat = sub_stat_;
    }
    // The main stat is the unit, worth exactly 1. This is also where a chain of given rates can
    // end.
    if (stat == main_stat_) return StatRate{stat, millionth, RateSource::given};
    const GivenRate* rate = given_of(stat);
    if (rate == nullptr) return default_rate(stat);
    // `visiting_` holds the stats whose rates are still being worked out. If A is given in terms
    // of B and B in terms of A, the second call for A finds it here; without the check the calls
    // would not end. A rate given in terms of its own stat is caught the same way.
    if (std::find(visiting_.begin(), visiting_.end(), stat) != visiting_.end()) {
      return RatesRefusal{RatesRefusal::Reason::circle, stat};
    }
    visiting_.push_back(stat);
    std::variant<StatRate, RatesRefusal> base =
        rate->in_terms_of.empty() ? StatRate{main_stat_, millionth} : rate_of(rate->in_terms_of);
    // Removed once its base is known, so that other rates may stand on the same stat without
    // looking like a circle.
    visiting_.pop_back();
    if (const auto* refused = std::get_if<RatesRefusal>(&base)) return *refused;
    const StatRate& on = std::get<StatRate>(base);
    // worth × rate ÷ per, all in millionths: at most 10^14 × 10^14 before dividing.
    const auto [weight, rounded] =
        divided(static_cast<WideUnsigned>(rate->worth) * static_cast<WideUnsigned>(on.weight),
                static_cast<WideUnsigned>(rate->per));
    // Compared in 128 bits, before the cast below narrows the weight. A rate of exactly
    // `most_rate` is accepted.
    if (weight > static_cast<WideUnsigned>(most_rate) * millionth) {
      return RatesRefusal{RatesRefusal::Reason::too_large, stat};
    }
    return StatRate{stat,
                    static_cast<std::int64_t>(weight),
                    RateSource::given,
                    rounded || on.rounded,
                    std::nullopt,
                    rate->text,
                    rate->in_terms_of};
  }

 private:
  [[nodiscard]] const GivenRate* given_of(std::string_view stat) const {
    for (const GivenRate& rate : given_) {
      // The word is resolved here too, so a rate written for 부스탯 is found under the sub stat's
      // real name. When two rates name the same stat, the first one is used.
      const std::string_view named = rate.stat == sub_stat_word ? sub_stat_ : rate.stat;
      if (named == stat) return &rate;
    }
    return nullptr;
  }

  [[nodiscard]] std::variant<StatRate, RatesRefusal> default_rate(std::string_view stat) const {
    if (stat == stat::all_stats) return StatRate{stat, 10 * millionth, RateSource::usual};
    const bool damage = stat == stat::boss_damage || stat == stat::damage;
    const bool known = stat == sub_stat_ || stat == attack_of(main_stat_) || damage;
    // The test for an empty name is needed because a score without a sub stat has an empty
    // `sub_stat_`, which an empty name would match.
    if (stat.empty() || !known) return RatesRefusal{RatesRefusal::Reason::unrated, stat};
    if (!modelled_ && !damage) {
      return StatRate{stat, stat == sub_stat_ ? millionth / 10 : 4 * millionth, RateSource::usual};
    }
    // The usual score has values for the sub stat and attack but none for 보공 or 데미지, so without a
    // model these can't be rated.
    if (!modelled_) return RatesRefusal{RatesRefusal::Reason::unrated, stat};
    const Fraction& exact = stat == sub_stat_               ? model_.sub_stat
                            : stat == attack_of(main_stat_) ? model_.attack
                                                            : model_.damage;
    const std::int64_t weight = rounded_millionths(exact, rate_places);
    // Compares the rounded weight with the exact fraction: 1/4 becomes 250,000 millionths, which
    // reduces to 1/4 again and is not marked. 41,000/2,800 becomes 14.64 and is.
    const bool rounded = reduced(weight, millionth) != exact;
    return StatRate{stat, weight, source_, rounded, exact};
  }

  std::string_view main_stat_;
  std::string_view sub_stat_;
  std::vector<std::string_view> rated_;
  std::span<const GivenRate> given_;
  bool modelled_;
  RateSource source_;
  ModelRates model_{};
  std::vector<std::string_view> visiting_;
};

}  // namespace

ModelRates model_rates(const Character& character) {
  // Main stat counts four times in the damage formula, so dividing each slope by the main stat's
  // leaves 4 in every denominator. For totals of 10,000, 1,000, 2,500 and 600% this sum is 41,000:
  // attack is worth 41,000 / 10,000 = 4.1 and a percent of damage 41,000 / 2,800, about 14.64.
  // Attack must not be 0, as it is a divisor.
  const auto effective = static_cast<std::uint64_t>(4 * character.main_stat + character.sub_stat);
  return {reduced(1, 4),
          reduced(static_cast<std::int64_t>(effective),
                  static_cast<std::uint64_t>(4 * character.attack)),
          reduced(static_cast<std::int64_t>(effective),
                  static_cast<std::uint64_t>(4 * (100 + character.damage)))};
}

Character filled_in(const CharacterTotals& given, std::size_t level_at) {
  // `level_at` must be a valid index, as the access isn't checked. Each total is filled in on its
  // own, and a given 0 is kept because only absence brings in the typical value.
  const Character& typical = typical_characters[level_at];
  return {given.main_stat.value_or(typical.main_stat), given.sub_stat.value_or(typical.sub_stat),
          given.attack.value_or(typical.attack), given.damage.value_or(typical.damage)};
}

std::int64_t rounded_millionths(const Fraction& rate, int places) {
  std::int64_t unit = millionth;
  // Finds how many millionths one step of the last kept place is: 10,000 for 2 places, so 1,464
  // steps make 14,640,000. Past 6 places the unit would become 0 and so would every result.
  for (int place = 0; place < places; ++place) unit /= 10;
  const auto scaled = static_cast<std::int64_t>(scaled_magnitude(rate, places)) * unit;
  return rate.numerator < 0 ? -scaled : scaled;
}

std::vector<std::string_view> rated_stats(std::string_view main_stat, std::string_view sub_stat,
                                          EquipmentKind kind) {
  std::vector<std::string_view> stats;
  // An empty name must not enter the list, or `score_rates` would ask for the rate of a stat that
  // doesn't exist.
  if (!sub_stat.empty()) stats.push_back(sub_stat);
  stats.push_back(attack_of(main_stat));
  stats.push_back(stat::all_stats);
  if (kind == EquipmentKind::weapon) {
    stats.push_back(stat::boss_damage);
    stats.push_back(stat::damage);
  }
  return stats;
}

std::variant<ScoreRates, RatesRefusal> score_rates(std::string_view main_stat,
                                                   std::string_view sub_stat, std::size_t level_at,
                                                   EquipmentKind kind,
                                                   const CharacterTotals& totals,
                                                   std::span<const GivenRate> given) {
  Rates rates(main_stat, sub_stat, level_at, kind, totals, given);
  for (const GivenRate& rate : given) {
    const std::string_view named = rate.stat == sub_stat_word ? sub_stat : rate.stat;
    // Tested after the word is resolved and before the list of rated stats, so that the main stat
    // gets its own reason and not `unrated`.
    if (named == main_stat) return RatesRefusal{RatesRefusal::Reason::main_stat, rate.stat};
    // A rate for 보공 or 데미지 kept for a weapon means nothing on armour, which never rolls them.
    const bool weapon_only = rate.stat == stat::boss_damage || rate.stat == stat::damage;
    if (kind == EquipmentKind::armor && weapon_only) continue;
    const std::vector<std::string_view>& rated = rates.rated();
    if (std::find(rated.begin(), rated.end(), named) == rated.end()) {
      return RatesRefusal{RatesRefusal::Reason::unrated, named.empty() ? rate.stat : named};
    }
    // Only a refusal matters here; the rate itself is worked out again below. This pass also
    // reports circles and rates that are too large in the order the player gave them.
    std::variant<StatRate, RatesRefusal> of = rates.rate_of(named.empty() ? rate.stat : named);
    if (const auto* refused = std::get_if<RatesRefusal>(&of)) return *refused;
  }
  ScoreRates made;
  made.level_at = level_at;
  // Stats without a given rate get their default here. The names in the result are views, so the
  // caller's stat names must outlive it.
  for (const std::string_view stat : rates.rated()) {
    std::variant<StatRate, RatesRefusal> of = rates.rate_of(stat);
    if (const auto* refused = std::get_if<RatesRefusal>(&of)) return *refused;
    made.rates.push_back(std::get<StatRate>(std::move(of)));
  }
  // On armour without totals no character is recorded, as no total had a part in the rates.
  if (rates.modelled()) {
    made.character = filled_in(totals, level_at);
    made.given = totals;
  }
  return made;
}

}  // namespace flame::exact
