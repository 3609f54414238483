#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

/// The accepted values of the three settings of a roll; every table is keyed by them.
namespace flame {

/// The levels that have value rows, ascending.
inline constexpr std::array<int, 3> accepted_levels = {150, 160, 200};

/// The texts of the equipment kinds, indexed by `EquipmentKind`.
inline constexpr std::array<std::string_view, 2> equipment_kind_names = {"방어구", "무기"};

/// The texts of the flame kinds, indexed by `FlameKind`.
inline constexpr std::array<std::string_view, 2> flame_kind_names = {"강환불", "영환불"};

/// An equipment kind; its value indexes `equipment_kind_names` and every table by kind.
enum class EquipmentKind : std::uint8_t { armor, weapon };

/// A flame kind; its value indexes `flame_kind_names` and the grade odds.
enum class FlameKind : std::uint8_t { strong, eternal };

constexpr std::size_t index_of(EquipmentKind kind) { return static_cast<std::size_t>(kind); }
constexpr std::size_t index_of(FlameKind flame) { return static_cast<std::size_t>(flame); }

constexpr std::string_view name_of(EquipmentKind kind) {
  return equipment_kind_names[index_of(kind)];
}
constexpr std::string_view name_of(FlameKind flame) { return flame_kind_names[index_of(flame)]; }

static_assert(name_of(EquipmentKind::armor) == "방어구" &&
              name_of(EquipmentKind::weapon) == "무기");
static_assert(name_of(FlameKind::strong) == "강환불" && name_of(FlameKind::eternal) == "영환불");

/// The flame kind a roll uses when the caller names none.
inline constexpr std::string_view default_flame_kind = name_of(FlameKind::strong);

/// Index of `level` in `accepted_levels`, or nothing for a level without tables.
constexpr std::optional<std::size_t> level_index(std::int64_t level) {
  for (std::size_t i = 0; i < accepted_levels.size(); ++i) {
    if (accepted_levels[i] == level) return i;
  }
  return std::nullopt;
}

/// The equipment kind whose text is exactly `text`.
constexpr std::optional<EquipmentKind> find_equipment_kind(std::string_view text) {
  for (std::size_t i = 0; i < equipment_kind_names.size(); ++i) {
    if (equipment_kind_names[i] == text) return static_cast<EquipmentKind>(i);
  }
  return std::nullopt;
}

/// The flame kind whose text is exactly `text`.
constexpr std::optional<FlameKind> find_flame_kind(std::string_view text) {
  for (std::size_t i = 0; i < flame_kind_names.size(); ++i) {
    if (flame_kind_names[i] == text) return static_cast<FlameKind>(i);
  }
  return std::nullopt;
}

/// One accepted setting of a roll, each part checked against the accepted values once.
struct Setting {
  std::size_t level_at = 0;  ///< index in `accepted_levels`
  EquipmentKind kind = EquipmentKind::armor;
  FlameKind flame = FlameKind::strong;

  [[nodiscard]] constexpr int level() const { return accepted_levels[level_at]; }
  friend constexpr bool operator==(const Setting&, const Setting&) = default;
};

/// The setting of these three values, or nothing when any of them is outside the accepted sets.
/// Texts are compared exactly, with no trimming or case folding.
constexpr std::optional<Setting> find_setting(std::int64_t level, std::string_view kind,
                                              std::string_view item) {
  const std::optional<std::size_t> level_at = level_index(level);
  const std::optional<EquipmentKind> equipment = find_equipment_kind(kind);
  const std::optional<FlameKind> flame = find_flame_kind(item);
  if (!level_at || !equipment || !flame) return std::nullopt;
  return Setting{*level_at, *equipment, *flame};
}

}  // namespace flame
