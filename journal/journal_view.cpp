#include "journal/journal_view.hpp"

#include <array>
#include <ctime>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "answers/json_output.hpp"
#include "answers/json_writer.hpp"
#include "answers/readable.hpp"
#include "answers/text_format.hpp"
#include "journal/item_summary.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/decimal.hpp"

namespace flame::journal {
namespace {

/// The two or four digits of `text` at `at` as a number no greater than `most`, into `field`.
bool read_field(std::string_view text, std::size_t at, std::size_t digits, int most, int& field) {
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (value > most) return false;
  field = value;
  return true;
}

/// An entry's time as it is kept, "2026-12-18T06:06:41Z", into `utc`; false for any other text.
bool read_utc_time(std::string_view kept, std::tm& utc) {
  constexpr std::string_view shape = "0000-00-00T00:00:00Z";
  if (kept.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] != '0' && kept[i] != shape[i]) return false;
  }
  int year = 0;
  int month = 0;
  if (!read_field(kept, 0, 4, 9999, year) || !read_field(kept, 5, 2, 12, month) ||
      !read_field(kept, 8, 2, 31, utc.tm_mday) || !read_field(kept, 11, 2, 23, utc.tm_hour) ||
      !read_field(kept, 14, 2, 59, utc.tm_min) || !read_field(kept, 17, 2, 60, utc.tm_sec) ||
      month == 0 || utc.tm_mday == 0) {
    return false;
  }
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  return true;
}

/// An entry's time (UTC, as kept) in the player's own time zone: "12-18 15:06".
std::string local_time(const std::string& kept) {
  std::tm utc{};
  if (!read_utc_time(kept, utc)) return kept;
#ifdef _WIN32
  const std::time_t when = _mkgmtime(&utc);
  std::tm local{};
  if (when == -1 || localtime_s(&local, &when) != 0) return kept;
#else
  const std::time_t when = timegm(&utc);
  std::tm local{};
  if (when == -1 || localtime_r(&when, &local) == nullptr) return kept;
#endif
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%m-%d %H:%M", &local);
  return text.data();
}

// The dash stands for a roll without a verdict; the CSV writer tests for that itself, to leave its
// field empty.
std::string verdict_text(const std::optional<exact::Decision>& verdict) {
  if (!verdict) return "-";
  switch (*verdict) {
    case exact::Decision::go_on:
      return "계속";
    case exact::Decision::equal:
      return "멈춤 (같음)";
    case exact::Decision::stop:
      return "멈춤";
  }
  return "-";
}

std::string value_text(const std::optional<std::int64_t>& value) {
  // Tests whether there is a value, not what it is, so a score of zero still prints as a number.
  return value ? millionths_text(*value) : "-";
}

std::string spent_text(const ItemSummary& item) {
  std::string text = answers::count_text(item.rolls.size()) + " 씀";
  // The money is added only when known. Twelve rolls and 360000000 spent read "12번 씀, 3억 6,000만".
  if (item.spent) text += ", " + answers::money_text(BigUnsigned(*item.spent));
  return text;
}

/// "운: 3번 안에 최고 점수 412.3 이상이 나올 확률 12.34% (낮을수록 운이 좋았습니다)".
std::string luck_text(const ItemSummary& item) {
  // Reads `best`, `luck` and the value at `best` without testing them, so the caller must have
  // checked that they are set; `write_item` does so for the first two.
  return "운: " + answers::count_text(item.rolls.size()) + " 안에 최고 점수 " +
         millionths_text(*item.values[*item.best]) + " 이상이 나올 확률 " +
         answers::readable_percent(*item.luck) + " (낮을수록 운이 좋았습니다)";
}

