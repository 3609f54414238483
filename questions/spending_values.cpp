/*
 * Turns the spending arguments of a question, given as text, into numbers in `given`, and works
 * out what a budget buys. Reading goes uses, budget, prices, worth, and stops at the first
 * mistake, with `problem` set and the values read before it left in `given`. The uses that a
 * budget buys are not worked out while reading: that comes afterwards, for one flame at a time,
 * from the stored budget and prices.
 */
#include "questions/spending_values.hpp"

#include <string>
#include <string_view>

#include "answers/readable.hpp"
#include "exact/within_uses.hpp"
#include "notation/price.hpp"
#include "numbers/decimal.hpp"
#include "text/blanks.hpp"
#include "text/particle.hpp"
#include "text/visible_text.hpp"
#include "text/whole_number.hpp"

namespace flame::questions {
namespace {

/// An amount of money as `field` gives it; nothing and the problem, after the field, otherwise.
std::optional<std::uint64_t> money(std::string_view text, std::string_view field,
                                   Problem& problem) {
  std::string not_read;
  const std::optional<std::uint64_t> amount = notation::parse_price(text, not_read);
  // `problem` is written on failure alone, so a caller can pass the same one through several
  // reads.
  if (!amount) problem = problem_in(field, std::move(not_read));
  return amount;
}

bool read_uses(const Arguments& sorted, Given& given, Problem& problem) {
  if (!sorted.uses) return true;
  const std::optional<WholeNumber> uses = read_whole_number(*sorted.uses);
  const std::optional<std::int64_t> value = uses ? uses->value() : std::nullopt;
  // Text that is no whole number and a number without a 64-bit value are refused alike. The test
  // for less than 1 comes before the cast, which would turn a negative value into a huge unsigned
  // one.
  if (!value || *value < 1 || static_cast<std::uint64_t>(*value) > exact::max_uses) {
    problem = {"{--uses 의} 값은 1에서 {}까지의 정수입니다: {}",
               {grouped(exact::max_uses), quoted_visibly(*sorted.uses)}};
    return false;
  }
  given.spending.uses = static_cast<std::uint64_t>(*value);
  return true;
}

bool read_prices(const Arguments& sorted, Given& given, Problem& problem) {
  for (const std::string& price_given : sorted.prices) {
    std::string_view text = price_given;
    std::optional<FlameKind> named;
    // The text before the first "=" must name a flame; without "=" the whole text is the amount
    // and `named` stays empty.
    if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
      const std::string_view name = trim_blanks(text.substr(0, equals));
      named = find_flame_kind(name);
      if (!named) {
        problem = {"{--price 의} {} 불꽃 이름이 아닙니다: 강환불=N 이나 영환불=N 으로 씁니다.",
                   {quoted_visibly(name) + std::string(particle_after(name, Particle::i_ga))}};
        return false;
      }
      text.remove_prefix(equals + 1);
    } else if (sorted.compare) {
      // One price for both flames would decide which is cheaper by uses alone: each is named.
      problem = {
          "{--compare 에는} 불꽃마다 가격을 줍니다: {--price} 강환불=1000만 {--price} "
          "영환불=3000만"};
      return false;
    }
    std::string not_read;
    const std::optional<std::uint64_t> price = notation::parse_price(text, not_read);
    if (!price) {
      problem = problem_in("", std::move(not_read));
      return false;
    }
    // A price without a name fills the slot of every flame, a named one its own slot. A filled
    // slot is not overwritten: "1000만" followed by "강환불=2000만" is refused, since the first already
    // priced both flames.
    for (std::size_t flame = 0; flame < given.prices.size(); ++flame) {
      if (named && index_of(*named) != flame) continue;
      if (given.prices[flame]) {
        problem = {"{}의 가격을 두 번 주었습니다.", {std::string(flame_kind_names[flame])}};
        return false;
      }
      given.prices[flame] = price;
    }
  }
  // A comparison, or a question with no setting yet, has no single flame to hold the prices
  // against.
  if (sorted.compare || !given.setting) return true;
  if (std::optional<Problem> other = price_for_other_flame(given.prices, given.setting->flame)) {
    problem = std::move(*other);
    return false;
  }
  return true;
}

// Needs `given.prices` filled, so it runs after `read_prices`; with no price there is nothing to
// check the worth against.
bool read_worth(const Arguments& sorted, Given& given, Problem& problem) {
  if (!sorted.worth) return true;
  given.spending.worth = money(*sorted.worth, "--worth", problem);
  if (!given.spending.worth) return false;
  const std::uint64_t worth = *given.spending.worth;
  for (const std::optional<std::uint64_t>& price : given.prices) {
    // Price over worth is the points that a use costs: 30,000,000 at 500,000 a point is 60.
    // Rounding down does not change the test, as the bound is a whole number.
    if (price && *price / worth >= exact::most_points_per_use) {
      const std::string said = answers::money_text(BigUnsigned(worth));
      problem = {"점수 1점의 값 {}는 한 번에 점수 1조 점 이상이 듭니다: 1점의 값을 더 크게 주세요.",
                 {said + std::string(particle_after(said, Particle::euro_ro))}};
      return false;
    }
  }
  return true;
}

}  // namespace

