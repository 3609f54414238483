#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exact/spending.hpp"

namespace flame::questions {

/// A roll's report lines as one number, to tell a roll already counted from a new one: the same
/// lines in the same order give the same print on every face and machine (64-bit FNV-1a).
std::uint64_t roll_print(std::span<const std::string> lines);

/// A run of uses on one item, as far as it has gone: what the player set out to spend (uses or a
/// budget, the price of a use, what a point is worth) and the rolls made since. Each roll given is
/// a use; a roll counted already (the same screen pasted again, or a longer screen holding it) is
/// never counted twice.
class ItemRun {
 public:
  /// The most rolls whose prints the run keeps to tell a repeated paste: a screen longer than this
  /// is told by its last rolls.
  static constexpr std::size_t prints_kept = 10'000;

  /// Sets what is planned from now on: the uses or budget (either replaces the other) and the
  /// price and worth, each when given; the uses counted against a plan start again from here.
  void plan(const exact::Spending& given);

  /// Sets the whole plan, as a form that holds every value of it gives it each time: what is not
  /// given is planned no more, and the uses counted against the plan start again only when its
  /// uses or budget change.
  void replan(const exact::Spending& whole);

  /// Counts the rolls of a paste, given by their prints in order: none when the paste's rolls were
  /// counted before, in that order (a screen pasted again); otherwise those after the longest run
  /// of rolls at its start that the last counted rolls were (a screen grown by the rolls made
  /// since). How many were new.
  std::size_t count(std::span<const std::uint64_t> prints);

  /// What is left to spend: the uses left (of the uses given, or that the money left buys), the
  /// price, the money left and the worth. No uses when none are left or none were planned.
  [[nodiscard]] exact::Spending left() const;

  /// Whether a limit was planned (uses or a budget) and nothing of it is left.
  [[nodiscard]] bool spent_out() const;

  /// The rolls counted since the run began, and the money they cost (with a price).
  [[nodiscard]] std::uint64_t rolls() const { return rolls_; }
  [[nodiscard]] std::uint64_t since_plan() const { return since_plan_; }
  [[nodiscard]] std::optional<std::uint64_t> money_spent() const;

  [[nodiscard]] const exact::Spending& planned() const { return planned_; }

  /// A run taken up again where it was left: what it planned, the rolls counted in it and since
  /// its plan, what it spent, and the prints of its rolls in order.
  static ItemRun resumed(const exact::Spending& planned, std::uint64_t rolls,
                         std::uint64_t since_plan, std::optional<std::uint64_t> spent,
                         std::vector<std::uint64_t> prints);

 private:
  exact::Spending planned_{};
  std::uint64_t rolls_ = 0;           ///< counted since the run began
  std::uint64_t since_plan_ = 0;      ///< counted against the plan in use
  std::uint64_t spent_before_ = 0;    ///< money spent at the prices before the one in use
  std::uint64_t rolls_at_price_ = 0;  ///< rolls counted before the price in use
  std::vector<std::uint64_t> prints_;
};

/// What a run says of a paste it did not count: a roll no use can give (mistyped), and rolls it
/// counted before.
inline constexpr std::string_view roll_not_a_use = "나올 수 없는 결과라 쓴 횟수로 세지 않았습니다.";
inline constexpr std::string_view rolls_counted_before =
    "이미 센 결과입니다: 다시 세지 않았습니다.";

/// What a run is now, on one line: the item, the rolls made and the money spent, what is left
/// ("모자: 2번 씀 (6,000만), 남은 예산 4억 4,000만 = 14번, 한 번에 3,000만"), and what to give
/// when too little was planned to count down.
std::string run_line(std::string_view item, const ItemRun& run);

}  // namespace flame::questions
