#include "answers/page_output.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "answers/json_output.hpp"
#include "answers/json_writer.hpp"
#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "answers/text_format.hpp"
#include "answers/text_output.hpp"
#include "text/blanks.hpp"

namespace flame::answers {
namespace {

using Layout = JsonWriter::Layout;

/// Where an answer stands: its setting, or for both flames the level and kind.
struct SettingWords {
  std::string operator()(const exact::CompareAnswer& answer) const {
    return setting_line(answer.question.level_at, answer.question.kind) + " · 강환불과 영환불";
  }
  /// Every other answer's question holds its setting.
  template <class OfOneFlame>
  std::string operator()(const OfOneFlame& answer) const {
    return setting_line(answer.question.setting);
  }
};

/// What an answer answers, in the players' notation.
struct QuestionWords {
  std::string operator()(const exact::StatTableAnswer& answer) const {
    if (!answer.question.stat) return "능력치마다 정확한 확률";
    return std::string(*answer.question.stat) + ": 합계마다 나올 확률";
  }
  std::string operator()(const exact::ConditionsAnswer& answer) const {
    std::string words = conditions_text(answer.question.conditions);
    if (answer.question.spending.uses && answer.result.within_uses) {
      words += " · " + count_text(*answer.question.spending.uses) + " 안에";
    }
    return words;
  }
  std::string operator()(const exact::CompareAnswer& answer) const {
    const exact::CompareQuestion& question = answer.question;
    if (!question.score) return conditions_text(question.conditions);
    std::string spent = "한 번의 가격으로";
    if (question.spending.budget) {
      spent = "예산 " + money_text(BigUnsigned(*question.spending.budget));
    } else if (!answer.best.empty()) {
      spent = count_text(answer.best.front().uses);
    }
    return "점수 " + question.score->text + " · " + spent + " 규칙대로 쓰면";
  }
  std::string operator()(const exact::RateRollAnswer& answer) const {
    std::string words = "결과 ";
    for (std::size_t i = 0; i < answer.question.lines.size(); ++i) {
      words += (i == 0 ? "" : ", ") + answer.question.lines[i];
    }
    if (answer.question.score) words += " · 점수 " + answer.question.score->score.text;
    return words;
  }
  std::string operator()(const exact::ScoreAnswer& answer) const {
    const std::string expression = "점수 " + answer.question.score.text;
    if (!answer.stopping) return expression + "의 분포";
    return expression + " · " + spent_words(*answer.stopping, answer.question.spending.budget);
  }
};

/// The text between two tables as paragraphs: a blank line ends one, and a line that starts with
/// a blank (the rest of a wrapped one) goes on with the one before it.
void write_paragraphs(JsonWriter& json, std::string_view text) {
  std::string paragraph;
  const auto flush = [&] {
    if (paragraph.empty()) return;
    json.begin_object();
    json.key("paragraph").string(paragraph);
    json.end();
    paragraph.clear();
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view words = trim_blanks(line);
    if (words.empty()) {
      flush();
      continue;
    }
    if (paragraph.empty() || !line.starts_with(' ')) {
      flush();
      paragraph = words;
    } else {
      paragraph += ' ';
      paragraph += words;
    }
  }
  flush();
}

/// The blocks of a text answer: its tables as their rows, the text around them as paragraphs.
void write_blocks(JsonWriter& json, const TableKeepingStream& answer) {
  const std::string text = answer.text();
  const std::string_view whole = text;
  json.key("blocks").begin_array(Layout::member_lines);
  std::size_t at = 0;
  for (const TableKeepingStream::KeptTable& table : answer.tables()) {
    write_paragraphs(json, whole.substr(at, table.offset - at));
    json.begin_object();
    json.key("table").begin_array();
    for (const std::vector<std::string>& row : table.rows) json.strings(row);
    json.end();
    json.end();
    // Past the table's lines: one a row.
    at = table.offset;
    for (std::size_t row = 0; row < table.rows.size() && at < whole.size(); ++row) {
      const std::size_t end = whole.find('\n', at);
      at = end == std::string_view::npos ? whole.size() : end + 1;
    }
  }
  write_paragraphs(json, whole.substr(at));
  json.end();
}

}  // namespace

void write_page(std::ostream& out, const exact::Answer& answer) {
  TableKeepingStream text;
  write_text(text, answer);
  JsonWriter json(out, true);
  json.begin_object(Layout::member_lines);
  write_json_members(json, answer);
  json.key("setting_words").string(std::visit(SettingWords{}, answer));
  json.key("question_words").string(std::visit(QuestionWords{}, answer));
  json.key("text").string(text.text());
  write_blocks(json, text);
  json.end();
  out << '\n';
}

}  // namespace flame::answers
