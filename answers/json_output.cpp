#include "answers/json_output.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "answers/json_writer.hpp"
#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "answers/set_text.hpp"
#include "answers/text_format.hpp"
#include "numbers/decimal.hpp"
#include "option_data/stat_names.hpp"

namespace flame::answers {
namespace {

using Layout = JsonWriter::Layout;

/// Decimals of the "decimal" fields: more than a double keeps is no use to a script.
constexpr int json_decimals = 15;

/// How people read a figure, as the text answers write it: what the page's form of an answer puts
/// beside it.
enum class Words {
  none,
  chance,         ///< "3.12%", and "약 N번에 1번" for a rare one ("one_in")
  percent,        ///< "3.12%"
  plain_percent,  ///< "21.05%", as the stat table writes it
  mean,           ///< "28.86"
  uses,           ///< "18.27번"
  money,          ///< "약 2억 879만"
};

template <class AnyFraction>
void write_words(JsonWriter& json, const AnyFraction& fraction, Words words) {
  switch (words) {
    case Words::none:
      return;
    case Words::chance:
      json.key("words").string(readable_percent(fraction));
      if (const std::optional<std::string> one_in = about_one_in(fraction)) {
        json.key("one_in").string(*one_in);
      }
      return;
    case Words::percent:
      json.key("words").string(readable_percent(fraction));
      return;
    case Words::plain_percent:
      json.key("words").string(plain_percent(fraction));
      return;
    case Words::mean:
      if constexpr (std::is_same_v<AnyFraction, Fraction>)
        json.key("words").string(mean_text(fraction));
      return;
    case Words::uses:
      json.key("words").string(uses_text(fraction));
      return;
    case Words::money:
      if constexpr (std::is_same_v<AnyFraction, BigFraction>) {
        json.key("words").string(money_text(fraction));
      }
      return;
  }
}

/// A chance as {"fraction": "n/d", "decimal": 0.25}: exact, and rounded for a quick look; in the
/// page's form, with its `words`.
template <class AnyFraction>
void write_fraction(JsonWriter& json, const AnyFraction& fraction, Words words = Words::none) {
  json.begin_object();
  json.key("fraction").string(to_string(fraction));
  json.key("decimal").number_text(decimal_text(fraction, {.decimals = json_decimals}));
  if (json.for_page()) write_words(json, fraction, words);
  json.end();
}

/// In the page's form, beside the member `key` just written, `key` + "_words": how people read it.
template <class Make>
void words_beside(JsonWriter& json, std::string_view key, Make make) {
  if (json.for_page()) json.key(std::string(key) + "_words").string(make());
}

void write_expected(JsonWriter& json, const std::optional<Fraction>& expected) {
  if (expected) {
    write_fraction(json, *expected, Words::uses);
  } else {
    json.null();
  }
}

/// {"50%": v, "90%": v, "99%": v}, a value for each target chance, under `key`, each written by
/// `write_value`; in the page's form, beside it under `key` + "_words" each as `words_of` says it.
template <class Values, class WriteValue, class WordsOf>
void write_per_target(JsonWriter& json, std::string_view key, const Values& values,
                      WriteValue write_value, WordsOf words_of) {
  for (const bool words : {false, true}) {
    if (words && !json.for_page()) break;
    json.key(words ? std::string(key) + "_words" : std::string(key)).begin_object();
    for (std::size_t i = 0; i < exact::target_percents.size(); ++i) {
      json.key(std::to_string(exact::target_percents[i]) + "%");
      if (words) {
        json.string(words_of(values[i]));
      } else {
        write_value(values[i]);
      }
    }
    json.end();
  }
}

/// The uses for each target chance under `key`, or null.
void write_rolls_for_chance(JsonWriter& json, const exact::ConditionOdds& answer,
                            std::string_view key) {
  if (!answer.rolls_for_targets) {
    json.key(key).null();
    return;
  }
  write_per_target(
      json, key, *answer.rolls_for_targets,
      [&json](std::uint64_t uses) { json.number(static_cast<std::int64_t>(uses)); },
      [](std::uint64_t uses) { return count_text(uses); });
}

/// "uses": N and, with a budget, "budget": N, as members of the current object.
void write_uses(JsonWriter& json, std::uint64_t uses, std::optional<std::uint64_t> budget) {
  json.key("uses").number(static_cast<std::int64_t>(uses));
  words_beside(json, "uses", [&] { return count_text(uses); });
  if (budget) {
    json.key("budget").number(static_cast<std::int64_t>(*budget));
    words_beside(json, "budget", [&] { return money_text(BigUnsigned(*budget)); });
  }
}

/// The chance (under `chance_key`), expected uses, uses for each target chance and, when asked
/// for, the chance within a number of uses, as members of the current object.
void write_condition_members(JsonWriter& json, const exact::ConditionOdds& answer,
                             const exact::Spending& asked, std::string_view chance_key = "chance") {
  write_fraction(json.key(chance_key), answer.chance, Words::chance);
  write_expected(json.key("expected_rolls"), answer.expected_rolls);
  write_rolls_for_chance(json, answer, "rolls_for_chance");
  if (asked.uses && answer.within_uses) {
    json.key("within_uses").begin_object();
    write_uses(json, *asked.uses, asked.budget);
    write_fraction(json.key("chance"), *answer.within_uses, Words::chance);
    json.end();
  }
}

/// The names of `source` in the JSON.
std::string_view source_name(exact::RateSource source) {
  switch (source) {
    case exact::RateSource::given:
      return "given";
    case exact::RateSource::totals:
      return "totals";
    case exact::RateSource::typical:
      return "typical";
    case exact::RateSource::usual:
      return "usual";
  }
  return {};
}

/// "rates": [{"stat", "weight" (points of the main stat), "source", "rounded", and "exact" (the
/// model's fraction) or "given" (as written)}], and "character": the totals the model stood on
/// ({"level", "main", "sub", "attack", "damage", "given": the names of those given}), or null.
void write_rates(JsonWriter& json, const exact::ScoreRates& rates) {
  json.key("rates").begin_array(Layout::member_lines);
  for (const exact::StatRate& rate : rates.rates) {
    json.begin_object();
    json.key("stat").string(rate.stat);
    json.key("weight").number_text(millionths_text(rate.weight));
    json.key("source").string(source_name(rate.source));
    json.key("rounded").boolean(rate.rounded);
    if (rate.unrounded) json.key("exact").string(to_string(*rate.unrounded));
    if (!rate.given.empty()) json.key("given").string(rate.given);
    json.end();
  }
  json.end();
  if (!rates.character) {
    json.key("character").null();
    return;
  }
  const exact::Character& used = *rates.character;
  const exact::CharacterTotals& given = rates.given;
  json.key("character").begin_object();
  json.key("level").number(accepted_levels[rates.level_at]);
  json.key("main").number(used.main_stat);
  json.key("sub").number(used.sub_stat);
  json.key("attack").number(used.attack);
  json.key("damage").number(used.damage);
  std::vector<std::string> named;
  if (given.main_stat) named.emplace_back("main");
  if (given.sub_stat) named.emplace_back("sub");
  if (given.attack) named.emplace_back("attack");
  if (given.damage) named.emplace_back("damage");
  json.key("given").strings(named);
  json.end();
}

/// A score's expression and, for a ready score, its main and sub stats (null when none) and its
/// rates; in the page's form, the rates (or what a score typed for a weapon leaves out) in brief
/// words.
void write_expression(JsonWriter& json, const exact::GivenScore& score, EquipmentKind kind) {
  json.key("expression").string(score.text);
  words_beside(json, "rates", [&] { return rates_sentence(score, kind, false); });
  if (score.main_stat.empty()) return;
  json.key("main").string(score.main_stat);
  if (score.sub_stat.empty()) {
    json.key("sub").null();
  } else {
    json.key("sub").string(score.sub_stat);
  }
  if (score.rates) write_rates(json, *score.rates);
}

/// "cost": {"price": N, "expected": F or null, "for_chance": {"50%": N, ...} or null}.
void write_cost(JsonWriter& json, const std::optional<exact::Cost>& cost) {
  if (!cost) return;
  json.key("cost").begin_object();
  json.key("price").number(static_cast<std::int64_t>(cost->price));
  words_beside(json, "price", [&] { return money_text(BigUnsigned(cost->price)); });
  if (cost->expected) {
    write_fraction(json.key("expected"), *cost->expected, Words::money);
  } else {
    json.key("expected").null();
  }
  if (cost->for_targets) {
    write_per_target(
        json, "for_chance", *cost->for_targets,
        [&json](const BigUnsigned& amount) { json.number_text(amount.to_string()); },
        [](const BigUnsigned& amount) { return money_text(amount); });
  } else {
    json.key("for_chance").null();
  }
  json.end();
}

/// {"verdict": "neither", "only_one", "same" or `less` ("fewer", "cheaper"), "flame": the flame
/// that needs less (or the only one that can; null when neither can or both are the same),
/// "difference": F, or null but for `less`}.
void write_verdict(JsonWriter& json, const exact::FlameComparison& comparison,
                   std::string_view less, Words words) {
  using Verdict = exact::FlameComparison::Verdict;
  json.begin_object();
  switch (comparison.verdict) {
    case Verdict::neither:
      json.key("verdict").string("neither");
      break;
    case Verdict::only_one:
      json.key("verdict").string("only_one");
      break;
    case Verdict::same:
      json.key("verdict").string("same");
      break;
    case Verdict::less:
      json.key("verdict").string(less);
      break;
  }
  const bool named = comparison.verdict == Verdict::only_one || comparison.verdict == Verdict::less;
  if (named) {
    json.key("flame").string(name_of(comparison.flame));
  } else {
    json.key("flame").null();
  }
  if (comparison.verdict == Verdict::less) {
    write_fraction(json.key("difference"), comparison.difference, words);
  } else {
    json.key("difference").null();
  }
  json.end();
}

void write_setting(JsonWriter& json, std::size_t level_at, EquipmentKind kind,
                   std::optional<FlameKind> flame) {
  json.key("level").number(accepted_levels[level_at]);
  json.key("kind").string(name_of(kind));
  if (flame) {
    json.key("flame").string(name_of(*flame));
  } else {
    json.key("flame").null();
  }
}

/// The stat table; for one stat asked alone (`one_stat`), each total also with the chance of it or
/// better ("at_least", or "at_most" for a stat better the lower it is).
void write_stat_table(JsonWriter& json, const exact::StatTable& table, bool one_stat = false) {
  json.key("report_lines").begin_array(Layout::member_lines);
  for (const exact::ReportLinesChance& lines : table.report_lines) {
    json.begin_object();
    json.key("lines").number(static_cast<std::int64_t>(lines.lines));
    write_fraction(json.key("chance"), lines.chance, Words::plain_percent);
    json.end();
  }
  json.end();
  json.key("stats").begin_array(Layout::member_lines);
  for (const exact::StatSummary& summary : table.stats) {
    json.begin_object();
    json.key("stat").string(summary.stat);
    write_fraction(json.key("chance"), summary.chance, Words::plain_percent);
    write_fraction(json.key("mean"), summary.mean, Words::mean);
    json.key("median").number(summary.median);
    json.key("extreme").number(summary.extreme);
    json.break_line(1);
    json.key("distribution").begin_array();
    const std::string_view better = stat::lower_is_better(summary.stat) ? "at_most" : "at_least";
    for (std::size_t i = 0; i < summary.distribution.size(); ++i) {
      const auto& [total, chance] = summary.distribution[i];
      json.begin_object();
      json.key("total").number(total);
      json.key("chance").string(to_string(chance));
      words_beside(json, "chance",
                   [&] { return readable_percent(summary.distribution[i].second); });
      if (one_stat) {
        json.key(better).string(to_string(summary.as_good_or_better[i]));
        words_beside(json, better, [&] { return readable_percent(summary.as_good_or_better[i]); });
      }
      json.end();
    }
    json.end();
    json.end();
  }
  json.end();
}

/// The conditions as given; with "또는" between them, also each group's ("any_of").
void write_conditions(JsonWriter& json, const std::vector<exact::GivenCondition>& conditions) {
  std::vector<std::string> texts;
  texts.reserve(conditions.size());
  for (const exact::GivenCondition& condition : conditions) texts.push_back(condition.text);
  json.key("conditions").strings(texts);
  if (exact::group_count(conditions) < 2) return;
  json.key("any_of").begin_array();
  for (const std::span<const exact::GivenCondition> group : exact::groups_of(conditions)) {
    std::vector<std::string> group_texts;
    for (const exact::GivenCondition& condition : group) group_texts.push_back(condition.text);
    json.strings(group_texts);
  }
  json.end();
}

/// A number worked out to the precision of a long double, for a chart: nine decimals at most,
/// fewer than any machine's long double keeps, so that every machine writes the same.
std::string approximate_text(long double value) {
  constexpr int decimals = 9;
  constexpr std::int64_t scale = 1'000'000'000;
  const auto scaled =
      static_cast<std::int64_t>(std::llround(value * static_cast<long double>(scale)));
  return decimal_text(Fraction{scaled, static_cast<std::uint64_t>(scale)},
                      {.decimals = decimals, .trailing_zeros = false});
}

/// An amount of money worked out to the precision of a long double, rounded to a whole one: a
/// price up to 1000조 times up to 10,000 uses is beyond 64 bits.
std::string rounded_money(long double amount) {
  const auto whole = static_cast<WideSigned>(std::max(amount, 0.0L) + 0.5L);
  return BigSigned(whole).magnitude().to_string();
}

/// An amount of money that may be below 0, worked out to the precision of a long double, rounded to
/// a whole one.
std::string rounded_signed_money(long double amount) {
  const std::string whole = rounded_money(amount < 0 ? -amount : amount);
  return amount < 0 && whole != "0" ? "-" + whole : whole;
}

/// [{"low", "high", "chance"}, ...]: each range of `groups` with its chance worked out to the
/// precision of a long double, for a chart.
void write_chance_ranges(JsonWriter& json, std::span<const exact::ScoreGroup> groups,
                         std::span<const long double> chances) {
  json.begin_array(Layout::member_lines);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    json.begin_object();
    json.key("low").number_text(millionths_text(groups[g].low));
    json.key("high").number_text(millionths_text(groups[g].high));
    json.key("chance").number_text(approximate_text(chances[g]));
    words_beside(json, "chance", [&] { return readable_percent(chances[g]); });
    json.end();
  }
  json.end();
}

/// A score in millionths worked out to the precision of a long double, rounded to a millionth.
std::string approximate_score(long double millionths) {
  return millionths_text(static_cast<std::int64_t>(std::llround(millionths)));
}

/// An exact score in millionths as {"fraction": "n/d" (of points), "decimal": number}.
void write_exact_score(JsonWriter& json, const BigRational& millionths) {
  const BigFraction points = reduced(BigFraction{millionths.numerator.magnitude(),
                                                 millionths.denominator * BigUnsigned(1'000'000)});
  const bool negative = millionths.numerator.negative();
  json.begin_object();
  json.key("fraction").string((negative ? "-" : "") + to_string(points));
  const std::string decimal = decimal_text(points, {.decimals = 6, .trailing_zeros = false});
  json.key("decimal").number_text((negative && decimal != "0" ? "-" : "") + decimal);
  if (json.for_page()) json.key("words").string(exact_score_text(millionths));
  json.end();
}

/// "expected_cost": what a run costs on average, with a price, and its words beside it.
void write_run_cost(JsonWriter& json, const exact::StoppingRule& rule) {
  if (!rule.expected_cost) return;
  const long double cost = *rule.expected_cost;
  json.key("expected_cost").number_text(rounded_money(cost));
  words_beside(json, "expected_cost", [&] { return approximate_money_text(cost); });
}

/// The members of a run played by its best rule that do not depend on where it starts: the
/// expected final score, uses and, with a price, cost.
void write_run_members(JsonWriter& json, const exact::StoppingRule& rule) {
  json.key("expected_final").number_text(approximate_score(rule.expected_final));
  words_beside(json, "expected_final", [&] { return approximate_score_text(rule.expected_final); });
  json.key("expected_uses").number_text(approximate_text(rule.expected_uses));
  words_beside(json, "expected_uses", [&] { return approximate_uses_text(rule.expected_uses); });
  write_run_cost(json, rule);
}

/// "key": N, an amount of money, and in the page's form its words beside it.
void write_money(JsonWriter& json, std::string_view key, std::uint64_t amount) {
  json.key(key).number(static_cast<std::int64_t>(amount));
  words_beside(json, key, [&] { return money_text(BigUnsigned(amount)); });
}

/// "stopping": {"uses": N or null, "budget"?, "price"?, "worth"?, "threshold"? and "keep_from"?
/// (without uses), "expected_final", "expected_uses", "expected_cost"?, "stop_at": [{"uses_left":
/// n, "score": C_n, "keep_from": the least score kept}...], "final": [{"low", "high",
/// "chance"}...]}.
void write_stopping(JsonWriter& json, const exact::ScoreAnswer& answer) {
  const exact::StoppingRule& rule = *answer.stopping;
  const std::optional<std::uint64_t>& budget = answer.question.spending.budget;
  const std::optional<std::uint64_t>& price = answer.question.spending.price;
  json.key("stopping").begin_object();
  if (rule.uses) {
    json.key("uses").number(static_cast<std::int64_t>(*rule.uses));
    words_beside(json, "uses", [&] { return count_text(*rule.uses); });
  } else {
    json.key("uses").null();
  }
  if (budget) write_money(json, "budget", *budget);
  if (price) write_money(json, "price", *price);
  if (rule.cost) write_money(json, "worth", rule.cost->worth);
  const std::vector<std::int64_t>& least = answer.least_kept;
  if (rule.threshold) {
    write_exact_score(json.key("threshold"), *rule.threshold);
    json.key("keep_from").number_text(millionths_text(least.front()));
  }
  write_run_members(json, rule);
  json.break_line(4);
  json.key("stop_at").begin_array(Layout::member_lines);
  for (std::size_t n = 1; n <= rule.stop_at.size(); ++n) {
    json.begin_object();
    json.key("uses_left").number(static_cast<std::int64_t>(n));
    json.key("score").number_text(approximate_score(rule.stop_at[n - 1]));
    json.key("keep_from").number_text(millionths_text(least[n - 1]));
    json.end();
  }
  json.end();
  json.break_line(4);
  write_chance_ranges(json.key("final"), answer.ranges.groups, answer.final_in_ranges);
  if (json.for_page()) {
    // How the run is played, and its rule as the text's rows: at most 20, the rest left out;
    // without the text's heading, which the page's table has of its own.
    json.key("spent_words").string(spent_words(rule, budget));
    if (rule.uses) {
      bool left_out = false;
      const Rows rows = rule_rows(least, left_out);
      json.key("rule_rows").begin_array();
      for (std::size_t r = 1; r < rows.size(); ++r) json.strings(rows[r]);
      json.end();
      json.key("rule_rows_left_out").boolean(left_out);
    }
  }
  json.end();
}

/// "plan": {"worth", "worth_from_budget", "budget"?, "budget_lasts"? (a chance, or null when not
/// worked out), "expected_cost", "order": [names], "items": [{"name", "setting", "score",
/// "in_hand", "price", "flame", "threshold", "keep_from", "expected_uses", "expected_cost",
/// "expected_final", "gain"}]}.
void write_set_plan(JsonWriter& json, const exact::SetAnswer& answer) {
  const exact::SetQuestion& question = answer.question;
  const exact::SetPlan& plan = answer.plan;
  json.key("plan").begin_object(Layout::member_lines);
  write_money(json, "worth", plan.worth);
  json.key("worth_from_budget").boolean(!question.worth);
  if (question.budget) {
    write_money(json, "budget", *question.budget);
    if (answer.lasts) {
      json.key("budget_lasts").number_text(approximate_text(*answer.lasts));
      words_beside(json, "budget_lasts", [&] { return readable_percent(*answer.lasts); });
    } else {
      json.key("budget_lasts").null();
    }
  }
  json.key("expected_cost").number_text(rounded_money(plan.expected_cost));
  words_beside(json, "expected_cost", [&] { return approximate_money_text(plan.expected_cost); });
  std::vector<std::string> order;
  for (const std::size_t i : plan.order) order.push_back(question.items[i].name);
  json.key("order").strings(order);
  words_beside(json, "order", [&] { return set_verdict(answer); });
  json.key("items").begin_array(Layout::member_lines);
  for (std::size_t i = 0; i < question.items.size(); ++i) {
    const exact::GivenItem& item = question.items[i];
    const exact::ItemPlan& planned = plan.items[i];
    json.begin_object();
    json.key("name").string(item.name);
    json.key("setting").begin_object();
    write_setting(json, item.setting.level_at, item.setting.kind, item.setting.flame);
    json.end();
    json.key("score").begin_object();
    write_expression(json, item.score, item.setting.kind);
    json.end();
    if (item.in_hand) {
      json.key("in_hand").number_text(millionths_text(*item.in_hand));
    } else {
      json.key("in_hand").null();
    }
    if (!item.roll.empty()) json.key("roll").strings(item.roll);
    write_money(json, "price", question.price_of(item));
    json.key("flame").boolean(planned.flame);
    write_exact_score(json.key("threshold"), planned.threshold);
    json.key("keep_from").number_text(millionths_text(answer.keep_from[i]));
    json.key("expected_uses").number_text(approximate_text(planned.expected_uses));
    words_beside(json, "expected_uses",
                 [&] { return approximate_uses_text(planned.expected_uses); });
    json.key("expected_cost").number_text(rounded_money(planned.expected_cost));
    words_beside(json, "expected_cost",
                 [&] { return approximate_money_text(planned.expected_cost); });
    json.key("expected_final").number_text(approximate_score(planned.expected_final));
    words_beside(json, "expected_final",
                 [&] { return approximate_score_text(planned.expected_final); });
    json.key("gain").number_text(rounded_signed_money(planned.gain));
    json.end();
  }
  json.end();
  json.end();
}

/// Why the conditions cannot be met ("reasons"), or when some roll meets them, the sides of an
/// "either" that none meets ("unreachable_sides"), as the text says it; nothing when there is no
/// reason.
void write_reasons(JsonWriter& json, const exact::ConditionOdds& odds,
                   std::span<const exact::GivenCondition> conditions, EquipmentKind kind,
                   std::span<const exact::Unreachable> reasons) {
  if (reasons.empty()) return;
  json.key(odds.expected_rolls ? "unreachable_sides" : "reasons")
      .strings(reason_sentences(conditions, kind, reasons));
}

struct JsonAnswer {
  JsonWriter& json;

