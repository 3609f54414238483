/*
 * Works out where the journal stands, appends entries to its file and reads them back. A `Place`
 * carries the folder from `place_from_environment` into `append` and `read_journal`; when its
 * folder is empty both succeed and touch no disk. Appending looks at the last byte of the file,
 * joins the lines into one string and hands it to the system in one call, so that writers running
 * at once do not mix their lines. Reading feeds fixed pieces to a `JournalReader`, which finds the
 * lines.
 */
#include "journal/journal_file.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace flame::journal {
namespace {

/// The value of an environment variable, as a path; empty when it is not set.
std::filesystem::path environment_path(const char* name) {
#ifdef _WIN32
  std::wstring wide;
  for (const char* c = name; *c != '\0'; ++c) wide += static_cast<wchar_t>(*c);
  const wchar_t* value = _wgetenv(wide.c_str());
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
#else
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read at start
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
#endif
}

/// Whether the file ends with a line feed, or is empty or missing.
bool ends_whole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened counts as whole, so the first line of a new journal gets no feed
  // before it.
  if (!in) return true;
  in.seekg(0, std::ios::end);
  // Empty gives 0 and a failed seek -1; stepping one byte back from the end needs at least one
  // byte.
  if (in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return last == '\n';
}

/// Writes `text` at the end of `file` in one call and flushes it to the disk.
bool write_at_end(const std::filesystem::path& file, const std::string& text) {
#ifdef _WIN32
  // With append access alone the system puts the write at the current end, even if another process
  // has just moved it; the sharing flags let that process hold the file open too.
  HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
      written == text.size() && FlushFileBuffers(handle) != 0;
  // The close comes first in the `&&`, so the handle is released even when the write failed.
  return CloseHandle(handle) != 0 && whole;
#else
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the system's own call
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // `O_APPEND` finds the end and writes as one step, which holds for a single call only: a loop
  // over pieces could let another writer's line in between.
  const ssize_t written = ::write(fd, text.data(), text.size());
  // A short write is a failure too; the torn line it may leave is closed by the next `append`.
  const bool whole = written == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && whole;
#endif
}

}  // namespace

Place place_from_environment() {
  if (!environment_path(off_variable).empty()) return {};
  if (std::filesystem::path given = environment_path(folder_variable); !given.empty()) {
    return {given};
  }
#ifdef _WIN32
  const std::filesystem::path data = environment_path("LOCALAPPDATA");
  if (data.empty()) return {};
  return {data / "flame"};
#else
  // A relative path is passed over: "relative" with HOME=/home/player gives
  // /home/player/.local/share/flame.
  if (const std::filesystem::path data = environment_path("XDG_DATA_HOME");
      !data.empty() && data.is_absolute()) {
    return {data / "flame"};
  }
  const std::filesystem::path home = environment_path("HOME");
  if (home.empty()) return {};
  return {home / ".local" / "share" / "flame"};
#endif
}

bool append(const Place& place, std::span<const Entry> entries, std::string& problem) {
  if (place.off() || entries.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(place.folder, error);
  // The error code decides, not the return value, which is also false when the folder already
  // exists.
  if (error) {
    problem = "기록을 남길 폴더를 만들 수 없습니다: " + place.folder.string() + " (" +
              error.message() + ")";
    return false;
  }
  // The closing feed travels in the same write as the entries. Two writers that both see a torn
  // end both add one, which leaves a blank line that the reader skips.
  std::string text = ends_whole(place.file()) ? "" : "\n";
  for (const Entry& entry : entries) text += entry_line(entry);
  if (!write_at_end(place.file(), text)) {
    problem = "기록을 쓸 수 없습니다: " + place.file().string();
    return false;
  }
  return true;
}

bool read_journal(const Place& place, const std::string* item, Contents& contents,
                  std::string& problem) {
  if (place.off()) return true;
  std::error_code error;
  // A check that itself fails is not taken for a missing file; the open below then decides.
  if (!std::filesystem::exists(place.file(), error)) {
    if (!error) return true;
  }
  std::ifstream in(place.file(), std::ios::binary);
  if (!in) {
    problem = "기록을 읽을 수 없습니다: " + place.file().string();
    return false;
  }
  JournalReader reader(item, contents);
  std::array<char, std::size_t{16} * 1024> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read fails for being short but still holds bytes, so they are taken before the loop
    // tests the stream: 20000 bytes come as 16384, then 3616.
    reader.take(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
  }
  // The loop stops on any failure, and only the end of the file means all was read; otherwise
  // `contents` keeps the entries found so far.
  if (!in.eof()) {
    problem = "기록을 읽다가 멈췄습니다: " + place.file().string();
    return false;
  }
  reader.end();  // a last line without its line feed
  return true;
}

}  // namespace flame::journal
