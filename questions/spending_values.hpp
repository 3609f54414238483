#pragma once

#include <cstdint>
#include <optional>

#include "option_data/settings.hpp"
#include "questions/arguments.hpp"
#include "questions/given.hpp"
#include "questions/voice.hpp"

namespace flame::questions {

/// Reads what the question spends into `given.spending` and `given.prices`: the uses (1 to
/// `exact::max_uses`), the budget, each price ("N" for every flame the question has, "강환불=N"
/// for one) and the worth of a point (so large that a use costs under `exact::most_points_per_use`
/// points). With one flame (`given.setting`, unless a comparison), a price named for the other
/// flame alone is a mistake. False and the problem when one cannot be read.
bool read_spending(const Arguments& sorted, Given& given, Problem& problem);

/// The uses that the budget buys at `flame`'s price; nothing and the problem when it has no
/// price, or the budget buys none or more than can be asked.
std::optional<std::uint64_t> uses_bought(const Given& given, FlameKind flame, Problem& problem);

/// With a budget, what is spent on `flame`: its price and the uses the budget buys at it; without
/// one, its price and the uses given. Nothing and the problem as `uses_bought` says.
std::optional<exact::Spending> spending_on(const Given& given, FlameKind flame, Problem& problem);

/// With one flame, a price named for the other flame alone is a mistake, not a price to leave out:
/// the problem, or nothing.
std::optional<Problem> price_for_other_flame(const Prices& prices, FlameKind asked);

}  // namespace flame::questions
