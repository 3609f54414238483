// Windows: a standard handle that is a console is read and written with the console's
// wide-character functions, so Korean shows and is typed correctly whatever the code page. A pipe
// or a file carries bytes in the console's input or output code page when there is a console, else
// in the system's ANSI code page; they are converted through UTF-16.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/converting_buffers.hpp"
#include "platform/platform_console.hpp"
#include "platform/unicode_converters.hpp"
#include "text/utf8.hpp"

namespace flame {
namespace {

/// UTF-16 to `code_page`, appended to `output`; an unmappable character becomes "?".
void append_wide_as(UINT code_page, const std::wstring& wide, std::string& output) {
  if (wide.empty()) return;
  const int wide_size = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(code_page, 0, wide.data(), wide_size, nullptr, 0,
                                       code_page == CP_UTF8 ? nullptr : "?", nullptr);
  if (size <= 0) return;
  const std::size_t start = output.size();
  output.resize(start + static_cast<std::size_t>(size));
  WideCharToMultiByte(code_page, 0, wide.data(), wide_size, output.data() + start, size,
                      code_page == CP_UTF8 ? nullptr : "?", nullptr);
}

/// `bytes` in `code_page` to UTF-16; invalid bytes become the code page's default character.
std::wstring as_wide(UINT code_page, std::string_view bytes) {
  if (bytes.empty()) return {};
  std::wstring wide(bytes.size(), L'\0');  // never more characters than bytes
  const int count = MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()),
                                        wide.data(), static_cast<int>(wide.size()));
  wide.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  return wide;
}

/// Bytes in a legacy code page to UTF-8.
class CodePageDecoder final : public TextConverter {
 public:
  explicit CodePageDecoder(UINT code_page) : code_page_(code_page) {}

  std::size_t convert(std::string_view input, std::string& output, bool at_end) override {
    // A lead byte of a double-byte character at the very end waits for its trail byte.
    std::size_t end = 0;
    while (end < input.size()) {
      const std::size_t length =
          IsDBCSLeadByteEx(code_page_, static_cast<BYTE>(input[end])) != 0 ? 2 : 1;
      if (end + length > input.size()) break;
      end += length;
    }
    if (at_end) end = input.size();
    append_wide_as(CP_UTF8, as_wide(code_page_, input.substr(0, end)), output);
    return end;
  }

 private:
  UINT code_page_;
};

/// UTF-8 to bytes in a legacy code page.
class CodePageEncoder final : public TextConverter {
 public:
  explicit CodePageEncoder(UINT code_page) : code_page_(code_page) {}

  std::size_t convert(std::string_view input, std::string& output, bool at_end) override {
    std::size_t end = input.size();
    if (!at_end) {
      // A sequence cut off at the end waits for the rest; it is at most four bytes long.
      for (std::size_t back = 1; back <= 4 && back <= input.size(); ++back) {
        if (utf8::is_cut_off(input.substr(input.size() - back))) {
          end = input.size() - back;
          break;
        }
      }
    }
    append_wide_as(code_page_, as_wide(CP_UTF8, input.substr(0, end)), output);
    return end;
  }

 private:
  UINT code_page_;
};

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

UINT or_ansi(UINT code_page) { return code_page != 0 ? code_page : GetACP(); }

/// `Converter` for a legacy code page; UTF-8 passes through as it is.
template <class Converter>
std::unique_ptr<TextConverter> converter_for(UINT code_page) {
  if (code_page == CP_UTF8) return std::make_unique<IdentityConverter>();
  return std::make_unique<Converter>(code_page);
}

constexpr wchar_t end_of_file_key = 0x1A;  // Ctrl+Z, typed to end console input

std::unique_ptr<ConvertingInputBuffer> input_buffer(HANDLE handle) {
  if (is_console(handle)) {
    return std::make_unique<ConvertingInputBuffer>(
        [handle](char* bytes, std::size_t size) -> std::ptrdiff_t {
          std::wstring wide(size / sizeof(wchar_t), L'\0');
          DWORD read = 0;
          if (ReadConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &read, nullptr) ==
              0) {
            return -1;
          }
          if (read > 0 && wide[0] == end_of_file_key) return 0;
          std::memcpy(bytes, wide.data(), read * sizeof(wchar_t));
          return static_cast<std::ptrdiff_t>(read * sizeof(wchar_t));
        },
        std::make_unique<Utf16ToUtf8Converter>());
  }
  std::unique_ptr<TextConverter> decoder = converter_for<CodePageDecoder>(or_ansi(GetConsoleCP()));
  return std::make_unique<ConvertingInputBuffer>(
      [handle](char* bytes, std::size_t size) -> std::ptrdiff_t {
        DWORD read = 0;
        if (ReadFile(handle, bytes, static_cast<DWORD>(size), &read, nullptr) == 0) {
          return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;  // a closed pipe is its end
        }
        return static_cast<std::ptrdiff_t>(read);
      },
      std::move(decoder));
}

