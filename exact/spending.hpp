#pragma once

#include <cstdint>
#include <optional>

#include "exact/stopping.hpp"

namespace flame::exact {

/// What a player spends on a run of uses, as far as they said: a number of uses (or the uses a
/// budget bought), the price of one, the budget, and what a point of the score is worth to them.
struct Spending {
  std::optional<std::uint64_t> uses{};
  std::optional<std::uint64_t> price{};   ///< of one use
  std::optional<std::uint64_t> budget{};  ///< that bought the `uses`, when one was given
  std::optional<std::uint64_t> worth{};   ///< of a point of the score, in money

  /// What a use costs in points of a score, when the player gave what a point is worth.
  [[nodiscard]] std::optional<UseCost> use_cost() const {
    if (!price || !worth) return std::nullopt;
    return UseCost{*price, *worth};
  }

  /// Whether a question of a score asks how to play a run of uses: with uses (or a budget), or
  /// with a cost per use and no limit.
  [[nodiscard]] bool asks_rule() const { return uses || use_cost(); }

  friend bool operator==(const Spending&, const Spending&) = default;
};

}  // namespace flame::exact