  /// The table is written beside every answer, this one's too.
  void operator()(const exact::StatTableAnswer& /*answer*/) const {}

  void operator()(const exact::ConditionsAnswer& answer) const {
    write_conditions(json, answer.question.conditions);
    write_condition_members(json, answer.result, answer.question.spending);
    write_cost(json, answer.cost);
    write_reasons(json, answer.result, answer.question.conditions, answer.question.setting.kind,
                  answer.reasons);
  }

  void operator()(const exact::CompareAnswer& answer) const {
    if (answer.question.score) {
      write_compare_best(answer);
      return;
    }
    write_conditions(json, answer.question.conditions);
    json.key("compare").begin_array(Layout::member_lines);
    for (std::size_t i = 0; i < answer.results.size(); ++i) {
      json.begin_object();
      json.key("flame").string(flame_kind_names[i]);
      const auto flame = static_cast<FlameKind>(i);
      write_condition_members(json, answer.results[i], answer.question.spending_of(flame));
      write_cost(json, answer.costs[i]);
      write_reasons(json, answer.results[i], answer.question.conditions, answer.question.kind,
                    answer.reasons[i]);
      json.end();
    }
    json.end();
    write_verdict(json.key("fewer_uses"), answer.comparison, "fewer", Words::uses);
    if (answer.cost_comparison)
      write_verdict(json.key("cheaper"), *answer.cost_comparison, "cheaper", Words::money);
  }

