// The level parser on arbitrary bytes: it never crashes, its result is well formed, it agrees with
// a deliberately simple second reading of lines made of ASCII digits, signs, blanks and
// underscores, and it reads full-width digits and extra white space as the ASCII line says.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "text/whole_number.hpp"

namespace {

/// The simple reading: blanks and tabs trimmed, one optional sign, then runs of ASCII digits joined
/// by single underscores. Returns the digits without leading zeros and the sign.
std::optional<std::pair<bool, std::string>> simple_reading(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  bool negative = false;
  if (!line.empty() && (line.front() == '+' || line.front() == '-')) {
    negative = line.front() == '-';
    line.remove_prefix(1);
  }
  std::string digits;
  bool need_digit = true;
  for (const char c : line) {
    if (c >= '0' && c <= '9') {
      digits += c;
      need_digit = false;
    } else if (c == '_' && !need_digit) {
      need_digit = true;
    } else {
      return std::nullopt;
    }
  }
  if (need_digit) return std::nullopt;
  const std::size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "0" : digits.substr(first);
  return std::pair{negative && digits != "0", digits};
}

bool simple_alphabet(std::string_view line) {
  return line.find_first_not_of("0123456789+- \t_") == std::string_view::npos;
}

/// The line with every ASCII digit written full-width (U+FF10 to U+FF19).
std::string full_width(std::string_view line) {
  std::string wide;
  for (const char c : line) {
    if (c >= '0' && c <= '9') {
      wide += "\xEF\xBC";
      wide += static_cast<char>(0x90 + (c - '0'));
    } else {
      wide += c;
    }
  }
  return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<flame::WholeNumber> number = flame::read_whole_number(line);
  if (number) {
    const std::string& magnitude = number->magnitude;
    FUZZ_CHECK(!magnitude.empty());
    FUZZ_CHECK(magnitude.find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(magnitude == "0" || magnitude[0] != '0');
    FUZZ_CHECK(!(magnitude == "0" && number->negative));
    const std::optional<std::int64_t> value = number->value();
    FUZZ_CHECK(value.has_value() ==
               (magnitude.size() < 19 ||
                (magnitude.size() == 19 &&
                 magnitude <= (number->negative ? "9223372036854775808" : "9223372036854775807"))));
    if (value) FUZZ_CHECK((*value < 0) == number->negative);
  }
  // White space of any kind around the line changes nothing.
  FUZZ_CHECK(flame::read_whole_number("\u3000 " + std::string(line) + "\t\u2028") == number);
  if (simple_alphabet(line)) {
    const auto simple = simple_reading(line);
    FUZZ_CHECK(simple.has_value() == number.has_value());
    if (simple) {
      FUZZ_CHECK(simple->first == number->negative);
      FUZZ_CHECK(simple->second == number->magnitude);
    }
    FUZZ_CHECK(flame::read_whole_number(full_width(line)) == number);
  }
  return 0;
}
