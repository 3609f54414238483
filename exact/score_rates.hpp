#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numbers/fraction.hpp"
#include "option_data/settings.hpp"

/// What each option of a ready score is worth in points of the main stat, by a simple model of
/// damage: damage grows with (4 × main stat + sub stat) × attack × (1 + (보공 + 데미지) ÷ 100),
/// each the character's total. A point more of one option moves damage by the model's slope in
/// it; the rate of an option is that slope over the slope in the main stat. The model is linear
/// in each total on its own, so the rate of one point is also exactly what one point adds.
namespace flame::exact {

/// A character's totals as its stat window shows them, in whole units (보공 + 데미지 in percent);
/// a total not given is the typical character's.
struct CharacterTotals {
  std::optional<std::int64_t> main_stat{};
  std::optional<std::int64_t> sub_stat{};
  std::optional<std::int64_t> attack{};  ///< 공격력, or 마력 for a main stat of INT
  std::optional<std::int64_t> damage{};  ///< 보공 + 데미지, in percent

  [[nodiscard]] bool any() const { return main_stat || sub_stat || attack || damage; }
  friend bool operator==(const CharacterTotals&, const CharacterTotals&) = default;
};

/// A character's totals, all of them, in whole units.
struct Character {
  std::int64_t main_stat = 0;
  std::int64_t sub_stat = 0;
  std::int64_t attack = 0;
  std::int64_t damage = 0;  ///< percent
};

/// The character a typical player of each accepted level's items has, indexed as
/// `accepted_levels`: round totals whose rates keep 공격력 near the usual 4 points of the main
/// stat, with 보공 + 데미지 grown with the level.
inline constexpr std::array<Character, accepted_levels.size()> typical_characters = {{
    {6'000, 600, 1'500, 400},
    {10'000, 1'000, 2'500, 600},
    {20'000, 2'000, 5'000, 1'000},
}};

/// Decimal places a rate worked out from totals is rounded to before use.
inline constexpr int rate_places = 2;

/// The rates of the model, in points of the main stat, exact.
struct ModelRates {
  Fraction sub_stat;  ///< a point of the sub stat: 1/4
  Fraction attack;    ///< a point of attack: (4M + S) ÷ 4A
  Fraction damage;    ///< a percent of 보공 or 데미지: (4M + S) ÷ 4(100 + D)
};

/// The model's rates for `character` (main stat and attack above 0, sub stat and 보공 + 데미지
/// at least 0, each below 10^15).
ModelRates model_rates(const Character& character);

/// `character`'s totals: those given, the rest the typical character's of the level.
Character filled_in(const CharacterTotals& given, std::size_t level_at);

/// `rate` in millionths, rounded half away from zero to `places` decimal places (at most 6).
std::int64_t rounded_millionths(const Fraction& rate, int places);

/// Where a rate of a ready score comes from.
enum class RateSource {
  given,    ///< the player gave it ("보공 1% = 공격력 3")
  totals,   ///< the model, at totals of which the player gave at least one
  typical,  ///< the model, at the typical character of the item's level
  usual,    ///< the usual score: 0.1 for the sub stat, 4 for attack, 10 for 올스탯
};

/// What a point (a percent, for a percent-marked stat) of one stat is worth in a ready score.
struct StatRate {
  std::string_view stat;
  std::int64_t weight = 0;  ///< in millionths of a point of the main stat
  RateSource source = RateSource::usual;
  /// Whether `weight` was rounded: to `rate_places` from the model, to millionths from a rate
  /// given in terms of another.
  bool rounded = false;
  /// The model's exact rate, which `weight` rounds; none for a rate not from the model.
  std::optional<Fraction> unrounded{};
  /// For a given rate, as the player wrote it ("보공 1% = 공격력 3"), and the stat it is given
  /// in terms of (empty for the main stat).
  std::string given{};
  std::string_view given_in_terms_of{};
};

/// The rates a ready score was made with, and the character they stand on.
struct ScoreRates {
  /// In the order of the score's terms (sub stat, attack, 올스탯, 보공, 데미지), each stat the
  /// item can roll and the score counts; a rate of 0 leaves its stat out.
  std::vector<StatRate> rates;
  /// The totals the model stood on, when a rate came from it; `given` says which the player
  /// gave, the rest being the typical character's.
  std::optional<Character> character{};
  CharacterTotals given{};
  std::size_t level_at = 0;  ///< the level whose typical character filled in
};

/// A rate the player gave: `per` of `stat` is worth `worth` of `in_terms_of` (of the main stat
/// when empty), both in millionths ("보공 1% = 공격력 3": 1,000,000 of 보공, 3,000,000 of
/// 공격력). A `stat` of `sub_stat_word` stands for whatever the score's sub stat is.
struct GivenRate {
  std::string_view stat;
  std::int64_t per = 1'000'000;
  std::string_view in_terms_of{};
  std::int64_t worth = 0;
  std::string text{};  ///< as written
};

/// The stat name a given rate uses for the score's sub stat, whichever it is.
inline constexpr std::string_view sub_stat_word = "부스탯";

/// Largest weight a rate may have, in whole points of the main stat.
inline constexpr std::int64_t most_rate = 100'000'000;

/// Why rates could not be made.
struct RatesRefusal {
  enum class Reason {
    main_stat,  ///< a rate was given for the main stat, which is the unit of every rate
    unrated,    ///< a rate names a stat the score has no rate for (`stat`)
    circle,     ///< given rates stand on each other in a circle (`stat` is one of them)
    too_large,  ///< a rate comes out above `most_rate` (`stat`'s)
  };
  Reason reason = Reason::unrated;
  std::string_view stat{};
};

/// The stats a ready score with `main_stat` and `sub_stat` (empty for none) rates, on `kind`:
/// the sub stat, attack (마력 for INT), 올스탯, and on a weapon 보공 and 데미지, in that order.
std::vector<std::string_view> rated_stats(std::string_view main_stat, std::string_view sub_stat,
                                          EquipmentKind kind);

/// The rates of a ready score on an item of `level_at` and `kind`. Given rates come first; the
/// others come from the model at `totals` (the typical character filling in) on a weapon or when
/// a total is given, and are the usual ones on armour without totals; 올스탯 keeps its usual 10
/// unless given. A rate given in terms of another stat stands on that stat's rate.
std::variant<ScoreRates, RatesRefusal> score_rates(std::string_view main_stat,
                                                   std::string_view sub_stat, std::size_t level_at,
                                                   EquipmentKind kind,
                                                   const CharacterTotals& totals,
                                                   std::span<const GivenRate> given);

}  // namespace flame::exact
