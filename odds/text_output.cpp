#include "odds/text_output.hpp"

#include <algorithm>
#include <sstream>
#include <string>

#include "odds/condition.hpp"
#include "odds/readable.hpp"
#include "option_data/report_orders.hpp"
#include "simulation/wide_integer.hpp"
#include "text/display_width.hpp"

namespace flame::odds {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string setting_line(const Query& query) {
  std::string line = "레벨 " + std::to_string(query.setting.level()) + " · ";
  line += name_of(query.setting.kind);
  if (!query.compare) {
    line += " · ";
    line += name_of(query.setting.item);
  }
  return line;
}

/// Writes rows as columns: the first left-aligned, the others right-aligned, padded to the
/// widest cell as a terminal shows it.
void write_columns(std::ostream& out, const Rows& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], display_width(row[column]));
    }
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      const std::string padding(widths[column] - display_width(row[column]), ' ');
      if (column == 0) {
        line += row[column] + padding;
      } else {
        line += "   " + padding + row[column];
      }
    }
    while (line.ends_with(' ')) line.pop_back();
    out << line << '\n';
  }
}

/// "3.12% (60398507/1938000000)", with "약 N번에 1번" before the fraction for a rare chance.
std::string chance_text(const Fraction& chance) {
  std::string text = readable_percent(chance) + " (";
  if (const std::optional<std::string> one_in = about_one_in(chance)) text += *one_in + "; ";
  return text + to_string(chance) + ")";
}

std::string uses_text(const Fraction& uses) { return grouped_decimal(uses, 2) + "번"; }

std::string count_text(std::uint64_t count) { return grouped(count) + "번"; }

/// Whether a < b, for non-negative fractions whose parts are below 2^63.
bool less_than(const Fraction& a, const Fraction& b) {
  return WideUnsigned{static_cast<std::uint64_t>(a.numerator)} * b.denominator <
         WideUnsigned{static_cast<std::uint64_t>(b.numerator)} * a.denominator;
}

/// more - fewer with two decimals, grouped, rounded half up; exact in 128 bits.
std::string difference_text(const Fraction& more, const Fraction& fewer) {
  const WideUnsigned numerator =
      WideUnsigned{static_cast<std::uint64_t>(more.numerator)} * fewer.denominator -
      WideUnsigned{static_cast<std::uint64_t>(fewer.numerator)} * more.denominator;
  const WideUnsigned denominator = WideUnsigned{more.denominator} * fewer.denominator;
  const auto hundredths =
      static_cast<std::uint64_t>((numerator * 200 + denominator) / (denominator * 2));
  const std::string part = std::to_string(hundredths % 100);
  return grouped(hundredths / 100) + "." + (part.size() < 2 ? "0" : "") + part;
}

std::string within_text(const BigFraction& chance) {
  std::string text = readable_percent(chance.numerator, chance.denominator);
  if (const std::optional<std::string> one_in =
          about_one_in(chance.numerator, chance.denominator)) {
    text += " (" + *one_in + ")";
  }
  return text;
}

/// How the rows of roll counts name a success.
struct SuccessWords {
  std::string_view expected;    ///< the row of expected uses
  std::string_view for_chance;  ///< after "50% 확률로 "
  std::string_view within;      ///< after "N번 안에 "
};
constexpr SuccessWords condition_words = {"첫 성공까지 평균 횟수", "이루는 횟수", "이룰 확률"};
constexpr SuccessWords score_words = {"이 점수 이상이 다시 나오기까지 평균 횟수",
                                      "다시 나오는 횟수", "다시 나올 확률"};

/// The rows of expected uses, uses for each target chance and the chance within the uses asked
/// for; a column per answer.
Rows roll_count_rows(const std::vector<const ConditionAnswer*>& answers,
                     std::optional<std::uint64_t> uses, const SuccessWords& words) {
  Rows rows;
  std::vector<std::string> expected = {std::string(words.expected)};
  for (const ConditionAnswer* answer : answers) {
    expected.push_back(answer->expected_rolls ? uses_text(*answer->expected_rolls) : "-");
  }
  rows.push_back(expected);
  for (std::size_t i = 0; i < target_percents.size(); ++i) {
    std::vector<std::string> row = {std::to_string(target_percents[i]) + "% 확률로 " +
                                    std::string(words.for_chance)};
    for (const ConditionAnswer* answer : answers) {
      row.push_back(answer->rolls_for_targets ? count_text((*answer->rolls_for_targets)[i]) : "-");
    }
    rows.push_back(row);
  }
  if (uses) {
    std::vector<std::string> row = {grouped(*uses) + "번 안에 " + std::string(words.within)};
    for (const ConditionAnswer* answer : answers) row.push_back(within_text(*answer->within_uses));
    rows.push_back(row);
  }
  return rows;
}

