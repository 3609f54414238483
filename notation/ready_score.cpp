/*
 * Builds a character's score by writing it as an expression and reading that expression back. The
 * typed stat names are resolved first, then the totals and given rates are read, and
 * exact::score_rates turns them into weights. Those weights become the text that parse_score reads
 * into the weighted sum. Each step that fails ends the work with nothing returned and the reason
 * in problem, and rates_problem words the refusals of score_rates.
 */
#include "notation/ready_score.hpp"

#include <algorithm>
#include <variant>
#include <vector>

#include "notation/character.hpp"
#include "notation/condition.hpp"
#include "notation/stat_name.hpp"
#include "numbers/decimal.hpp"
#include "text/particle.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

/// The base stat that `name` stands for, or nothing and what to say of `which` stat it was to be
/// ("주 능력치").
std::optional<std::string_view> base_stat(std::string_view which, std::string_view name,
                                          std::string& problem) {
  // The lookup accepts short names and yields the stat's own name, which the search in base_stats
  // needs. A known stat such as 공격력 that is no base stat gets the same message as an unknown name.
  const std::optional<std::string_view> stat = find_stat(name);
  if (stat && std::find(base_stats.begin(), base_stats.end(), *stat) != base_stats.end()) {
    return stat;
  }
  // The particle 는 is fixed, which fits both labels passed in because they end in a vowel; a label
  // ending in a consonant would need 은.
  problem = std::string(which) + "는 STR, DEX, INT, LUK 가운데 하나입니다 (힘, 덱스, 인트, 럭 도 " +
            "됩니다): " + quoted_visibly(name);
  return std::nullopt;
}

}  // namespace

std::optional<exact::GivenScore> ready_score(const ReadyStats& stats, std::size_t level_at,
                                             EquipmentKind kind, std::string& problem) {
  const std::optional<std::string_view> main_stat = base_stat("주 능력치", stats.main, problem);
  if (!main_stat) return std::nullopt;
  std::optional<std::string_view> sub_stat;
  if (stats.sub) {
    sub_stat = base_stat("부 능력치", *stats.sub, problem);
    if (!sub_stat) return std::nullopt;
    // The resolved names are compared, not the typed ones, so "힘" and "STR" count as the same
    // stat.
    if (*sub_stat == *main_stat) {
      problem = "부 능력치는 주 능력치와 다른 능력치여야 합니다: 둘 다 " + std::string(*main_stat) +
                "입니다.";
      return std::nullopt;
    }
  }
  // Without typed totals this stays as default-constructed and is still passed to score_rates.
  exact::CharacterTotals totals;
  if (!stats.character.empty()) {
    std::optional<exact::CharacterTotals> read = read_character(stats.character, problem);
    if (!read) return std::nullopt;
    totals = *read;
  }
  std::vector<exact::GivenRate> given;
  for (const std::string& typed : stats.rates) {
    std::optional<exact::GivenRate> rate = read_rate(typed, problem);
    if (!rate) return std::nullopt;
    // A rate given again for the same stat takes the place of the one before.
    std::erase_if(given, [&rate](const exact::GivenRate& kept) { return kept.stat == rate->stat; });
    given.push_back(std::move(*rate));
  }
  // A missing sub stat is passed as an empty view, and the returned score keeps the same
  // convention in its sub stat.
  std::variant<exact::ScoreRates, exact::RatesRefusal> rates = exact::score_rates(
      *main_stat, sub_stat.value_or(std::string_view()), level_at, kind, totals, given);
  if (const auto* refused = std::get_if<exact::RatesRefusal>(&rates)) {
    problem = rates_problem(*refused);
    return std::nullopt;
  }
  // The main stat is the unit of the score, so it opens the text with no number and an implied
  // weight of 1.
  std::string text(*main_stat);
  for (const exact::StatRate& rate : std::get<exact::ScoreRates>(rates).rates) {
    if (rate.weight == 0) continue;
    text += "+";
    // Weights are in millionths: 250,000 for DEX is written "+0.25DEX", while exactly 1,000,000
    // leaves the bare name.
    if (rate.weight != 1'000'000) text += millionths_text(rate.weight);
    // The short name keeps the expression one word, as a shell takes it unquoted.
    text += rate_name(rate.stat);
  }
  // The sum comes from the finished text, not from the rates directly, so the expression shown and
  // the weights used agree. It has to be read before the text is moved into the result.
  std::optional<exact::WeightedSum> sum = parse_score(text, problem);
  if (!sum) return std::nullopt;
  return exact::GivenScore{std::move(text), std::move(*sum), *main_stat,
                           sub_stat.value_or(std::string_view()),
                           std::get<exact::ScoreRates>(std::move(rates))};
}

std::string rates_problem(const exact::RatesRefusal& refusal) {
  using Reason = exact::RatesRefusal::Reason;
  // The short name is used in the messages, and the particle after it is chosen to suit that name,
  // not the longer one.
  const std::string stat(rate_name(refusal.stat));
  switch (refusal.reason) {
    case Reason::main_stat:
      return "주 능력치 " + stat + std::string(particle_after(stat, Particle::eun_neun)) +
             " 모든 환산의 단위라 환산을 주지 않습니다.";
    case Reason::unrated:
      // The sub stat's general word can be typed in a rate even when no sub stat was chosen, so it
      // gets its own message instead of the list of rated stats.
      if (refusal.stat == exact::sub_stat_word) {
        return "부스탯 환산은 부 능력치를 정했을 때 씁니다.";
      }
      return stat + std::string(particle_after(stat, Particle::eun_neun)) +
             " 이 점수에 들지 않아 환산할 수 없습니다: 환산하는 것은 부 능력치, 공격력 (INT는 "
             "마력), 올스탯, 보공, 데미지입니다.";
    // Happens when rates are given in terms of each other, as in "보공 1% = 데미지 1" with "데미지 1% = 보공
    // 1": neither ever reaches a number of main stat points.
    case Reason::circle:
      return "환산이 서로를 가리킵니다 (" + stat + "): 하나는 주스탯으로 주세요.";
    case Reason::too_large:
      return stat + " 환산이 주스탯 1억을 넘습니다.";
  }
  // Each case above returns, so this is reached only by a reason outside them.
  return {};
}

}  // namespace flame::notation
