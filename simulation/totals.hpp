#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace flame {

/// Whether two texts name the same stat. The tables hand out the same texts, so where they are, and
/// their first bytes, settle most comparisons before a full one.
constexpr bool same_stat(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || (!a.empty() && a[0] == b[0] && a == b));
}

/// One stat's summed value.
struct StatTotal {
  std::string_view stat;
  int total = 0;

  friend constexpr bool operator==(const StatTotal&, const StatTotal&) = default;
};

/// The totals of one roll: stat to summed value, in the order in which each stat was first added.
/// Four options name at most eight stats, so the totals live inline and a roll allocates nothing.
class Totals {
 public:
  static constexpr std::size_t capacity = 8;

  Totals() = default;

  /// The totals of `size` distinct stats, the i-th `entry_at(i)`, for a caller that has summed
  /// each stat already. Each entry is written once. Throws `std::length_error` past `capacity`.
  template <class EntryAt>
  constexpr Totals(std::size_t size, EntryAt entry_at)
      : Totals(within_capacity(size), entry_at, std::make_index_sequence<capacity>()) {}

  /// Adds `value` to the stat's total, creating it last in order when the stat has none yet.
  constexpr void add(std::string_view stat, int value) {
    for (std::size_t i = 0; i < size_; ++i) {
      if (same_stat(entries_[i].stat, stat)) {
        entries_[i].total += value;
        return;
      }
    }
    entries_.at(size_++) = StatTotal{stat, value};
  }

  /// The stat's total, or nullptr when the roll gave it none.
  [[nodiscard]] constexpr const int* find(std::string_view stat) const {
    const auto* found = std::find_if(
        begin(), end(), [stat](const StatTotal& entry) { return same_stat(entry.stat, stat); });
    return found == end() ? nullptr : &found->total;
  }

  [[nodiscard]] constexpr std::size_t size() const { return size_; }
  [[nodiscard]] constexpr bool empty() const { return size_ == 0; }
  [[nodiscard]] constexpr const StatTotal* begin() const { return entries_.data(); }
  [[nodiscard]] constexpr const StatTotal* end() const { return entries_.data() + size_; }
  [[nodiscard]] constexpr const StatTotal& operator[](std::size_t i) const { return entries_[i]; }

 private:
  static constexpr std::size_t within_capacity(std::size_t size) {
    if (size > capacity) throw std::length_error("more totals than a roll can have");
    return size;
  }

  template <class EntryAt, std::size_t... i>
  constexpr Totals(std::size_t size, EntryAt& entry_at, std::index_sequence<i...> /*places*/)
      : entries_{(i < size ? entry_at(i) : StatTotal{})...}, size_(size) {}

  std::array<StatTotal, capacity> entries_{};
  std::size_t size_ = 0;
};

}  // namespace flame