std::string joined_conditions(const Query& query) {
  std::string conditions;
  for (const std::string& text : query.condition_texts) {
    if (!conditions.empty()) conditions += " 그리고 ";
    conditions += text;
  }
  return conditions;
}

/// Why no roll meets the conditions, one sentence each: a stat the kind never rolls, a bound
/// outside what the sum can reach, or conditions that no roll meets together.
std::vector<std::string> unreachable_reasons(const Query& query) {
  const RollTables tables = roll_tables(query.setting);
  std::vector<std::string> reasons;
  for (std::size_t c = 0; c < query.conditions.size(); ++c) {
    const LinearCondition& condition = query.conditions[c];
    const std::string subject = "조건 \"" + query.condition_texts[c] + "\": ";
    bool some_stat_rolled = false;
    for (const auto& [stat, weight] : condition.terms) {
      if (stat_odds(tables, stat).reported == 0) {
        reasons.push_back(subject + std::string(name_of(query.setting.kind)) + "에는 " +
                          std::string(stat) + " 옵션이 붙지 않아 늘 0으로 셉니다.");
      } else {
        some_stat_rolled = true;
      }
    }
    if (!some_stat_rolled) continue;
    const SumRange range = sum_range(tables, condition.terms);
    const bool at_least = condition.comparison == LinearCondition::Comparison::at_least;
    if (at_least && condition.bound > range.highest) {
      std::string reason =
          subject + "합계는 가장 커도 " + millionths_text(range.highest) + "입니다";
      if (range.highest == 0) reason += " (나오지 않을 때의 0 말고는 음수로만 나옵니다)";
      reasons.push_back(reason + ".");
    } else if (!at_least && condition.bound < range.lowest) {
      std::string reason =
          subject + "합계는 가장 작아도 " + millionths_text(range.lowest) + "입니다";
      if (range.lowest == 0) reason += " (나오지 않을 때의 0 말고는 양수로만 나옵니다)";
      reasons.push_back(reason + ".");
    }
  }
  if (reasons.empty())
    reasons.emplace_back("조건 하나하나는 이룰 수 있지만, 모두 함께 이루는 재설정은 없습니다.");
  return reasons;
}

void write_stat_table(std::ostream& out, const Query& query, const Answers& answers) {
  out << setting_line(query) << ": 한 번의 재설정에서 능력치마다 정확한 값\n\n";
  Rows rows = {{"능력치", "나올 확률", "평균(나올 때)", "중앙값(나올 때)", "최고"}};
  for (const StatSummary& summary : answers.summaries) {
    rows.push_back({std::string(summary.stat), to_percent(summary.chance),
                    to_decimal(summary.mean, 2), std::to_string(summary.median),
                    std::to_string(summary.extreme)});
  }
  write_columns(out, rows);
}

void write_condition_answer(std::ostream& out, const Query& query, const ConditionAnswer& answer) {
  out << setting_line(query) << '\n' << "조건: " << joined_conditions(query) << '\n';
  out << "한 번에 이룰 확률: " << chance_text(answer.chance) << '\n';
  if (!answer.expected_rolls) {
    out << "이 조건은 어떤 재설정으로도 이룰 수 없습니다.\n";
    for (const std::string& reason : unreachable_reasons(query)) out << "  " << reason << '\n';
    return;
  }
  write_columns(out, roll_count_rows({&answer}, query.uses, condition_words));
}

void write_compare(std::ostream& out, const Query& query, const Answers& answers) {
  out << setting_line(query) << ": 강환불과 영환불 비교\n"
      << "조건: " << joined_conditions(query) << "\n\n";
  Rows rows = {{""}, {"한 번에 이룰 확률"}};
  std::vector<const ConditionAnswer*> columns;
  for (std::size_t i = 0; i < answers.compared.size(); ++i) {
    rows[0].emplace_back(flame_kind_names[i]);
    rows[1].push_back(readable_percent(answers.compared[i].chance));
    columns.push_back(&answers.compared[i]);
  }
  const Rows counts = roll_count_rows(columns, query.uses, condition_words);
  rows.insert(rows.end(), counts.begin(), counts.end());
  write_columns(out, rows);

  const auto& strong = answers.compared[index_of(FlameKind::strong)].expected_rolls;
  const auto& eternal = answers.compared[index_of(FlameKind::eternal)].expected_rolls;
  const std::string strong_name(name_of(FlameKind::strong));
  const std::string eternal_name(name_of(FlameKind::eternal));
  out << '\n';
  if (!strong && !eternal) {
    out << "어느 불꽃으로도 이룰 수 없습니다.\n";
  } else if (!strong || !eternal) {
    const std::string& impossible = strong ? eternal_name : strong_name;
    const std::string& possible = strong ? strong_name : eternal_name;
    out << impossible << "로는 이룰 수 없고, " << possible << "로는 평균 "
        << uses_text(strong ? *strong : *eternal) << " 듭니다.\n";
  } else if (*strong == *eternal) {
    out << "두 불꽃 모두 평균 " << uses_text(*strong) << " 듭니다.\n";
  } else {
    const bool eternal_fewer = less_than(*eternal, *strong);
    const Fraction& fewer = eternal_fewer ? *eternal : *strong;
    const Fraction& more = eternal_fewer ? *strong : *eternal;
    out << "평균으로 보면 " << (eternal_fewer ? eternal_name : strong_name) << "이 "
        << difference_text(more, fewer) << "번 적게 듭니다 (" << uses_text(fewer) << " 대 "
        << uses_text(more) << ").\n";
  }
}

