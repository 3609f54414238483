/*
 * Reads a line into a sign and a string of ASCII digits, and converts that to 64 bits as a
 * separate step. Reading is a single pass over decoded code points, in which a state says what may
 * come next and anything else ends the reading with nothing. Size is not judged while reading, so
 * a caller can tell a line that is no number from a number that is too large.
 */
#include "text/whole_number.hpp"

#include <charconv>
#include <limits>

#include "text/unicode_tables.hpp"
#include "text/utf8.hpp"

namespace flame {

std::optional<std::int64_t> WholeNumber::value() const {
  constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
  // The negative side reaches one further: 9223372036854775808 passes only with a minus.
  const std::uint64_t limit = negative ? largest + 1 : largest;
  std::uint64_t result = 0;  // the magnitude holds ASCII digits alone
  // `from_chars` itself fails on an empty magnitude and on one beyond 64 unsigned bits; the limit
  // catches those between.
  if (std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), result).ec !=
          std::errc() ||
      result > limit) {
    return std::nullopt;
  }
  if (!negative) return static_cast<std::int64_t>(result);
  // -(result) computed without overflowing at the most negative value.
  return result == 0 ? 0 : -static_cast<std::int64_t>(result - 1) - 1;
}

std::optional<WholeNumber> read_whole_number(std::string_view line) {
  // What the next code point may be.
  enum class Expect { leading, digit, digit_or_separator, trailing };
  Expect expect = Expect::leading;
  WholeNumber number;
  while (!line.empty()) {
    const std::optional<utf8::Decoded> decoded = utf8::decode_front(line);
    if (!decoded) return std::nullopt;
    line.remove_prefix(decoded->length);
    const char32_t code_point = decoded->code_point;
    const bool blank = unicode::is_white_space(code_point);

    if (expect == Expect::trailing) {
      if (!blank) return std::nullopt;
      continue;
    }
    if (expect == Expect::leading && blank) continue;
    if (expect == Expect::leading && (code_point == U'+' || code_point == U'-')) {
      number.negative = code_point == U'-';
      expect = Expect::digit;
      continue;
    }
    if (const std::optional<int> digit = unicode::decimal_digit_value(code_point)) {
      const char ascii = static_cast<char>('0' + *digit);
      // For "000150" the magnitude goes "0", "0", "0", "1", "15", "150", so it never holds a
      // needless zero.
      if (number.magnitude == "0") {
        number.magnitude.back() = ascii;  // a leading zero gives way
      } else {
        number.magnitude.push_back(ascii);
      }
      expect = Expect::digit_or_separator;
      continue;
    }
    // Neither an underscore nor a blank may come here unless a digit came just before: "_150",
    // "1__50" and "+ 150" all end at this line.
    if (expect != Expect::digit_or_separator) return std::nullopt;
    if (code_point == U'_') {
      expect = Expect::digit;
    } else if (blank) {
      expect = Expect::trailing;
    } else {
      return std::nullopt;
    }
  }
  // The line ended before any digit, or right after a sign or an underscore, as in "-" and "150_".
  if (expect == Expect::leading || expect == Expect::digit) return std::nullopt;
  // Keeps "-0" equal to "0" under the memberwise comparison.
  if (number.magnitude == "0") number.negative = false;
  return number;
}

}  // namespace flame