void write_item(answers::TextSink& text, const ItemSummary& item, bool whole,
                std::string_view more_word) {
  std::string heading = item.item + " · " + answers::setting_line(item.setting);
  if (item.score) heading += " · 점수 " + item.score->text;
  text.paragraph(heading);
  answers::Rows rows = {{"번", "시각", "점수", "판정"}};
  // The sizes are compared before subtracting because they are unsigned and would wrap below zero.
  // With 12 rolls and 10 listed, `first` is 2 and the table starts at roll 3.
  const std::size_t first =
      whole || item.rolls.size() <= rolls_listed ? 0 : item.rolls.size() - rolls_listed;
  for (std::size_t i = first; i < item.rolls.size(); ++i) {
    const Entry& roll = item.rolls[i];
    // The number is the roll's place among all the item's rolls, not its row in the table, so it
    // agrees with the place of the best given below.
    rows.push_back({std::to_string(i + 1), local_time(roll.time),
                    value_text(i < item.values.size() ? item.values[i] : roll.value),
                    verdict_text(roll.verdict)});
  }
  text.table(rows);
  if (first > 0) {
    text.line("(앞의 " + answers::count_text(first) + "은 " + std::string(more_word) + ")");
  }
  text.paragraph(spent_text(item));
  if (item.best && item.luck) {
    // `best` is an index from 0, while players count from 1: index 11 is the 12th roll.
    text.paragraph(luck_text(item) + ". 최고는 " + std::to_string(*item.best + 1) + "번째.");
  }
  // `in_hand` is tested first because `back()` needs a `values` that is not empty; this relies on
  // a set `in_hand` coming with values. The last value may still be absent, hence the second test.
  if (item.in_hand && item.values.back()) {
    text.paragraph("지금 결과: 점수 " + millionths_text(*item.values.back()) + ", 상위 " +
                   answers::readable_percent(*item.in_hand));
  }
  if (!item.score) text.paragraph("(점수를 정하고 평가한 결과가 없어 최고와 운은 셀 수 없습니다)");
}

/// The most damaged lines named one by one; the rest are counted.
constexpr std::size_t damaged_named = 5;

void write_damaged(answers::TextSink& text, std::span<const Damaged> damaged) {
  // Bounded by both the list and the limit: of 7 damaged lines five are named, and the line after
  // the loop counts the other 2.
  for (std::size_t i = 0; i < damaged.size() && i < damaged_named; ++i) {
    text.paragraph(
        "기록의 " + std::to_string(damaged[i].line) +
        "번째 줄은 읽을 수 없어 건너뛰었습니다 (지우지 않았습니다): " + damaged[i].problem);
  }
  if (damaged.size() > damaged_named) {
    text.line("그 밖에 읽을 수 없는 줄 " + std::to_string(damaged.size() - damaged_named) + "개");
  }
}

}  // namespace

void write_journal_text(Sink& out, const Contents& contents, const std::string* item, bool whole,
                        std::string_view more_word) {
  answers::TextSink text(out);
  const std::vector<ItemSummary> items = summarize(contents.entries);
  if (items.empty()) {
    text.paragraph(item != nullptr ? "기록에 " + *item + " 장비가 없습니다."
                                   : "기록이 아직 없습니다: 진행 중에 평가한 결과가 남습니다.");
  } else if (item != nullptr) {
    write_item(text, items.front(), whole, more_word);
  } else {
    answers::Rows rows = {{"장비", "설정", "쓴 횟수", "쓴 돈", "최고", "운"}};
    for (const ItemSummary& summary : items) {
      rows.push_back({summary.item, answers::setting_line(summary.setting),
                      answers::count_text(summary.rolls.size()),
                      summary.spent ? answers::money_text(BigUnsigned(*summary.spent)) : "-",
                      summary.best ? millionths_text(*summary.values[*summary.best]) : "-",
                      summary.luck ? answers::readable_percent(*summary.luck) : "-"});
    }
    text.table(rows);
    text.paragraph("(운: 그만큼 써서 그 최고 점수 이상이 나올 확률, 낮을수록 운이 좋았습니다)", "",
                   1);
  }
  write_damaged(text, contents.damaged);
}

void write_damaged_text(Sink& out, std::span<const Damaged> damaged) {
  answers::TextSink text(out);
  write_damaged(text, damaged);
}

