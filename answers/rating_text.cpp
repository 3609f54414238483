#include "answers/rating_text.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "answers/text_format.hpp"
#include "notation/ready_score.hpp"
#include "numbers/decimal.hpp"
#include "option_data/report_orders.hpp"
#include "option_data/stat_names.hpp"
#include "text/display_width.hpp"
#include "text/wrap.hpp"

namespace flame::answers {
namespace {

/// The most explanations listed in the text; the JSON lists them all.
constexpr std::size_t explanations_shown = 20;

constexpr std::uint64_t bar_width = 30;

std::string graded_option_text(const exact::GradedOption& graded) {
  std::string text(graded.option->first);
  if (graded.option->is_pair()) {
    text += '/';
    text += graded.option->second;
  }
  text += " " + std::to_string(graded.grade) + "등급 ";
  text += graded.value >= 0 ? "+" : "";
  text += std::to_string(graded.value);
  if (is_percent_marked(graded.option->first)) text += '%';
  return text;
}

void write_explanations(TextSink& out, const exact::RollRating& rating) {
  out.line("이 결과가 나오는 경우 " + grouped(rating.explanations.size()) +
           "가지 (가능성이 큰 순서, 이 결과가 나왔을 때의 확률):");
  out.paragraph("(등급은 이 불꽃이 주는 가장 낮은 등급을 1등급으로 셉니다)", "  ", 3);
  const std::size_t shown = std::min(rating.explanations.size(), explanations_shown);
  Rows rows;
  for (std::size_t i = 0; i < shown; ++i) {
    const exact::Explanation& explanation = rating.explanations[i];
    std::string options;
    for (const exact::GradedOption& graded : explanation.options) {
      if (!options.empty()) options += ", ";
      options += unbroken(graded_option_text(graded));
    }
    rows.push_back({"  " + readable_percent(explanation.chance), options});
  }
  // Percentages right-aligned, options left-aligned after them.
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, display_width(row[0]));
  // Options that do not fit go on below the first, each whole.
  for (const auto& row : rows) {
    out.paragraph(row[1], std::string(width - display_width(row[0]), ' ') + row[0] + "  ",
                  width + 2);
  }
  if (rating.explanations.size() > shown) {
    out.line("  그 밖에 " + grouped(rating.explanations.size() - shown) + "가지 (합쳐서 " +
             readable_percent(rating.explanations[shown - 1].rest) + ")");
  }
}

/// Each line with the share of rolls that give its stat as good a total or better, then the share
/// that give every line as good at once.
void write_standing(TextSink& out, const exact::RateRollAnswer& answer) {
  const std::vector<exact::ReportLine>& report = answer.question.report;
  Rows rows;
  for (std::size_t i = 0; i < report.size(); ++i) {
    rows.push_back(
        {"  " + report_line_text(report[i]), "상위 " + readable_percent(answer.standing.lines[i])});
  }
  out.table(rows);
  const Fraction& all = answer.standing.all_lines;
  std::string sentence = "모든 줄이 한 번에 이만큼 좋거나 더 좋을 확률: " + readable_percent(all);
  if (const std::optional<std::string> rare = about_one_in(all)) {
    sentence += " (" + unbroken(*rare) + ")";
  }
  out.paragraph(sentence);
}

/// The main stat to suggest for a roll's ready score: the base stat it gives most of, STR when
/// it gives none.
std::string_view suggested_main_stat(const std::vector<exact::ReportLine>& report) {
  std::string_view main = stat::str;
  int most = 0;
  for (const exact::ReportLine& line : report) {
    const bool base = std::find(notation::base_stats.begin(), notation::base_stats.end(),
                                line.stat) != notation::base_stats.end();
    if (base && line.total > most) {
      main = line.stat;
      most = line.total;
    }
  }
  return main;
}

/// Stop or go on, in a headline: the roll's score and standing beside the least score worth
/// keeping with the uses in hand; then where going on ends (a fresh run, since the next use
/// replaces the roll) and, where a use costs points, what going on is worth net of that cost. With
/// `rates_of`, the rates of its score under the headline, in brief (a whole answer says them
/// under its score's own headline).
void write_verdict(TextSink& out, const exact::ScoreRank& rank, const exact::GivenScore* rates_of,
                   EquipmentKind kind) {
  const exact::RollDecision& decision = *rank.decision;
  const exact::StoppingRule& rule = decision.rule;
  const VerdictWords words = verdict_words(rank);
  out.paragraph(words.verdict + ": " + words.grounds);
  if (rates_of != nullptr) write_rates(out, *rates_of, kind, false);
  out.paragraph("계속하면 평균 최종 점수 " + approximate_score_text(rule.expected_final) +
                    ", 지금보다 낮게 끝날 확률 " + readable_percent(decision.chance_lower),
                "  ", 4);
  std::string spent = "멈출 때까지 평균 " + approximate_uses_text(rule.expected_uses);
  if (rule.expected_cost) spent += ", " + approximate_money_text(*rule.expected_cost);
  if (rule.cost) {
    // Going on is worth C_N, or t: the final score less what the uses cost, in points.
    spent += "; 계속할 가치 " + worth_beside_score_text(rule.value(), rank.value) +
             " (평균 최종 점수에서 비용을 점수로 뺀 값)";
  }
  out.paragraph(spent, "  ", 4);
}

/// The score and its rank first, then what going on for a better score takes.
void write_rank(TextSink& out, const exact::RateRollAnswer& answer) {
  const exact::ScoreRank& rank = *answer.score;
  const exact::RollScore& score = *answer.question.score;
  if (rank.decision) write_verdict(out, rank, nullptr, answer.question.setting.kind);
  out.paragraph("점수 " + millionths_text(rank.value) + ": 상위 " +
                readable_percent(rank.at_least.chance) + " (한 번의 재설정이 이 점수 이상일 확률 " +
                chance_words(rank.at_least.chance) + ")");
  out.paragraph("점수 식: " + score_origin(score.score), "  ", 4);
  write_rates(out, score.score, answer.question.setting.kind, true);
  if (!rank.better.expected_rolls) {
    out.line("이 설정에서 가장 높은 점수입니다: 더 높은 점수는 나오지 않습니다.");
    return;
  }
  out.paragraph("다음 재설정에서 더 높은 점수가 나올 확률: " + chance_words(rank.better.chance));
  write_odds_rows(out, rank.better, rank.better_cost, score.spending, better_score_words);
}

/// Writes the table with a bar of each row's chance after it; the bars start in one column.
void write_score_rows(TextSink& out, const std::vector<exact::ScoreGroup>& groups, bool ranges) {
  Rows table = {{"점수", "확률", "이 점수 이상"}};
  for (const exact::ScoreGroup& group : groups) {
    std::string label = millionths_text(group.low);
    if (ranges) label += " ~ " + millionths_text(group.high);
    table.push_back({label, readable_percent(group.chance), readable_percent(group.at_least)});
  }
  std::vector<std::string> bars;
  bars.reserve(groups.size());
  for (const exact::ScoreGroup& group : groups) {
    bars.emplace_back(static_cast<std::size_t>(ceil_times(group.of_likeliest, bar_width)), '#');
  }
  out.table(table, bars);
}

}  // namespace

