/*
 * Turns the numbers of an answer into Korean phrases and table cells, and lays these out for a
 * terminal. Scores travel as whole or fractional millionths of a point and become points when they
 * are formatted; long double values are first rounded to a whole number of small units and then
 * take the same path as exact fractions. The row builders return plain cells without padding, and
 * TextSink::table has column_lines measure and align them. TextSink writes each paragraph, line
 * and table to its stream and also passes it, free of terminal layout, to a virtual hook.
 */
#include "answers/text_format.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "numbers/decimal.hpp"
#include "text/blanks.hpp"
#include "text/display_width.hpp"
#include "text/wrap.hpp"

namespace flame::answers {

// `level_at` is a position in accepted_levels, not a level, so the caller must keep it within that
// table.
std::string setting_line(std::size_t level_at, EquipmentKind kind) {
  return "레벨 " + std::to_string(accepted_levels[level_at]) + " · " + std::string(name_of(kind));
}

std::string setting_line(const Setting& setting) {
  return setting_line(setting.level_at, setting.kind) + " · " + std::string(name_of(setting.flame));
}

// Drops the ASCII space alone; a tab or a wider Unicode blank would stay in the name.
std::string typed_name(std::string_view stat) {
  std::string name;
  for (const char c : stat) {
    if (c != ' ') name += c;
  }
  return name;
}

// Needs a rank that holds a decision, and a rule that holds a cost whenever it has no number of
// uses: both are read without a test.
VerdictWords verdict_words(const exact::ScoreRank& rank) {
  const exact::RollDecision& decision = *rank.decision;
  const exact::StoppingRule& rule = decision.rule;
  const std::string in_hand =
      rule.uses ? "남은 " + count_text(*rule.uses)
                : "1점에 " + money_text(BigUnsigned(rule.cost->worth)) + "으로 보면";
  VerdictWords words{decision.decision == exact::Decision::go_on ? "계속하세요" : "멈추세요",
                     "점수 " + millionths_text(rank.value) + " (상위 " +
                         readable_percent(rank.at_least.chance) + "), 멈출 점수 " +
                         millionths_text(decision.stop_line) + " (" + in_hand + ")"};
  // A tie already reads "멈추세요", since go_on alone gives the other word; this adds why stopping
  // wins at equal means.
  if (decision.decision == exact::Decision::equal) {
    words.grounds += ". 계속해도 평균이 정확히 같으니 한 번을 아낍니다";
  }
  return words;
}

std::string score_mean_text(const exact::ScoreSummary& summary) {
  // A mean of more than two decimals is shown with two, as about that.
  const bool about = summary.mean_rounded || summary.mean % 10'000 != 0;
  // 10'000 millionths are 0.01 point: a mean of 571'620'000 leaves no remainder and is shown as
  // exact, 571'623'000 leaves 3'000 and gets "약". `mean_rounded` covers a mean that lost digits
  // before it came here, which the remainder can't reveal.
  return about ? "약 " + expected_score_text(summary.mean) : millionths_text(summary.mean);
}

namespace {

/// The most rows of the rule: beyond them, it is shown at a few numbers of uses left.

/// A stretch of uses left, counted from 1, that keeps the same least score.
struct RuleSpan {
  std::uint64_t first;
  // Inclusive, so a stretch of a single number of uses has `last` equal to `first`.
  std::uint64_t last;
  std::int64_t score;
};

}  // namespace

// least[i] is the least score in millionths with i + 1 uses left. Scores of 5, 5 and 7 points give
// the stretches 1~2 and 3, listed with 3 first. An empty `least` gives the heading row alone.
Rows rule_rows(const std::vector<std::int64_t>& least, bool& left_out, std::size_t most_shown) {
  std::vector<RuleSpan> spans;
  for (std::size_t at = 0; at < least.size(); ++at) {
    const std::uint64_t n = at + 1;
    // Joins neighbours only: a score that comes back after a different one opens a new stretch.
    if (!spans.empty() && spans.back().score == least[at]) {
      spans.back().last = n;
    } else {
      spans.push_back({n, n, least[at]});
    }
  }
  left_out = spans.size() > most_shown;
  if (left_out) {
    std::vector<std::uint64_t> marks = {1, 2, 3};
    // For 200 entries the scales are 1, 10 and 100, giving 5, 10, 20, 50, 100, 200, 500 and so on.
    // Marks past the end fall in no stretch, and repeated ones do no harm, as marks are only
    // searched.
    for (std::uint64_t scale = 1; scale <= least.size(); scale *= 10) {
      for (const std::uint64_t step : {5U, 10U, 20U}) {
        if (most_shown >= rule_rows_shown || step != 20) marks.push_back(step * scale);
      }
    }
    // The last entry stands for all the uses in hand, so its stretch is kept whatever the scales
    // hit.
    marks.push_back(least.size());
    std::vector<RuleSpan> marked;
    // Going through the stretches rather than the marks keeps their order and takes each once,
    // even when it holds several marks.
    for (const RuleSpan& span : spans) {
      const bool holds_mark = std::any_of(marks.begin(), marks.end(), [&span](std::uint64_t n) {
        return n >= span.first && n <= span.last;
      });
      if (holds_mark) marked.push_back(span);
    }
    spans = std::move(marked);
  }
  Rows rows = {{"남은 횟수", "멈출 점수"}};
  // Counts down with the test before the decrement, because an unsigned index can't go below zero;
  // with no stretches the body never runs.
  for (std::size_t i = spans.size(); i-- > 0;) {
    const RuleSpan& span = spans[i];
    std::string uses = grouped(span.first);
    if (span.last != span.first) uses += "~" + grouped(span.last);
    rows.push_back({uses + "번", millionths_text(span.score) + " 이상"});
  }
  return rows;
}

std::string more_line(Brevity brevity) {
  return "(자세히 보려면 " + std::string(brevity.more_word) + ")";
}

std::string cost_words(const exact::UseCost& cost) {
  return "한 번에 " + money_text(BigUnsigned(cost.price)) + ", 점수 1점에 " +
         money_text(BigUnsigned(cost.worth));
}

std::string spent_words(const exact::StoppingRule& rule, std::optional<std::uint64_t> budget) {
  if (!rule.uses) return cost_words(*rule.cost) + "으로 보고 규칙대로 쓰면";
  const std::string count = count_text(*rule.uses);
  return (budget ? "예산 " + money_text(BigUnsigned(*budget)) + " = " + count : count) +
         "을 규칙대로 쓰면";
}

// A chance is zero exactly when its numerator is, so no division is needed; the order of the
// groups is kept.
std::vector<exact::ScoreGroup> nonempty(const std::vector<exact::ScoreGroup>& groups) {
  std::vector<exact::ScoreGroup> held;
  std::copy_if(groups.begin(), groups.end(), std::back_inserter(held),
               [](const exact::ScoreGroup& group) { return group.chance.numerator != 0; });
  return held;
}

// Two passes: the first finds each column's width, the second pads to it. Rows may differ in
// length, and a short one simply ends early. The rows "a", "12" and "bcd", "5" become "a     12"
// and "bcd    5".
std::vector<std::string> column_lines(const Rows& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], display_width(row[column]));
    }
  }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      // Measured in terminal columns, not bytes, since a Hangul syllable takes three bytes in
      // UTF-8 but two columns. The width is the maximum over these same cells, so the subtraction
      // can't wrap around.
      const std::string padding(widths[column] - display_width(row[column]), ' ');
      if (column == 0) {
        line += row[column] + padding;
      } else {
        line += "   " + padding + row[column];
      }
    }
    while (line.ends_with(' ')) line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// The hook gets the text as it was before wrapping, so line breaks chosen for the terminal don't
