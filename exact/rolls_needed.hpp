#pragma once

#include <cstdint>

#include "numbers/fraction.hpp"

namespace flame::exact {

/// The fewest rolls n for which at least one of n independent rolls succeeds with chance at least
/// `percent`% (1 to 99): the smallest n with 1 - (1 - p)^n >= percent / 100. Requires
/// 0 < p <= 1.
std::uint64_t rolls_for_chance(const Fraction& p, unsigned percent);

/// Whether at least one of `rolls` independent rolls succeeds with chance at least `percent`%
/// (1 to 99): 1 - (1 - p)^rolls >= percent / 100, for 0 <= p <= 1.
bool reached_within(const Fraction& p, std::uint64_t rolls, unsigned percent);

}  // namespace flame::exact
