#include "answers/rating_text.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "answers/text_format.hpp"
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

void write_explanations(std::ostream& out, const exact::RollRating& rating) {
  out << "이 결과가 나오는 경우 " << grouped(rating.explanations.size())
      << "가지 (가능성이 큰 순서, 이 결과가 나왔을 때의 확률):\n";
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
    out << wrap(std::string(width - display_width(row[0]), ' ') + row[0] + "  ", row[1], width + 2)
        << '\n';
  }
  if (rating.explanations.size() > shown) {
    out << "  그 밖에 " << grouped(rating.explanations.size() - shown) << "가지 (합쳐서 "
        << readable_percent(rating.explanations[shown - 1].rest) << ")\n";
  }
}

/// Each line with the share of rolls that give its stat as good a total or better, then the share
/// that give every line as good at once.
void write_standing(std::ostream& out, const exact::RateRollAnswer& answer) {
  const std::vector<exact::ReportLine>& report = answer.question.report;
  Rows rows;
  for (std::size_t i = 0; i < report.size(); ++i) {
    rows.push_back(
        {"  " + report_line_text(report[i]), "상위 " + readable_percent(answer.standing.lines[i])});
  }
  write_columns(out, rows);
  const Fraction& all = answer.standing.all_lines;
  std::string sentence = "모든 줄이 한 번에 이만큼 좋거나 더 좋을 확률: " + readable_percent(all);
  if (const std::optional<std::string> rare = about_one_in(all)) {
    sentence += " (" + unbroken(*rare) + ")";
  }
  out << wrap("", sentence, 2) << '\n';
}

/// A score made of the roll's own stats, as an example to type: HP and MP weighted down to the
/// scale of the others, a wear level reduction left out.
std::string example_score(const std::vector<exact::ReportLine>& report) {
  std::string score;
  for (const exact::ReportLine& line : report) {
    if (stat::lower_is_better(line.stat)) continue;
    if (!score.empty()) score += '+';
    if (line.stat == stat::max_hp || line.stat == stat::max_mp) score += "0.01";
    score += typed_name(line.stat);
  }
  return score;
}

void write_rank(std::ostream& out, const exact::RateRollAnswer& answer) {
  const exact::ScoreRank& rank = *answer.score;
  out << '\n'
      << wrap("", "점수 " + answer.question.score->score.text + ": " + millionths_text(rank.value),
              2)
      << '\n';
  out << wrap("",
              "상위 " + readable_percent(rank.at_least.chance) +
                  ": 한 번의 재설정이 이 점수 이상일 확률 " + chance_words(rank.at_least.chance) +
                  ", 이 점수보다 낮을 확률 " + readable_percent(rank.below),
              2)
      << '\n';
  Rows rows = roll_count_rows({&rank.at_least}, answer.question.score->uses, score_words);
  if (rank.cost) {
    const Rows costs = cost_rows({&rank.cost});
    rows.insert(rows.end(), costs.begin(), costs.end());
  }
  write_columns(out, rows);
}

/// Writes the table with a bar of each row's chance after it; the bars start in one column.
void write_score_rows(std::ostream& out, const std::vector<exact::ScoreGroup>& groups,
                      bool ranges) {
  Rows table = {{"점수", "확률", "이 점수 이상"}};
  for (const exact::ScoreGroup& group : groups) {
    std::string label = millionths_text(group.low);
    if (ranges) label += " ~ " + millionths_text(group.high);
    table.push_back({label, readable_percent(group.chance), readable_percent(group.at_least)});
  }
  const std::vector<std::string> lines = column_lines(table);
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, display_width(line));
  out << lines[0] << '\n';
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string& line = lines[i + 1];
    out << line << std::string(width - display_width(line) + 3, ' ')
        << std::string(static_cast<std::size_t>(ceil_times(groups[i].of_likeliest, bar_width)), '#')
        << '\n';
  }
}

}  // namespace

void write_rating(std::ostream& out, const exact::RateRollAnswer& answer) {
  const exact::RollRating& rating = answer.rating;
  const exact::RateRollQuestion& question = answer.question;
  out << setting_line(question.setting) << '\n' << "평가할 결과";
  if (question.rolls_pasted > 1) {
    out << " (붙여 넣은 결과 " << grouped(question.rolls_pasted) << "개 중 마지막 결과)";
  }
  out << ":\n";
  if (rating.impossible) {
    for (const exact::ReportLine& line : question.report) {
      out << "  " << report_line_text(line) << '\n';
    }
    out << wrap("",
                "이 결과는 이 설정의 한 번의 재설정으로 나올 수 없습니다: " +
                    impossibility_sentence(answer),
                2)
        << '\n';
    return;
  }
  write_standing(out, answer);
  if (answer.score) {
    write_rank(out, answer);
  } else {
    out << wrap("",
                "점수로 순위를 보려면 --score 를 붙이세요. 예: " +
                    unbroken("--score " + example_score(question.report)),
                2)
        << '\n';
  }
  out << '\n'
      << wrap("", "한 번에 정확히 이 결과가 나올 확률: " + chance_words(rating.chance), 2) << '\n';
  write_explanations(out, rating);
}

void write_score_distribution(std::ostream& out, const exact::ScoreAnswer& answer) {
  const std::vector<exact::ScoreChance>& scores = answer.distribution;
  out << setting_line(answer.question.setting) << '\n'
      << wrap("",
              "점수 " + answer.question.score.text + ": 한 번의 재설정에서 나올 수 있는 점수 " +
                  grouped(scores.size()) + "가지",
              2)
      << '\n';
  const bool ranges = scores.size() > exact::score_rows_shown;
  const std::int64_t width = ranges ? exact::round_width(scores, exact::score_rows_shown) : 0;
  if (ranges) {
    out << wrap("",
                "(점수 " + millionths_text(width) +
                    "씩 묶어서: 각 줄은 그 범위의 점수이고, 범위의 끝 점수는 다음 줄에 듭니다)",
                1)
        << '\n';
  }
  out << '\n';
  write_score_rows(out, exact::group_scores(scores, width), ranges);
}

}  // namespace flame::answers
