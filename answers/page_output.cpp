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
#include "answers/set_text.hpp"
#include "answers/text_format.hpp"
#include "answers/text_output.hpp"
#include "text/blanks.hpp"

namespace flame::answers {
namespace {

using Layout = JsonWriter::Layout;

/// Where an answer stands: its setting, or for both flames the level and kind.
struct SettingWords {
  std::string operator()(const exact::SetAnswer& answer) const { return set_words(answer); }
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
  std::string operator()(const exact::SetAnswer& answer) const {
    std::string names;
    for (const exact::GivenItem& item : answer.question.items) {
      names += (names.empty() ? "" : ", ") + item.name;
    }
    return names + ": 돌릴 장비, 순서와 멈출 점수";
  }
  std::string operator()(const exact::ScoreAnswer& answer) const {
    const std::string expression = "점수 " + answer.question.score.text;
    if (!answer.stopping) return expression + "의 분포";
    return expression + " · " + spent_words(*answer.stopping, answer.question.spending.budget);
  }
};

/// A text answer laid out for a terminal on `text`, with each block kept as it is written: a
/// paragraph by its words, a table by its rows.
class BlockKeepingText : public TextSink {
 public:
  // One of the two members is filled, and write_blocks tells them apart by whether the table has
  // rows.
  struct Block {
    std::string paragraph;  ///< empty for a table
    Rows table;
  };

  explicit BlockKeepingText(Sink& text) : TextSink(text) {}

  [[nodiscard]] const std::vector<Block>& blocks() const { return blocks_; }

 private:
  void kept_paragraph(std::string_view words) override {
    // Empty words are dropped, so no block is kept for a paragraph without text.
    if (!words.empty()) blocks_.push_back({std::string(words), {}});
  }
  void kept_table(const Rows& rows) override { blocks_.push_back({{}, rows}); }

  std::vector<Block> blocks_;
};

/// "blocks": the text's paragraphs and tables, in order.
void write_blocks(JsonWriter& json, const BlockKeepingText& answer) {
  json.key("blocks").begin_array(Layout::member_lines);
  for (const BlockKeepingText::Block& block : answer.blocks()) {
    json.begin_object();
    if (block.table.empty()) {
      json.key("paragraph").string(block.paragraph);
    } else {
      json.key("table").begin_array();
      // Each row becomes an inner array on the same line, as in [["a", "b"], ["c", "d"]].
      for (const std::vector<std::string>& row : block.table) json.strings(row);
      json.end();
    }
    json.end();
  }
  json.end();
}

}  // namespace

void write_page(Sink& out, const exact::Answer& answer) {
  StringSink text;
  BlockKeepingText blocks(text);
  write_text(blocks, answer);
  JsonWriter json(out, true);
  json.begin_object(Layout::member_lines);
  write_json_members(json, answer);
  json.key("setting_words").string(std::visit(SettingWords{}, answer));
  json.key("question_words").string(std::visit(QuestionWords{}, answer));
  json.key("text").string(text.str());
  write_blocks(json, blocks);
  json.end();
  out << '\n';
}

}  // namespace flame::answers
