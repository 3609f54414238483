#include "text/wrap.hpp"

#include <algorithm>

#include "text/display_width.hpp"

namespace flame {
namespace {

/// Stands for a blank that `wrap` must not break at: a control character that no text of the
/// programs holds.
constexpr char joined_blank = '\x1F';

}  // namespace

std::string unjoined(std::string_view text) {
  std::string blanks(text);
  std::replace(blanks.begin(), blanks.end(), joined_blank, ' ');
  return blanks;
}

std::string unbroken(std::string_view text) {
  std::string joined(text);
  std::replace(joined.begin(), joined.end(), ' ', joined_blank);
  return joined;
}

std::string wrap(std::string_view first, std::string_view text, std::size_t indent,
                 std::size_t width) {
  std::string result(first);
  std::size_t column = display_width(first);
  bool line_empty = true;  // no word on the current line yet
  while (!text.empty()) {
    const std::size_t word_start = text.find_first_not_of(' ');
    if (word_start == std::string_view::npos) break;
    text.remove_prefix(word_start);
    std::size_t word_end = std::min(text.find(' '), text.size());
    // A quotation stays whole: a word that opens a quote goes on to the blank after its close.
    if (std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(word_end), '"') % 2 !=
        0) {
      const std::size_t close = text.find('"', word_end);
      if (close != std::string_view::npos) word_end = std::min(text.find(' ', close), text.size());
    }
    std::string word(text.substr(0, word_end));
    text.remove_prefix(word_end);
    std::replace(word.begin(), word.end(), joined_blank, ' ');
    const std::size_t word_width = display_width(word);
    const std::size_t needed = (line_empty ? 0 : 1) + word_width;
    if (!line_empty && column + needed > width) {
      result += '\n';
      result.append(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      result += ' ';
      ++column;
    }
    result += word;
    column += word_width;
    line_empty = false;
  }
  return result;
}

}  // namespace flame