// reach a form that keeps blocks.
void TextSink::paragraph(std::string_view text, std::string_view first, std::size_t indent) {
  out_ << wrap(first, text, indent) << '\n';
  kept_paragraph(trim_blanks(unjoined(std::string(first) + std::string(text))));
}

void TextSink::line(std::string_view text) {
  out_ << text << '\n';
  kept_paragraph(trim_blanks(unjoined(text)));
}

void TextSink::gap() { out_ << '\n'; }

// The hook gets the cells without the bars. bars[0] belongs to rows[1], as the first row is a
// heading, and rows beyond the last bar get none.
void TextSink::table(const Rows& rows, const std::vector<std::string>& bars) {
  kept_table(rows);
  const std::vector<std::string> lines = column_lines(rows);
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, display_width(line));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out_ << lines[i];
    if (i > 0 && i - 1 < bars.size()) {
      // column_lines strips blanks at line ends, so each line is padded again to the widest one
      // plus three: with a widest line of 20 columns, a line of 17 gets 6 blanks.
      out_ << std::string(width - display_width(lines[i]) + 3, ' ') << bars[i - 1];
    }
    out_ << '\n';
  }
}

namespace {

// `kept_whole` passes the "약 N번에 1번" part through `unbroken`, for sentences that are wrapped
// later; table cells take it plain.
std::string chance_text(const Fraction& chance, bool kept_whole) {
  std::string text = readable_percent(chance) + " (";
  if (const std::optional<std::string> one_in = about_one_in(chance)) {
    text += (kept_whole ? unbroken(*one_in) : *one_in) + "; ";
  }
  return text + to_string(chance) + ")";
}

}  // namespace