void write_rating(TextSink& out, const exact::RateRollAnswer& answer, Brevity brevity) {
  const exact::RollRating& rating = answer.rating;
  const exact::RateRollQuestion& question = answer.question;
  if (!brevity.whole && answer.score && answer.score->decision && !rating.impossible) {
    write_verdict(out, *answer.score, &question.score->score, question.setting.kind);
    out.line(more_line(brevity));
    return;
  }
  out.line(setting_line(question.setting));
  if (answer.score && !rating.impossible) {
    write_rank(out, answer);
    out.gap();
  }
  std::string rated = "평가할 결과";
  if (question.rolls_pasted > 1) {
    rated += " (붙여 넣은 결과 " + grouped(question.rolls_pasted) + "개 중 마지막 결과)";
  }
  out.line(rated + ":");
  if (rating.impossible) {
    for (const exact::ReportLine& line : question.report) {
      out.line("  " + report_line_text(line));
    }
    out.paragraph("이 결과는 이 설정의 한 번의 재설정으로 나올 수 없습니다: " +
                  impossibility_sentence(answer));
    return;
  }
  write_standing(out, answer);
  if (!answer.score) {
    out.paragraph("한 숫자로 보려면 주 능력치를 주세요: " +
                  unbroken("--main " + std::string(suggested_main_stat(question.report))) +
                  " (부 능력치는 --sub), 또는 식을 직접: " + unbroken("--score 식"));
  }
  out.gap();
  out.paragraph("한 번에 정확히 이 결과가 나올 확률: " + chance_words(rating.chance));
  write_explanations(out, rating);
}

