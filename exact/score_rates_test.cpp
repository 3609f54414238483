/*
 * Checks the rates that score_rates gives, each in millionths of a point of the main stat. A
 * damage model in whole numbers, kept in this test, is moved point by point to give the gains that
 * computed rates must match. Fixed tables then pin down which source each rate comes from and in
 * what order the rates stand, and what refusal is returned for given rates that cannot be used.
 * The tests share no state; successful results pass through one unwrapping helper, while the
 * refusal test reads the variant itself.
 */
#include "exact/score_rates.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "numbers/wide_integer.hpp"
#include "option_data/stat_names.hpp"

namespace flame::exact {
namespace {

// Handed to score_rates by each test here, so every expected weight below belongs to this one
// value.
constexpr std::size_t level_200 = 2;

/// Damage by the model itself, times 100 so that it stays whole: (4M + S) × A × (100 + D).
WideUnsigned damage_of(const Character& c) {
  // The sums are taken in std::int64_t and only the products in the wide type. Each factor must be
  // zero or more, since a negative one has no unsigned value.
  return static_cast<WideUnsigned>(4 * c.main_stat + c.sub_stat) *
         static_cast<WideUnsigned>(c.attack) * static_cast<WideUnsigned>(100 + c.damage);
}

/// What `more` points of one total add to the damage, counted from the damage itself.
WideUnsigned gain(Character c, std::int64_t Character::*total, std::int64_t more) {
  // The character comes by value, so moving a total leaves the caller's copy alone. The
  // subtraction is unsigned, so `more` must not lower the damage. With totals {100'000, 0, 7, 0},
  // one more main stat adds 4 × 7 × 100 = 2,800.
  const WideUnsigned before = damage_of(c);
  c.*total += more;
  return damage_of(c) - before;
}

/// The rate of `stat` in `rates`.
const StatRate& rate_of(const ScoreRates& rates, std::string_view stat) {
  for (const StatRate& rate : rates.rates) {
    if (rate.stat == stat) return rate;
  }
  ADD_FAILURE() << "no rate for " << stat;
  return rates.rates.front();
}

// Uses EXPECT because googletest's fatal ASSERT macros need a function returning void. The second
// check keeps std::get from throwing on a refusal, so the failure is reported as a test failure.
ScoreRates made(std::variant<ScoreRates, RatesRefusal> rates) {
  EXPECT_TRUE(std::holds_alternative<ScoreRates>(rates));
  return std::holds_alternative<ScoreRates>(rates) ? std::get<ScoreRates>(std::move(rates))
                                                   : ScoreRates{};
}

TEST(ScoreRatesTest, EachRateIsWhatAPointAddsToTheDamageToItsRounding) {
  // Characters from a small one to a large one with little attack; the typical ones too.
  std::vector<Character> characters = {
      {1'234, 321, 987, 55}, {45'678, 9'001, 3'333, 1'234}, {100'000, 0, 7, 0}};
  // The typical characters are what the rates fall back on without totals, so the model is held to
  // them as well.
  characters.insert(characters.end(), typical_characters.begin(), typical_characters.end());
  for (const Character& character : characters) {
    // All four totals are passed and no given rates, so nothing typical or given can take the
    // place of the model; the source check below relies on that.
    const ScoreRates rates = made(score_rates(
        stat::luk, stat::dex, level_200, EquipmentKind::weapon,
        {character.main_stat, character.sub_stat, character.attack, character.damage}, {}));
    // Each stat moved by a few points: the model is linear in each total, so k points add k times
    // one point's damage, and the rate is one point's gain over one point of the main stat's.
    const WideUnsigned main_gain = gain(character, &Character::main_stat, 1);
    // Boss damage and damage move the same total because the model adds them together, so both
    // must come out at the same rate.
    const struct {
      std::string_view stat;
      std::int64_t Character::*total;
    } moved[] = {{stat::dex, &Character::sub_stat},
                 {stat::attack_power, &Character::attack},
                 {stat::boss_damage, &Character::damage},
                 {stat::damage, &Character::damage}};
    for (const auto& [stat, total] : moved) {
      const StatRate& rate = rate_of(rates, stat);
      EXPECT_EQ(rate.source, RateSource::totals);
      for (const std::int64_t points : {1, 7}) {
        const WideUnsigned added = gain(character, total, points);
        // |weight ÷ 10^6 − added ÷ (points × main_gain)| ≤ half of the last place kept.
        const WideUnsigned by_rate =
            static_cast<WideUnsigned>(rate.weight) * main_gain * static_cast<WideUnsigned>(points);
        // Both sides are multiplied out by 10^6 × main_gain × points, so the comparison divides
        // nowhere and adds no rounding of its own.
        const WideUnsigned by_damage = added * 1'000'000;
        // The smaller is taken from the larger because an unsigned difference below zero would
        // wrap round.
        const WideUnsigned off = by_rate > by_damage ? by_rate - by_damage : by_damage - by_rate;
        // Two decimal places are kept, so half of the last is 0.005, or 5,000 millionths. For
        // {100'000, 0, 7, 0} one attack adds 40,000,000 against 2,800: 14,285.714… is kept as
        // 14,285.71, off is 12,000,000 and the limit 14,000,000.
        EXPECT_LE(off, 5'000 * main_gain * static_cast<WideUnsigned>(points))
            << stat << " of " << character.main_stat << ", " << points << " points";
      }
    }
  }
}

TEST(ScoreRatesTest, RoundsToTheStatedPlacesAndKeepsTheExactRate) {
  // (4 × 20,000 + 2,000) ÷ 4(100 + 1,000) = 82,000 / 4,400 = 18.6363…
  const ScoreRates rates =
      made(score_rates(stat::str, {}, level_200, EquipmentKind::weapon, {}, {}));
  const StatRate& boss = rate_of(rates, stat::boss_damage);
  EXPECT_EQ(boss.source, RateSource::typical);
  EXPECT_EQ(boss.weight, 18'640'000);
  EXPECT_TRUE(boss.rounded);
  EXPECT_EQ(boss.unrounded, reduced(82'000, 4'400));
  // An attack point is worth 82,000 ÷ (4 × 5,000) = 4.1. That fits in two places, so nothing is
  // rounded, unlike boss damage above.
  const StatRate& attack = rate_of(rates, stat::attack_power);
  EXPECT_EQ(attack.weight, 4'100'000);
  EXPECT_FALSE(attack.rounded);
  EXPECT_EQ(rate_of(rates, stat::all_stats).source, RateSource::usual);
  // Fatal, because the next line dereferences it. With no totals passed, the character reported is
  // the typical one.
  ASSERT_TRUE(rates.character);
  EXPECT_EQ(rates.character->main_stat, 20'000);
  // 0.125 lies exactly between 0.12 and 0.13, so this pair tells the tie rule apart from rounding
  // to even or always upwards.
  EXPECT_EQ(rounded_millionths(reduced(1, 8), 2), 130'000);  // half away from zero
  EXPECT_EQ(rounded_millionths(reduced(-1, 8), 2), -130'000);
}

// Two rows show the arithmetic. Armour with main stat 30,000 and attack 6,000 takes the typical
// sub stat of 2,000: 122,000 ÷ 24,000 = 5.083…, kept as 5.08. Boss damage given as 3 attack, with
// attack given as 4.5, becomes 13.5, although the rate it stands on is listed after it.
TEST(ScoreRatesTest, TakesEachRateFromWhereItComes) {
  const struct {
    std::string_view name;
    std::string_view main;
    std::string_view sub;
    EquipmentKind kind;
    CharacterTotals totals;
    std::vector<GivenRate> given;
    // The rates expected, in their exact order: the loop compares by position, so an extra,
    // missing or reordered rate fails.
    std::vector<std::pair<std::string_view, std::int64_t>> weights;
    // One source for each entry of `weights`, in the same order; a new row must keep the two the
    // same length.
    std::vector<RateSource> sources;
  } table[] = {
      {"armour keeps the usual score",
       stat::luk,
       stat::dex,
       EquipmentKind::armor,
       {},
       {},
       {{stat::dex, 100'000}, {stat::attack_power, 4'000'000}, {stat::all_stats, 10'000'000}},
       {RateSource::usual, RateSource::usual, RateSource::usual}},
      {"armour with a total follows the model",
       stat::int_,
       {},
       EquipmentKind::armor,
       {30'000, std::nullopt, 6'000, std::nullopt},
       {},
       {{stat::magic_power, 5'080'000}, {stat::all_stats, 10'000'000}},
       {RateSource::totals, RateSource::usual}},
      {"a rate in terms of another stands on it",
       stat::str,
       {},
       EquipmentKind::weapon,
       {},
       {{stat::boss_damage, 1'000'000, stat::attack_power, 3'000'000, "보공 1% = 공격력 3"},
        {stat::attack_power, 1'000'000, {}, 4'500'000, "공격력 1 = 주스탯 4.5"}},
       {{stat::attack_power, 4'500'000},
        {stat::all_stats, 10'000'000},
        {stat::boss_damage, 13'500'000},
        {stat::damage, 18'640'000}},
       {RateSource::given, RateSource::usual, RateSource::given, RateSource::typical}},
      {"the sub stat by its word, and a rate of 0",
       stat::luk,
       stat::dex,
       EquipmentKind::weapon,
       {},
       {{sub_stat_word, 2'000'000, {}, 1'000'000, "부스탯 2 = 주스탯 1"},
        {stat::damage, 1'000'000, {}, 0, "데미지 1% = 0"}},
       {{stat::dex, 500'000},
        {stat::attack_power, 4'100'000},
        {stat::all_stats, 10'000'000},
        {stat::boss_damage, 18'640'000},
        {stat::damage, 0}},
       {RateSource::given, RateSource::typical, RateSource::usual, RateSource::typical,
        RateSource::given}},
      {"weapon rates kept for armour wait",
       stat::str,
       {},
       EquipmentKind::armor,
       {},
       {{stat::boss_damage, 1'000'000, {}, 30'000'000, "보공 1% = 30"}},
       {{stat::attack_power, 4'000'000}, {stat::all_stats, 10'000'000}},
       {RateSource::usual, RateSource::usual}},
  };
  for (const auto& row : table) {
    const ScoreRates rates =
        made(score_rates(row.main, row.sub, level_200, row.kind, row.totals, row.given));
    // Fatal, since the loop indexes the returned rates by the row's length.
    ASSERT_EQ(rates.rates.size(), row.weights.size()) << row.name;
    for (std::size_t i = 0; i < row.weights.size(); ++i) {
      EXPECT_EQ(rates.rates[i].stat, row.weights[i].first) << row.name;
      EXPECT_EQ(rates.rates[i].weight, row.weights[i].second) << row.name;
      EXPECT_EQ(rates.rates[i].source, row.sources[i]) << row.name << ", " << i;
    }
  }
}

// In the last row one boss damage is given as 10^8 attack, which at the typical 4.1 comes to 4.1 ×
// 10^8 main stat and is refused as too large.
TEST(ScoreRatesTest, RefusesRatesThatCannotStand) {
  using Reason = RatesRefusal::Reason;
  const struct {
    std::string_view name;
    std::string_view sub;
    std::vector<GivenRate> given;
    Reason reason;
    // The stat the refusal must name. For the circle it is the one given first, though both belong
    // to it.
    std::string_view stat;
  } table[] = {
      {"the main stat is the unit",
       {},
       {{stat::str, 1'000'000, {}, 2'000'000, ""}},
       Reason::main_stat,
       stat::str},
      {"a circle",
       {},
       {{stat::boss_damage, 1'000'000, stat::damage, 1'000'000, ""},
        {stat::damage, 1'000'000, stat::boss_damage, 1'000'000, ""}},
       Reason::circle,
       stat::boss_damage},
      {"no sub stat to rate",
       {},
       {{sub_stat_word, 1'000'000, {}, 1'000'000, ""}},
       Reason::unrated,
       sub_stat_word},
      {"magic power on a STR score",
       {},
       {{stat::magic_power, 1'000'000, {}, 4'000'000, ""}},
       Reason::unrated,
       stat::magic_power},
      {"a stat no score counts",
       stat::dex,
       {{stat::max_hp, 1'000'000, {}, 1'000'000, ""}},
       Reason::unrated,
       stat::max_hp},
      {"too large",
       {},
       {{stat::boss_damage, 1'000'000, stat::attack_power, 100'000'000'000'000, ""}},
       Reason::too_large,
       stat::boss_damage},
  };
  for (const auto& row : table) {
    const auto rates =
        score_rates(stat::str, row.sub, level_200, EquipmentKind::weapon, {}, row.given);
    // Fatal, because std::get would throw on the other alternative.
    ASSERT_TRUE(std::holds_alternative<RatesRefusal>(rates)) << row.name;
    EXPECT_EQ(std::get<RatesRefusal>(rates).reason, row.reason) << row.name;
    EXPECT_EQ(std::get<RatesRefusal>(rates).stat, row.stat) << row.name;
  }
}

}  // namespace
}  // namespace flame::exact