std::string chance_text(const Fraction& chance) { return chance_text(chance, false); }

std::string chance_words(const Fraction& chance) { return chance_text(chance, true); }

std::string uses_text(const Fraction& uses) {
  return decimal_text(uses, {.decimals = 2, .grouped = true}) + "번";
}

std::string uses_text(const BigFraction& uses) {
  return decimal_text(uses, {.decimals = 2, .grouped = true}) + "번";
}

std::string count_text(std::uint64_t count) { return grouped(count) + "번"; }

std::string approximate_score_text(long double millionths) {
  return expected_score_text(static_cast<std::int64_t>(std::llround(millionths)));
}

std::string worth_beside_score_text(long double worth, std::int64_t score) {
  constexpr int most_decimals = 12;
  const auto score_millionths = static_cast<long double>(score);
  // A value in millionths rounded to `decimals` places, as a whole number of those places; more
  // places are taken only while both values fit 64 bits at them.
  const auto rounded = [](long double millionths, int decimals) {
    // The value is in millionths, hence the 6: at two decimals 495'070'000 is multiplied by 10^-4
    // and gives 49'507.
    return std::llround(millionths * std::pow(10.0L, decimals - 6));
  };
  const long double largest = std::max(std::fabs(worth), std::fabs(score_millionths));
  const auto fits = [largest](int decimals) {
    // Stays below 2^63, about 9.22e18, so that llround's result fits a signed 64-bit integer.
    return largest * std::pow(10.0L, decimals - 6) < 9e18L;
  };
  // 5'000 millionths are half a hundredth of a point; values closer than that start at six
  // decimals.
  int decimals = std::fabs(score_millionths - worth) < 5'000 ? 6 : 2;
  // Adds places until the two read apart: 1.0051 and 1.0149 are both 1.01 at two decimals, so the
  // worth is shown as 1.005. Equal values never part, and the loop ends at twelve places or at the
  // 64-bit limit.
  while (decimals < most_decimals && fits(decimals + 1) &&
         rounded(worth, decimals) == rounded(score_millionths, decimals)) {
    ++decimals;
  }
  if (decimals == 2) return approximate_score_text(worth);
  // The denominator is 10^decimals, so decimal_text has exactly the digits chosen above and rounds
  // nothing further.
  std::uint64_t denominator = 1;
  for (int d = 0; d < decimals; ++d) denominator *= 10;
  return decimal_text(Fraction{rounded(worth, decimals), denominator}, {.decimals = decimals});
}

