#include "odds/text_output.hpp"

#include <algorithm>
#include <string>

#include "text/display_width.hpp"

namespace flame::odds {
namespace {

std::string setting_line(const Query& query) {
  return "레벨 " + std::to_string(query.setting.level()) + " · " +
         std::string(name_of(query.setting.kind)) + " · " +
         std::string(name_of(query.setting.item));
}

/// Writes rows as columns: the first left-aligned, the others right-aligned, padded to the
/// widest cell as a terminal shows it.
void write_columns(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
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
    out << line << '\n';
  }
}

}  // namespace

void write_stat_table(std::ostream& out, const Query& query,
                      const std::vector<StatSummary>& summaries) {
  out << setting_line(query) << ": 한 번의 재설정에서 능력치마다 정확한 값\n\n";
  std::vector<std::vector<std::string>> rows = {
      {"능력치", "나올 확률", "평균(나올 때)", "중앙값(나올 때)", "최고"}};
  for (const StatSummary& summary : summaries) {
    rows.push_back({std::string(summary.stat), to_percent(summary.chance),
                    to_decimal(summary.mean, 2), std::to_string(summary.median),
                    std::to_string(summary.extreme)});
  }
  write_columns(out, rows);
}

void write_condition_answer(std::ostream& out, const Query& query, const ConditionAnswer& answer) {
  std::string conditions;
  for (const std::string& text : query.condition_texts) {
    conditions += (conditions.empty() ? "" : " 그리고 ") + text;
  }
  out << setting_line(query) << '\n' << "조건: " << conditions << '\n';
  out << "한 번에 이룰 확률: " << to_percent(answer.chance) << " (" << to_string(answer.chance)
      << ")\n";
  if (!answer.expected_rolls || !answer.rolls_for_targets) {
    out << "이 조건은 어떤 재설정으로도 이룰 수 없습니다.\n";
    return;
  }
  std::vector<std::vector<std::string>> rows = {
      {"첫 성공까지 평균 횟수", to_decimal(*answer.expected_rolls, 2) + "번"}};
  for (std::size_t i = 0; i < target_percents.size(); ++i) {
    rows.push_back({std::to_string(target_percents[i]) + "% 확률로 이루는 횟수",
                    std::to_string((*answer.rolls_for_targets)[i]) + "번"});
  }
  write_columns(out, rows);
}

}  // namespace flame::odds
