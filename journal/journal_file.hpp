#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "journal/entry.hpp"
#include "journal/journal_text.hpp"

namespace flame::journal {

/// Where the journal is kept, or that it is kept nowhere.
struct Place {
  std::filesystem::path folder;  ///< empty when the journal is off

  [[nodiscard]] bool off() const { return folder.empty(); }
  [[nodiscard]] std::filesystem::path file() const { return folder / "journal.jsonl"; }
};

/// The environment variable that turns the journal off (set to anything but empty), and the one
/// that names its folder.
inline constexpr const char* off_variable = "FLAME_NO_JOURNAL";
inline constexpr const char* folder_variable = "FLAME_JOURNAL_DIR";

/// Where the journal is by the environment: off when `off_variable` is set; the folder that
/// `folder_variable` names; otherwise the platform's own folder of a user's data, with "flame" in
/// it: $XDG_DATA_HOME, or ~/.local/share, on Linux; %LOCALAPPDATA% on Windows. Off when there is
/// none.
Place place_from_environment();

/// Appends the entries at the end of the journal in one write of their whole lines, flushed to
/// the disk, the folder made first when it is missing; a line left torn at the end by a crash is
/// closed first, so that it stays a line of its own. False and in `problem` one line saying why
/// not, in Korean.
bool append(const Place& place, std::span<const Entry> entries, std::string& problem);

/// Reads the journal, entries of `item` alone when one is given; a journal not made yet is empty.
/// Nothing is ever changed in it. False and in `problem` one line saying why when it cannot be
/// read.
bool read_journal(const Place& place, const std::string* item, Contents& contents,
                  std::string& problem);

}  // namespace flame::journal
