#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/outcomes.hpp"
#include "scripted_random_source.hpp"
#include "simulation/simulator.hpp"

namespace flame::testing {

/// Every outcome of a roll, run through the simulator's own roll with scripted draws: each set of
/// positions in ascending order (the order within a set changes nothing but the order of the
/// totals) and each grade of each of the four options. Calls `visit(totals, weight)`.
template <class Visit>
void for_each_rolled(const RollTables& tables, Visit visit) {
  std::vector<std::size_t> grades;
  for (std::size_t grade = 0; grade < grade_count; ++grade) {
    if ((*tables.probs)[grade] != 0) grades.push_back(grade);
  }
  exact::for_each_set(pool_size, [&](const exact::PositionSet& set) {
    // Every grade vector, as the digits of `code` in base grades.size().
    std::size_t vectors = 1;
    for (std::size_t i = 0; i < options_per_roll; ++i) vectors *= grades.size();
    for (std::size_t code = 0; code < vectors; ++code) {
      std::vector<std::size_t> chosen;
      std::uint64_t weight = 1;
      for (std::size_t i = 0, rest = code; i < options_per_roll; ++i, rest /= grades.size()) {
        chosen.push_back(grades[rest % grades.size()]);
        weight *= (*tables.probs)[chosen.back()];
      }
      ScriptedRandomSource random({set.begin(), set.end()}, chosen);
      visit(roll(random, tables), weight);
    }
  });
}

}  // namespace flame::testing
