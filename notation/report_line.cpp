#include "notation/report_line.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "exact/outcomes.hpp"
#include "notation/stat_name.hpp"
#include "option_data/report_orders.hpp"
#include "text/blanks.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

/// Digits enough for any total a report can hold, and few enough that the value fits an int.
constexpr std::size_t max_total_digits = 7;

}  // namespace

std::string lines_a_roll_shows() {
  return "한 번의 재설정은 능력치를 " + std::to_string(exact::fewest_report_lines) + "줄에서 " +
         std::to_string(exact::most_report_lines) + "줄까지 보여";
}

std::string too_many_lines_message() {
  return "결과 줄이 너무 많습니다: " + lines_a_roll_shows() + " 줍니다.";
}

std::optional<ReportLine> read_report_line(std::string_view line, std::string& problem) {
  const std::string prefix = "결과 줄 " + quoted_visibly(line) + ": ";
  // "STR : +79", or as players copy it without the colon, "STR +79": the value is the last word,
  // with its sign.
  std::size_t colon = line.rfind(':');
  std::size_t value_start = colon + 1;
  if (colon == std::string_view::npos) {
    const std::string_view trimmed = trim_blanks(line);
    const std::size_t blank = trimmed.find_last_of(" \t");
    const bool signed_value = blank != std::string_view::npos && blank + 1 < trimmed.size() &&
                              (trimmed[blank + 1] == '+' || trimmed[blank + 1] == '-');
    if (!signed_value) {
      problem = prefix + "\"STR : +79\"처럼 능력치, 쌍점(:), 값으로 씁니다.";
      return std::nullopt;
    }
    colon = static_cast<std::size_t>(trimmed.data() - line.data()) + blank;
    value_start = colon;
  }
  const std::string_view name = trim_blanks(line.substr(0, colon));
  const std::optional<std::string_view> stat = find_stat(name);
  if (!stat) {
    problem = prefix + unknown_stat_message(name);
    return std::nullopt;
  }
  std::string_view value = trim_blanks(line.substr(value_start));
  const bool percent = value.ends_with('%');
  if (percent) value.remove_suffix(1);
  const bool negative = value.starts_with('-');
  if (negative || value.starts_with('+')) value.remove_prefix(1);
  const bool digits_only = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (!digits_only || value.size() > max_total_digits) {
    problem = prefix + "값은 +79 나 -25 처럼 부호와 정수로 씁니다 (일곱 자리까지).";
    return std::nullopt;
  }
  if (percent && !is_percent_marked(*stat)) {
    problem = prefix + std::string(*stat) + "에는 % 가 붙지 않습니다.";
    return std::nullopt;
  }
  int total = 0;
  std::from_chars(value.data(), value.data() + value.size(), total);  // seven digits fit an int
  return ReportLine{*stat, negative ? -total : total};
}

namespace {

bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

/// Whether `word` is a value of a report line: digits after a sign or none, "%" after them.
bool is_value_word(std::string_view word) {
  if (word.ends_with('%')) word.remove_suffix(1);
  if (word.starts_with('+') || word.starts_with('-')) word.remove_prefix(1);
  return !word.empty() && word.size() <= max_total_digits &&
         std::all_of(word.begin(), word.end(), is_digit_char);
}

/// The words of a typed roll: blanks, colons and commas between values part them; a comma within
/// a number (3,000) is dropped; a value glued to a name ("공108", "STR+24") stands apart.
std::vector<std::string> roll_words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  const auto end_word = [&words, &word] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool digit_after = i + 1 < line.size() && is_digit_char(line[i + 1]);
    if (c == ',' && !word.empty() && is_digit_char(word.back()) && digit_after) continue;
    if (c == ' ' || c == '\t' || c == ':' || c == ',') {
      end_word();
      continue;
    }
    // A value starts where a digit, or a sign before one, follows a letter of a name.
    const bool starts_value = is_digit_char(c) || ((c == '+' || c == '-') && digit_after);
    if (starts_value && !word.empty() && !is_digit_char(word.back()) && word.back() != '+' &&
        word.back() != '-') {
      end_word();
    }
    word += c;
  }
  end_word();
  return words;
}

}  // namespace

std::optional<std::vector<std::string>> split_roll_line(std::string_view line) {
  std::vector<std::string> lines;
  std::string name;
  for (const std::string& word : roll_words(line)) {
    if (!is_value_word(word)) {
      if (!name.empty()) name += ' ';
      name += word;
      continue;
    }
    if (name.empty() || !find_stat(name)) return std::nullopt;
    name += " : ";
    name += word;
    lines.push_back(std::move(name));
    name.clear();
  }
  if (!name.empty() || lines.size() < 2) return std::nullopt;
  return lines;
}

std::optional<std::vector<ReportLine>> read_report(std::span<const std::string_view> lines,
                                                   std::string& problem) {
  if (lines.empty()) {
    problem = "결과 줄이 하나도 없습니다.";
    return std::nullopt;
  }
  if (lines.size() > max_report_lines) {
    problem = too_many_lines_message();
    return std::nullopt;
  }
  std::vector<ReportLine> report;
  for (const std::string_view line : lines) {
    std::optional<ReportLine> read = read_report_line(line, problem);
    if (!read) return std::nullopt;
    const bool again = std::any_of(report.begin(), report.end(), [&read](const ReportLine& seen) {
      return seen.stat == read->stat;
    });
    if (again) {
      problem = "결과에 " + std::string(read->stat) + " 줄이 두 번 있습니다.";
      return std::nullopt;
    }
    report.push_back(*read);
  }
  return report;
}

}  // namespace flame::notation
