// flame-odds: the exact odds of one roll, from the same tables and rules as the simulator.

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "console/messages.hpp"
#include "odds/command_line.hpp"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return flame::odds::run_odds(args, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << flame::messages::unexpected_error << ' ' << error.what() << '\n';
    return flame::exit_failure;
  }
}
