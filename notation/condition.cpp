#include "notation/condition.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "notation/stat_name.hpp"
#include "option_data/report_orders.hpp"
#include "text/blanks.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

constexpr std::int64_t millionths = 1'000'000;
constexpr std::string_view at_least_word = "이상";
constexpr std::string_view at_most_word = "이하";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// A decimal number in millionths: optional "-" or "+" (when `signed_allowed`), digits,
/// optionally a point and up to six more digits. Nothing when the text is anything else or too
/// large.
std::optional<std::int64_t> parse_millionths(std::string_view text, bool signed_allowed) {
  bool negative = false;
  if (signed_allowed && !text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
  const auto all_digits = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), is_digit);
  };
  if (whole.empty() || !all_digits(whole) || !all_digits(part) || part.size() > 6) {
    return std::nullopt;
  }
  if (point != std::string_view::npos && part.empty()) return std::nullopt;  // "3." is not a number
  std::int64_t units = 0;
  if (std::from_chars(whole.data(), whole.data() + whole.size(), units).ec != std::errc() ||
      units > max_condition_number) {
    return std::nullopt;
  }
  std::string decimals(part);
  decimals.resize(6, '0');
  std::int64_t fraction = 0;
  std::from_chars(decimals.data(), decimals.data() + decimals.size(), fraction);
  const std::int64_t value = units * millionths + fraction;
  if (value > max_condition_number * millionths) return std::nullopt;
  return negative ? -value : value;
}

/// The start of the number at the end of `text`: digits and points, with a sign before them.
std::size_t trailing_number_start(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && (is_digit(text[start - 1]) || text[start - 1] == '.')) --start;
  if (start < text.size() && start > 0 && (text[start - 1] == '-' || text[start - 1] == '+')) {
    --start;
  }
  return start;
}

/// Where a problem with `text` is said: "조건 "...": " or "점수 식 "...": ".
struct Subject {
  std::string_view what;  // "조건" or "점수 식"
  std::string_view text;
  [[nodiscard]] std::string of() const {
    return std::string(what) + " " + quoted_visibly(text) + ": ";
  }
};

std::optional<WeightedSum> parse_terms(std::string_view sum, const Subject& subject,
                                       std::string& problem) {
  WeightedSum terms;
  std::int64_t weight_sum = 0;
  for (;;) {
    const std::size_t plus = sum.find('+');
    const std::string_view term = trim_blanks(sum.substr(0, plus));
    if (term.empty()) {
      problem = subject.of() + "빈 항이 있습니다.";
      return std::nullopt;
    }
    // A weight stands before the name, with or without "*" between them.
    const std::size_t star = term.find('*');
    std::size_t weight_end = star;
    if (star == std::string_view::npos) {
      weight_end = 0;
      while (weight_end < term.size() && (is_digit(term[weight_end]) || term[weight_end] == '.')) {
        ++weight_end;
      }
    }
    std::int64_t weight = millionths;
    const std::string_view weight_text = trim_blanks(term.substr(0, weight_end));
    if (star != std::string_view::npos || !weight_text.empty()) {
      const std::optional<std::int64_t> parsed = parse_millionths(weight_text, false);
      if (!parsed) {
        problem = subject.of() + "가중치 " + quoted_visibly(weight_text) +
                  "이(가) 올바른 수가 아닙니다 (소수점 아래 여섯 자리까지, 1억 이하).";
        return std::nullopt;
      }
      weight = *parsed;
    }
    const std::string_view stat_text =
        trim_blanks(term.substr(star == std::string_view::npos ? weight_end : star + 1));
    if (stat_text.empty()) {
      problem = subject.of() + "항 " + quoted_visibly(term) + "에 능력치가 없습니다.";
      return std::nullopt;
    }
    const std::optional<std::string_view> stat = find_stat(stat_text);
    if (!stat) {
      problem = subject.of() + unknown_stat_message(stat_text);
      return std::nullopt;
    }
    terms.emplace_back(*stat, weight);
    weight_sum += weight;
    if (weight_sum > max_condition_number * millionths) {
      problem = subject.of() + "가중치 합이 1억을 넘습니다.";
      return std::nullopt;
    }
    if (plus == std::string_view::npos) return terms;
    sum.remove_prefix(plus + 1);
  }
}

