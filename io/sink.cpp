#include "io/sink.hpp"

#include <array>
#include <charconv>

namespace flame {

namespace {

template <typename Number>
void write_digits(Sink& sink, Number number) {
  std::array<char, 24> digits{};  // a 64-bit number's 20 digits and its sign
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  sink.write(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

}  // namespace

void write_whole(Sink& sink, long long number) { write_digits(sink, number); }

void write_whole(Sink& sink, unsigned long long number) { write_digits(sink, number); }

}  // namespace flame
