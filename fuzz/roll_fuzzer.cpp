// The readers of a roll to rate, of a paste and of a score, on arbitrary bytes. The input's lines
// are the report lines and the lines of a paste; its first line is also read as a score
// expression. Each reader either names a
// problem or gives a value that reads back the same from its own text; a report that reads is
// rated with every chance exact and consistent, and a score's distribution sums to exactly 1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/sentences.hpp"
#include "exact/condition_odds.hpp"
#include "exact/roll_rating.hpp"
#include "exact/score_groups.hpp"
#include "exact/sum_distribution.hpp"
#include "exact/summary.hpp"
#include "fuzz_check.hpp"
#include "notation/condition.hpp"
#include "notation/report_line.hpp"
#include "numbers/decimal.hpp"
#include "questions/pasted_report.hpp"

namespace {

void check_score(std::string_view text) {
  std::string problem;
  const std::optional<flame::exact::WeightedSum> score =
      flame::notation::parse_score(text, problem);
  if (!score) {
    FUZZ_CHECK(!problem.empty());
    return;
  }
  std::string canonical;
  for (const auto& [stat, weight] : *score) {
    canonical +=
        (canonical.empty() ? "" : "+") + flame::millionths_text(weight) + "*" + std::string(stat);
  }
  FUZZ_CHECK(flame::notation::parse_score(canonical, problem) == score);
  const flame::RollTables tables = flame::find_roll_tables(160, "방어구", "영환불").value();
  std::uint64_t total = 0;
  for (const auto& [value, weight] : flame::exact::sum_distribution(tables, *score)) {
    total += weight;
  }
  FUZZ_CHECK(total == flame::exact::outcome_denominator);
}

void check_report(const std::vector<std::string_view>& lines) {
  std::string problem;
  for (const std::string_view line : lines) {
    if (const std::optional<flame::exact::ReportLine> read =
            flame::notation::read_report_line(line, problem)) {
      FUZZ_CHECK(flame::notation::read_report_line(flame::answers::report_line_text(*read),
                                                   problem) == read);
    }
  }
  const std::optional<std::vector<flame::exact::ReportLine>> report =
      flame::notation::read_report(lines, problem);
  if (!report) {
    FUZZ_CHECK(!problem.empty());
    return;
  }
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  const flame::exact::RollRating rating = flame::exact::rate_roll(tables, *report);
  std::uint64_t sum = 0;
  for (const flame::exact::Explanation& explanation : rating.explanations) {
    FUZZ_CHECK(explanation.weight > 0);
    sum += explanation.weight;
  }
  FUZZ_CHECK(sum == rating.weight);
  FUZZ_CHECK(rating.weight <= flame::exact::outcome_denominator);
  FUZZ_CHECK(rating.impossible.has_value() == (rating.weight == 0));
}

/// The same lines as a paste: the last roll it keeps is one of its runs of lines, and reading
/// stops with a problem only for a roll of too many lines.
void check_paste(const std::vector<std::string_view>& lines) {
  flame::questions::PasteReader reader;
  for (const std::string_view line : lines) {
    if (!reader.add(line)) {
      FUZZ_CHECK(!reader.problem().empty());
      return;
    }
  }
  const flame::questions::Paste paste = std::move(reader).finish();
  FUZZ_CHECK(paste.last_roll.size() <= flame::notation::max_report_lines);
  FUZZ_CHECK(paste.rolls <= lines.size());
  FUZZ_CHECK(paste.last_roll.empty() == (paste.rolls == 0));
  for (const std::string& line : paste.last_roll) {
    FUZZ_CHECK(!line.empty());
    FUZZ_CHECK(!flame::questions::PasteReader::belongs(line) ||
               line.find(':') != std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  check_score(lines.front());
  check_report(lines);
  check_paste(lines);
  return 0;
}
