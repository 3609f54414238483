/*
 * Prints the Korean text for a rated roll or for a score's distribution, from answers computed
 * beforehand. A rating names the likeliest ways the roll arises, or the reason it cannot, and may
 * end with where its score ranks. A distribution becomes rows, one per score or per range of
 * scores, and one shared writer adds the bars. Weights stay whole numbers over outcome_denominator
 * until a percentage is printed, so grouping and remainders lose nothing to rounding.
 */
#include "odds/rating_text.hpp"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "odds/condition.hpp"
#include "odds/readable.hpp"
#include "odds/text_format.hpp"
#include "option_data/report_orders.hpp"
#include "simulation/wide_integer.hpp"
#include "text/display_width.hpp"

namespace flame::odds {
namespace {

// A pair shows both stat names but one value, and its first stat alone decides the percent sign. A
// negative value brings its own minus from to_string, so only the plus is added here.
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

// The line index is read only for the two reasons that blame a single line. The last reason leaves
// the switch, so the final return also serves as the function's fallback.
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

/// Rows of a score table: at most this many; more scores are grouped in ranges of equal width.
constexpr std::size_t score_rows_shown = 30;
// The length in characters of the longest bar; the others are scaled to it.
constexpr std::size_t bar_width = 30;

/// A row of a score table: a score or a range of scores, its weight and the chance of at least it.
struct ScoreRow {
  // Also the key by which score_ranges tells whether a score belongs to the current row.
  std::string label;
  std::uint64_t weight = 0;
  Fraction at_least;
};

// Undoes the reduction of the chance to get its weight back over outcome_denominator. The inner
// division is exact because the chance was reduced from that denominator: with a denominator of
// 1000, a weight of 250 is stored as 1/4 and comes back as 1 * (1000 / 4) = 250.
std::uint64_t weight_of(const ScoreChance& score) {
  return static_cast<std::uint64_t>(score.chance.numerator) *
         (outcome_denominator / score.chance.denominator);
}

/// A round width (1, 2 or 5 times a power of ten, in millionths) that splits `span` into fewer
/// than `score_rows_shown` ranges.
std::int64_t round_width(std::int64_t span) {
  const auto rows = static_cast<std::int64_t>(score_rows_shown);
  // Tries 1, 2, 5, 10, 20 and so on, and takes the first that fits. For a span of 100, the widths
  // 1 and 2 give 100 and 50, both too many, and 5 gives 20, which is below 30.
  for (std::int64_t power = 1;; power *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      if (span / (step * power) < rows) return step * power;
    }
  }
}

/// The scores in ranges of `width`, each from a multiple of it up to the next; empty ranges left
/// out.
std::vector<ScoreRow> score_ranges(const std::vector<ScoreChance>& scores, std::int64_t width) {
  // Rounds down for negative scores too, where plain division would round toward zero and make the
  // range around zero twice as wide. With a width of 5, 7 goes to 5, -7 to -10 and -5 stays at -5.
  const auto floor_to = [width](std::int64_t v) {
    return (v >= 0 ? v / width : -((-v + width - 1) / width)) * width;
  };
  std::vector<ScoreRow> rows;
  for (const ScoreChance& score : scores) {
    const std::int64_t start = floor_to(score.score);
    const std::string label = millionths_text(start) + " ~ " + millionths_text(start + width);
    // The scores ascend, so those of one range are neighbours and comparing with the last row is
    // enough. The first score of a range is its lowest, so its at_least holds for the whole row.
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
  // The empty first entry stands for the heading, which keeps bars[i] beside line i of the
  // finished table.
  std::vector<std::string> bars = {""};
  for (const ScoreRow& row : rows) {
    const Fraction chance = reduced(static_cast<std::int64_t>(row.weight), outcome_denominator);
    table.push_back({row.label, readable_percent(chance), readable_percent(row.at_least)});
    // Rounded up, so that a row with any weight shows at least one mark. If the largest weight is
    // 900, a weight of 10 gives (300 + 899) / 900 = 1, and 900 itself gives 30.
    const auto bar =
        static_cast<std::size_t>((WideUnsigned{row.weight} * bar_width + most - 1) / most);
    bars.emplace_back(bar, '#');
  }
  // The columns are laid out in memory first, because the bars can be placed only once the widest
  // line is known.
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
    // Padding counts display columns rather than bytes, since Hangul takes several bytes and two
    // columns. Rows without a bar get no trailing blanks.
    if (!bars[i].empty()) out << std::string(width - display_width(all[i]) + 3, ' ') << bars[i];
    out << '\n';
  }
}

}  // namespace

// Needs answers.rating to be set, and query.score_text as well when the answers carry a score.
void write_rating(std::ostream& out, const Query& query, const Answers& answers) {
  const RollRating& rating = *answers.rating;
  out << setting_line(query) << '\n' << "평가할 결과:\n";
  for (const ReportLine& line : query.report) out << "  " << report_line_text(line) << '\n';
  // Has to return here: an impossible roll has a weight of 0, which would be the denominator of
  // the shares below.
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
    // The share is of this result's weight, not of all rolls: an explanation weighing 30 in a
    // result of 120 shows as 25%.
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
  // The unlisted explanations are summed by subtraction, so the listed and remaining weights add
  // up to the whole.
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
  // The complement is taken on the exact fraction: 3/8 for at least this score leaves 5/8 below
  // it.
  const Fraction below =
      reduced(static_cast<std::int64_t>(at_least.chance.denominator) - at_least.chance.numerator,
              at_least.chance.denominator);
  out << "상위 " << readable_percent(at_least.chance) << ": 한 번의 재설정이 이 점수 이상일 확률 "
      << chance_text(at_least.chance) << ", 이 점수보다 낮을 확률 " << readable_percent(below)
      << '\n';
  write_columns(out, roll_count_rows({&at_least}, query.uses, score_words));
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
    // More than score_rows_shown scores exist here, so front and back are valid, and as the scores
    // ascend their difference is the full span.
    const std::int64_t width = round_width(scores.back().score - scores.front().score);
    rows = score_ranges(scores, width);
    out << "(점수 " << millionths_text(width) << "씩 묶어서: 각 줄은 그 범위의 점수이고, 범위의 "
        << "끝 점수는 다음 줄에 듭니다)\n";
  }
  out << '\n';
  write_score_rows(out, rows);
}

}  // namespace flame::odds
