/*
 * A single pass keeps the word being built and the quote that is open, if any; a blank outside
 * quotes ends the word.
 */
#include "notation/words.hpp"

namespace flame::notation {

std::optional<std::vector<std::string>> split_words(std::string_view line, std::string& problem) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (const char c : line) {
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        word += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      // An opening quote alone starts a word: `""` gives an empty word, and `a"b c"d` gives `ab
      // cd`.
      in_word = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quote != 0) {
    problem = std::string("따옴표(") + quote + ")가 닫히지 않았습니다.";
    return std::nullopt;
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace flame::notation
