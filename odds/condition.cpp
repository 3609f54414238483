/*
 * Parses a condition, a weighted sum of stats compared with a bound, using whole millionths so
 * that no rounding enters. The text is split at its comparison, the bound is read first, and then
 * the sum is walked one term at a time from plus to plus. The first problem ends the parse:
 * nothing is returned, and problem holds a message in Korean that quotes the text.
 */
#include "odds/condition.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "option_data/stat_names.hpp"

namespace flame::odds {
namespace {

constexpr std::int64_t millionths = 1'000'000;

std::string_view trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// A decimal number in millionths: optional "-" (when `signed_allowed`), digits, optionally a
/// point and up to six more digits. Nothing when the text is anything else or too large.
std::optional<std::int64_t> parse_millionths(std::string_view text, bool signed_allowed) {
  bool negative = false;
  // A leading plus is accepted too. With signed_allowed false, either sign fails the digit test
  // below.
  if (signed_allowed && !text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
  const auto all_digits = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !all_digits(whole) || !all_digits(part) || part.size() > 6) {
    return std::nullopt;
  }
  if (point != std::string_view::npos && part.empty()) return std::nullopt;  // "3." is not a number
  std::int64_t units = 0;
  for (const char digit : whole) {
    units = units * 10 + (digit - '0');
    // Checked after each digit, so units cannot overflow however long the text is.
    if (units > max_condition_number) return std::nullopt;
  }
  std::int64_t fraction = 0;
  // Pads to six places: for 1.25 the loop reads 2, 5, 0, 0, 0, 0, giving 250000, and the value is
  // 1250000.
  for (std::size_t i = 0; i < 6; ++i)
    fraction = fraction * 10 + (i < part.size() ? part[i] - '0' : 0);
  const std::int64_t value = units * millionths + fraction;
  // Whole units may equal the limit, and a fraction can then still exceed it.
  if (value > max_condition_number * millionths) return std::nullopt;
  return negative ? -value : value;
}

std::string quoted(std::string_view text) {
  std::string result;  // built in place: GCC 12 sees a false overlap in "\"" + std::string(...)
  result.reserve(text.size() + 2);
  result += '"';
  result += text;
  result += '"';
  return result;
}

}  // namespace

std::optional<LinearCondition> parse_condition(std::string_view text, std::string& problem) {
  const auto refuse = [&problem](std::string message) {
    problem = std::move(message);
    return std::nullopt;
  };
  LinearCondition condition;
  const std::size_t at_least = text.find(">=");
  const std::size_t at_most = text.find("<=");
  // npos is the largest value, so min gives the earlier comparison, or npos when there is neither.
  const std::size_t comparison = std::min(at_least, at_most);
  if (comparison == std::string_view::npos) {
    return refuse("조건 " + quoted(text) + "에 >= 또는 <= 가 없습니다.");
  }
  const std::string_view sum = text.substr(0, comparison);
  const std::string_view bound = trim_blanks(text.substr(comparison + 2));
  // The split was at the first comparison, so a second one can stand just in the bound.
  if (bound.find(">=") != std::string_view::npos || bound.find("<=") != std::string_view::npos) {
    return refuse("조건 " + quoted(text) + "에 비교가 둘 이상 있습니다.");
  }
  condition.comparison = comparison == at_least ? LinearCondition::Comparison::at_least
                                                : LinearCondition::Comparison::at_most;
  const std::optional<std::int64_t> bound_value = parse_millionths(bound, true);
  if (!bound_value) {
    return refuse("조건 " + quoted(text) + "의 값 " + quoted(bound) +
                  "이(가) 올바른 수가 아닙니다 (소수점 아래 여섯 자리까지, 절댓값 1억 이하).");
  }
  condition.bound = *bound_value;

  std::string_view rest = sum;
  std::int64_t weight_sum = 0;
  for (;;) {
    const std::size_t plus = rest.find('+');
    const std::string_view term = trim_blanks(rest.substr(0, plus));
    // Catches an empty sum, a plus at either end and two in a row.
    if (term.empty()) return refuse("조건 " + quoted(text) + "에 빈 항이 있습니다.");
    const std::size_t star = term.find('*');
    // A term without a star weighs 1.
    std::int64_t weight = millionths;
    std::string_view stat_text = term;
    if (star != std::string_view::npos) {
      const std::string_view weight_text = trim_blanks(term.substr(0, star));
      const std::optional<std::int64_t> parsed = parse_millionths(weight_text, false);
      if (!parsed) {
        return refuse("조건 " + quoted(text) + "의 가중치 " + quoted(weight_text) +
                      "이(가) 올바른 수가 아닙니다 (소수점 아래 여섯 자리까지, 1억 이하).");
      }
      weight = *parsed;
      stat_text = trim_blanks(term.substr(star + 1));
    }
    const auto* stat = std::find(stat::names.begin(), stat::names.end(), stat_text);
    if (stat == stat::names.end()) {
      return refuse("조건 " + quoted(text) + "의 " + quoted(stat_text) +
                    "은(는) 알 수 없는 능력치입니다.");
    }
    // A stat named twice gives two terms, whose weights both count towards the sum.
    condition.terms.emplace_back(*stat, weight);
    weight_sum += weight;
    // The sum was within the limit before and one weight is too, so it reaches at most twice the
    // limit before this test.
    if (weight_sum > max_condition_number * millionths) {
      return refuse("조건 " + quoted(text) + "의 가중치 합이 1억을 넘습니다.");
    }
    if (plus == std::string_view::npos) break;
    rest.remove_prefix(plus + 1);
  }
  return condition;
}

}  // namespace flame::odds
