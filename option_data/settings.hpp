#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// The accepted values of the three settings of a roll; every table is keyed by them.
namespace flame {

/// Equipment kinds, in the order of `equipment_kind_names`.
enum class EquipmentKind : std::uint8_t { armor, weapon };

/// Flame kinds, in the order of `flame_kind_names`.
enum class FlameKind : std::uint8_t { strong, eternal };

/// The levels that have value rows, ascending.
inline constexpr std::array<int, 3> accepted_levels = {150, 160, 200};

/// The texts of the equipment kinds, indexed by `EquipmentKind`.
inline constexpr std::array<std::string_view, 2> equipment_kind_names = {"방어구", "무기"};

/// The texts of the flame kinds, indexed by `FlameKind`.
inline constexpr std::array<std::string_view, 2> flame_kind_names = {"강환불", "영환불"};

/// The flame kind a roll uses when the caller names none.
inline constexpr std::string_view default_flame_kind = flame_kind_names[0];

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

}  // namespace flame
