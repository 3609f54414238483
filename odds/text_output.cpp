/*
 * Turns a query and its computed answers into Korean text on a stream. write_text picks one layout
 * from the query's flags and from which answers are present. The condition and comparison layouts
 * both join the condition texts and share one builder for the roll-count rows; a condition with no
 * expected roll count gets sentences saying why instead. Fractions are compared and subtracted
 * exactly, so rounding happens only when digits are printed.
 */
#include "odds/text_output.hpp"

#include <string>
#include <vector>

#include "odds/condition.hpp"
#include "odds/rating_text.hpp"
#include "odds/readable.hpp"
#include "odds/text_format.hpp"
#include "simulation/wide_integer.hpp"

namespace flame::odds {
namespace {

/// Whether a < b, for non-negative fractions whose parts are below 2^63.
bool less_than(const Fraction& a, const Fraction& b) {
  // Cross-multiplies instead of dividing: 7/2 < 11/3 becomes 7 * 3 < 11 * 2, or 21 < 22. The
  // operands are widened before the product, which would otherwise wrap in 64 bits.
  return WideUnsigned{static_cast<std::uint64_t>(a.numerator)} * b.denominator <
         WideUnsigned{static_cast<std::uint64_t>(b.numerator)} * a.denominator;
}

/// more - fewer with two decimals, grouped, rounded half up; exact in 128 bits.
std::string difference_text(const Fraction& more, const Fraction& fewer) {
  // The subtraction is unsigned, so `more` must not be the smaller fraction; write_compare orders
  // the two with less_than first.
  const WideUnsigned numerator =
      WideUnsigned{static_cast<std::uint64_t>(more.numerator)} * fewer.denominator -
      WideUnsigned{static_cast<std::uint64_t>(fewer.numerator)} * more.denominator;
  const WideUnsigned denominator = WideUnsigned{more.denominator} * fewer.denominator;
  // Adding half a unit before the truncating division rounds half up. For 11/3 - 7/2 the numerator
  // is 1 and the denominator 6, so (200 + 6) / 12 gives 17, printed as 0.17.
  const auto hundredths =
      static_cast<std::uint64_t>((numerator * 200 + denominator) / (denominator * 2));
  // A remainder below 10 needs a leading zero: 305 hundredths must print as 3.05, not 3.5.
  const std::string part = std::to_string(hundredths % 100);
  return grouped(hundredths / 100) + "." + (part.size() < 2 ? "0" : "") + part;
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
    // The texts are looked up by the condition's index, so both lists must keep the same order and
    // length.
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
    // With no stat that can be rolled, the sentences above already explain the failure and a range
    // would add nothing.
    if (!some_stat_rolled) continue;
    // The bound and the range must share one unit, millionths. A bound equal to the highest or
    // lowest sum can still be met, hence the strict comparisons below.
    const SumRange range = sum_range(tables, condition.terms);
    const bool at_least = condition.comparison == LinearCondition::Comparison::at_least;
    if (at_least && condition.bound > range.highest) {
      std::string reason =
          subject + "합계는 가장 커도 " + millionths_text(range.highest) + "입니다";
      // Happens for a stat with only negative values, such as the wear level reduction: its best
      // sum is the 0 of not being rolled.
      if (range.highest == 0) reason += " (나오지 않을 때의 0 말고는 음수로만 나옵니다)";
      reasons.push_back(reason + ".");
    } else if (!at_least && condition.bound < range.lowest) {
      std::string reason =
          subject + "합계는 가장 작아도 " + millionths_text(range.lowest) + "입니다";
      if (range.lowest == 0) reason += " (나오지 않을 때의 0 말고는 양수로만 나옵니다)";
      reasons.push_back(reason + ".");
    }
  }
  // No condition failed alone, so the clash lies between them. This also keeps the returned list
  // from being empty.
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
  // An absent roll count means the conditions can't be met, so the reasons replace the count
  // table.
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
  // Column i takes its heading from flame_kind_names[i], so `compared` must be ordered by
  // FlameKind, as the index_of lookups below also assume.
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
    // Both counts exist and differ here, so dereferencing is valid and one is strictly smaller.
    const bool eternal_fewer = less_than(*eternal, *strong);
    const Fraction& fewer = eternal_fewer ? *eternal : *strong;
    const Fraction& more = eternal_fewer ? *strong : *eternal;
    out << "평균으로 보면 " << (eternal_fewer ? eternal_name : strong_name) << "이 "
        << difference_text(more, fewer) << "번 적게 듭니다 (" << uses_text(fewer) << " 대 "
        << uses_text(more) << ").\n";
  }
}

}  // namespace

// The order of the tests is the precedence: a comparison wins over a rating, a rating over a
// score, a score over plain conditions. The stat table is what remains.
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