ByteSink handle_sink(HANDLE handle) {
  return [handle](const char* bytes, std::size_t size) {
    while (size > 0) {
      DWORD written = 0;
      if (WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr) == 0 ||
          written == 0) {
        return false;
      }
      bytes += written;
      size -= written;
    }
    return true;
  };
}

std::unique_ptr<ConvertingOutputBuffer> output_buffer(HANDLE handle) {
  if (is_console(handle)) {
    return std::make_unique<ConvertingOutputBuffer>(
        [handle](const char* bytes, std::size_t size) {
          std::wstring wide(size / sizeof(wchar_t), L'\0');
          std::memcpy(wide.data(), bytes, wide.size() * sizeof(wchar_t));
          std::size_t done = 0;
          while (done < wide.size()) {
            DWORD written = 0;
            if (WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                              &written, nullptr) == 0 ||
                written == 0) {
              return false;
            }
            done += written;
          }
          return true;
        },
        std::make_unique<Utf8ToUtf16Converter>());
  }
  std::unique_ptr<TextConverter> encoder =
      converter_for<CodePageEncoder>(or_ansi(GetConsoleOutputCP()));
  return std::make_unique<ConvertingOutputBuffer>(handle_sink(handle), std::move(encoder));
}

/// UTF-8 bytes as they are, for a pipe or a file; nothing for a console window.
std::unique_ptr<ConvertingOutputBuffer> utf8_output_buffer(HANDLE handle) {
  if (is_console(handle)) return nullptr;
  return std::make_unique<ConvertingOutputBuffer>(handle_sink(handle),
                                                  std::make_unique<IdentityConverter>());
}

}  // namespace

struct PlatformConsole::Streams {
  std::unique_ptr<ConvertingInputBuffer> in_buffer = input_buffer(GetStdHandle(STD_INPUT_HANDLE));
  std::unique_ptr<ConvertingOutputBuffer> out_buffer =
      output_buffer(GetStdHandle(STD_OUTPUT_HANDLE));
  std::unique_ptr<ConvertingOutputBuffer> err_buffer =
      output_buffer(GetStdHandle(STD_ERROR_HANDLE));
  std::unique_ptr<ConvertingOutputBuffer> utf8_out_buffer =
      utf8_output_buffer(GetStdHandle(STD_OUTPUT_HANDLE));
  std::istream in{in_buffer.get()};
  std::ostream out{out_buffer.get()};
  std::ostream err{err_buffer.get()};
  std::ostream utf8_out{utf8_out_buffer ? utf8_out_buffer.get() : out_buffer.get()};
};

PlatformConsole::PlatformConsole() : streams_(std::make_unique<Streams>()) {
  streams_->err.setf(std::ios::unitbuf);  // errors show at once
}

std::vector<std::string> PlatformConsole::arguments(int /*argc*/, char** /*argv*/) {
  // The wide command line has every character, whatever the code page.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    std::string argument;
    append_wide_as(CP_UTF8, wide[i], argument);
    arguments.push_back(std::move(argument));
  }
  LocalFree(static_cast<HLOCAL>(wide));
  return arguments;
}

PlatformConsole::~PlatformConsole() {
  streams_->out.flush();
  streams_->utf8_out.flush();
  streams_->err.flush();
}

bool PlatformConsole::is_interactive() const {
  return is_console(GetStdHandle(STD_INPUT_HANDLE)) && is_console(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool PlatformConsole::input_is_interactive() const {
  return is_console(GetStdHandle(STD_INPUT_HANDLE));
}

std::istream& PlatformConsole::in() { return streams_->in; }
std::ostream& PlatformConsole::out() { return streams_->out; }
std::ostream& PlatformConsole::err() { return streams_->err; }
std::ostream& PlatformConsole::utf8_out() { return streams_->utf8_out; }

}  // namespace flame
