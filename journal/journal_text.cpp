#include "journal/journal_text.hpp"

#include <utility>

namespace flame::journal {

void JournalReader::take(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      take_line();
    } else if (line_.size() < longest_line) {
      line_ += c;
    } else {
      too_long_ = true;
    }
  }
}

void JournalReader::end() {
  if (!line_.empty() || too_long_) take_line();
}

void JournalReader::take_line() {
  ++number_;
  if (too_long_) {
    contents_.damaged.push_back({number_, "기록 한 줄이 너무 깁니다"});
  } else if (!line_.empty() && line_ != "\r") {
    std::string not_read;
    if (std::optional<Entry> entry = read_entry(line_, not_read)) {
      if (item_ == nullptr || entry->item == *item_) contents_.entries.push_back(std::move(*entry));
    } else {
      contents_.damaged.push_back({number_, std::move(not_read)});
    }
  }
  line_.clear();
  too_long_ = false;
}

Contents read_contents(std::string_view text, const std::string* item) {
  Contents contents;
  JournalReader reader(item, contents);
  reader.take(text);
  reader.end();
  return contents;
}

}  // namespace flame::journal