  void operator()(const exact::RateRollAnswer& answer) const {
    const exact::RollRating& rating = answer.rating;
    json.key("roll").begin_object();
    json.key("lines").strings(answer.question.lines);
    json.key("rolls_pasted").number(static_cast<std::int64_t>(answer.question.rolls_pasted));
    json.key("possible").boolean(!rating.impossible);
    if (rating.impossible) json.key("reason").string(impossibility_sentence(answer));
    json.break_line(2);
    json.key("standing").begin_array(Layout::member_lines);
    for (std::size_t i = 0; i < answer.question.report.size(); ++i) {
      json.begin_object();
      json.key("stat").string(answer.question.report[i].stat);
      json.key("value").number(answer.question.report[i].total);
      write_fraction(json.key("as_good_or_better"), answer.standing.lines[i], Words::percent);
      json.end();
    }
    json.end();
    write_fraction(json.key("as_good_or_better"), answer.standing.all_lines, Words::chance);
    write_fraction(json.key("chance"), rating.chance, Words::chance);
    json.break_line(0);  // as deep as the standing, which broke the line already
    json.key("explanations").begin_array(Layout::member_lines);
    for (const exact::Explanation& explanation : rating.explanations) {
      json.begin_object();
      json.key("options").begin_array();
      for (const exact::GradedOption& graded : explanation.options) {
        std::string name(graded.option->first);
        if (graded.option->is_pair()) name += "/" + std::string(graded.option->second);
        json.begin_object();
        json.key("option").string(name);
        json.key("grade").number(static_cast<std::int64_t>(graded.grade));
        json.key("value").number(graded.value);
        json.end();
      }
      json.end();
      write_fraction(json.key("chance"), explanation.chance, Words::percent);
      json.end();
    }
    json.end();
    json.end();
    if (!answer.score) return;
    const exact::RollScore& score = *answer.question.score;
    json.key("score").begin_object();
    write_expression(json, score.score, answer.question.setting.kind);
    json.key("value").number_text(millionths_text(answer.score->value));
    const exact::Spending& asked = score.spending;
    write_condition_members(json, answer.score->at_least, asked, "at_least");
    write_cost(json, answer.score->cost);
    json.break_line(2);
    json.key("better").begin_object();
    write_condition_members(json, answer.score->better, asked);
    write_cost(json, answer.score->better_cost);
    json.end();
    if (answer.score->decision) write_decision(*answer.score);
    json.end();
  }

