#pragma once

#include <cstdint>

#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"

namespace flame::exact {

/// The most uses for which the chance within them is worked out exactly: its denominator is the
/// chance's to that power, thousands of digits long already.
inline constexpr std::uint64_t max_uses = 10'000;

/// The exact chance of at least one success in `uses` independent rolls of chance `p` (in lowest
/// terms, 0 <= p <= 1): 1 - (1 - p)^uses, in lowest terms.
BigFraction chance_within(const Fraction& p, std::uint64_t uses);

}  // namespace flame::exact
