/*
 * Writes into the object's own array, so a view of it must not outlive the object.
 */
#include "numbers/fraction.hpp"

#include <charconv>

namespace flame {

FractionText::FractionText(const Fraction& fraction) {
  // INT64_MIN fills all twenty places; the slash still has room.
  char* end = std::to_chars(text_.data(), text_.data() + numerator_room, fraction.numerator).ptr;
  if (fraction.denominator != 1) {
    *end++ = '/';
    end = std::to_chars(end, text_.data() + text_.size(), fraction.denominator).ptr;
  }
  size_ = static_cast<std::size_t>(end - text_.data());
}

}  // namespace flame
