#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "odds/exact_odds.hpp"

namespace flame::odds {

/// One question to `flame-odds`: a setting, and optionally conditions that must all hold.
struct Query {
  Setting setting;
  std::vector<std::string> condition_texts;  ///< as given, for the output
  std::vector<LinearCondition> conditions;
  bool json = false;
};

}  // namespace flame::odds
