#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "exact/question.hpp"
#include "option_data/settings.hpp"

namespace flame::questions {

/// The price of a use given for each flame kind, indexed by `FlameKind`.
using Prices = std::array<std::optional<std::uint64_t>, flame_kind_names.size()>;

/// Everything the sorted arguments give, read: what the kinds of question are built from. No
/// setting when a roll to rate is to bring its own.
struct Given {
  std::optional<Setting> setting;
  std::vector<exact::GivenCondition> conditions;
  std::optional<exact::GivenScore> score;
  /// A stat named alone, with no comparison: its values are asked for.
  std::optional<std::string_view> stat;
  /// Uses, a budget and a worth; the price is each flame's, in `prices`.
  exact::Spending spending;
  /// With one flame, a price given for no flame in particular is that flame's.
  Prices prices;

  /// What is spent, with `flame`'s price (the uses a budget buys at it are `uses_bought`'s).
  [[nodiscard]] exact::Spending priced_for(FlameKind flame) const {
    exact::Spending on = spending;
    on.price = prices[index_of(flame)];
    return on;
  }
};

}  // namespace flame::questions
