#include "numbers/fraction.hpp"

namespace flame {

std::string to_string(const Fraction& fraction) {
  std::string text = std::to_string(fraction.numerator);
  if (fraction.denominator != 1) {
    text += '/';
    text += std::to_string(fraction.denominator);
  }
  return text;
}

}  // namespace flame
