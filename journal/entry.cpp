#include "journal/entry.hpp"

#include <array>
#include <ctime>
#include <map>
#include <variant>

#include "answers/json_writer.hpp"
#include "io/sink.hpp"
#include "numbers/decimal.hpp"
#include "setting/setting_rules.hpp"

namespace flame::journal {
namespace {

/// How each verdict is written.
constexpr std::array<std::pair<exact::Decision, std::string_view>, 3> verdict_names = {{
    {exact::Decision::go_on, "go_on"},
    {exact::Decision::equal, "equal"},
    {exact::Decision::stop, "stop"},
}};

// Writes the key even without a value, because `Members::count` takes null for nothing but refuses
// a line where the member is missing.
void optional_number(answers::JsonWriter& json, std::string_view key,
                     std::optional<std::uint64_t> value) {
  json.key(key);
  if (value) {
    json.number_text(std::to_string(*value));
  } else {
    json.null();
  }
}

/// Appends `code` in UTF-8.
void append_utf8(std::string& out, std::uint32_t code) {
  const auto byte = [&out](std::uint32_t value) { out += static_cast<char>(value); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits of the code: U+BAA8 ("모") gives EB AA A8.
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

/// A value of an entry's line: a string, a number as written, an array of strings, or null
/// (true and false are read as their words, which no member of an entry takes).
using Value = std::variant<std::monostate, std::string, std::vector<std::string>>;
// A type of its own, so that the string "200" cannot pass for the number 200. The text is kept
// because counts and scores convert it by different rules, without going through floating point.
struct Number {
  std::string text;
};

/// Reads the flat JSON object an entry is: members whose values are strings, numbers, null,
/// or arrays of strings. Numbers are kept as their text, marked apart from strings.
class LineReader {
 public:
  // Keeps only a view, so the text must outlive the reader. The position is never reset: one
  // reader reads one object.
  explicit LineReader(std::string_view text) : text_(text) {}

  // True only when the object is complete and nothing but blanks follows it. On false the maps may
  // hold the members read so far. A repeated key overwrites the earlier value in the same map.
  bool object(std::map<std::string, Value>& members, std::map<std::string, Number>& numbers) {
    blanks();
    if (!take('{')) return false;
    blanks();
    // An empty object is accepted only here; after a comma the loop insists on another key, so a
    // trailing comma is refused.
    if (take('}')) return end();
    for (;;) {
      std::string key;
      blanks();
      if (!string(key)) return false;
      blanks();
      if (!take(':')) return false;
      blanks();
      if (peek() == '"') {
        std::string text;
        if (!string(text)) return false;
        members[key] = std::move(text);
      } else if (peek() == '[') {
        std::vector<std::string> texts;
        if (!strings(texts)) return false;
        members[key] = std::move(texts);
      } else if (word("null")) {
        members[key] = std::monostate{};
      } else {
        // Gathers number characters without checking their order, so "81.4.4" gets through here
        // and is refused later, when `Members` converts the text. A value that starts with another
        // character, such as true or a nested object, leaves the text empty and refuses the line.
        std::string number;
        while (at_ < text_.size() && (is_number_char(text_[at_]))) number += text_[at_++];
        if (number.empty()) return false;
        numbers[key] = Number{number};
      }
      blanks();
      if (take('}')) return end();
      if (!take(',')) return false;
    }
  }

 private:
  static bool is_number_char(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+' || c == 'e' || c == 'E';
  }
  // Gives '\0' at the end of the text. Since `take` is called only with visible characters, it
  // fails there without a bounds check of its own.
  [[nodiscard]] char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  // Moves on only after a full match, so a failed try leaves the position for the next
  // alternative.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  void blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
      ++at_;
    }
  }
  // Blanks include the line feed, so a line reads the same with or without the one `entry_line`
  // adds.
  bool end() {
    blanks();
    return at_ == text_.size();
  }
  // Takes exactly four digits, of either case; the end of the text counts as a wrong digit.
  bool hex4(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = peek();
      std::uint32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return false;
      }
      value = value * 16 + digit;
      ++at_;
    }
    return true;
  }
  // Appends to `out` without clearing it, so callers pass an empty string. False means the closing
  // quote was missing, a control character stood unescaped, or an escape was not valid.
  bool string(std::string& out) {
    if (!take('"')) return false;
    for (;;) {
      if (at_ >= text_.size()) return false;
      const char c = text_[at_++];
      if (c == '"') return true;
      // The cast matters where char is signed: the bytes of UTF-8 text from 0x80 up would be
      // negative and be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash at the very end yields '\0', which falls to the default case and refuses the
      // string.
      const char escaped = peek();
      ++at_;
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          out += escaped;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t code = 0;
          if (!hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00) {
            std::uint32_t low = 0;
            if (!word("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return false;
          }
          append_utf8(out, code);
          break;
        }
        default:
          return false;
      }
    }
  }
  // Takes strings only: a number among them, or a comma before the closing bracket, refuses the
  // whole array.
  bool strings(std::vector<std::string>& out) {
    if (!take('[')) return false;
    blanks();
    if (take(']')) return true;
    for (;;) {
      blanks();
      std::string text;
      if (!string(text)) return false;
      out.push_back(std::move(text));
      blanks();
      if (take(']')) return true;
      if (!take(',')) return false;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

/// A whole number of at most 19 digits, as text; nothing otherwise.
std::optional<std::uint64_t> whole_number(std::string_view text) {
  // Nineteen nines still fit in 64 unsigned bits while twenty digits might not, so the length
  // check is what keeps the loop below from overflowing.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

/// A score as `millionths_text` writes it ("81.4", "-3", "0.000001"), in millionths.
std::optional<std::int64_t> millionths(std::string_view text) {
  // The sign is set aside and applied last, since a whole part of 0 could not carry it: "-0.5"
  // must become -500000.
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  const std::string_view units = text.substr(0, point);
  // Twelve digits of units and six of decimals stay below 10^18, which fits the signed result. A
  // point with nothing after it is refused, as are decimals finer than a millionth.
  if (decimals.size() > 6 || units.size() > 12 ||
      (point != std::string_view::npos && decimals.empty())) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> whole_part = whole_number(units);
  std::optional<std::uint64_t> part = decimals.empty() ? 0 : whole_number(decimals);
  if (!whole_part || !part) return std::nullopt;
  // Fills the decimals up to six places: for "81.4", 4 becomes 400000, and the result is 81 *
  // 1000000 + 400000 = 81400000.
  for (std::size_t d = decimals.size(); d < 6; ++d) *part *= 10;
  const auto value = static_cast<std::int64_t>(*whole_part * 1'000'000 + *part);
  return negative ? -value : value;
}

/// A roll's print as it is kept: sixteen lowercase hexadecimal digits.
std::string print_text(std::uint64_t print) {
  constexpr std::string_view hex_digits = "0123456789abcdef";
  std::string text(16, '0');
  for (std::size_t at = text.size(); at-- > 0; print >>= 4) text[at] = hex_digits[print & 0xf];
  return text;
}

}  // namespace

std::string_view verdict_name(exact::Decision verdict) {
  for (const auto& [named, name] : verdict_names) {
    if (named == verdict) return name;
  }
  return {};
}

std::string entry_line(const Entry& entry) {
  StringSink out;
  answers::JsonWriter json(out);
  json.begin_object();
  json.key("journal").number(format_version);
  json.key("time").string(entry.time);
  json.key("run").string(entry.run);
  json.key("item").string(entry.item);
  json.key("level").number(entry.setting.level());
  json.key("equipment").string(name_of(entry.setting.kind));
  json.key("flame").string(name_of(entry.setting.flame));
  json.key("lines").strings(entry.lines);
  json.key("score").string(entry.score);
  json.key("main").string(entry.main_stat);
  json.key("sub").string(entry.sub_stat);
  json.key("value");
  if (entry.value) {
    json.number_text(millionths_text(*entry.value));
  } else {
    json.null();
  }
  json.key("verdict");
  if (entry.verdict) {
    json.string(verdict_name(*entry.verdict));
  } else {
    json.null();
  }
  optional_number(json, "uses", entry.planned.uses);
  optional_number(json, "budget", entry.planned.budget);
  optional_number(json, "price", entry.planned.price);
  optional_number(json, "worth", entry.planned.worth);
  json.key("rolls").number_text(std::to_string(entry.rolls));
  json.key("since_plan").number_text(std::to_string(entry.since_plan));
  optional_number(json, "spent", entry.spent);
  json.key("print").string(print_text(entry.print));
  json.end();
  out << '\n';
  return out.take();
}

namespace {

/// The members of an entry's line, each read as the member it should be; a member missing or of
/// another kind leaves the entry not whole.
class Members {
 public:
  Members(std::map<std::string, Value> members, std::map<std::string, Number> numbers)
      : members_(std::move(members)), numbers_(std::move(numbers)) {}

  // Means something only after the fetches: each failed one clears the flag, and nothing sets it
  // again.
  [[nodiscard]] bool whole() const { return whole_; }

  // A failed fetch returns an empty string, which cannot be told from a stored empty one except by
  // `whole`.
  std::string text(const char* key) {
    const auto* value = as<std::string>(key);
    if (value == nullptr) whole_ = false;
    return value == nullptr ? std::string() : *value;
  }

  std::vector<std::string> texts(const char* key) {
    const auto* value = as<std::vector<std::string>>(key);
    if (value == nullptr) whole_ = false;
    return value == nullptr ? std::vector<std::string>() : *value;
  }

  /// A whole number; with `may_be_null`, null reads as nothing.
  std::optional<std::uint64_t> count(const char* key, bool may_be_null) {
    // Numbers live in their own map, so a quoted number is not found here and then fails the null
    // test below.
    if (const Number* number = find_number(key)) return must(whole_number(number->text));
    if (!may_be_null || as<std::monostate>(key) == nullptr) whole_ = false;
    return std::nullopt;
  }

  /// A score, or null.
  std::optional<std::int64_t> score(const char* key) {
    if (const Number* number = find_number(key)) return must(millionths(number->text));
    if (as<std::monostate>(key) == nullptr) whole_ = false;
    return std::nullopt;
  }

  /// A verdict by its name, or null.
  std::optional<exact::Decision> verdict(const char* key) {
    if (const auto* name = as<std::string>(key)) {
      // Within this loop `verdict` and `verdict_name` are the two halves of a table row and hide
      // the functions of those names.
      for (const auto& [verdict, verdict_name] : verdict_names) {
        if (verdict_name == *name) return verdict;
      }
      whole_ = false;
    } else if (as<std::monostate>(key) == nullptr) {
      whole_ = false;
    }
    return std::nullopt;
  }

  /// Sixteen hexadecimal digits.
  std::uint64_t print(const char* key) {
    const std::string digits = text(key);
    std::uint64_t value = 0;
    for (const char c : digits) {
      const bool decimal = c >= '0' && c <= '9';
      // A wrong character still goes into the sum, but the cleared flag makes `read_entry` drop
      // the entry. Capitals are refused, as `entry_line` writes small letters.
      if (!decimal && (c < 'a' || c > 'f')) whole_ = false;
      value = value * 16 + static_cast<std::uint64_t>(decimal ? c - '0' : c - 'a' + 10);
    }
    if (digits.size() != 16) whole_ = false;
    return value;
  }

 private:
  template <class Kind>
  const Kind* as(const char* key) const {
    // A missing member and one of another kind both give nullptr. A member that holds null gives a
    // pointer to its monostate, which is how null is told from missing.
    const auto found = members_.find(key);
    return found == members_.end() ? nullptr : std::get_if<Kind>(&found->second);
  }
  [[nodiscard]] const Number* find_number(const char* key) const {
    const auto found = numbers_.find(key);
    return found == numbers_.end() ? nullptr : &found->second;
  }
  template <class Read>
  Read must(Read read) {
    if (!read) whole_ = false;
    return read;
  }

  std::map<std::string, Value> members_;
  std::map<std::string, Number> numbers_;
  bool whole_ = true;
};

}  // namespace

std::optional<Entry> read_entry(std::string_view line, std::string& problem) {
  std::map<std::string, Value> values;
  std::map<std::string, Number> numbers;
  if (!LineReader(line).object(values, numbers)) {
    problem = "기록 한 줄이 아닙니다 (잘렸거나 고쳐진 줄)";
    return std::nullopt;
  }
  const auto version = numbers.find("journal");
  // Compared as text, so "1.0" is not version 1. This comes before the other members are looked
  // at, so that a line of another version is named as such and not as one with missing values.
  if (version == numbers.end() || version->second.text != std::to_string(format_version)) {
    problem = version == numbers.end() ? "기록 한 줄이 아닙니다 (판이 없음)"
                                       : "이 프로그램이 모르는 판의 기록입니다";
    return std::nullopt;
  }
  Members members(std::move(values), std::move(numbers));
  Entry entry;
  entry.time = members.text("time");
  entry.run = members.text("run");
  entry.item = members.text("item");
  const std::optional<std::uint64_t> level = members.count("level", false);
  const std::optional<EquipmentKind> kind = find_equipment_kind(members.text("equipment"));
  const std::optional<FlameKind> flame = find_flame_kind(members.text("flame"));
  entry.lines = members.texts("lines");
  entry.score = members.text("score");
  entry.main_stat = members.text("main");
  entry.sub_stat = members.text("sub");
  entry.value = members.score("value");
  entry.verdict = members.verdict("verdict");
  entry.planned.uses = members.count("uses", true);
  entry.planned.budget = members.count("budget", true);
  entry.planned.price = members.count("price", true);
  entry.planned.worth = members.count("worth", true);
  // The 0 never reaches a caller: when the count is missing the flag is already cleared and the
  // entry is refused below.
  entry.rolls = members.count("rolls", false).value_or(0);
  entry.since_plan = members.count("since_plan", false).value_or(0);
  entry.spent = members.count("spent", true);
  entry.print = members.print("print");
  // Must come before `level`, `kind` and `flame` are dereferenced. An item needs a name, while the
  // score and its stats may be empty.
  if (!members.whole() || !level || !kind || !flame || entry.item.empty()) {
    problem = "기록의 값이 빠졌거나 맞지 않습니다";
    return std::nullopt;
  }
  std::string_view level_problem;
  // A well-formed number can still be no level the settings know, so it is looked up separately.
  // The reason given by `read_level` is dropped for the journal's own message.
  const std::optional<std::size_t> level_at = read_level(std::to_string(*level), level_problem);
  if (!level_at) {
    problem = "기록의 레벨이 맞지 않습니다";
    return std::nullopt;
  }
  entry.setting = Setting{*level_at, *kind, *flame};
  return entry;
}

std::string time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  // YYYY-MM-DDTHH:MM:SSZ, each field in digits of its own width.
  std::string text;
  const auto digits = [&](int value, int width, char after) {
    const std::size_t at = text.size();
    for (int i = 0; i < width; ++i, value /= 10)
      text.insert(at, 1, static_cast<char>('0' + value % 10));
    text += after;
  };
  digits(utc.tm_year + 1900, 4, '-');
  digits(utc.tm_mon + 1, 2, '-');
  digits(utc.tm_mday, 2, 'T');
  digits(utc.tm_hour, 2, ':');
  digits(utc.tm_min, 2, ':');
  digits(utc.tm_sec, 2, 'Z');
  return text;
}

}  // namespace flame::journal
