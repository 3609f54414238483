#include "odds/readable.hpp"

namespace flame::odds {
namespace {

constexpr int max_decimals = 15;

std::uint64_t power_of_ten(int exponent) {
  std::uint64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

/// numerator / denominator * 100 * 10^decimals, rounded half up.
std::uint64_t scaled_percent(const BigUnsigned& numerator, const BigUnsigned& denominator,
                             int decimals) {
  return small_quotient(numerator * BigUnsigned(200 * power_of_ten(decimals)) + denominator,
                        denominator * BigUnsigned(2));
}

std::string one_in_text(const std::string& count) {
  std::string text = "약 ";
  text += count;
  text += "번에 1번";
  return text;
}

}  // namespace

std::string grouped(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string grouped_decimal(const Fraction& fraction, int decimals) {
  const std::string text = to_decimal(fraction, decimals);
  const std::size_t point = text.find('.');
  const std::uint64_t whole = std::stoull(text.substr(0, point));
  std::string result = grouped(whole);
  if (point != std::string::npos) result.append(text, point);
  return result;
}

std::string readable_percent(const Fraction& chance) {
  return readable_percent(BigUnsigned(static_cast<std::uint64_t>(chance.numerator)),
                          BigUnsigned(chance.denominator));
}

std::string readable_percent(const BigUnsigned& numerator, const BigUnsigned& denominator) {
  if (numerator == BigUnsigned()) return "0%";
  // Three significant digits below 1%; and a chance below 1 never shows as 100%: it gets the
  // decimals that tell it apart.
  int decimals = 2;
  std::uint64_t value = scaled_percent(numerator, denominator, decimals);
  while (value < 100 && decimals < max_decimals) {
    value = scaled_percent(numerator, denominator, ++decimals);
  }
  while (numerator != denominator && value == 100 * power_of_ten(decimals) &&
         decimals < max_decimals) {
    value = scaled_percent(numerator, denominator, ++decimals);
  }
  if (value == 0) return "0%";
  const std::uint64_t scale = power_of_ten(decimals);
  std::string digits = std::to_string(value % scale);
  digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
  std::string text = grouped(value / scale);
  text += '.';
  text += digits;
  text += '%';
  return text;
}

std::string big_decimal(const BigUnsigned& numerator, const BigUnsigned& denominator,
                        int decimals) {
  const std::uint64_t scale = power_of_ten(decimals);
  const std::uint64_t scaled = small_quotient(numerator * BigUnsigned(2 * scale) + denominator,
                                              denominator * BigUnsigned(2));
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    const std::string digits = std::to_string(scaled % scale);
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += digits;
  }
  return text;
}

std::optional<std::string> about_one_in(const Fraction& chance) {
  if (chance.numerator < 0) return std::nullopt;
  return about_one_in(BigUnsigned(static_cast<std::uint64_t>(chance.numerator)),
                      BigUnsigned(chance.denominator));
}

std::optional<std::string> about_one_in(const BigUnsigned& numerator,
                                        const BigUnsigned& denominator) {
  if (numerator == BigUnsigned() || numerator * BigUnsigned(100) >= denominator) {
    return std::nullopt;
  }
  return one_in_text(grouped(
      small_quotient(denominator * BigUnsigned(2) + numerator, numerator * BigUnsigned(2))));
}

}  // namespace flame::odds
