// The console program: wires the process's console and the run's random source into the dialogue.

#include <exception>
#include <iostream>

#include "console/dialogue.hpp"
#include "platform/platform_console.hpp"
#include "program/messages.hpp"
#include "simulation/engine_random_source.hpp"

int main() {
  // The dialogue flushes each prompt itself; unsynchronised streams keep the rest buffered.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  flame::PlatformConsole console;
  try {
    flame::EngineRandomSource random;
    return flame::run_dialogue(console.in(), console.out(), console.err(), random);
  } catch (const std::exception& error) {
    console.err() << flame::messages::unexpected_error << ' ' << error.what() << '\n';
    return flame::exit_failure;
  }
}
