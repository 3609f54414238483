#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "option_data/settings.hpp"
#include "questions/voice.hpp"

/// The items of a set as a player gives them, one to a text: its name, its setting and the roll or
/// score it has now; or its name alone, for an item the asker knows.
namespace flame::questions {

/// An item the asker knows by its name (kept in the journal): its setting and the report lines
/// of the roll it has now.
struct KnownItem {
  std::string name;
  Setting setting;
  std::vector<std::string> roll;
};

/// An item as given, read: the score in hand as typed (a number of points, in millionths), or the
/// report lines of the roll in hand (typed on one line, or a known item's), or neither.
struct ItemGiven {
  std::string name;
  Setting setting;
  std::optional<std::int64_t> in_hand;
  std::vector<std::string> roll;
};

/// The most items a set takes, and the most characters of an item's name (as the page's field of
/// a name takes).
inline constexpr std::size_t most_set_items = 40;
inline constexpr std::size_t most_name_characters = 40;

/// Reads "모자 160 방어구 강환불 120": the name (the words before the setting, blanks and all), the
/// level, kind and flame, and after them the score in hand or the roll in hand typed on one line
/// ("STR 24 LUK 30 공 3"), or nothing. A name alone is the known item of that name, with its last
/// roll. Nothing and the problem otherwise.
std::optional<ItemGiven> read_item(std::string_view text, std::span<const KnownItem> known,
                                   Problem& problem);

/// A known item as `read_item` takes it in full: its name, its setting and its roll on one line
/// ("모자 160 방어구 강환불 STR : +36 DEX : +15"), which opens on any device.
std::string item_text(const KnownItem& item);

/// Reads every item of a set: at most `most_set_items`, no name twice.
std::optional<std::vector<ItemGiven>> read_items(std::span<const std::string> texts,
                                                 std::span<const KnownItem> known,
                                                 Problem& problem);

}  // namespace flame::questions
