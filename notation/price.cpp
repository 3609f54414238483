#include "notation/price.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "numbers/power.hpp"
#include "numbers/wide_integer.hpp"
#include "text/blanks.hpp"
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

/// A thousand within a group of units ("3천만" is 3000만, "5천" is 5000), and the word for money
/// that may close an amount ("3000만원").
constexpr std::string_view thousand = "천";
constexpr std::string_view won = "원";

/// `text` without one "원" at its end.
std::string_view without_won(std::string_view text) {
  if (text.ends_with(won)) text.remove_suffix(won.size());
  return text;
}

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

/// The unit that `text` ends with, or none.
const Unit* unit_at_end(std::string_view text) {
  for (const Unit& unit : units) {
    if (text.ends_with(unit.name)) return &unit;
  }
  return nullptr;
}

/// The unit at the front of `text` among `units` from `first` on, or none.
const Unit* unit_at_front(std::string_view text, std::size_t first) {
  for (std::size_t i = first; i < units.size(); ++i) {
    if (text.starts_with(units[i].name)) return &units[i];
  }
  return nullptr;
}

/// A number of a price: digits (grouped by commas or not), perhaps a point and more digits.
struct PriceNumber {
  std::string whole;      ///< without commas
  std::string_view part;  ///< the digits after the point
};

/// Reads the number at the front of `text` and passes over it; nothing when there is none.
std::optional<PriceNumber> read_number(std::string_view& text) {
  std::size_t length = 0;
  while (length < text.size() && (is_digit(text[length]) || text[length] == ',')) ++length;
  const std::optional<std::string> whole = ungrouped(text.substr(0, length));
  std::string_view part;
  if (length < text.size() && text[length] == '.') {
    std::size_t end = length + 1;
    while (end < text.size() && is_digit(text[end])) ++end;
    part = text.substr(length + 1, end - length - 1);
    if (part.empty()) return std::nullopt;
    length = end;
  }
  // Seventeen digits and more are past any price, and would not fit the sum.
  if (!whole || whole->empty() || whole->size() > 16 || part.size() > 16) return std::nullopt;
  text.remove_prefix(length);
  return PriceNumber{*whole, part};
}

WideUnsigned digits_value(std::string_view digits) {
  WideUnsigned value = 0;
  for (const char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

}  // namespace

std::optional<std::uint64_t> parse_price(std::string_view text, std::string& problem) {
  const std::string subject = "가격 " + quoted_visibly(text) + ": ";
  const std::string bad =
      subject + "30,000,000 이나 3000만, 3천만, 1억 5000만, 2.5억처럼 한 번의 값을 씁니다.";
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '\t') compact += c;
  }
  std::string_view rest = without_won(compact);
  WideUnsigned total = 0;
  std::size_t next_unit = 0;  // units before this one are used up
  do {
    const std::optional<PriceNumber> number = read_number(rest);
    if (!number) {
      problem = bad;
      return std::nullopt;
    }
    // The group's value over 10^(decimals): a number, or a number of thousands with perhaps fewer
    // than a thousand more after them ("3천", "1.5천", "3천500").
    const auto scale = power<WideUnsigned>(10, number->part.size());
    WideUnsigned group = digits_value(number->whole) * scale + digits_value(number->part);
    if (rest.starts_with(thousand)) {
      rest.remove_prefix(thousand.size());
      group *= 1000;
      std::size_t digits = 0;
      while (digits < rest.size() && is_digit(rest[digits])) ++digits;
      if (digits > 3) {
        problem = bad;
        return std::nullopt;
      }
      group += digits_value(rest.substr(0, digits)) * scale;
      rest.remove_prefix(digits);
    }
    // Its unit, or none for the last number.
    std::uint64_t unit = 1;
    if (const Unit* found = unit_at_front(rest, next_unit)) {
      unit = found->value;
      next_unit = static_cast<std::size_t>(found - units.data()) + 1;
      rest.remove_prefix(found->name.size());
    } else if (!rest.empty()) {
      problem = bad;
      return std::nullopt;
    }
    const WideUnsigned value = group * unit;
    if (value % scale != 0) {
      problem = subject + "한 번의 값은 정수입니다.";
      return std::nullopt;
    }
    total += value / scale;
  } while (!rest.empty() && total <= max_price);
  if (total == 0 || total > max_price) {
    problem = subject + "1 이상 1000조 이하로 씁니다.";
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(total);
}

bool continues_price(std::string_view before, std::string_view text) {
  before = without_won(before);
  text = without_won(text);
  const Unit* previous = unit_at_end(before);
  const Unit* unit = unit_at_end(text);
  if (previous == nullptr || unit == nullptr || unit->value >= previous->value) return false;
  std::string_view number = text.substr(0, text.size() - unit->name.size());
  // "5천만": thousands of the unit, and perhaps fewer than a thousand more ("5천500만").
  if (const std::size_t at = number.find(thousand); at != std::string_view::npos) {
    const std::string_view after = number.substr(at + thousand.size());
    if (!std::all_of(after.begin(), after.end(), is_digit)) return false;
    number = number.substr(0, at);
  }
  return !number.empty() && std::all_of(number.begin(), number.end(),
                                        [](char c) { return is_digit(c) || c == ',' || c == '.'; });
}

}  // namespace flame::notation
