#include "answers/page_output.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "answers/format.hpp"
#include "io/sink.hpp"

namespace flame::answers {
namespace {

constexpr Setting weapon_200_eternal{2, EquipmentKind::weapon, FlameKind::eternal};

/// The value of the JSON string whose opening quote stands just before `at`, unescaped as the
/// writer escapes (\", \\ and \u00XX); `at` is left past its closing quote.
std::string string_at(std::string_view json, std::size_t& at) {
  std::string value;
  while (json[at] != '"') {
    if (json[at] != '\\') {
      value += json[at++];
    } else if (json[at + 1] == 'u') {
      value += static_cast<char>(std::stoi(std::string(json.substr(at + 2, 4)), nullptr, 16));
      at += 6;
    } else {
      value += json[at + 1];
      at += 2;
    }
  }
  ++at;
  return value;
}

/// The string values from `at` to the end, keys left out, in order.
std::vector<std::string> string_values(std::string_view json, std::size_t at) {
  std::vector<std::string> values;
  while ((at = json.find('"', at)) != std::string_view::npos) {
    std::string value = string_at(json, ++at);
    if (json[at] != ':') values.push_back(std::move(value));
  }
  return values;
}

/// The names of an object's own members, as the writer lays them out: one a line, two blanks in.
std::set<std::string> member_names(std::string_view json) {
  std::set<std::string> names;
  for (std::size_t at = json.find("\n  \""); at != std::string_view::npos;
       at = json.find("\n  \"", at)) {
    at += 4;
    names.insert(string_at(json, at));
  }
  return names;
}

/// The words of texts in order, but for the text's bars ("#####"), which the page draws itself.
std::vector<std::string> words_of(const std::vector<std::string>& texts) {
  std::vector<std::string> words;
  for (const std::string& text : texts) {
    std::istringstream in(text);
    for (std::string word; in >> word;) {
      if (word.find_first_not_of('#') != std::string::npos) words.push_back(word);
    }
  }
  return words;
}

exact::GivenCondition at_least(std::string_view stat, std::int64_t bound, std::size_t group = 0) {
  return {std::string(stat) + " " + std::to_string(bound) + " 이상",
          {{{stat, 1'000'000}}, exact::LinearCondition::Comparison::at_least, bound * 1'000'000},
          {},
          group};
}

exact::GivenScore luk_score() {
  return {"LUK+4공격력+10올스탯",
          {{"LUK", 1'000'000}, {"공격력", 4'000'000}, {"올스탯", 10'000'000}},
          "LUK"};
}

/// One question of each kind, with what makes the page's form differ from the JSON (tables,
/// wrapped sentences, words beside figures).
std::vector<exact::Question> questions() {
  exact::RateRollQuestion rated{
      weapon_200_eternal,
      {"STR : +30", "INT : +66", "LUK : +30", "최대 MP : +3600", "방어력 : +66"},
      {{"STR", 30}, {"INT", 66}, {"LUK", 30}, {"최대 MP", 3600}, {"방어력", 66}},
      exact::RollScore{luk_score(), {.uses = 5, .price = 30'000'000}}};
  return {
      exact::StatTableQuestion{weapon_200_eternal, "STR"},
      exact::ConditionsQuestion{
          weapon_200_eternal,
          {at_least("보스 몬스터 공격 시 데미지", 14, 0), at_least("공격력", 142, 1)},
          {.uses = 20, .price = 30'000'000}},
      exact::CompareQuestion{2, EquipmentKind::weapon, {at_least("공격력", 108)}, {.uses = 20}},
      rated,
      exact::ScoreQuestion{weapon_200_eternal, luk_score(), {.uses = 5}},
  };
}

struct Forms {
  std::string page;
  std::string json;
};

/// The page's form as the page asks for it, with the answer alone; the JSON with the answer alone
/// too (the stat table beside it is the JSON's own).
Forms forms_of(const exact::Question& question) {
  const exact::Answer answer = exact::answer(question);
  StringSink page;
  StringSink json;
  write_page(page, answer);
  write_answer(json, answer, Format::json);
  return {page.str(), json.str()};
}

// The page's form holds the JSON answer's members, and adds only the words of figures and what
// lays the answer out.
TEST(PageOutputTest, ItsMembersAreTheJsonAnswersAndItsOwn) {
  for (const exact::Question& question : questions()) {
    const Forms forms = forms_of(question);
    std::set<std::string> own = member_names(forms.page);
    for (const std::string name : {"setting_words", "question_words", "text", "blocks"}) {
      EXPECT_EQ(own.erase(name), 1U) << name << " in\n" << forms.page;
    }
    std::erase_if(own, [](const std::string& name) { return name.ends_with("_words"); });
    EXPECT_EQ(own, member_names(forms.json)) << forms.page;
  }
}

// A score's answer on the page has its ranges, which the page shows, and not every score's chance.
TEST(PageOutputTest, AScoresAnswerHasItsRangesButNotEveryScore) {
  const Forms forms = forms_of(questions()[4]);
  EXPECT_NE(forms.json.find("\"distribution\": ["), std::string::npos) << forms.json;
  EXPECT_EQ(forms.page.find("\"distribution\""), std::string::npos) << forms.page;
  EXPECT_NE(forms.page.find("\"groups\": {\"width\": "), std::string::npos) << forms.page;
}

/// The string value of `key` in `json`; empty when it holds none.
std::string value_of(std::string_view json, std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\": \"";
  std::size_t at = json.find(quoted);
  if (at == std::string_view::npos) return {};
  at += quoted.size();
  return string_at(json, at);
}

// A rated roll's verdict in the page's form is the text's headline, word for word.
TEST(PageOutputTest, ARatedRollsVerdictIsTheTextsHeadline) {
  const exact::Answer answer = exact::answer(questions()[3]);
  StringSink page;
  StringSink text;
  write_page(page, answer);
  write_answer(text, answer, Format::text, Brevity{.whole = false, .more_word = "--detail"});
  const std::string verdict = value_of(page.str(), "verdict_words");
  ASSERT_FALSE(verdict.empty()) << page.str();
  const std::string headline = text.str().substr(0, text.str().find('\n'));
  EXPECT_EQ(headline, verdict + ": " + value_of(page.str(), "grounds_words"));
  EXPECT_TRUE(headline.starts_with("계속하세요: 점수 ") || headline.starts_with("멈추세요: 점수 "))
      << headline;
}

constexpr std::string_view paragraph_start = R"({"paragraph": ")";

// Its blocks hold the text's words in order, its paragraphs whole: none starts with a blank, and a
// sentence wrapped over two lines of the text is one paragraph.
TEST(PageOutputTest, ItsBlocksHoldTheTextsWordsInWholeParagraphs) {
  for (const exact::Question& question : questions()) {
    const std::string page = forms_of(question).page;
    std::size_t at = page.find("\n  \"text\": \"") + 12;
    const std::string text = string_at(page, at);
    const std::size_t blocks = page.find("\n  \"blocks\": ");
    ASSERT_NE(blocks, std::string::npos);
    EXPECT_EQ(words_of(string_values(page, blocks)), words_of({text})) << page;
    for (std::size_t p = page.find(paragraph_start, blocks); p != std::string::npos;
         p = page.find(paragraph_start, p)) {
      p += paragraph_start.size();
      const std::string paragraph = string_at(page, p);
      EXPECT_FALSE(paragraph.empty() || paragraph.front() == ' ') << '"' << paragraph << '"';
      // The lines of a paragraph are joined by one blank, the blanks that indent them (two or
      // four) dropped; a line's own blanks stay ("100.00%  INT 3등급").
      EXPECT_EQ(paragraph.find("   "), std::string::npos) << '"' << paragraph << '"';
      EXPECT_EQ(paragraph.find('\n'), std::string::npos) << paragraph;
    }
  }
  // The rated roll's standing wraps in the text; on the page it is one paragraph.
  const std::string rated = forms_of(questions()[3]).page;
  EXPECT_NE(rated.find("{\"paragraph\": \"점수 30: 상위 "), std::string::npos) << rated;
  EXPECT_NE(rated.find("이상일 확률 "), std::string::npos);
  const std::size_t standing = rated.find("{\"paragraph\": \"점수 30: 상위 ");
  EXPECT_LT(rated.find("이상일 확률", standing), rated.find("{\"", standing + 1));
}

// What the answer answers, in words: a rated roll with a score names the score.
TEST(PageOutputTest, TheQuestionInWordsNamesTheScore) {
  const std::string rated = forms_of(questions()[3]).page;
  EXPECT_NE(rated.find("\"question_words\": \"결과 STR : +30, INT : +66, LUK : +30, 최대 MP : "
                       "+3600, 방어력 : +66 · 점수 LUK+4공격력+10올스탯\""),
            std::string::npos)
      << rated;
  EXPECT_NE(rated.find("\"setting_words\": \"레벨 200 · 무기 · 영환불\""), std::string::npos);
}

}  // namespace
}  // namespace flame::answers
