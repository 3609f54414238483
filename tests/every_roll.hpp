#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scripted_random_source.hpp"
#include "simulation/simulator.hpp"

namespace flame::testing {

/// Every outcome of a roll, run through the simulator's own roll with scripted draws: each set of
/// four positions in ascending order (the order within a set changes nothing but the order of the
/// totals) and each grade of each of the four options. Calls `visit(totals, weight)`.
template <class Visit>
void for_each_rolled(const RollTables& tables, Visit visit) {
  std::vector<std::size_t> grades;
  for (std::size_t grade = 0; grade < grade_count; ++grade) {
    if ((*tables.probs)[grade] != 0) grades.push_back(grade);
  }
  for (std::size_t a = 0; a < pool_size; ++a) {
    for (std::size_t b = a + 1; b < pool_size; ++b) {
      for (std::size_t c = b + 1; c < pool_size; ++c) {
        for (std::size_t d = c + 1; d < pool_size; ++d) {
          for (const std::size_t g0 : grades) {
            for (const std::size_t g1 : grades) {
              for (const std::size_t g2 : grades) {
                for (const std::size_t g3 : grades) {
                  ScriptedRandomSource random({a, b, c, d}, {g0, g1, g2, g3});
                  visit(roll(random, tables), std::uint64_t{(*tables.probs)[g0]} *
                                                  (*tables.probs)[g1] * (*tables.probs)[g2] *
                                                  (*tables.probs)[g3]);
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace flame::testing
