#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "journal/entry.hpp"

namespace flame::journal {

/// A line of the journal that is no entry, by its number (from 1), and why.
struct Damaged {
  std::uint64_t line = 0;
  std::string problem;
};

/// What the journal holds: its entries in order, and the lines passed over.
struct Contents {
  std::vector<Entry> entries;
  std::vector<Damaged> damaged;
};

/// The longest line read as an entry; a longer one is damaged.
inline constexpr std::size_t longest_line = std::size_t{64} * 1024;

/// Reads the journal's bytes as they come, in pieces of any size: each line an entry, entries of
/// `item` alone when one is given; a line that is no entry (torn, edited, of another version, or
/// longer than `longest_line`) is named by its number and passed over. Holds no more than one
/// line at a time, however long the journal.
class JournalReader {
 public:
  /// With `lines`, each entry's line as it stands in the journal goes there, beside the entry.
  JournalReader(const std::string* item, Contents& contents,
                std::vector<std::string>* lines = nullptr)
      : item_(item), contents_(contents), lines_(lines) {}

  /// Reads the next bytes of the journal.
  void take(std::string_view bytes);

  /// Reads a last line that has no line feed after it.
  void end();

 private:
  void take_line();

  const std::string* item_;
  Contents& contents_;
  std::vector<std::string>* lines_;
  std::uint64_t number_ = 0;
  std::string line_;
  bool too_long_ = false;
};

/// A journal held whole in `text` (a file the player opened, a copy the page keeps), read as the
/// journal's file is read.
Contents read_contents(std::string_view text, const std::string* item = nullptr);

/// A journal brought from elsewhere (a file from another machine): its entries that the journal
/// kept here lacks (a roll is told by its run and print), each line as it stands in the file, and
/// its lines that are no entry, named and passed over.
struct Incoming {
  std::vector<std::string> lines;
  std::vector<Damaged> damaged;
};
Incoming new_lines(std::string_view kept, std::string_view brought);

}  // namespace flame::journal
