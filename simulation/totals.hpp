#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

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

  /// Adds a stat that has no total yet, last in order, without looking for it: for a caller that
  /// has summed each stat already.
  constexpr void add_first(std::string_view stat, int total) {
    StatTotal& entry = entries_.at(size_++);
    entry.stat = stat;  // member by member: one copy of the whole pair would be slower
    entry.total = total;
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
  std::array<StatTotal, capacity> entries_{};
  std::size_t size_ = 0;
};

}  // namespace flame
