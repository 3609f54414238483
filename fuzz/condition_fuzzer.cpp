// The condition parser on arbitrary bytes: it either names a problem or gives a well-formed
// condition that reads back the same from its own canonical text, in symbols and in letters, and
// whose chance the exact enumeration computes without overflow.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exact/exact_odds.hpp"
#include "fuzz_check.hpp"
#include "notation/condition.hpp"
#include "option_data/stat_names.hpp"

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

std::string canonical(const flame::exact::LinearCondition& condition) {
  std::string text;
  for (const auto& [stat, weight] : condition.terms) {
    text += (text.empty() ? "" : "+") + decimal(weight) + "*" + std::string(stat);
  }
  text += condition.comparison == flame::exact::LinearCondition::Comparison::at_least ? ">=" : "<=";
  return text + decimal(condition.bound);
}

/// The condition in the form without symbols: "W STAT+W STAT...N이상".
std::string letter_form(const flame::exact::LinearCondition& condition) {
  std::string text;
  for (const auto& [stat, weight] : condition.terms) {
    text += (text.empty() ? "" : "+") + decimal(weight) + " " + std::string(stat);
  }
  text += decimal(condition.bound);
  return text + (condition.comparison == flame::exact::LinearCondition::Comparison::at_least
                     ? "이상"
                     : "이하");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using flame::exact::LinearCondition;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const std::optional<LinearCondition> parsed = flame::notation::parse_condition(text, problem);
  if (!parsed) {
    FUZZ_CHECK(!problem.empty());
    return 0;
  }
  const LinearCondition& condition = *parsed;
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

  // Its canonical text, and the same written with letters alone as a shell takes it unquoted, read
  // back the same.
  for (const std::string& again : {canonical(condition), letter_form(condition)}) {
    const std::optional<LinearCondition> read = flame::notation::parse_condition(again, problem);
    FUZZ_CHECK(read.has_value());
    FUZZ_CHECK(read->terms == condition.terms);
    FUZZ_CHECK(read->comparison == condition.comparison);
    FUZZ_CHECK(read->bound == condition.bound);
  }

  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  const LinearCondition conditions[] = {condition};
  FUZZ_CHECK(flame::exact::chance_weight(tables, conditions) <= flame::exact::outcome_denominator);
  return 0;
}
