// The condition reader on arbitrary bytes: it either names a problem or gives well-formed
// conditions, each of which reads back the same from its own text, from its canonical text in
// symbols, in letters and with weights after the stats, and whose chance the exact enumeration
// computes without overflow. The same bytes go through the readers of a price, of a line's
// words, and of a character's totals and rates with the ready score made of them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_odds.hpp"
#include "fuzz_check.hpp"
#include "io/lines.hpp"
#include "notation/character.hpp"
#include "notation/condition.hpp"
#include "notation/price.hpp"
#include "notation/ready_score.hpp"
#include "notation/words.hpp"
#include "numbers/decimal.hpp"
#include "option_data/stat_names.hpp"
#include "questions/line_words.hpp"
#include "questions/question_reader.hpp"

namespace {

/// Millionths as a decimal text.
std::string decimal(std::int64_t millionths) {
  const bool negative = millionths < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(millionths)
                                           : static_cast<std::uint64_t>(millionths);
  std::string fraction = std::to_string(magnitude % 1'000'000);
  fraction.insert(0, 6 - fraction.size(), '0');
  return (negative ? "-" : "") + std::to_string(magnitude / 1'000'000) + "." + fraction;
}

using Comparison = flame::exact::LinearCondition::Comparison;

std::string_view symbol(Comparison comparison) {
  switch (comparison) {
    case Comparison::at_least:
      return ">=";
    case Comparison::at_most:
      return "<=";
    case Comparison::more_than:
      return ">";
    case Comparison::less_than:
      return "<";
    case Comparison::exactly:
      return "=";
  }
  return "";
}

/// Weights before the stats, with "*", and the comparison in symbols.
std::string canonical(const flame::exact::LinearCondition& condition) {
  std::string text;
  for (const auto& [stat, weight] : condition.terms) {
    text += (text.empty() ? "" : "+") + decimal(weight) + "*" + std::string(stat);
  }
  return text + std::string(symbol(condition.comparison)) + decimal(condition.bound);
}

/// Weights after the stats, with "x", words apart.
std::string weights_after(const flame::exact::LinearCondition& condition) {
  std::string text;
  for (const auto& [stat, weight] : condition.terms) {
    text += (text.empty() ? "" : " + ") + std::string(stat) + " x " + decimal(weight);
  }
  return text + " " + std::string(symbol(condition.comparison)) + " " + decimal(condition.bound);
}

/// The condition in the form without symbols, where it has one: "W STAT+W STAT...N이상".
std::optional<std::string> letter_form(const flame::exact::LinearCondition& condition) {
  std::string_view word;
  switch (condition.comparison) {
    case Comparison::at_least:
      word = "이상";
      break;
    case Comparison::at_most:
      word = "이하";
      break;
    case Comparison::more_than:
      word = "초과";
      break;
    case Comparison::less_than:
      word = "미만";
      break;
    case Comparison::exactly:
      return std::nullopt;
  }
  std::string text;
  for (const auto& [stat, weight] : condition.terms) {
    text += (text.empty() ? "" : "+") + decimal(weight) + " " + std::string(stat);
  }
  return text + decimal(condition.bound) + std::string(word);
}

bool same(const flame::exact::LinearCondition& a, const flame::exact::LinearCondition& b) {
  return a.terms == b.terms && a.comparison == b.comparison && a.bound == b.bound;
}

void check_price(std::string_view text) {
  std::string problem;
  const std::optional<std::uint64_t> price = flame::notation::parse_price(text, problem);
  if (!price) {
    FUZZ_CHECK(!problem.empty());
    return;
  }
  FUZZ_CHECK(*price >= 1 && *price <= flame::notation::max_price);
  FUZZ_CHECK(flame::notation::parse_price(flame::grouped(*price), problem) == price);
  FUZZ_CHECK(flame::notation::parse_price(std::to_string(*price), problem) == price);
}

void check_words(std::string_view text) {
  std::string problem;
  const std::optional<std::vector<std::string>> words = flame::notation::split_words(text, problem);
  if (!words) {
    FUZZ_CHECK(!problem.empty());
    return;
  }
  std::size_t letters = 0;
  for (const std::string& word : *words) letters += word.size();
  FUZZ_CHECK(letters <= text.size());
}

}  // namespace