  /// "decision": {"stop": bool, "tie": bool, "stop_line": the least score worth keeping,
  /// "uses_left": N or null, "threshold": C_N (a number) or t ({fraction, decimal}), then for
  /// going on from the roll: "expected_final", "chance_lower", "expected_uses",
  /// "expected_cost"?}.
  void write_decision(const exact::ScoreRank& rank) const {
    const exact::RollDecision& decision = *rank.decision;
    const exact::StoppingRule& rule = decision.rule;
    json.break_line(2);
    json.key("decision").begin_object();
    json.key("stop").boolean(decision.decision != exact::Decision::go_on);
    json.key("tie").boolean(decision.decision == exact::Decision::equal);
    if (json.for_page()) {
      const VerdictWords words = verdict_words(rank);
      json.key("verdict_words").string(words.verdict);
      json.key("grounds_words").string(words.grounds);
    }
    json.key("stop_line").number_text(millionths_text(decision.stop_line));
    if (rule.uses) {
      json.key("uses_left").number(static_cast<std::int64_t>(*rule.uses));
      words_beside(json, "uses_left", [&] { return count_text(*rule.uses); });
      json.key("threshold").number_text(approximate_score(rule.stop_at.back()));
      words_beside(json, "threshold", [&] { return approximate_score_text(rule.stop_at.back()); });
    } else {
      json.key("uses_left").null();
      write_exact_score(json.key("threshold"), *rule.threshold);
    }
    json.key("expected_final").number_text(approximate_score(rule.expected_final));
    words_beside(json, "expected_final",
                 [&] { return approximate_score_text(rule.expected_final); });
    json.key("chance_lower").number_text(approximate_text(decision.chance_lower));
    words_beside(json, "chance_lower", [&] { return readable_percent(decision.chance_lower); });
    json.key("expected_uses").number_text(approximate_text(rule.expected_uses));
    words_beside(json, "expected_uses", [&] { return approximate_uses_text(rule.expected_uses); });
    write_run_cost(json, rule);
    if (rule.cost) {
      words_beside(json, "value",
                   [&] { return worth_beside_score_text(rule.value(), rank.value); });
    }
    json.end();
  }

