/*
 * Turns the engine's structured answers into Korean sentences and fragments: typed conditions, why
 * they cannot be met, where a score came from, the rates behind it, and why a reported roll is
 * impossible. Everything works on values passed in and keeps no state between calls. The larger
 * sentences are assembled from the smaller ones, so a wording changed in a shared helper changes
 * wherever it is quoted. Some functions return whole sentences with their full stop and others
 * bare clauses that the caller finishes. Indexes held in reasons and impossibilities must refer to
 * the same conditions or report that are passed alongside them.
 */
#include "answers/sentences.hpp"

#include <algorithm>

#include "notation/ready_score.hpp"
#include "notation/report_line.hpp"
#include "numbers/decimal.hpp"
#include "option_data/report_orders.hpp"
#include "option_data/stat_names.hpp"
#include "simulation/report.hpp"

namespace flame::answers {

// Goes through the shared report writer so that a line quoted in a sentence is spelled as in a
// report. That writer ends its line with a line feed, which would otherwise break the sentence in
// two.
std::string report_line_text(const exact::ReportLine& line) {
  std::string text;
  append_report_line(text, line.stat, line.total);
  text.pop_back();  // the line feed
  return text;
}

// A clause without a full stop, because reason_sentences puts its own after whichever clause it
// chose.
std::string never_rolled_sentence(EquipmentKind kind, std::string_view stat) {
  return std::string(name_of(kind)) + "에는 " + std::string(stat) +
         " 옵션이 붙지 않아 늘 0으로 셉니다";
}

// Conditions within a group are joined by "그리고" (and), groups by "또는" (or). No conditions give an
// empty text.
std::string conditions_text(std::span<const exact::GivenCondition> conditions) {
  const std::vector<std::span<const exact::GivenCondition>> groups = exact::groups_of(conditions);
  std::string text;
  for (const std::span<const exact::GivenCondition> group : groups) {
    if (!text.empty()) text += " 또는 ";
    // Parentheses appear only where "and" and "or" could be confused: groups {A, B} and {C} read
    // "(A 그리고 B) 또는 C", while {A, B} alone reads "A 그리고 B".
    const bool parenthesized = groups.size() > 1 && group.size() > 1;
    if (parenthesized) text += '(';
    for (std::size_t c = 0; c < group.size(); ++c) {
      if (c > 0) text += " 그리고 ";
      text += group[c].text;
      if (!group[c].read_as.empty()) text += " (" + group[c].read_as + ")";
    }
    if (parenthesized) text += ')';
  }
  return text;
}

// One sentence for each reason, in the order given. Reasons about a single condition quote it and
// add a clause; those about conditions that clash have no single condition to quote, so they are
// finished early with `continue`.
std::vector<std::string> reason_sentences(std::span<const exact::GivenCondition> conditions,
                                          EquipmentKind kind,
                                          std::span<const exact::Unreachable> reasons) {
  using Reason = exact::Unreachable::Reason;
  std::vector<std::string> sentences;
  for (const exact::Unreachable& reason : reasons) {
    if (reason.reason == Reason::not_together && exact::group_count(conditions) > 1) {
      // Of several groups, the one whose conditions cannot be met together is named.
      const std::size_t group = conditions[reason.condition].group;
      // A group passed on its own gets no parentheses from conditions_text, so they are written
      // here.
      sentences.push_back("(" + conditions_text(exact::groups_of(conditions)[group]) +
                          "): 조건 하나하나는 이룰 수 있지만, 모두 함께 이루는 재설정은 없습니다.");
      continue;
    }
    if (reason.reason == Reason::not_together) {
      sentences.emplace_back("조건 하나하나는 이룰 수 있지만, 모두 함께 이루는 재설정은 없습니다.");
      continue;
    }
    std::string sentence = "조건 \"" + conditions[reason.condition].text + "\": ";
    switch (reason.reason) {
      case Reason::stat_never_rolled:
        sentence += never_rolled_sentence(kind, reason.stat);
        break;
      case Reason::above_highest:
        sentence += "합계는 가장 커도 " + millionths_text(reason.limit) + "입니다";
        // A limit of 0 may just be the total of a stat that did not appear, so the note explains
        // that whenever the stat does appear it is negative. The lower limit below mirrors this.
        if (reason.limit == 0) sentence += " (나오지 않을 때의 0 말고는 음수로만 나옵니다)";
        break;
      case Reason::below_lowest:
        sentence += "합계는 가장 작아도 " + millionths_text(reason.limit) + "입니다";
        if (reason.limit == 0) sentence += " (나오지 않을 때의 0 말고는 양수로만 나옵니다)";
        break;
      case Reason::value_never_taken:
        sentence += "합계가 정확히 " + millionths_text(reason.limit) + "인 재설정은 없습니다";
        break;
      // Handled before the switch; the case is listed so that the switch names every reason.
      case Reason::not_together:
        break;
    }
    sentences.push_back(sentence + ".");
  }
  return sentences;
}

// An empty main stat means there is nothing to add to the score's own text. The sub stat is
// mentioned only along with a main stat.
std::string score_origin(const exact::GivenScore& score) {
  if (score.main_stat.empty()) return score.text;
  std::string origin = score.text + " (주 능력치 " + std::string(score.main_stat);
  if (!score.sub_stat.empty()) origin += ", 부 능력치 " + std::string(score.sub_stat);
  return origin + ")";
}

namespace {

/// Whether two rates read as one ("보공·데미지 1% = 18.64"): 보공 and 데미지 alike, from the model.
bool read_as_one(const exact::StatRate& boss, const exact::StatRate& damage) {
  // The order matters: boss damage must come first and damage second. Given rates stay apart even
  // at equal weights, so each can carry its own note of where it came from.
  return boss.stat == stat::boss_damage && damage.stat == stat::damage &&
         boss.weight == damage.weight && boss.source == damage.source &&
         boss.source != exact::RateSource::given;
}

/// What a typed score of a character (one that counts a base stat or attack) on a weapon counts
/// as 0 of the options that add damage: "보공, 데미지"; nothing for a score of something else.
std::string left_out(const exact::GivenScore& score) {
  // A term written with weight 0 counts as absent, the same as one never written.
  const auto weighs = [&score](std::string_view stat) {
    return std::any_of(score.sum.begin(), score.sum.end(),
                       [stat](const auto& term) { return term.first == stat && term.second != 0; });
  };
  const bool attack = weighs(stat::attack_power) || weighs(stat::magic_power);
  const bool character =
      attack || std::any_of(notation::base_stats.begin(), notation::base_stats.end(), weighs);
  if (!character) return {};
  // Either kind of attack is enough to leave attack out of the names. A score of STR alone
  // therefore names attack, all stats, boss damage and damage; adding an attack term removes only
  // the first.
  std::string names = attack ? "" : "공격력";
  for (const std::string_view stat : {stat::all_stats, stat::boss_damage, stat::damage}) {
    if (!weighs(stat))
      names += (names.empty() ? "" : ", ") + std::string(notation::rate_name(stat));
  }
  return names;
}

}  // namespace

namespace {

/// The rates in the order a player weighs them on a weapon: attack, 보공 and 데미지, 올스탯, then
/// the sub stat.
std::vector<const exact::StatRate*> shown_order(const exact::ScoreRates& rates) {
  // The pointers refer into `rates`, which must outlive the result. Boss damage directly before
  // damage is also what lets rates_list merge the two, since it compares neighbours only.
  std::vector<const exact::StatRate*> shown;
  for (const std::string_view stat :
       {stat::attack_power, stat::magic_power, stat::boss_damage, stat::damage, stat::all_stats}) {
    for (const exact::StatRate& rate : rates.rates) {
      if (rate.stat == stat) shown.push_back(&rate);
    }
  }
  // Whatever the fixed list did not name follows in its original order. Addresses are compared,
  // not stats, so no rate is dropped or shown twice.
  for (const exact::StatRate& rate : rates.rates) {
    if (std::find(shown.begin(), shown.end(), &rate) == shown.end()) shown.push_back(&rate);
  }
  return shown;
}

/// The rates listed ("공격력=4.1, 보공·데미지 1%=18.64"); `whole`, with where a given one came
/// from, and in `rounded` what the model's rounding changed ("보공·데미지 18.636364…").
std::string rates_list(const exact::ScoreRates& rates, bool whole, std::string& rounded) {
  // `rounded` is only appended to, and only when `whole` is set, so the caller passes it in empty.
  const std::vector<const exact::StatRate*> shown = shown_order(rates);
  std::string list;
  for (std::size_t r = 0; r < shown.size(); ++r) {
    const exact::StatRate& rate = *shown[r];
    const bool one = r + 1 < shown.size() && read_as_one(rate, *shown[r + 1]);
    const std::string name = one ? "보공·데미지" : std::string(notation::rate_name(rate.stat));
    list += (r == 0 ? "" : ", ") + name + (is_percent_marked(rate.stat) ? " 1%=" : "=") +
            millionths_text(rate.weight);
    if (rate.weight == 0) list += " (넣지 않음)";
    if (whole && rate.source == exact::RateSource::given) {
      list += rate.given_in_terms_of.empty() ? " (준 값)" : " (준 값: " + rate.given + ")";
    }
    if (whole && rate.rounded && rate.unrounded) {
      // Six places, and "…" where they do not end it.
      const Fraction& exact = *rate.unrounded;
      // Rounds to millionths and compares with the exact fraction. 205/11 becomes 18.636364, which
      // is not equal, so the ellipsis follows; 37/2 becomes 18.5, which is equal, so none does.
      const bool ends =
          reduced(static_cast<std::int64_t>(scaled_magnitude(exact, 6)), 1'000'000) == exact;
      rounded += (rounded.empty() ? "" : ", ") + name + " " +
                 decimal_text(exact, DecimalStyle{6, true, !ends}) + (ends ? "" : "…");
    }
    // The damage rate was already covered by the merged entry, so it is stepped over.
    if (one) ++r;
  }
  return list;
}

/// The totals the model stood on: "주스탯 20,000, 부스탯 2,000 (보통), …", each not given marked
/// as the typical character's when some were given.
std::string totals_words(const exact::ScoreRates& rates) {
  // Needs `rates.character` to be set; rates_sentence returns earlier when it is not.
  const exact::CharacterTotals& given = rates.given;
  const exact::Character& used = *rates.character;
  const bool magic = std::any_of(rates.rates.begin(), rates.rates.end(),
                                 [](const auto& rate) { return rate.stat == stat::magic_power; });
  const auto total = [&given](std::string_view name, std::int64_t value,
                              const std::optional<std::int64_t>& was_given, bool percent) {
    // The cast assumes a total that is not negative.
    std::string said =
        std::string(name) + " " + grouped(static_cast<std::uint64_t>(value)) + (percent ? "%" : "");
    // With no total given at all, nothing is marked, since the whole character is then the typical
    // one.
    if (given.any() && !was_given) said += " (보통)";
    return said;
  };
  return total("주스탯", used.main_stat, given.main_stat, false) + ", " +
         total("부스탯", used.sub_stat, given.sub_stat, false) + ", " +
         total(magic ? stat::magic_power : stat::attack_power, used.attack, given.attack, false) +
         ", " + total("보공+데미지", used.damage, given.damage, true);
}

}  // namespace

// Three shapes: without rates, a note of what a typed score leaves out, on weapons only; with
// rates but no character, the list alone; with a character, the list and, for `whole`, the totals
// it stands on. Empty means there is nothing to say.
std::string rates_sentence(const exact::GivenScore& score, EquipmentKind kind, bool whole) {
  if (!score.rates) {
    if (kind != EquipmentKind::weapon) return {};
    const std::string names = left_out(score);
    if (names.empty()) return {};
    return "점수 식에 없어 0점: " + names + " (주 능력치로 물으면 셉니다)";
  }
  const exact::ScoreRates& rates = *score.rates;
  std::string rounded;
  // Must run before the ending is built, because it also fills `rounded`.
  const std::string list =
      std::string(score.main_stat) + " 환산: " + rates_list(rates, whole, rounded);
  if (!rates.character) {
    // One rate that was not given is enough to call the list the usual one for this kind of
    // equipment.
    const bool all_given = std::all_of(rates.rates.begin(), rates.rates.end(), [](const auto& r) {
      return r.source == exact::RateSource::given;
    });
    return (all_given ? "" : std::string(name_of(kind)) + " 보통 ") + list;
  }
  const std::string level = "레벨 " + std::to_string(accepted_levels[rates.level_at]) + " ";
  // The level is named only for the typical character and only in the whole text; once any total
  // is given, it is the player's own character instead.
  const std::string origin =
      rates.given.any() ? "내 캐릭터 " : (whole ? level : "") + "보통 캐릭터 ";
  if (!whole) return origin + list;
  const bool usual_all_stats =
      std::any_of(rates.rates.begin(), rates.rates.end(), [](const auto& r) {
        return r.stat == stat::all_stats && r.source == exact::RateSource::usual;
      });
  // The 10 for all stats is written into the text, not read from the rate, so it has to be kept in
  // step with the usual value.
  return origin + list + " (" + totals_words(rates) +
         (usual_all_stats ? "; 올스탯은 보통 10" : "") +
         (rounded.empty() ? "" : "; 소수 둘째 자리로 반올림: " + rounded) + ")";
}

// `answer.rating.impossible` must be set, as it is read unchecked. `line` is used as an index into
// the report only for the reasons that concern one line.
std::string impossibility_sentence(const exact::RateRollAnswer& answer) {
  const exact::Impossibility& impossible = *answer.rating.impossible;
  const std::vector<exact::ReportLine>& report = answer.question.report;
  switch (impossible.reason) {
    case exact::Impossibility::Reason::line_count:
      return notation::lines_a_roll_shows() + " 주는데, 이 결과는 " +
             std::to_string(report.size()) + "줄입니다.";
    case exact::Impossibility::Reason::stat_never_rolled:
      return std::string(name_of(answer.question.setting.kind)) + "에는 " +
             std::string(report[impossible.line].stat) + " 옵션이 붙지 않습니다 (줄 \"" +
             report_line_text(report[impossible.line]) + "\").";
    case exact::Impossibility::Reason::total_unreached:
      return "줄 \"" + report_line_text(report[impossible.line]) + "\": 이 설정에서는 " +
             std::string(report[impossible.line].stat) + " 합계가 이 값이 될 수 없습니다.";
    // Leaves the switch for the closing sentence, which blames the combination and no single line.
    case exact::Impossibility::Reason::not_together:
      break;
  }
  return "줄 하나하나는 나올 수 있지만, 한 번의 재설정에 모두 함께 나올 수는 없습니다.";
}

}  // namespace flame::answers
