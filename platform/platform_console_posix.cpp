// POSIX: the console's encoding is the codeset of the locale's character type. UTF-8 (and the
// C locale, read as UTF-8) passes through the standard streams untouched; any other codeset is
// converted both ways with iconv.

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <iostream>
#include <optional>

#include "platform/codeset.hpp"
#include "platform/converting_buffers.hpp"
#include "platform/iconv_converter.hpp"
#include "platform/platform_console.hpp"

namespace flame {
namespace {

std::ptrdiff_t read_descriptor(int descriptor, char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor, bytes, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool write_descriptor(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(descriptor, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

struct PlatformConsole::Streams {
  std::string codeset;
  // Set only when the codeset needs converting.
  std::optional<ConvertingInputBuffer> in_buffer;
  std::optional<ConvertingOutputBuffer> out_buffer;
  std::optional<ConvertingOutputBuffer> err_buffer;
  std::optional<std::istream> in;
  std::optional<std::ostream> out;
  std::optional<std::ostream> err;
};

PlatformConsole::PlatformConsole() : streams_(std::make_unique<Streams>()) {
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = nl_langinfo(CODESET);
  streams_->codeset = codeset;
  if (reads_as_utf8(codeset)) return;
  auto decoder = IconvConverter::open(codeset, "UTF-8");
  auto out_encoder = IconvConverter::open("UTF-8", codeset);
  auto err_encoder = IconvConverter::open("UTF-8", codeset);
  if (!decoder || !out_encoder || !err_encoder) return;  // iconv cannot: the bytes pass as they are
  Streams& s = *streams_;
  s.in_buffer.emplace([](char* bytes, std::size_t size) { return read_descriptor(0, bytes, size); },
                      std::move(decoder));
  s.out_buffer.emplace(
      [](const char* bytes, std::size_t size) { return write_descriptor(1, bytes, size); },
      std::move(out_encoder));
  s.err_buffer.emplace(
      [](const char* bytes, std::size_t size) { return write_descriptor(2, bytes, size); },
      std::move(err_encoder));
  s.in.emplace(&*s.in_buffer);
  s.out.emplace(&*s.out_buffer);
  s.err.emplace(&*s.err_buffer);
  s.err->setf(std::ios::unitbuf);  // errors show at once, as on the standard error stream
}

PlatformConsole::~PlatformConsole() {
  if (streams_->out) streams_->out->flush();
  if (streams_->err) streams_->err->flush();
}

std::vector<std::string> PlatformConsole::arguments(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!streams_->in) return arguments;  // UTF-8 already
  for (std::string& argument : arguments) {
    // A converter of its own for each argument: a stateful codeset starts each one afresh.
    if (auto decoder = IconvConverter::open(streams_->codeset, "UTF-8")) {
      std::string converted;
      decoder->convert(argument, converted, true);
      argument = std::move(converted);
    }
  }
  return arguments;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Windows needs the instance
bool PlatformConsole::is_interactive() const {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Windows needs the instance
bool PlatformConsole::input_is_interactive() const { return isatty(STDIN_FILENO) == 1; }

std::istream& PlatformConsole::in() { return streams_->in ? *streams_->in : std::cin; }
std::ostream& PlatformConsole::out() { return streams_->out ? *streams_->out : std::cout; }
std::ostream& PlatformConsole::err() { return streams_->err ? *streams_->err : std::cerr; }
// UTF-8 is written to the standard output stream as it is, whatever the locale's codeset.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Windows needs the instance
std::ostream& PlatformConsole::utf8_out() { return std::cout; }

}  // namespace flame