std::string graded_option_text(const GradedOption& graded) {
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

std::string impossibility_text(const Query& query, const Impossibility& impossible) {
  switch (impossible.reason) {
    case Impossibility::Reason::line_count:
      return "한 번의 재설정은 능력치를 3줄에서 6줄까지 보여 주는데, 이 결과는 " +
             std::to_string(query.report.size()) + "줄입니다.";
    case Impossibility::Reason::stat_never_rolled:
      return std::string(name_of(query.setting.kind)) + "에는 " +
             std::string(query.report[impossible.line].stat) + " 옵션이 붙지 않습니다 (줄 \"" +
             report_line_text(query.report[impossible.line]) + "\").";
    case Impossibility::Reason::total_unreached:
      return "줄 \"" + report_line_text(query.report[impossible.line]) + "\": 이 설정에서는 " +
             std::string(query.report[impossible.line].stat) + " 합계가 이 값이 될 수 없습니다.";
    case Impossibility::Reason::not_together:
      break;
  }
  return "줄 하나하나는 나올 수 있지만, 한 번의 재설정에 모두 함께 나올 수는 없습니다.";
}

/// The most explanations listed in the text; the JSON lists them all.
constexpr std::size_t explanations_shown = 20;

void write_rating(std::ostream& out, const Query& query, const Answers& answers) {
  const RollRating& rating = *answers.rating;
  out << setting_line(query) << '\n' << "평가할 결과:\n";
  for (const ReportLine& line : query.report) out << "  " << report_line_text(line) << '\n';
  if (rating.impossible) {
    out << "이 결과는 이 설정의 한 번의 재설정으로 나올 수 없습니다: "
        << impossibility_text(query, *rating.impossible) << '\n';
    return;
  }
  const Fraction chance = reduced(static_cast<std::int64_t>(rating.weight), outcome_denominator);
  out << "한 번에 정확히 이 결과가 나올 확률: " << chance_text(chance) << '\n';
  out << "이 결과가 나오는 경우 " << grouped(rating.explanations.size())
      << "가지 (가능성이 큰 순서, 이 결과가 나왔을 때의 확률):\n";
  Rows rows;
  std::uint64_t shown_weight = 0;
  for (std::size_t i = 0; i < rating.explanations.size() && i < explanations_shown; ++i) {
    const Explanation& explanation = rating.explanations[i];
    std::string options;
    for (const GradedOption& graded : explanation.options) {
      if (!options.empty()) options += ", ";
      options += graded_option_text(graded);
    }
    rows.push_back({"  " + readable_percent(reduced(static_cast<std::int64_t>(explanation.weight),
                                                    rating.weight)),
                    options});
    shown_weight += explanation.weight;
  }
  // Percentages right-aligned, options left-aligned after them.
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, display_width(row[0]));
  for (const auto& row : rows) {
    out << std::string(width - display_width(row[0]), ' ') << row[0] << "  " << row[1] << '\n';
  }
  if (rating.explanations.size() > explanations_shown) {
    out << "  그 밖에 " << grouped(rating.explanations.size() - explanations_shown)
        << "가지 (합쳐서 "
        << readable_percent(
               reduced(static_cast<std::int64_t>(rating.weight - shown_weight), rating.weight))
        << ")\n";
  }
  if (!answers.roll_score || !answers.score_at_least) return;
  const ConditionAnswer& at_least = *answers.score_at_least;
  out << "\n점수 " << *query.score_text << ": " << millionths_text(*answers.roll_score) << '\n';
  const Fraction below =
      reduced(static_cast<std::int64_t>(at_least.chance.denominator) - at_least.chance.numerator,
              at_least.chance.denominator);
  out << "상위 " << readable_percent(at_least.chance) << ": 한 번의 재설정이 이 점수 이상일 확률 "
      << chance_text(at_least.chance) << ", 이 점수보다 낮을 확률 " << readable_percent(below)
      << '\n';
  write_columns(out, roll_count_rows({&at_least}, query.uses, score_words));
}