  /// What a number of uses buys, as members of the current object: "uses": N, "budget": N
  /// (with one), "score_for_chance": {"50%": s, ...}, "expected": number.
  void write_best_members(const exact::BestWithinUses& best,
                          std::optional<std::uint64_t> budget) const {
    write_uses(json, best.uses, budget);
    json.key("score_for_chance").begin_object();
    for (std::size_t t = 0; t < exact::target_percents.size(); ++t) {
      json.key(std::to_string(exact::target_percents[t]) + "%")
          .number_text(millionths_text(best.score_for_targets[t]));
    }
    json.end();
    const auto expected = static_cast<std::int64_t>(std::llround(best.expected));
    json.key("expected")
        .number_text(
            decimal_text(Fraction{expected, 1'000'000}, {.decimals = 6, .trailing_zeros = false}));
    words_beside(json, "expected", [&] { return expected_score_text(expected); });
  }

  /// "score" and, in "compare", each flame's "stopping" (its run by its best rule) and
  /// "best_within_uses" (the best score seen, with uses), then "further": {"flame": the flame
  /// whose run is worth more (its expected final score, less its cost where a point has a worth),
  /// or null when both are worth the same, "difference": number}.
  void write_compare_best(const exact::CompareAnswer& answer) const {
    const exact::CompareQuestion& question = answer.question;
    json.key("score").begin_object();
    write_expression(json, *question.score, question.kind);
    json.end();
    json.key("compare").begin_array(Layout::member_lines);
    for (std::size_t i = 0; i < answer.stopping.size(); ++i) {
      json.begin_object();
      json.key("flame").string(flame_kind_names[i]);
      if (question.prices[i]) write_money(json, "price", *question.prices[i]);
      const exact::StoppingRule& rule = answer.stopping[i];
      json.key("stopping").begin_object();
      if (rule.uses) {
        json.key("uses").number(static_cast<std::int64_t>(*rule.uses));
        words_beside(json, "uses", [&] { return count_text(*rule.uses); });
      } else {
        json.key("uses").null();
      }
      if (question.spending.worth) write_money(json, "worth", *question.spending.worth);
      if (rule.threshold) write_exact_score(json.key("threshold"), *rule.threshold);
      write_run_members(json, rule);
      json.key("value").number_text(approximate_score(rule.value()));
      words_beside(json, "value", [&] { return approximate_score_text(rule.value()); });
      json.end();
      if (!answer.best.empty()) {
        json.key("best_within_uses").begin_object();
        write_best_members(answer.best[i], question.spending.budget);
        json.end();
      }
      json.end();
    }
    json.end();
    json.key("further").begin_object();
    if (answer.further.flame) {
      json.key("flame").string(name_of(*answer.further.flame));
    } else {
      json.key("flame").null();
    }
    json.key("difference").number_text(millionths_text(answer.further.difference));
    words_beside(json, "difference",
                 [&] { return expected_score_text(answer.further.difference); });
    json.end();
  }

