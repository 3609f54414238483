#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace flame {

/// The process's standard input, output and error as UTF-8 text streams. Text for people is
/// exchanged with the console in the console's own encoding: converted here, at the edge, so that
/// nothing else in either program knows which platform it runs on.
class PlatformConsole {
 public:
  PlatformConsole();
  PlatformConsole(const PlatformConsole&) = delete;
  PlatformConsole& operator=(const PlatformConsole&) = delete;
  PlatformConsole(PlatformConsole&&) = delete;
  PlatformConsole& operator=(PlatformConsole&&) = delete;
  ~PlatformConsole();

  std::istream& in();
  std::ostream& out();
  std::ostream& err();

  /// Standard output for text that is UTF-8 whatever the console's encoding: machine-readable
  /// output such as JSON, which other programs read as UTF-8. Its bytes go out untouched; only a
  /// Windows console window, which holds characters rather than bytes, shows it through `out()`.
  /// A run writes to `out()` or to this stream, never to both.
  std::ostream& utf8_out();

  /// Whether standard input and output are both an interactive console: a terminal on POSIX, a
  /// console window on Windows (as a program started by a double click gets).
  [[nodiscard]] bool is_interactive() const;

  /// Whether standard input is an interactive console, where a person types or pastes.
  [[nodiscard]] bool input_is_interactive() const;

  /// The command-line arguments after the program's name, as UTF-8.
  std::vector<std::string> arguments(int argc, char** argv);

  struct Streams;

 private:
  std::unique_ptr<Streams> streams_;
};

}  // namespace flame