std::string approximate_uses_text(long double uses) {
  constexpr long double hundredths = 100;
  return decimal_text(Fraction{static_cast<std::int64_t>(std::llround(uses * hundredths)), 100},
                      {.decimals = 2, .grouped = true}) +
         "번";
}

std::string approximate_money_text(long double amount) {
  // From 100만 up, to the nearest 만, as players count money; below it, to a hundredth, which
  // money_text rounds and marks with "약" where that is not exact.
  constexpr long double ten_thousand = 10'000;
  // A negative amount is taken as 0, which also keeps the casts to unsigned below valid.
  const long double positive = std::max(amount, 0.0L);
  if (positive >= 100 * ten_thousand) {
    // 123'604'321 is 12'360.4321 만, rounded to 12'360 and so to 123'600'000.
    const auto rounded = static_cast<std::uint64_t>(std::llround(positive / ten_thousand)) * 10'000;
    // money_text says "약" itself where it rounds to its two largest units.
    std::string text = money_text(BigUnsigned(rounded));
    const bool said = text.starts_with("약 ");
    // "약" is added when this rounding changed the amount, unless money_text has already put it
    // there, so it never stands twice.
    return (said || static_cast<long double>(rounded) == positive ? "" : "약 ") + text;
  }
  constexpr std::uint64_t hundredths = 100;
  const auto scaled =
      static_cast<std::uint64_t>(std::llround(positive * static_cast<long double>(hundredths)));
  return money_text(BigFraction{BigUnsigned(scaled), BigUnsigned(hundredths)});
}

namespace {

/// |value| / 10^6 in lowest terms: a score in millionths as the fraction of points it is.
BigFraction points_of(const BigRational& millionths) {
  // The sign is dropped here with magnitude(), so each caller has to put it back.
  return reduced(BigFraction{millionths.numerator.magnitude(),
                             millionths.denominator * BigUnsigned(1'000'000)});
}

}  // namespace

std::string exact_score_text(const BigRational& millionths) {
  const BigFraction points = points_of(millionths);
  const std::string text = decimal_text(points, {.decimals = 2, .grouped = true});
  // Two decimals are exact when 100 times the value is whole. For 1/3 the quotient of 100 by 3 is
  // 33, and 33 * 3 = 99 is not 100, so "약" is written.
  const bool exact =
      quotient(points.numerator * BigUnsigned(100), points.denominator) * points.denominator ==
      points.numerator * BigUnsigned(100);
  // A small negative score such as -0.004 rounds to "0.00" and is shown without a minus.
  const std::string sign = millionths.numerator.negative() && text != "0.00" ? "-" : "";
  return (exact ? "" : "약 ") + sign + text;
}

std::string score_fraction_text(const BigRational& millionths) {
  return (millionths.numerator.negative() ? "-" : "") + to_string(points_of(millionths));
}

Rows run_rows(const exact::StoppingRule& rule) {
  Rows rows = {{"평균 최종 점수", approximate_score_text(rule.expected_final)},
               {"평균 쓰는 횟수", approximate_uses_text(rule.expected_uses)}};
  if (rule.expected_cost)
    rows.push_back({std::string(run_cost_words), approximate_money_text(*rule.expected_cost)});
  return rows;
}

std::string within_text(const BigFraction& chance) {
  std::string text = readable_percent(chance);
  if (const std::optional<std::string> one_in = about_one_in(chance)) {
    text += " (" + *one_in + ")";
  }
  return text;
}

