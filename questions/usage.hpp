#pragma once

#include <string>

namespace flame::questions {

/// What `flame-odds --help` prints: every form of question, with examples, every option, and the
/// stat names of each kind with their short names.
std::string usage();

}  // namespace flame::questions