  /// "summary": {"mean": number (rounded to a millionth), "median": s, "top": {"10%": s, ...}}.
  void write_summary(const exact::ScoreSummary& summary) const {
    json.key("summary").begin_object();
    json.key("mean").number_text(millionths_text(summary.mean));
    words_beside(json, "mean", [&] { return score_mean_text(summary); });
    json.key("median").number_text(millionths_text(summary.median));
    json.key("top").begin_object();
    for (std::size_t t = 0; t < exact::top_percents.size(); ++t) {
      json.key(std::to_string(exact::top_percents[t]) + "%")
          .number_text(millionths_text(summary.top[t]));
    }
    json.end();
    json.end();
  }

  /// "best_within_uses": what the uses buy, and the chance of a best score in each range.
  void write_best_within(const exact::ScoreAnswer& answer) const {
    const exact::BestWithinUses& best = *answer.best;
    json.break_line(2);
    json.key("best_within_uses").begin_object();
    write_best_members(best, answer.question.spending.budget);
    // The chance of a best score in each of the ranges that "groups" gives, for a chart.
    json.break_line(2);
    write_chance_ranges(json.key("ranges"), answer.ranges.groups, answer.best_in_ranges);
    json.end();
  }

  void operator()(const exact::SetAnswer& answer) const { write_set_plan(json, answer); }

