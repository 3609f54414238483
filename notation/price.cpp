#include "notation/price.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "numbers/wide_integer.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

struct Unit {
  std::string_view name;
  std::uint64_t value;
};

/// The units of a price, largest first.
constexpr std::array<Unit, 3> units = {{
    {"조", 1'000'000'000'000},
    {"억", 100'000'000},
    {"만", 10'000},
}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// Digits grouped by commas in threes ("30,000") or not at all, without the commas; nothing when
/// the commas stand anywhere else.
std::optional<std::string> ungrouped(std::string_view digits) {
  if (digits.find(',') == std::string_view::npos) return std::string(digits);
  std::string plain;
  std::size_t group = 0;
  bool first = true;
  for (const char c : digits) {
    if (c == ',') {
      if (group == 0 || group > 3 || (!first && group != 3)) return std::nullopt;
      first = false;
      group = 0;
      continue;
    }
    plain += c;
    ++group;
  }
  if (group != 3) return std::nullopt;
  return plain;
}

/// The unit that `text` ends with, or nothing.
const Unit* unit_at_end(std::string_view text) {
  for (const Unit& unit : units) {
    if (text.ends_with(unit.name)) return &unit;
  }
  return nullptr;
}

}  // namespace

std::optional<std::uint64_t> parse_price(std::string_view text, std::string& problem) {
  const std::string bad = "가격 " + quoted_visibly(text) +
                          ": 30,000,000 이나 3000만, 1억 5000만, 2.5억처럼 한 번의 값을 씁니다.";
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '\t') compact += c;
  }
  std::string_view rest = compact;
  if (rest.empty()) {
    problem = bad;
    return std::nullopt;
  }
  WideUnsigned total = 0;
  std::size_t next_unit = 0;  // units before this one are used up
  while (!rest.empty()) {
    // A number: digits (with commas), and perhaps a point and more digits.
    std::size_t length = 0;
    while (length < rest.size() && (is_digit(rest[length]) || rest[length] == ',')) ++length;
    std::string_view whole_text = rest.substr(0, length);
    std::string_view part;
    if (length < rest.size() && rest[length] == '.') {
      std::size_t end = length + 1;
      while (end < rest.size() && is_digit(rest[end])) ++end;
      part = rest.substr(length + 1, end - length - 1);
      if (part.empty()) {
        problem = bad;
        return std::nullopt;
      }
      length = end;
    }
    const std::optional<std::string> whole = ungrouped(whole_text);
    if (whole_text.empty() || !whole || whole->empty() || whole->size() > 16 || part.size() > 16) {
      problem = bad;
      return std::nullopt;
    }
    rest.remove_prefix(length);
    // Its unit, or none for the last number.
    std::uint64_t unit = 1;
    const auto found =
        std::find_if(units.begin() + static_cast<std::ptrdiff_t>(next_unit), units.end(),
                     [rest](const Unit& u) { return rest.starts_with(u.name); });
    if (found != units.end()) {
      unit = found->value;
      next_unit = static_cast<std::size_t>(found - units.begin()) + 1;
      rest.remove_prefix(found->name.size());
    } else if (!rest.empty()) {
      problem = bad;
      return std::nullopt;
    }
    WideUnsigned value = 0;
    for (const char c : *whole) value = value * 10 + static_cast<unsigned>(c - '0');
    WideUnsigned fraction = 0;
    WideUnsigned scale = 1;
    for (const char c : part) {
      fraction = fraction * 10 + static_cast<unsigned>(c - '0');
      scale *= 10;
    }
    if ((fraction * unit) % scale != 0) {
      problem = "가격 " + quoted_visibly(text) + ": 한 번의 값은 정수입니다.";
      return std::nullopt;
    }
    total += value * unit + fraction * unit / scale;
    if (total > max_price) break;
  }
  if (total == 0 || total > max_price) {
    problem = "가격 " + quoted_visibly(text) + ": 1 이상 1000조 이하로 씁니다.";
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(total);
}

bool continues_price(std::string_view before, std::string_view text) {
  const Unit* previous = unit_at_end(before);
  const Unit* unit = unit_at_end(text);
  if (previous == nullptr || unit == nullptr || unit->value >= previous->value) return false;
  const std::string_view number = text.substr(0, text.size() - unit->name.size());
  return !number.empty() && std::all_of(number.begin(), number.end(),
                                        [](char c) { return is_digit(c) || c == ',' || c == '.'; });
}

}  // namespace flame::notation
