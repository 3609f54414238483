#pragma once

#include <string>

namespace flame::odds {

/// What `flame-odds --help` prints: every form of question, with examples, every option, and the
/// stat names of each kind with their short names.
std::string usage();

}  // namespace flame::odds
