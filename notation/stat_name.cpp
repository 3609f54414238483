#include "notation/stat_name.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "option_data/stat_names.hpp"
#include "text/unicode_tables.hpp"
#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

/// A name as it is compared: code points, Latin letters in upper case, white space left out. A
/// byte that is not UTF-8 stays as a code point of its own past U+10FFFF, so it matches nothing.
std::u32string comparable(std::string_view name) {
  std::u32string result;
  while (!name.empty()) {
    const std::optional<utf8::Decoded> decoded = utf8::decode_front(name);
    if (!decoded) {
      result.push_back(0x110000 + static_cast<unsigned char>(name[0]));
      name.remove_prefix(1);
      continue;
    }
    char32_t c = decoded->code_point;
    name.remove_prefix(decoded->length);
    if (unicode::is_white_space(c)) continue;
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    result.push_back(c);
  }
  return result;
}

/// Edits (insert, delete, replace one code point) from `a` to `b`.
std::size_t edit_distance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

/// Every name a stat is known by: its own text, then the short names players use for it.
std::vector<std::pair<std::u32string, std::string_view>> known_names() {
  std::vector<std::pair<std::u32string, std::string_view>> known;
  known.reserve(stat::names.size() + stat_aliases.size());
  for (const std::string_view stat : stat::names) known.emplace_back(comparable(stat), stat);
  for (const StatAlias& alias : stat_aliases) {
    known.emplace_back(comparable(alias.alias), alias.stat);
  }
  return known;
}

const std::vector<std::pair<std::u32string, std::string_view>>& names_known() {
  static const std::vector<std::pair<std::u32string, std::string_view>> known = known_names();
  return known;
}

}  // namespace

std::optional<std::string_view> find_stat(std::string_view name) {
  const std::u32string wanted = comparable(name);
  for (const auto& [known, stat] : names_known()) {
    if (known == wanted) return stat;
  }
  return std::nullopt;
}

std::vector<std::string_view> nearest_stats(std::string_view name) {
  // Names longer than any stat's are nowhere near one; they are not compared at all.
  constexpr std::size_t longest_compared = 64;
  const std::u32string wanted = comparable(name);
  if (wanted.empty() || wanted.size() > longest_compared) return {};
  std::vector<std::pair<std::size_t, std::string_view>> near;  // (distance, stat)
  for (const auto& [candidate, stat] : names_known()) {
    const std::size_t distance = edit_distance(wanted, candidate);
    const bool part = candidate.find(wanted) != std::u32string::npos;
    // A letter or two off, fewer than half of the name; or a part of the name.
    if (part || (distance <= 2 && distance * 2 < candidate.size())) {
      near.emplace_back(part ? 0 : distance, stat);
    }
  }
  // The nearest first, names as near in the order they are known: distances run from 0 to 2.
  std::vector<std::string_view> result;
  for (std::size_t nearest = 0; nearest <= 2; ++nearest) {
    for (const auto& [distance, stat] : near) {
      if (result.size() == 3) return result;
      if (distance == nearest && std::find(result.begin(), result.end(), stat) == result.end()) {
        result.push_back(stat);
      }
    }
  }
  return result;
}

namespace {

/// `text` with each Hangul syllable as its letters (initial, vowel, final), so that a word with
/// one letter off ("이샹") is nearer the word it misspells ("이상") than another ("이하").
std::u32string as_letters(const std::u32string& text) {
  constexpr char32_t first_syllable = 0xAC00;
  constexpr char32_t last_syllable = 0xD7A3;
  std::u32string letters;
  for (const char32_t c : text) {
    if (c < first_syllable || c > last_syllable) {
      letters.push_back(c);
      continue;
    }
    const char32_t index = c - first_syllable;
    letters.push_back(0x1100 + index / 588);
    letters.push_back(0x1161 + index % 588 / 28);
    if (index % 28 != 0) letters.push_back(0x11A7 + index % 28);
  }
  return letters;
}

}  // namespace

std::optional<std::string_view> nearest_word(std::string_view word,
                                             std::span<const std::string_view> known) {
  constexpr std::size_t longest_compared = 64;
  const std::u32string wanted = as_letters(comparable(word));
  if (wanted.empty() || wanted.size() > longest_compared) return std::nullopt;
  std::optional<std::string_view> nearest;
  std::size_t least = 0;
  for (const std::string_view candidate : known) {
    const std::u32string name = as_letters(comparable(candidate));
    const std::size_t distance = edit_distance(wanted, name);
    if (distance >= 1 && distance <= 2 && distance * 2 < name.size() &&
        (!nearest || distance < least)) {
      nearest = candidate;
      least = distance;
    }
  }
  return nearest;
}

std::string unknown_stat_message(std::string_view name) {
  std::string message = "알 수 없는 능력치입니다: " + quoted_visibly(name) + ".";
  const std::vector<std::string_view> near = nearest_stats(name);
  if (near.empty()) return message;
  message += " 혹시:";
  const char* separator = " ";
  for (const std::string_view stat : near) {
    message += separator;
    message += stat;
    separator = ", ";
  }
  return message + "?";
}

}  // namespace flame::notation