namespace {

/// The least chance of a range of final scores that the table shows: below the first range that
/// has it, final scores are too rare to list one by one.
constexpr long double least_final_shown = 0.0001L;

/// The chance of each range of final scores, with a bar.
void write_final_scores(TextSink& out, const exact::ScoreAnswer& answer) {
  // The ranges that hold a score: an empty one is no row.
  std::vector<exact::ScoreGroup> groups;
  std::vector<long double> chances;
  for (std::size_t g = 0; g < answer.ranges.groups.size(); ++g) {
    if (answer.ranges.groups[g].chance.numerator == 0) continue;
    groups.push_back(answer.ranges.groups[g]);
    chances.push_back(answer.final_in_ranges[g]);
  }
  const bool ranges = answer.ranges.width != 0;
  std::size_t first = 0;
  long double skipped = 0;
  while (first + 1 < groups.size() && chances[first] < least_final_shown) {
    skipped += chances[first++];
  }
  long double likeliest = 0;
  for (const long double chance : chances) likeliest = std::max(likeliest, chance);
  Rows table = {{"최종 점수", "확률"}};
  for (std::size_t g = first; g < groups.size(); ++g) {
    std::string label = millionths_text(groups[g].low);
    if (ranges) label += " ~ " + millionths_text(groups[g].high);
    table.push_back({label, readable_percent(chances[g])});
  }
  std::vector<std::string> bars;
  bars.reserve(groups.size() - first);
  for (std::size_t g = first; g < groups.size(); ++g) {
    bars.emplace_back(static_cast<std::size_t>(
                          std::ceil(chances[g] / likeliest * static_cast<long double>(bar_width))),
                      '#');
  }
  out.table(table, bars);
  if (first > 0 && skipped > 0) {
    out.paragraph("(" + millionths_text(groups[first].low) + "보다 낮은 최종 점수는 합쳐서 " +
                      readable_percent(skipped) + ")",
                  "", 1);
  }
}

/// A run of uses played by its best rule: where it ends, the rule, and the chance of each final
/// score; then, with uses, the targets a player may set instead, by the best score seen.
void write_run(TextSink& out, const exact::ScoreAnswer& answer, Brevity brevity) {
  const exact::StoppingRule& rule = *answer.stopping;
  const exact::ScoreQuestion& question = answer.question;
  const std::string asked = rule.uses
                                ? count_text(*rule.uses) + "을 가장 좋은 규칙대로 쓰면"
                                : cost_words(*rule.cost) + "으로 보고 가장 좋은 규칙대로 쓰면";
  out.paragraph("점수 " + score_origin(question.score) + ": " + asked);
  write_rates(out, question.score, question.setting.kind, brevity.whole);
  if (const std::optional<std::string> budget = budget_sentence(
          question.spending.budget, question.spending.price, question.spending.uses)) {
    out.line(*budget);
  }
  if (rule.uses && rule.cost) out.paragraph("(" + cost_words(*rule.cost) + "으로 보고)", "", 1);
  out.table(run_rows(rule));
  out.gap();
  const std::vector<std::int64_t>& least = answer.least_kept;
  if (rule.uses) {
    out.paragraph(
        "규칙: 남은 횟수가 이만큼일 때 이 점수 이상이 나오면 멈춥니다. 마지막 "
        "한 번은 나온 결과를 그대로 둡니다.");
    bool left_out = false;
    out.table(rule_rows(least, left_out, brevity.whole ? rule_rows_shown : rule_rows_brief));
    if (left_out) {
      out.paragraph("(줄 사이에 빠진 횟수의 멈출 점수는 위아래 줄의 점수 사이입니다)", "", 1);
    }
  } else {
    const BigRational& t = *rule.threshold;
    out.paragraph("규칙: " + millionths_text(least.front()) +
                  " 이상이 나오면 멈춥니다. 계속할 가치 (평균 최종 점수에서 멈출 때까지 드는 "
                  "비용을 점수로 뺀 값) " +
                  exact_score_text(t) + ", 정확히 " + score_fraction_text(t) + ".");
  }
  if (!brevity.whole) {
    out.line(more_line(brevity));
    return;
  }
  out.gap();
  write_final_scores(out, answer);
  if (!answer.best) return;
  // The best score seen, as targets: stopping at the first roll that reaches one.
  const exact::BestWithinUses& best = *answer.best;
  out.gap();
  out.paragraph("목표를 정해 그 점수 이상이 나오면 멈추기로 하면, " + count_text(best.uses) +
                " 안에 이룰 확률:");
  Rows rows;
  for (std::size_t t = 0; t < exact::target_percents.size(); ++t) {
    rows.push_back({"  " + millionths_text(best.score_for_targets[t]) + " 이상",
                    std::to_string(exact::target_percents[t]) + "% 이상"});
  }
  out.table(rows);
}

}  // namespace

void write_score_distribution(TextSink& out, const exact::ScoreAnswer& answer, Brevity brevity) {
  const std::vector<exact::ScoreChance>& scores = answer.distribution;
  out.line(setting_line(answer.question.setting));
  if (answer.stopping) {
    write_run(out, answer, brevity);
    return;
  }
  out.paragraph("점수 " + score_origin(answer.question.score) +
                ": 한 번의 재설정에서 나올 수 있는 점수 " + grouped(scores.size()) + "가지");
  write_rates(out, answer.question.score, answer.question.setting.kind, true);
  const exact::ScoreSummary& summary = answer.summary;
  Rows rows = {{"평균", score_mean_text(summary)}, {"중앙값", millionths_text(summary.median)}};
  for (std::size_t t = 0; t < exact::top_percents.size(); ++t) {
    rows.push_back({"상위 " + std::to_string(exact::top_percents[t]) + "%",
                    millionths_text(summary.top[t]) + " 이상"});
  }
  out.table(rows);
  out.gap();
  const std::int64_t width = answer.ranges.width;
  const bool ranges = width != 0;
  if (ranges) {
    out.paragraph("(점수 " + millionths_text(width) +
                      "씩 묶어서: 각 줄은 그 범위의 점수이고, 범위의 끝 점수는 다음 줄에 듭니다)",
                  "", 1);
  }
  write_score_rows(out, nonempty(answer.ranges.groups), ranges);
}

}  // namespace flame::answers
