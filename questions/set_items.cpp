#include "questions/set_items.hpp"

#include <algorithm>

#include "notation/condition.hpp"
#include "notation/report_line.hpp"
#include "setting/setting_rules.hpp"
#include "text/blanks.hpp"
#include "text/particle.hpp"
#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace flame::questions {
namespace {

/// The words of `text`, split at blanks.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    while (at < text.size() && is_blank(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !is_blank(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

/// The words of `text` from `first` to `last`, both in, as they stand, blanks between them kept.
std::string_view span_of(std::string_view text, std::string_view first, std::string_view last) {
  const auto begin = static_cast<std::size_t>(first.data() - text.data());
  const auto end = static_cast<std::size_t>(last.data() + last.size() - text.data());
  return text.substr(begin, end - begin);
}

/// The item as it was given, quoted, for the problems of one item.
std::string item_quoted(std::string_view text) { return quoted_visibly(trim_blanks(text)); }

/// How many characters `text` holds; nothing when it is no well-formed UTF-8.
std::optional<std::size_t> characters(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    const std::optional<utf8::Decoded> decoded = utf8::decode_front(text);
    if (!decoded) return std::nullopt;
    text.remove_prefix(decoded->length);
    ++count;
  }
  return count;
}

constexpr std::string_view item_form = "\"모자 160 방어구 강환불 120\"";

}  // namespace

std::optional<ItemGiven> read_item(std::string_view text, std::span<const KnownItem> known,
                                   Problem& problem) {
  const std::vector<std::string_view> words = words_of(text);
  if (words.empty()) {
    problem = {"{--item 에} 장비를 주세요: {}", {std::string(item_form)}};
    return std::nullopt;
  }
  // The setting is the first three words in a row that read as one. Three that end in a flame's
  // name and do not read are a setting mistyped: its refusal says what to change.
  std::optional<Setting> setting;
  std::optional<std::string> mistyped;
  std::size_t at = 0;
  for (; at + 3 <= words.size() && !setting; ++at) {
    SettingRefusal refusal;
    setting = read_setting(words[at], words[at + 1], words[at + 2], refusal);
    if (setting) break;
    if (!mistyped && find_flame_kind(words[at + 2])) mistyped = refusal.text();
  }
  if (!setting && mistyped) {
    problem = {"{--item} {}의 설정을 읽을 수 없습니다: {}", {item_quoted(text), *mistyped}};
    return std::nullopt;
  }
  if (!setting) {
    const std::string_view name = trim_blanks(text);
    const auto found = std::find_if(known.begin(), known.end(),
                                    [&](const KnownItem& item) { return item.name == name; });
    if (found != known.end()) return ItemGiven{found->name, found->setting, {}, found->roll};
    const std::string quoted = item_quoted(text);
    const std::string subject = quoted + std::string(particle_after(quoted, Particle::eun_neun));
    if (known.empty() || words.size() > 1) {
      problem = {
          "{--item} {} 레벨, 종류, 불꽃이 없습니다: {}처럼 이름, 설정, 지금의 점수를 "
          "줍니다.",
          {subject, std::string(item_form)}};
      return std::nullopt;
    }
    std::string names;
    for (const KnownItem& item : known) names += (names.empty() ? "" : ", ") + item.name;
    problem = {
        "{--item} {} 기록에 없는 장비입니다 (기록의 장비: {}): 이름, 설정, 지금의 점수를 "
        "{}처럼 줍니다.",
        {subject, std::move(names), std::string(item_form)}};
    return std::nullopt;
  }
  if (at == 0) {
    problem = {"{--item} {}에 장비의 이름이 없습니다: 이름을 설정 앞에 줍니다 ({}).",
               {item_quoted(text), std::string(item_form)}};
    return std::nullopt;
  }
  ItemGiven item{std::string(span_of(text, words.front(), words[at - 1])), *setting, {}, {}};
  const std::optional<std::size_t> length = characters(item.name);
  if (!length || *length > most_name_characters) {
    problem = {"{--item} {}의 이름은 UTF-8 로 {}자까지 줍니다.",
               {item_quoted(text), std::to_string(most_name_characters)}};
    return std::nullopt;
  }
  const std::size_t rest = at + 3;
  if (rest == words.size()) return item;
  const std::string_view after = span_of(text, words[rest], words.back());
  if (rest + 1 == words.size()) {
    item.in_hand = notation::parse_millionths(after);
    if (item.in_hand) return item;
  } else if (std::optional<std::vector<std::string>> roll = notation::split_roll_line(after)) {
    item.roll = std::move(*roll);
    return item;
  }
  const std::string quoted = quoted_visibly(after);
  problem = {
      "{--item} {}의 {} 점수도, 한 줄로 쓴 결과도 아닙니다: 점수는 120 이나 120.5 처럼, "
      "결과는 STR 24 LUK 30 처럼 씁니다.",
      {item_quoted(text), quoted + std::string(particle_after(quoted, Particle::eun_neun))}};
  return std::nullopt;
}

std::optional<std::vector<ItemGiven>> read_items(std::span<const std::string> texts,
                                                 std::span<const KnownItem> known,
                                                 Problem& problem) {
  if (texts.size() > most_set_items) {
    problem = {"{--item 은} {}개까지 줍니다.", {std::to_string(most_set_items)}};
    return std::nullopt;
  }
  std::vector<ItemGiven> items;
  items.reserve(texts.size());
  for (const std::string& text : texts) {
    std::optional<ItemGiven> item = read_item(text, known, problem);
    if (!item) return std::nullopt;
    const bool twice = std::any_of(items.begin(), items.end(), [&](const ItemGiven& other) {
      return other.name == item->name;
    });
    if (twice) {
      const std::string quoted = quoted_visibly(item->name);
      problem = {"장비 {} 두 번 주었습니다: 장비마다 이름을 달리 줍니다.",
                 {quoted + std::string(particle_after(quoted, Particle::eul_reul))}};
      return std::nullopt;
    }
    items.push_back(std::move(*item));
  }
  return items;
}

std::string item_text(const KnownItem& item) {
  std::string text = item.name + " " + std::to_string(item.setting.level()) + " " +
                     std::string(name_of(item.setting.kind)) + " " +
                     std::string(name_of(item.setting.flame));
  for (const std::string& line : item.roll) text += " " + line;
  return text;
}

}  // namespace flame::questions