  void operator()(const exact::ScoreAnswer& answer) const {
    json.key("score").begin_object();
    write_expression(json, answer.question.score, answer.question.setting.kind);
    write_summary(answer.summary);
    if (answer.stopping) {
      json.break_line(2);
      write_stopping(json, answer);
    }
    if (answer.best) write_best_within(answer);
    // The ranges the answers show, empty ones included: a chart and its table group alike.
    // As deep as the run or the best within uses, if either broke the line.
    json.break_line(answer.best || answer.stopping ? 0 : 2);
    json.key("groups").begin_object();
    json.key("width").number_text(millionths_text(answer.ranges.width));
    json.key("ranges").begin_array(Layout::member_lines);
    for (const exact::ScoreGroup& group : answer.ranges.groups) {
      json.begin_object();
      json.key("low").number_text(millionths_text(group.low));
      json.key("high").number_text(millionths_text(group.high));
      json.key("chance").string(FractionText(group.chance).view());
      words_beside(json, "chance", [&] { return readable_percent(group.chance); });
      json.key("at_least").string(FractionText(group.at_least).view());
      words_beside(json, "at_least", [&] { return readable_percent(group.at_least); });
      json.end();
    }
    json.end();
    json.end();
    // Every score's chance is most of a long answer (a million bytes for a weapon's score of
    // many stats); the page shows the ranges, and leaves it out.
    if (json.for_page()) {
      json.end();
      return;
    }
    json.break_line(0);
    json.key("distribution").begin_array(Layout::member_lines);
    for (const exact::ScoreChance& score : answer.distribution) {
      json.begin_object();
      json.key("score").number_text(millionths_text(score.score));
      json.key("chance").string(FractionText(score.chance).view());
      json.key("at_least").string(FractionText(score.at_least).view());
      json.end();
    }
    json.end();
    json.end();
  }
};

/// What the object opens with: the kind of question it answers, the setting, and beside every
/// answer but a comparison (which has no flame) the stat table of that setting, which the answer
/// carries when it was asked for beside it.
struct JsonHead {
  JsonWriter& json;

