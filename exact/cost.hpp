#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "exact/condition_odds.hpp"
#include "numbers/big_unsigned.hpp"

namespace flame::exact {

/// What reaching a success costs at a price per use.
struct Cost {
  std::uint64_t price = 0;
  /// The price times the expected uses, exactly; nothing when no roll can succeed.
  std::optional<BigFraction> expected;
  /// The price times the uses for each target chance; nothing when no roll can succeed.
  std::optional<std::array<BigUnsigned, target_percents.size()>> for_targets;
};

Cost cost_of(const ConditionOdds& answer, std::uint64_t price);

/// a < b, a == b, a > b for fractions of any size.
std::strong_ordering compare(const BigFraction& a, const BigFraction& b);

/// a - b for a >= b, exactly, in lowest terms.
BigFraction difference(const BigFraction& a, const BigFraction& b);

}  // namespace flame::exact