// Each answer adds one cell to every row, "-" where it has no value, so the columns stay in step.
// The pointers must not be null.
Rows roll_count_rows(const std::vector<const exact::ConditionOdds*>& answers,
                     std::optional<std::uint64_t> uses, const SuccessWords& words) {
  Rows rows;
  std::vector<std::string> expected = {std::string(words.expected)};
  for (const exact::ConditionOdds* answer : answers) {
    expected.push_back(answer->expected_rolls ? uses_text(*answer->expected_rolls) : "-");
  }
  rows.push_back(expected);
  for (std::size_t i = 0; i < exact::target_percents.size(); ++i) {
    std::vector<std::string> row = {std::to_string(exact::target_percents[i]) + "% 확률로 " +
                                    std::string(words.for_chance)};
    for (const exact::ConditionOdds* answer : answers) {
      row.push_back(answer->rolls_for_targets ? count_text((*answer->rolls_for_targets)[i]) : "-");
    }
    rows.push_back(row);
  }
  if (uses) {
    std::vector<std::string> row = {grouped(*uses) + "번 안에 " + std::string(words.within)};
    // Read without a test: when `uses` is given, each answer must already hold its chance within
    // that many uses.
    for (const exact::ConditionOdds* answer : answers)
      row.push_back(within_text(*answer->within_uses));
    rows.push_back(row);
  }
  return rows;
}

std::string expected_score_text(std::int64_t millionths) {
  return decimal_text(Fraction{millionths, 1'000'000}, {.decimals = 2, .grouped = true});
}

std::optional<std::string> budget_sentence(std::optional<std::uint64_t> budget,
                                           std::optional<std::uint64_t> price,
                                           std::optional<std::uint64_t> uses) {
  if (!budget || !price || !uses) return std::nullopt;
  return "예산 " + money_text(BigUnsigned(*budget)) + " = " + count_text(*uses) + " (한 번에 " +
         money_text(BigUnsigned(*price)) + ")";
}

void write_rates(TextSink& out, const exact::GivenScore& score, EquipmentKind kind, bool whole) {
  const std::string rates = rates_sentence(score, kind, whole);
  if (!rates.empty()) out.paragraph(rates, "  ", 4);
}

void write_odds_rows(TextSink& out, const exact::ConditionOdds& odds,
                     const std::optional<exact::Cost>& cost, const exact::Spending& given,
                     const SuccessWords& words) {
  if (const std::optional<std::string> budget =
          budget_sentence(given.budget, given.price, given.uses)) {
    out.line(*budget);
  }
  Rows rows = roll_count_rows({&odds}, given.uses, words);
  if (cost) {
    const Rows costs = cost_rows({&cost}, words);
    // Joined to the roll counts before writing, so both parts share the column widths of one
    // table.
    rows.insert(rows.end(), costs.begin(), costs.end());
  }
  out.table(rows);
}

// The labels are set first and each cost then adds a column: row 0 is the price, row 1 the
// expected cost, and row 2 + i belongs to target_percents[i]. An empty optional still fills its
// column with "-"; the pointers themselves must not be null.
Rows cost_rows(const std::vector<const std::optional<exact::Cost>*>& costs,
               const SuccessWords& words) {
  Rows rows = {{"한 번의 가격"}, {std::string(words.cost)}};
  for (const unsigned percent : exact::target_percents) {
    rows.push_back({std::to_string(percent) + "% 확률로 드는 비용"});
  }
  for (const std::optional<exact::Cost>* cost : costs) {
    const bool priced = cost->has_value();
    rows[0].push_back(priced ? money_text(BigUnsigned((*cost)->price)) : "-");
    rows[1].push_back(priced && (*cost)->expected ? money_text(*(*cost)->expected) : "-");
    for (std::size_t i = 0; i < exact::target_percents.size(); ++i) {
      rows[2 + i].push_back(priced && (*cost)->for_targets ? money_text((*(*cost)->for_targets)[i])
                                                           : "-");
    }
  }
  return rows;
}

}  // namespace flame::answers