/// Why a text without a comparison is no condition.
std::string missing_comparison(std::string_view text, const Subject& subject) {
  if (text.find('>') != std::string_view::npos || text.find('<') != std::string_view::npos) {
    return subject.of() + "> 나 < 만으로는 비교가 안 됩니다. >= 또는 <= 를 쓰세요.";
  }
  std::string ignored;
  if (const std::optional<WeightedSum> terms = parse_terms(text, subject, ignored)) {
    // A sum with nothing after it: a shell took ">=N" for a redirection (and may have made a
    // file of that name).
    const std::string sum(trim_blanks(text));
    return subject.of() + "비교와 값이 없습니다. 셸이 > 나 < 를 리디렉션으로 가져갔을 수 " +
           "있습니다: \"" + sum + ">=N\"처럼 따옴표로 묶거나, 따옴표 없이 " + sum +
           "N이상 (또는 N이하)처럼 쓰세요.";
  }
  return subject.of() + ">=, <=, 이상, 이하 가운데 어느 비교도 없습니다.";
}

}  // namespace

std::optional<LinearCondition> parse_condition(std::string_view text, std::string& problem) {
  const Subject subject{"조건", text};
  const std::string_view trimmed = trim_blanks(text);
  LinearCondition condition;
  std::string_view sum;
  std::string_view bound_text;
  const std::size_t at_least = trimmed.find(">=");
  const std::size_t at_most = trimmed.find("<=");
  const std::size_t comparison = std::min(at_least, at_most);
  if (comparison != std::string_view::npos) {
    condition.comparison = comparison == at_least ? LinearCondition::Comparison::at_least
                                                  : LinearCondition::Comparison::at_most;
    sum = trimmed.substr(0, comparison);
    bound_text = trim_blanks(trimmed.substr(comparison + 2));
    if (bound_text.find(">=") != std::string_view::npos ||
        bound_text.find("<=") != std::string_view::npos) {
      problem = subject.of() + "비교가 둘 이상 있습니다.";
      return std::nullopt;
    }
  } else if (trimmed.ends_with(at_least_word) || trimmed.ends_with(at_most_word)) {
    condition.comparison = trimmed.ends_with(at_least_word) ? LinearCondition::Comparison::at_least
                                                            : LinearCondition::Comparison::at_most;
    const std::string_view rest =
        trim_blanks(trimmed.substr(0, trimmed.size() - at_least_word.size()));
    const std::size_t percent = rest.ends_with('%') ? 1 : 0;
    const std::size_t start = trailing_number_start(rest.substr(0, rest.size() - percent));
    sum = rest.substr(0, start);
    bound_text = rest.substr(start);
  } else {
    problem = missing_comparison(trimmed, subject);
    return std::nullopt;
  }

  const std::optional<WeightedSum> terms = parse_terms(sum, subject, problem);
  if (!terms) return std::nullopt;
  condition.terms = *terms;

  const bool percent = bound_text.ends_with('%');
  if (percent) bound_text.remove_suffix(1);
  const std::optional<std::int64_t> bound = parse_millionths(trim_blanks(bound_text), true);
  if (!bound) {
    problem = subject.of() + "값 " + quoted_visibly(bound_text) +
              "이(가) 올바른 수가 아닙니다 (소수점 아래 여섯 자리까지, 절댓값 1억 이하).";
    return std::nullopt;
  }
  const bool all_percent_marked =
      std::all_of(condition.terms.begin(), condition.terms.end(),
                  [](const auto& term) { return is_percent_marked(term.first); });
  if (percent && !all_percent_marked) {
    problem = subject.of() +
              "값에 % 를 붙였지만, % 는 올스탯, 보스 몬스터 공격 시 데미지, 데미지에만 붙습니다.";
    return std::nullopt;
  }
  condition.bound = *bound;
  return condition;
}

std::optional<WeightedSum> parse_score(std::string_view text, std::string& problem) {
  const Subject subject{"점수 식", text};
  if (text.find_first_of("<>") != std::string_view::npos || text.ends_with(at_least_word) ||
      text.ends_with(at_most_word)) {
    problem = subject.of() + "비교가 있습니다. 점수 식은 STR+0.1*DEX 처럼 가중 합만 씁니다.";
    return std::nullopt;
  }
  return parse_terms(trim_blanks(text), subject, problem);
}

}  // namespace flame::notation
