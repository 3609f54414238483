#pragma once

#include <cmath>
#include <cstddef>
#include <span>

namespace flame::testing {

/// Pearson's statistic of observed counts against expected counts.
inline double chi_square(std::span<const double> observed, std::span<const double> expected) {
  double statistic = 0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    const double difference = observed[i] - expected[i];
    statistic += difference * difference / expected[i];
  }
  return statistic;
}

/// The statistic that a chi-square variable with `degrees` degrees of freedom exceeds with chance
/// about one in a thousand (Wilson and Hilferty's approximation, good for any degrees here).
inline double chi_square_limit(std::size_t degrees) {
  const auto k = static_cast<double>(degrees);
  const double z = 3.090;  // the standard normal's 99.9th percentile
  const double term = 1.0 - 2.0 / (9.0 * k) + z * std::sqrt(2.0 / (9.0 * k));
  return k * term * term * term;
}

}  // namespace flame::testing