  void operator()(const exact::StatTableAnswer& answer) const {
    open("stat_table", answer.question.setting, answer.table, answer.question.stat);
  }
  void operator()(const exact::ConditionsAnswer& answer) const {
    open_with_table("conditions", answer.question.setting, answer.table);
  }
  void operator()(const exact::CompareAnswer& answer) const {
    json.key("question").string("compare");
    write_setting(json, answer.question.level_at, answer.question.kind, std::nullopt);
  }
  void operator()(const exact::RateRollAnswer& answer) const {
    open_with_table("roll", answer.question.setting, answer.table);
  }
  void operator()(const exact::ScoreAnswer& answer) const {
    open_with_table("score", answer.question.setting, answer.table);
  }
  /// A set has a setting for each item, in its plan.
  void operator()(const exact::SetAnswer& /*answer*/) const { json.key("question").string("set"); }

 private:
  /// With `stat`, the one stat asked about, which the table holds alone.
  void open(std::string_view question, const Setting& setting, const exact::StatTable& table,
            std::optional<std::string_view> stat = std::nullopt) const {
    json.key("question").string(question);
    write_setting(json, setting.level_at, setting.kind, setting.flame);
    if (stat) json.key("stat").string(*stat);
    write_stat_table(json, table, stat.has_value());
  }
  /// The table beside the answer, when it was worked out with it (`exact::Beside::stat_table`).
  void open_with_table(std::string_view question, const Setting& setting,
                       const std::optional<exact::StatTable>& table) const {
    if (table) {
      open(question, setting, *table);
    } else {
      json.key("question").string(question);
      write_setting(json, setting.level_at, setting.kind, setting.flame);
    }
  }
};

}  // namespace

void write_json_members(JsonWriter& json, const exact::Answer& answer) {
  std::visit(JsonHead{json}, answer);
  std::visit(JsonAnswer{json}, answer);
}

void write_json(Sink& out, const exact::Answer& answer) {
  JsonWriter json(out);
  json.begin_object(Layout::member_lines);
  write_json_members(json, answer);
  json.end();
  out << '\n';
}

void write_chance(JsonWriter& json, const Fraction& chance) { write_fraction(json, chance); }

void write_chance(JsonWriter& json, const BigFraction& chance) { write_fraction(json, chance); }

}  // namespace flame::answers