/// The same bytes as a character's totals and as a rate: either refused with a problem, or
/// totals within their bounds; a ready score made with them has weights within bounds, and its
/// expression reads back as the same weighted sum.
void check_character(std::string_view text) {
  std::string problem;
  if (const std::optional<flame::exact::CharacterTotals> totals =
          flame::notation::read_character(text, problem)) {
    FUZZ_CHECK(totals->any());
    FUZZ_CHECK(totals->main_stat.value_or(1) >= 1 &&
               totals->main_stat.value_or(1) <= flame::notation::most_stat_total);
    FUZZ_CHECK(totals->attack.value_or(1) >= 1 &&
               totals->attack.value_or(1) <= flame::notation::most_attack_total);
    FUZZ_CHECK(totals->damage.value_or(0) >= 0 &&
               totals->damage.value_or(0) <= 2 * flame::notation::most_damage_total);
  } else {
    FUZZ_CHECK(!problem.empty());
  }
  problem.clear();
  if (!flame::notation::read_rate(text, problem)) FUZZ_CHECK(!problem.empty());
  const std::vector<std::string> rates = {std::string(text)};
  for (const std::string_view character : {text, std::string_view("주스탯 1 공 1")}) {
    problem.clear();
    const std::optional<flame::exact::GivenScore> score = flame::notation::ready_score(
        {"LUK", "DEX", character, rates}, 2, flame::EquipmentKind::weapon, problem);
    if (!score) {
      FUZZ_CHECK(!problem.empty());
      continue;
    }
    for (const auto& [stat, weight] : score->sum) {
      FUZZ_CHECK(weight >= 0 && weight <= flame::exact::most_rate * 1'000'000);
    }
    const std::optional<flame::exact::WeightedSum> again =
        flame::notation::parse_score(score->text, problem);
    FUZZ_CHECK(again.has_value() && *again == score->sum);
  }
}

/// The same bytes as a line typed into the page's question box, read as the dialogue reads it:
/// either refused with a problem, or the arguments of a question on the setting, which flame-odds
/// reads again.
void check_line(std::string_view text) {
  constexpr flame::Setting setting{2, flame::EquipmentKind::weapon, flame::FlameKind::eternal};
  const std::vector<std::string_view> fields = {"--main", "LUK", "--uses", "5", "--compare"};
  for (const std::size_t given : {std::size_t{0}, fields.size()}) {
    std::string problem;
    const std::optional<std::vector<std::string>> command = flame::questions::line_command(
        text, setting, std::span(fields).first(given), flame::questions::Audience::page, problem);
    if (!command) {
      FUZZ_CHECK(!problem.empty());
      continue;
    }
    FUZZ_CHECK(command->size() >= 2 && (*command)[0] == "200" && (*command)[1] == "무기");
    const std::vector<std::string_view> args(command->begin(), command->end());
    flame::NoLines no_input;
    problem.clear();
    FUZZ_CHECK(flame::questions::read_question(args, no_input, {}, problem).has_value());
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using flame::exact::LinearCondition;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_price(text);
  check_words(text);
  check_character(text);
  check_line(text);
  std::string problem;
  const std::optional<std::vector<flame::exact::GivenCondition>> parsed =
      flame::notation::parse_conditions(text, problem);
  if (!parsed) {
    FUZZ_CHECK(!problem.empty());
    return 0;
  }
  FUZZ_CHECK(!parsed->empty());
  std::string joined;
  std::size_t last_group = 0;
  for (const flame::exact::GivenCondition& given : *parsed) {
    const LinearCondition& condition = given.condition;
    FUZZ_CHECK(!condition.terms.empty());
    std::int64_t weights = 0;
    for (const auto& [stat, weight] : condition.terms) {
      FUZZ_CHECK(std::find(flame::stat::names.begin(), flame::stat::names.end(), stat) !=
                 flame::stat::names.end());
      FUZZ_CHECK(weight >= 0);
      weights += weight;
    }
    constexpr std::int64_t cap = flame::notation::max_condition_number * 1'000'000;
    FUZZ_CHECK(weights <= cap);
    FUZZ_CHECK(condition.bound >= -cap && condition.bound <= cap);

    // Its own text, its canonical text, and the same written in other forms read back the same.
    std::vector<std::string> forms = {given.text, canonical(condition), weights_after(condition)};
    if (const std::optional<std::string> letters = letter_form(condition))
      forms.push_back(*letters);
    for (const std::string& again : forms) {
      const std::optional<LinearCondition> read = flame::notation::parse_condition(again, problem);
      FUZZ_CHECK(read.has_value());
      FUZZ_CHECK(same(*read, condition));
    }
    if (!joined.empty()) joined += given.group != last_group ? " 또는 " : " 그리고 ";
    last_group = given.group;
    joined += canonical(condition);

    const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
    const LinearCondition conditions[] = {condition};
    FUZZ_CHECK(flame::exact::chance_weight(tables, conditions) <=
               flame::exact::outcome_denominator);
  }
  // All of them joined read back as as many conditions, in the same groups.
  const std::optional<std::vector<flame::exact::GivenCondition>> again =
      flame::notation::parse_conditions(joined, problem);
  FUZZ_CHECK(again.has_value() && again->size() == parsed->size());
  for (std::size_t i = 0; i < parsed->size(); ++i) {
    FUZZ_CHECK(same((*again)[i].condition, (*parsed)[i].condition));
    FUZZ_CHECK((*again)[i].group == (*parsed)[i].group);
    FUZZ_CHECK((*parsed)[i].group == (i == 0 ? 0 : (*parsed)[i - 1].group) ||
               (*parsed)[i].group == (*parsed)[i - 1].group + 1);
  }
  return 0;
}