namespace {

using Layout = answers::JsonWriter::Layout;

// The key is written even without a value, so every object keeps the same members and a consumer
// need not test for missing ones. `write` gets the value already unwrapped and must write exactly
// one JSON value.
template <class Value, class Write>
void or_null(answers::JsonWriter& json, std::string_view key, const std::optional<Value>& value,
             Write write) {
  json.key(key);
  if (value) {
    write(*value);
  } else {
    json.null();
  }
}

void write_item_json(answers::JsonWriter& json, const ItemSummary& summary) {
  json.begin_object(Layout::member_lines);
  json.key("item").string(summary.item);
  json.key("level").number(summary.setting.level());
  json.key("equipment").string(name_of(summary.setting.kind));
  json.key("flame").string(name_of(summary.setting.flame));
  // Takes the text out of the score while keeping its absence, so that `or_null` can treat it like
  // the other fields.
  const std::optional<std::string> score =
      summary.score ? std::optional(summary.score->text) : std::nullopt;
  or_null(json, "score", score, [&json](const std::string& text) { json.string(text); });
  json.key("uses").number(static_cast<std::int64_t>(summary.rolls.size()));
  // Written from its digits: a cast to the signed type that `number` is given elsewhere would
  // spoil amounts above its range.
  or_null(json, "spent", summary.spent,
          [&json](std::uint64_t money) { json.number_text(std::to_string(money)); });
  // Counted from 1, as in the text, so the best roll is at `best - 1` in the "rolls" array.
  or_null(json, "best", summary.best,
          [&json](std::size_t best) { json.number(static_cast<std::int64_t>(best + 1)); });
  or_null(json, "luck", summary.luck,
          [&json](const BigFraction& luck) { answers::write_chance(json, luck); });
  or_null(json, "in_hand", summary.in_hand,
          [&json](const Fraction& chance) { answers::write_chance(json, chance); });
  json.key("rolls").begin_array(Layout::member_lines);
  for (std::size_t i = 0; i < summary.rolls.size(); ++i) {
    const Entry& roll = summary.rolls[i];
    json.begin_object();
    json.key("time").string(roll.time);
    json.key("lines").strings(roll.lines);
    // The same fallback as in the text's table, so both forms show the same value for a roll.
    or_null(json, "value", i < summary.values.size() ? summary.values[i] : roll.value,
            [&json](std::int64_t value) { json.number_text(millionths_text(value)); });
    or_null(json, "verdict", roll.verdict,
            [&json](exact::Decision verdict) { json.string(verdict_name(verdict)); });
    json.end();
  }
  // Closes the array of rolls, then the item's object; each `begin` needs its own `end`, innermost
  // first.
  json.end();
  json.end();
}

}  // namespace

void write_journal_json(Sink& out, const Contents& contents, const std::string* item) {
  answers::JsonWriter json(out);
  json.begin_object(Layout::member_lines);
  json.key("question").string("journal");
  json.key("format").number(format_version);
  json.key("items").begin_array(Layout::member_lines);
  for (const ItemSummary& summary : summarize(contents.entries)) {
    if (item == nullptr || summary.item == *item) write_item_json(json, summary);
  }
  json.end();
  json.key("damaged").begin_array(Layout::member_lines);
  for (const Damaged& damaged : contents.damaged) {
    json.begin_object();
    json.key("line").number(static_cast<std::int64_t>(damaged.line));
    json.key("problem").string(damaged.problem);
    json.end();
  }
  json.end();
  json.end();
  out << '\n';
}

namespace {

/// A CSV field: in quotes, a quote doubled, when it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text) {
  // Most fields go out bare. Otherwise 장갑, "왼쪽" becomes "장갑, ""왼쪽""": the outer quotes keep the
  // comma inside the field, and the doubled ones stand for a quote.
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace

void write_journal_csv(Sink& out, const Contents& contents) {
  out << "time,item,level,equipment,flame,score,value,verdict,price,spent,lines\n";
  for (const Entry& entry : contents.entries) {
    std::string lines;
    for (const std::string& line : entry.lines) lines += (lines.empty() ? "" : " / ") + line;
    out << csv_field(entry.time) << ',' << csv_field(entry.item) << ',' << entry.setting.level()
        << ',' << name_of(entry.setting.kind) << ',' << name_of(entry.setting.flame) << ','
        << csv_field(entry.score) << ',' << (entry.value ? millionths_text(*entry.value) : "")
        << ',' << (entry.verdict ? verdict_text(entry.verdict) : "") << ','
        << (entry.planned.price ? std::to_string(*entry.planned.price) : "") << ','
        << (entry.spent ? std::to_string(*entry.spent) : "") << ',' << csv_field(lines) << '\n';
  }
}

}  // namespace flame::journal