/// Rows of a score table: at most this many; more scores are grouped in ranges of equal width.
constexpr std::size_t score_rows_shown = 30;
constexpr std::size_t bar_width = 30;

/// A row of a score table: a score or a range of scores, its weight and the chance of at least it.
struct ScoreRow {
  std::string label;
  std::uint64_t weight = 0;
  Fraction at_least;
};

std::uint64_t weight_of(const ScoreChance& score) {
  return static_cast<std::uint64_t>(score.chance.numerator) *
         (outcome_denominator / score.chance.denominator);
}

/// A round width (1, 2 or 5 times a power of ten, in millionths) that splits `span` into fewer
/// than `score_rows_shown` ranges.
std::int64_t round_width(std::int64_t span) {
  const auto rows = static_cast<std::int64_t>(score_rows_shown);
  for (std::int64_t power = 1;; power *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      if (span / (step * power) < rows) return step * power;
    }
  }
}

/// The scores in ranges of `width`, each from a multiple of it up to the next; empty ranges left
/// out.
std::vector<ScoreRow> score_ranges(const std::vector<ScoreChance>& scores, std::int64_t width) {
  const auto floor_to = [width](std::int64_t v) {
    return (v >= 0 ? v / width : -((-v + width - 1) / width)) * width;
  };
  std::vector<ScoreRow> rows;
  for (const ScoreChance& score : scores) {
    const std::int64_t start = floor_to(score.score);
    const std::string label = millionths_text(start) + " ~ " + millionths_text(start + width);
    if (rows.empty() || rows.back().label != label) rows.push_back({label, 0, score.at_least});
    rows.back().weight += weight_of(score);
  }
  return rows;
}

/// Writes the table with a bar of each row's chance after it; the bars start in one column.
void write_score_rows(std::ostream& out, const std::vector<ScoreRow>& rows) {
  std::uint64_t most = 0;
  for (const ScoreRow& row : rows) most = std::max(most, row.weight);
  Rows table = {{"점수", "확률", "이 점수 이상"}};
  std::vector<std::string> bars = {""};
  for (const ScoreRow& row : rows) {
    const Fraction chance = reduced(static_cast<std::int64_t>(row.weight), outcome_denominator);
    table.push_back({row.label, readable_percent(chance), readable_percent(row.at_least)});
    const auto bar =
        static_cast<std::size_t>((WideUnsigned{row.weight} * bar_width + most - 1) / most);
    bars.emplace_back(bar, '#');
  }
  std::ostringstream columns;
  write_columns(columns, table);
  std::istringstream lines(columns.str());
  std::vector<std::string> all;
  std::size_t width = 0;
  for (std::string line; std::getline(lines, line);) {
    width = std::max(width, display_width(line));
    all.push_back(line);
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    out << all[i];
    if (!bars[i].empty()) out << std::string(width - display_width(all[i]) + 3, ' ') << bars[i];
    out << '\n';
  }
}

void write_score_distribution(std::ostream& out, const Query& query, const Answers& answers) {
  const std::vector<ScoreChance>& scores = answers.score_distribution;
  out << setting_line(query) << '\n'
      << "점수 " << *query.score_text << ": 한 번의 재설정에서 나올 수 있는 점수 "
      << grouped(scores.size()) << "가지\n";
  std::vector<ScoreRow> rows;
  if (scores.size() <= score_rows_shown) {
    for (const ScoreChance& score : scores) {
      rows.push_back({millionths_text(score.score), weight_of(score), score.at_least});
    }
  } else {
    const std::int64_t width = round_width(scores.back().score - scores.front().score);
    rows = score_ranges(scores, width);
    out << "(점수 " << millionths_text(width) << "씩 묶어서: 각 줄은 그 범위의 점수이고, 범위의 "
        << "끝 점수는 다음 줄에 듭니다)\n";
  }
  out << '\n';
  write_score_rows(out, rows);
}

}  // namespace

void write_text(std::ostream& out, const Query& query, const Answers& answers) {
  if (query.compare) {
    write_compare(out, query, answers);
  } else if (answers.rating) {
    write_rating(out, query, answers);
  } else if (query.score_text) {
    write_score_distribution(out, query, answers);
  } else if (answers.conditions) {
    write_condition_answer(out, query, *answers.conditions);
  } else {
    write_stat_table(out, query, answers);
  }
}

}  // namespace flame::odds
