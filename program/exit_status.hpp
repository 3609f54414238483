#pragma once

namespace flame {

/// The exit statuses of both programs.
enum ExitStatus : int {
  exit_success = 0,  ///< the work is done: for flame, the answer "n" or input ending at the
                     ///< continue question; for flame-odds, an answer, even "no roll can"
  exit_failure = 1,  ///< the work could not be done: input ended before flame's settings were
                     ///< complete, output could not be written, or an unexpected error
  exit_usage = 2,    ///< a command line that flame-odds cannot use
};

}  // namespace flame
