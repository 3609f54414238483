#include "answers/sentences.hpp"

#include "notation/report_line.hpp"
#include "numbers/decimal.hpp"
#include "simulation/report.hpp"

namespace flame::answers {

std::string report_line_text(const exact::ReportLine& line) {
  std::string text;
  append_report_line(text, line.stat, line.total);
  text.pop_back();  // the line feed
  return text;
}

std::string never_rolled_sentence(EquipmentKind kind, std::string_view stat) {
  return std::string(name_of(kind)) + "에는 " + std::string(stat) +
         " 옵션이 붙지 않아 늘 0으로 셉니다";
}

std::string conditions_text(std::span<const exact::GivenCondition> conditions) {
  const std::vector<std::span<const exact::GivenCondition>> groups = exact::groups_of(conditions);
  std::string text;
  for (const std::span<const exact::GivenCondition> group : groups) {
    if (!text.empty()) text += " 또는 ";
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

std::vector<std::string> reason_sentences(std::span<const exact::GivenCondition> conditions,
                                          EquipmentKind kind,
                                          std::span<const exact::Unreachable> reasons) {
  using Reason = exact::Unreachable::Reason;
  std::vector<std::string> sentences;
  for (const exact::Unreachable& reason : reasons) {
    if (reason.reason == Reason::not_together && exact::group_count(conditions) > 1) {
      // Of several groups, the one whose conditions cannot be met together is named.
      const std::size_t group = conditions[reason.condition].group;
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
        if (reason.limit == 0) sentence += " (나오지 않을 때의 0 말고는 음수로만 나옵니다)";
        break;
      case Reason::below_lowest:
        sentence += "합계는 가장 작아도 " + millionths_text(reason.limit) + "입니다";
        if (reason.limit == 0) sentence += " (나오지 않을 때의 0 말고는 양수로만 나옵니다)";
        break;
      case Reason::value_never_taken:
        sentence += "합계가 정확히 " + millionths_text(reason.limit) + "인 재설정은 없습니다";
        break;
      case Reason::not_together:
        break;
    }
    sentences.push_back(sentence + ".");
  }
  return sentences;
}

std::string score_origin(const exact::GivenScore& score) {
  if (score.main_stat.empty()) return score.text;
  std::string origin = score.text + " (주 능력치 " + std::string(score.main_stat);
  if (!score.sub_stat.empty()) origin += ", 부 능력치 " + std::string(score.sub_stat);
  return origin + ")";
}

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
    case exact::Impossibility::Reason::not_together:
      break;
  }
  return "줄 하나하나는 나올 수 있지만, 한 번의 재설정에 모두 함께 나올 수는 없습니다.";
}

}  // namespace flame::answers
