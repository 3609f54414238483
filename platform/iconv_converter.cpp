#include "platform/iconv_converter.hpp"

#include <array>
#include <cerrno>
#include <utility>

#include "text/utf8.hpp"

namespace flame {
namespace {

const iconv_t no_handle = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

}  // namespace

std::unique_ptr<IconvConverter> IconvConverter::open(const std::string& from,
                                                     const std::string& to) {
  iconv_t handle = iconv_open(to.c_str(), from.c_str());
  if (handle == no_handle) return nullptr;
  // U+FFFD where UTF-8 is written; a question mark, which every codeset has, elsewhere.
  std::string replacement = to == "UTF-8" ? "\xEF\xBF\xBD" : "?";
  return std::unique_ptr<IconvConverter>(
      new IconvConverter(handle, std::move(replacement), from == "UTF-8"));
}

IconvConverter::IconvConverter(iconv_t handle, std::string replacement, bool from_utf8)
    : handle_(handle), replacement_(std::move(replacement)), from_utf8_(from_utf8) {}

IconvConverter::~IconvConverter() { iconv_close(handle_); }

std::size_t IconvConverter::convert(std::string_view input, std::string& output, bool at_end) {
  // iconv's interface takes non-const pointers to the input, but does not write through them.
  char* in = const_cast<char*>(input.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  std::size_t in_left = input.size();
  std::array<char, 4096> buffer{};
  while (in_left > 0) {
    char* out = buffer.data();
    std::size_t out_left = buffer.size();
    const std::size_t result = iconv(handle_, &in, &in_left, &out, &out_left);
    const int error = errno;  // before anything else can change it
    output.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
    if (result != static_cast<std::size_t>(-1)) continue;
    if (error == E2BIG) continue;           // the buffer is full: write it out and go on
    if (error == EINVAL && !at_end) break;  // cut off at the end: wait for the rest
    // An invalid or unconvertible sequence (or one cut off for good): one replacement, and the
    // conversion goes on after it: after a whole UTF-8 character that has no match, else after
    // one byte. A stateful codeset shifts back to its initial state first, so the replacement
    // reads as itself.
    std::size_t skip = 1;
    if (from_utf8_) {
      if (const auto decoded = utf8::decode_front(std::string_view(in, in_left))) {
        skip = decoded->length;
      }
    }
    write_shift_reset(output);
    output += replacement_;
    in += skip;
    in_left -= skip;
  }
  if (at_end) write_shift_reset(output);  // a stateful codeset ends in its initial state
  return input.size() - in_left;
}

void IconvConverter::write_shift_reset(std::string& output) {
  std::array<char, 16> buffer{};  // a shift sequence is a few bytes at most
  char* out = buffer.data();
  std::size_t out_left = buffer.size();
  iconv(handle_, nullptr, nullptr, &out, &out_left);
  output.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
}

}  // namespace flame
