// The floor for a whole console session: for every answer line on standard input, one write of as
// many bytes as the program writes for a roll (report and question). Nothing less can do the same
// work, so the program's time is measured against this.
//   session_floor BYTES_PER_ROLL < answers

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: session_floor BYTES_PER_ROLL < answers\n", stderr);
    return 2;
  }
  const std::string block(std::strtoul(argv[1], nullptr, 10), 'x');
  char buffer[1 << 16];
  std::size_t lines = 0;
  for (;;) {
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) lines += buffer[i] == '\n' ? 1 : 0;
  }
  for (std::size_t i = 0; i < lines; ++i) {
    if (write(1, block.data(), block.size()) != static_cast<ssize_t>(block.size())) return 1;
  }
  return 0;
}