bool read_spending(const Arguments& sorted, Given& given, Problem& problem) {
  if (!read_uses(sorted, given, problem)) return false;
  if (sorted.budget) {
    given.spending.budget = money(*sorted.budget, "--budget", problem);
    if (!given.spending.budget) return false;
  }
  return read_prices(sorted, given, problem) && read_worth(sorted, given, problem);
}

std::optional<std::uint64_t> uses_bought(const Given& given, FlameKind flame, Problem& problem) {
  const std::optional<std::uint64_t>& price = given.prices[index_of(flame)];
  if (!price) {
    problem = {"{--budget 은} {}의 {--price+ 와} 함께 씁니다.", {std::string(name_of(flame))}};
    return std::nullopt;
  }
  // The caller makes sure that there is a budget; it is read here without a check.
  const std::uint64_t budget_given = *given.spending.budget;
  // Whole uses, the rest of the money left over: 500,000,000 at 30,000,000 buys 16 and leaves
  // 20,000,000.
  const std::uint64_t uses = budget_given / *price;
  const std::string budget = answers::money_text(BigUnsigned(budget_given));
  if (uses == 0) {
    problem = {"예산 {} 한 번의 가격 {}보다 적습니다.",
               {budget + std::string(particle_after(budget, Particle::i_ga)),
                answers::money_text(BigUnsigned(*price))}};
    return std::nullopt;
  }
  // A budget must keep to the same limit as uses given directly, which `read_uses` checks.
  if (uses > exact::max_uses) {
    problem = {"예산 {}는 한 번에 {}씩 {}번을 씁니다: 1번에서 {}번까지 되는 예산을 주세요.",
               {budget + std::string(particle_after(budget, Particle::euro_ro)),
                answers::money_text(BigUnsigned(*price)), grouped(uses), grouped(exact::max_uses)}};
    return std::nullopt;
  }
  return uses;
}

std::optional<exact::Spending> spending_on(const Given& given, FlameKind flame, Problem& problem) {
  exact::Spending on = given.priced_for(flame);
  if (on.budget) {
    // The uses bought take the place of any uses given beside the budget.
    on.uses = uses_bought(given, flame, problem);
    if (!on.uses) return std::nullopt;
  }
  return on;
}

std::optional<Problem> price_for_other_flame(const Prices& prices, FlameKind asked) {
  // A price for the asked flame settles it, even with the other priced too. A price without a name
  // fills both slots, so it ends here.
  if (prices[index_of(asked)]) return std::nullopt;
  for (std::size_t other = 0; other < prices.size(); ++other) {
    if (other == index_of(asked) || !prices[other]) continue;
    return Problem{"{--price 은} {}의 가격인데, 이 질문의 불꽃은 {}입니다.",
                   {std::string(flame_kind_names[other]), std::string(name_of(asked))}};
  }
  return std::nullopt;
}

}  // namespace flame::questions
