#include "answers/text_output.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "answers/rating_text.hpp"
#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "answers/set_text.hpp"
#include "answers/text_format.hpp"
#include "notation/stat_name.hpp"
#include "numbers/decimal.hpp"
#include "option_data/stat_names.hpp"
#include "text/display_width.hpp"
#include "text/particle.hpp"
#include "text/wrap.hpp"

namespace flame::answers {
namespace {

/// The name players type for a stat: its own as one word when that is short ("STR"), else its
/// first short name ("보공").
std::string short_name(std::string_view stat) {
  constexpr std::size_t short_enough = 4;  // display columns
  std::string own = typed_name(stat);
  if (display_width(own) <= short_enough) return own;
  for (const notation::StatAlias& alias : notation::stat_aliases) {
    if (alias.stat == stat) return std::string(alias.alias);
  }
  return own;
}

/// Each total a stat takes with its chance and the chance of it or better, when reported; or, for
/// a stat better higher with many totals, its totals in ranges, as a score's distribution is shown.
void write_stat_totals(TextSink& out, const exact::StatTableAnswer& answer) {
  const exact::StatSummary& summary = answer.table.stats.front();
  const bool lower = stat::lower_is_better(summary.stat);
  const std::string_view better = lower ? "이 합계 이하" : "이 합계 이상";
  Rows rows = {{"합계", "확률(나올 때)", std::string(better)}};
  if (!answer.total_ranges) {
    for (std::size_t i = 0; i < summary.distribution.size(); ++i) {
      const auto& [total, chance] = summary.distribution[i];
      rows.push_back({std::to_string(total), readable_percent(chance),
                      readable_percent(summary.as_good_or_better[i])});
    }
    out.table(rows);
    return;
  }
  for (const exact::ScoreGroup& group : nonempty(answer.total_ranges->groups)) {
    rows.push_back({millionths_text(group.low) + " ~ " + millionths_text(group.high),
                    readable_percent(group.chance), readable_percent(group.at_least)});
  }
  out.paragraph("(합계 " + millionths_text(answer.total_ranges->width) +
                    "씩 묶어서: 각 줄은 그 범위의 합계이고, 범위의 끝 합계는 다음 줄에 듭니다)",
                "", 1);
  out.table(rows);
}

/// One stat's odds: how often a roll reports it, its mean and median, and each total it can take.
void write_one_stat(TextSink& out, const exact::StatTableAnswer& answer) {
  const std::string_view stat = *answer.question.stat;
  out.line(setting_line(answer.question.setting) + ": " + std::string(stat));
  if (answer.table.stats.empty()) {
    out.line(never_rolled_sentence(answer.question.setting.kind, stat) + ".");
    return;
  }
  const exact::StatSummary& summary = answer.table.stats.front();
  out.paragraph("나올 확률 " + plain_percent(summary.chance) + ", 나올 때 평균 " +
                mean_text(summary.mean) + ", 중앙값 " + std::to_string(summary.median) + ", 최고 " +
                std::to_string(summary.extreme));
  out.gap();
  const bool lower = stat::lower_is_better(stat);
  write_stat_totals(out, answer);
  // A condition on its best total, as players write it (the short name, the size of a reduction,
  // "%" where the stat takes it), and in symbols.
  const std::string name = short_name(stat);
  const std::string percent = is_percent_marked(stat) ? "%" : "";
  const std::string best = std::to_string(lower ? -summary.extreme : summary.extreme);
  out.gap();
  out.paragraph("조건으로 물으려면: " + unbroken(name + " " + best + percent + " 이상") +
                " (또는 \"" + name + (lower ? "<=" : ">=") + std::to_string(summary.extreme) +
                percent + "\")");
}

void write_stat_table(TextSink& out, const exact::StatTableAnswer& answer) {
  if (answer.question.stat) {
    write_one_stat(out, answer);
    return;
  }
  out.line(setting_line(answer.question.setting) + ": 한 번의 재설정에서 능력치마다 정확한 값");
  out.gap();
  Rows rows = {{"능력치", "나올 확률", "평균(나올 때)", "중앙값(나올 때)", "최고"}};
  for (const exact::StatSummary& summary : answer.table.stats) {
    rows.push_back({std::string(summary.stat), plain_percent(summary.chance),
                    mean_text(summary.mean), std::to_string(summary.median),
                    std::to_string(summary.extreme)});
  }
  out.table(rows);
}

/// Under `lead`, why each reason's conditions cannot be met, one sentence each.
void write_reasons(TextSink& out, const std::string& lead,
                   std::span<const exact::GivenCondition> conditions, EquipmentKind kind,
                   std::span<const exact::Unreachable> reasons) {
  if (reasons.empty()) return;
  out.line(lead);
  for (const std::string& reason : reason_sentences(conditions, kind, reasons)) {
    out.paragraph(reason, "  ", 4);
  }
}

/// Said of the sides of an "either" that no roll meets, when another side can be met.
constexpr std::string_view sides_lead = "이룰 수 없는 쪽 (나머지 쪽만 셉니다):";

void write_conditions(TextSink& out, const exact::ConditionsAnswer& answer) {
  out.line(setting_line(answer.question.setting));
  out.paragraph(conditions_text(answer.question.conditions), "조건: ");
  out.line("한 번에 이룰 확률: " + chance_text(answer.result.chance));
  const exact::ConditionsQuestion& question = answer.question;
  if (!answer.result.expected_rolls) {
    write_reasons(out, "이 조건은 어떤 재설정으로도 이룰 수 없습니다.", question.conditions,
                  question.setting.kind, answer.reasons);
    return;
  }
  write_reasons(out, "어떤 재설정으로도 " + std::string(sides_lead), question.conditions,
                question.setting.kind, answer.reasons);
  write_odds_rows(out, answer.result, answer.cost, question.spending, condition_words);
}

/// Which flame costs less on average, when both have a price.
void write_cost_comparison(TextSink& out, const exact::CompareAnswer& answer) {
  const exact::FlameComparison& comparison = *answer.cost_comparison;
  const auto cost_of = [&answer](FlameKind flame) {
    return unbroken(money_text(*answer.costs[index_of(flame)]->expected));
  };
  const FlameKind other =
      comparison.flame == FlameKind::strong ? FlameKind::eternal : FlameKind::strong;
  switch (comparison.verdict) {
    case exact::FlameComparison::Verdict::neither:
    case exact::FlameComparison::Verdict::only_one:
      break;  // the sentence on uses says it all
    case exact::FlameComparison::Verdict::same:
      out.paragraph("가격까지 보면 두 불꽃 모두 평균 " + cost_of(comparison.flame) + " 듭니다.");
      break;
    case exact::FlameComparison::Verdict::less:
      out.paragraph("가격까지 보면 " + std::string(name_of(comparison.flame)) + "이 평균 " +
                    unbroken(money_text(comparison.difference)) + " 싸게 듭니다 (" +
                    cost_of(comparison.flame) + " 대 " + cost_of(other) + ").");
      break;
  }
}

/// `word` with "으로" or "로" after it, as its last letter takes.
std::string with_euro(const std::string& word) {
  return word + std::string(particle_after(word, Particle::euro_ro));
}

/// What a comparison of two runs asks, in words: "예산 5억으로", "20번을", "한 번의 가격으로".
std::string spent_words(const exact::CompareQuestion& question) {
  if (question.spending.budget)
    return "예산 " + with_euro(money_text(BigUnsigned(*question.spending.budget)));
  if (question.spending.uses) return count_text(*question.spending.uses) + "을";
  return "한 번의 가격으로";
}

/// Each flame's run side by side: its uses and price, where it ends, what it is worth net of its
/// cost with a worth, and the targets of the best score seen with uses.
Rows compare_best_rows(const exact::CompareAnswer& answer) {
  const exact::CompareQuestion& question = answer.question;
  const bool counted = question.spending.uses || question.spending.budget;
  const bool priced = question.prices[0] && question.prices[1];
  Rows rows = {{""}};
  if (counted) rows.push_back({"쓸 수 있는 횟수"});
  if (priced) rows.push_back({"한 번의 가격"});
  for (const std::vector<std::string>& row : run_rows(answer.stopping[0])) {
    rows.push_back({row[0]});
  }
  if (question.spending.worth) rows.push_back({"비용을 뺀 가치"});
  if (!answer.best.empty()) {
    for (const unsigned percent : exact::target_percents) {
      rows.push_back({std::to_string(percent) + "% 확률로 이루는 목표"});
    }
  }
  for (std::size_t i = 0; i < answer.stopping.size(); ++i) {
    std::vector<std::string> column = {std::string(flame_kind_names[i])};
    if (counted) column.push_back(count_text(*question.uses_of(static_cast<FlameKind>(i))));
    if (priced) column.push_back(money_text(BigUnsigned(*question.prices[i])));
    for (std::vector<std::string>& cells : run_rows(answer.stopping[i])) {
      column.push_back(std::move(cells[1]));
    }
    if (question.spending.worth)
      column.push_back(approximate_score_text(answer.stopping[i].value()));
    if (!answer.best.empty()) {
      for (const std::int64_t score : answer.best[i].score_for_targets) {
        column.push_back(millionths_text(score) + " 이상");
      }
    }
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row].push_back(std::move(column[row]));
  }
  return rows;
}

/// Each flame's run of uses (or its budget) played by its best rule, side by side, and which goes
/// further: whose run is worth more, its final score less what its uses cost where a point has a
/// worth.
void write_compare_best(TextSink& out, const exact::CompareAnswer& answer) {
  const exact::CompareQuestion& question = answer.question;
  const std::string worth =
      question.spending.worth
          ? " (점수 1점에 " + unbroken(money_text(BigUnsigned(*question.spending.worth))) + ")"
          : "";
  out.line(setting_line(question.level_at, question.kind) + ": 강환불과 영환불 비교");
  out.paragraph("점수 " + score_origin(*question.score) + ": " + spent_words(question) +
                " 가장 좋은 규칙대로 쓰면" + worth);
  write_rates(out, *question.score, question.kind, true);
  out.gap();
  out.table(compare_best_rows(answer));
  if (!answer.best.empty()) {
    out.paragraph(
        "(목표: 그 점수 이상이 나오면 멈추기로 할 때 쓸 수 있는 횟수 안에 이룰 확률이 "
        "그만큼인 가장 높은 점수)",
        "", 1);
  }
  out.gap();
  const std::string_view measure = question.spending.worth ? "비용을 뺀 가치" : "평균 최종 점수";
  if (!answer.further.flame) {
    out.paragraph("규칙대로 쓰면 두 불꽃의 " + std::string(measure) + "가 정확히 같습니다.");
    return;
  }
  const FlameKind further = *answer.further.flame;
  const FlameKind other = further == FlameKind::strong ? FlameKind::eternal : FlameKind::strong;
  const exact::StoppingRule& better = answer.stopping[index_of(further)];
  const exact::StoppingRule& worse = answer.stopping[index_of(other)];
  out.paragraph("규칙대로 쓰면 " + std::string(name_of(further)) + "이 낫습니다 (" +
                std::string(measure) + "로 견줍니다): " + approximate_score_text(better.value()) +
                " 대 " + approximate_score_text(worse.value()) + " (" +
                approximate_score_text(static_cast<long double>(answer.further.difference)) +
                " 더 높음).");
  // By value net of cost, the side chosen may end lower: say why it is chosen all the same.
  if (question.spending.worth && better.expected_final < worse.expected_final) {
    out.paragraph("평균 최종 점수는 " + std::string(name_of(other)) + "이 더 높지만 (" +
                  approximate_score_text(worse.expected_final) + " 대 " +
                  approximate_score_text(better.expected_final) +
                  "), 그만큼 오르는 점수보다 드는 비용이 더 큽니다.");
  }
}

void write_compare(TextSink& out, const exact::CompareAnswer& answer) {
  if (answer.question.score) {
    write_compare_best(out, answer);
    return;
  }
  const exact::CompareQuestion& question = answer.question;
  out.line(setting_line(question.level_at, question.kind) + ": 강환불과 영환불 비교");
  out.paragraph(conditions_text(question.conditions), "조건: ");
  out.gap();
  Rows rows = {{""}, {"한 번에 이룰 확률"}};
  std::vector<const exact::ConditionOdds*> columns;
  for (std::size_t i = 0; i < answer.results.size(); ++i) {
    rows[0].emplace_back(flame_kind_names[i]);
    rows[1].push_back(readable_percent(answer.results[i].chance));
    columns.push_back(&answer.results[i]);
  }
  const Rows counts = roll_count_rows(
      columns, question.spending.budget ? std::nullopt : question.spending.uses, condition_words);
  rows.insert(rows.end(), counts.begin(), counts.end());
  if (question.spending.budget) {
    // Each flame spends the budget at its own price.
    const std::string budget = money_text(BigUnsigned(*question.spending.budget));
    std::vector<std::string> spent = {"예산 " + with_euro(budget) + " 쓰는 횟수"};
    std::vector<std::string> within = {"그 안에 이룰 확률"};
    for (std::size_t i = 0; i < answer.results.size(); ++i) {
      spent.push_back(count_text(*question.uses_of(static_cast<FlameKind>(i))));
      within.push_back(within_text(*answer.results[i].within_uses));
    }
    rows.push_back(spent);
    rows.push_back(within);
  }
  if (std::any_of(answer.costs.begin(), answer.costs.end(),
                  [](const auto& cost) { return cost.has_value(); })) {
    std::vector<const std::optional<exact::Cost>*> costs;
    for (const std::optional<exact::Cost>& cost : answer.costs) costs.push_back(&cost);
    const Rows cost_table = cost_rows(costs, condition_words);
    rows.insert(rows.end(), cost_table.begin(), cost_table.end());
  }
  out.table(rows);

  const exact::FlameComparison& comparison = answer.comparison;
  const auto uses_of = [&answer](FlameKind flame) {
    return uses_text(*answer.results[index_of(flame)].expected_rolls);
  };
  const FlameKind other =
      comparison.flame == FlameKind::strong ? FlameKind::eternal : FlameKind::strong;
  const std::string flame(name_of(comparison.flame));
  out.gap();
  switch (comparison.verdict) {
    case exact::FlameComparison::Verdict::neither:
      out.line("어느 불꽃으로도 이룰 수 없습니다.");
      break;
    case exact::FlameComparison::Verdict::only_one:
      out.line(std::string(name_of(other)) + "로는 이룰 수 없고, " + flame + "로는 평균 " +
               uses_of(comparison.flame) + " 듭니다.");
      break;
    case exact::FlameComparison::Verdict::same:
      out.line("두 불꽃 모두 평균 " + uses_of(comparison.flame) + " 듭니다.");
      break;
    case exact::FlameComparison::Verdict::less:
      out.line("평균으로 보면 " + flame + "이 " +
               decimal_text(comparison.difference, {.decimals = 2, .grouped = true}) +
               "번 적게 듭니다 (" + uses_of(comparison.flame) + " 대 " + uses_of(other) + ").");
      break;
  }
  // Why a flame can never meet the conditions, or some side of them, flame by flame.
  for (std::size_t i = 0; i < answer.reasons.size(); ++i) {
    const bool met = answer.results[i].expected_rolls.has_value();
    write_reasons(out,
                  with_euro(std::string(flame_kind_names[i])) + " " +
                      (met ? std::string(sides_lead) : "이룰 수 없는 까닭:"),
                  question.conditions, question.kind, answer.reasons[i]);
  }
  if (answer.cost_comparison) write_cost_comparison(out, answer);
}

struct TextWriter {
  TextSink& out;
  Brevity brevity;
  void operator()(const exact::StatTableAnswer& answer) const { write_stat_table(out, answer); }
  void operator()(const exact::ConditionsAnswer& answer) const { write_conditions(out, answer); }
  void operator()(const exact::CompareAnswer& answer) const { write_compare(out, answer); }
  void operator()(const exact::RateRollAnswer& answer) const { write_rating(out, answer, brevity); }
  void operator()(const exact::ScoreAnswer& answer) const {
    write_score_distribution(out, answer, brevity);
  }
  void operator()(const exact::SetAnswer& answer) const { write_set_plan(out, answer, brevity); }
};

}  // namespace

void write_text(TextSink& out, const exact::Answer& answer, Brevity brevity) {
  std::visit(TextWriter{out, brevity}, answer);
}

void write_text(Sink& out, const exact::Answer& answer, Brevity brevity) {
  TextSink text(out);
  write_text(text, answer, brevity);
}

}  // namespace flame::answers
