/*
 * Cuts the journal's bytes into lines and sorts them into entries and damaged lines. `take`
 * gathers a line in the reader's own state, `take_line` judges it and clears that state, and `end`
 * must follow the last `take`, or a final line without a feed is lost. `new_lines` runs the same
 * reader over two journals to find what one lacks.
 */
#include "journal/journal_text.hpp"

#include <set>
#include <utility>

namespace flame::journal {

void JournalReader::take(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      take_line();
    } else if (line_.size() < longest_line) {
      line_ += c;
    } else {
      // Bytes past the limit are dropped and only remembered by the flag: the 65537th byte of a
      // line sets it.
      too_long_ = true;
    }
  }
}

void JournalReader::end() {
  if (!line_.empty() || too_long_) take_line();
}

void JournalReader::take_line() {
  // Blank lines and other items' entries are counted too, so the numbers match the file as an
  // editor shows it.
  ++number_;
  // A line may end as a Windows file ends its lines.
  if (line_.ends_with('\r')) line_.pop_back();
  if (too_long_) {
    contents_.damaged.push_back({number_, "기록 한 줄이 너무 깁니다"});
  } else if (!line_.empty()) {
    std::string not_read;
    if (std::optional<Entry> entry = read_entry(line_, not_read)) {
      if (item_ == nullptr || entry->item == *item_) {
        contents_.entries.push_back(std::move(*entry));
        // Pushed together with the entry, so both lists share their indexes; `new_lines` relies on
        // that.
        if (lines_ != nullptr) lines_->push_back(line_);
      }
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

Incoming new_lines(std::string_view kept, std::string_view brought) {
  const auto roll_of = [](const Entry& entry) { return std::pair(entry.run, entry.print); };
  std::set<std::pair<std::string, std::uint64_t>> known;
  for (const Entry& entry : read_contents(kept).entries) known.insert(roll_of(entry));
  Contents contents;
  std::vector<std::string> lines;
  JournalReader reader(nullptr, contents, &lines);
  reader.take(brought);
  reader.end();
  Incoming incoming{{}, std::move(contents.damaged)};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A roll twice in the file is brought once.
    if (known.insert(roll_of(contents.entries[i])).second) {
      incoming.lines.push_back(std::move(lines[i]));
    }
  }
  return incoming;
}

}  // namespace flame::journal
