/*
 * Keeps count of the rolls spent on one item and works out the money gone and what remains of the
 * plan. Pastes arrive as prints, one number for each roll, and counting adds those not seen before
 * to both the run's total and the plan's own count. Money is held as a settled sum for earlier
 * prices plus the later rolls at the present price, so a price change has to settle the old sum
 * first. What is left is computed anew on each call from the plan and its count, and the one-line
 * summary is built from that.
 */
#include "questions/run.hpp"

#include <algorithm>

#include "answers/readable.hpp"
#include "answers/text_format.hpp"
#include "numbers/big_unsigned.hpp"

namespace flame::questions {

std::uint64_t roll_print(std::span<const std::string> lines) {
  constexpr std::uint64_t offset = 14'695'981'039'346'656'037ULL;
  constexpr std::uint64_t prime = 1'099'511'628'211ULL;
  std::uint64_t print = offset;
  const auto take = [&print](unsigned char byte) {
    // FNV-1a mixes the byte in before multiplying; swapping the two steps would change every
    // print, and prints kept from an earlier run would no longer match.
    print ^= byte;
    print *= prime;
  };
  for (const std::string& line : lines) {
    for (const char c : line) take(static_cast<unsigned char>(c));
    // Ending each line with a byte of its own keeps the lines "ab", "c" from giving the same input
    // as "a", "bc".
    take('\n');
  }
  return print;
}

void ItemRun::plan(const exact::Spending& given) {
  if (given.price && planned_.price && *given.price != *planned_.price) {
    // Settled while `planned_` still has the old price. After 2 rolls at 3,000만 this holds 6,000만;
    // a third roll at a new price of 4,000만 then makes 1억.
    spent_before_ = *money_spent();
    rolls_at_price_ = rolls_;
  }
  if (given.uses || given.budget) {
    // A budget wins when both are given, so at most one kind of limit is planned at a time.
    planned_.uses = given.budget ? std::nullopt : given.uses;
    planned_.budget = given.budget;
    since_plan_ = 0;
  }
  if (given.price) planned_.price = given.price;
  if (given.worth) planned_.worth = given.worth;
}

void ItemRun::replan(const exact::Spending& whole) {
  // A budget plans the uses it buys.
  const auto limit = [](const exact::Spending& spending) {
    return spending.budget ? std::pair(std::optional<std::uint64_t>(), spending.budget)
                           : std::pair(spending.uses, std::optional<std::uint64_t>());
  };
  exact::Spending changed = whole;
  if (changed.budget) changed.uses.reset();
  // An unchanged limit is taken out of `changed`, because `plan` restarts the count whenever it is
  // given uses or a budget. A form sent again with 5 uses planned and 2 made thus still has 3
  // left.
  if (limit(changed) == limit(planned_)) {
    changed.uses.reset();
    changed.budget.reset();
  } else if (!changed.uses && !changed.budget) {
    planned_.uses.reset();
    planned_.budget.reset();
    since_plan_ = 0;
  }
  if (!changed.price && planned_.price) {
    // The money spent so far stays counted.
    spent_before_ = *money_spent();
    // Rolls up to here are in the settled sum; if a price is planned again, only later rolls are
    // charged at it.
    rolls_at_price_ = rolls_;
    planned_.price.reset();
  }
  if (!changed.worth) planned_.worth.reset();
  plan(changed);
}

std::size_t ItemRun::count(std::span<const std::uint64_t> prints) {
  // A screen pasted again, whenever it was counted: nothing new.
  if (!prints.empty() &&
      std::search(prints_.begin(), prints_.end(), prints.begin(), prints.end()) != prints_.end()) {
    return 0;
  }
  // The longest start of the paste that the last rolls counted were: a screen pasted again, or
  // grown by the rolls made since.
  std::size_t known = std::min(prints.size(), prints_.size());
  // Tries the longest overlap first and shrinks it. With A B C kept and B C D pasted, three do not
  // match but two do, so only D is new. At zero the whole paste is new.
  while (known > 0 &&
         !std::equal(prints.begin(), prints.begin() + static_cast<std::ptrdiff_t>(known),
                     prints_.end() - static_cast<std::ptrdiff_t>(known))) {
    --known;
  }
  const std::size_t fresh = prints.size() - known;
  prints_.insert(prints_.end(), prints.begin() + static_cast<std::ptrdiff_t>(known), prints.end());
  // The oldest prints go first, because the overlap above is compared with the end of the list.
  // The roll counts are not affected.
  if (prints_.size() > prints_kept) {
    prints_.erase(prints_.begin(), prints_.end() - static_cast<std::ptrdiff_t>(prints_kept));
  }
  rolls_ += fresh;
  since_plan_ += fresh;
  return fresh;
}

ItemRun ItemRun::resumed(const exact::Spending& planned, std::uint64_t rolls,
                         std::uint64_t since_plan, std::optional<std::uint64_t> spent,
                         std::vector<std::uint64_t> prints) {
  ItemRun run;
  run.planned_ = planned;
  // A budget plans the uses it buys: the uses kept beside it (as a command line keeps them) are
  // not a plan of their own.
  if (planned.budget) run.planned_.uses.reset();
  run.rolls_ = rolls;
  run.since_plan_ = since_plan;
  run.spent_before_ = spent.value_or(0);
  // The restored rolls are already paid for in `spent_before_`; starting from zero here would
  // charge them again at the planned price.
  run.rolls_at_price_ = rolls;
  run.prints_ = std::move(prints);
  if (run.prints_.size() > prints_kept) {
    run.prints_.erase(run.prints_.begin(),
                      run.prints_.end() - static_cast<std::ptrdiff_t>(prints_kept));
  }
  return run;
}

std::optional<std::uint64_t> ItemRun::money_spent() const {
  // Without a price there is no sum to tell, but `spent_before_` is kept and counts again once a
  // price is planned.
  if (!planned_.price) return std::nullopt;
  return spent_before_ + (rolls_ - rolls_at_price_) * *planned_.price;
}

exact::Spending ItemRun::left() const {
  exact::Spending left{std::nullopt, planned_.price, std::nullopt, planned_.worth};
  if (planned_.uses) {
    // Uses stay unset, not zero, when none remain; `spent_out` relies on that.
    if (*planned_.uses > since_plan_) left.uses = *planned_.uses - since_plan_;
  } else if (planned_.budget && planned_.price) {
    const std::uint64_t spent = since_plan_ * *planned_.price;
    // The amounts are unsigned, so overspending is cut to zero before it can wrap. With 5억 at
    // 3,000만 and 2 rolls made, 4억 4,000만 is left, which buys 14 whole uses.
    const std::uint64_t money = *planned_.budget > spent ? *planned_.budget - spent : 0;
    left.budget = money;
    if (money / *planned_.price > 0) left.uses = money / *planned_.price;
  }
  return left;
}

bool ItemRun::spent_out() const {
  // A budget without a price cannot be turned into uses, so it does not count as spent out.
  return (planned_.uses || (planned_.budget && planned_.price)) && !left().uses;
}

/// What a run is now, on one line: the item, the rolls made and the money spent, what is left.
std::string run_line(std::string_view item, const ItemRun& run) {
  const exact::Spending& planned = run.planned();
  const exact::Spending left = run.left();
  std::string line = std::string(item) + ": " + answers::count_text(run.rolls()) + " 씀";
  if (const std::optional<std::uint64_t> spent = run.money_spent(); spent && run.rolls() > 0) {
    line += " (" + answers::money_text(BigUnsigned(*spent)) + ")";
  }
  if (planned.uses) {
    // `left` gives no uses when they have run out, which is shown here as 0.
    line += ", 남은 횟수 " + answers::count_text(left.uses.value_or(0));
  } else if (planned.budget) {
    // Without a price `left` has no budget to report, so the whole planned budget is shown.
    line +=
        ", 남은 예산 " + answers::money_text(BigUnsigned(left.budget.value_or(*planned.budget)));
    if (planned.price) line += " = " + answers::count_text(left.uses.value_or(0));
  }
  if (planned.price) {
    line += ", 한 번에 " + answers::money_text(BigUnsigned(*planned.price));
  }
  if (planned.worth) line += ", 1점에 " + answers::money_text(BigUnsigned(*planned.worth));
  if (!planned.price && !planned.uses && !planned.budget) {
    line += " (가격과 횟수나 예산을 주면 남은 것을 셉니다: 가격 3000만 예산 5억)";
  } else if (planned.budget && !planned.price) {
    line += " (가격을 주면 횟수를 셉니다)";
  }
  return line;
}

}  // namespace flame::questions
