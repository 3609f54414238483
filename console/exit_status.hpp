#pragma once

namespace flame {

/// The program's exit statuses.
enum ExitStatus : int {
  exit_success = 0,  ///< the player answered "n", or input ended at the continue question
  exit_failure = 1,  ///< input ended before the settings were complete, or output failed
  exit_usage = 2,    ///< a command line that a tool cannot use
};

}  // namespace flame
