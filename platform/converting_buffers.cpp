/*
 * Stream buffers that pass text through a converter on its way from a byte source or to a byte
 * sink. Reading goes from the source through raw_ and converted_ to the get area, refilled by
 * underflow. Writing gathers in pending_ until overflow, sync or the destructor calls drain. Until
 * the text ends, bytes the converter did not consume stay in front of the next ones.
 */
#include "platform/converting_buffers.hpp"

#include <utility>

namespace flame {
namespace {

constexpr std::size_t chunk_size = std::size_t{16} * 1024;

}  // namespace

ConvertingInputBuffer::ConvertingInputBuffer(ByteSource source,
                                             std::unique_ptr<TextConverter> converter)
    : source_(std::move(source)), converter_(std::move(converter)) {
  raw_.reserve(chunk_size);
  converted_.reserve(chunk_size);
}

ConvertingInputBuffer::int_type ConvertingInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  converted_.clear();
  // A read that brings only the first byte of a two-byte character may convert to nothing, so
  // reading goes on until there is a character to return.
  while (converted_.empty()) {
    if (at_end_ && raw_.empty()) return traits_type::eof();
    if (!at_end_) {
      const std::size_t kept = raw_.size();
      raw_.resize(kept + chunk_size);
      const std::ptrdiff_t got = source_(raw_.data() + kept, chunk_size);
      raw_.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
      // A read error ends the input just as a count of 0 does.
      at_end_ = got <= 0;
    }
    const std::size_t consumed = converter_->convert(raw_, converted_, at_end_);
    raw_.erase(0, consumed);
    if (at_end_) raw_.clear();  // whatever is left cannot be converted any more
  }
  char* begin = converted_.data();
  setg(begin, begin, begin + converted_.size());
  return traits_type::to_int_type(*gptr());
}

ConvertingOutputBuffer::ConvertingOutputBuffer(ByteSink sink,
                                               std::unique_ptr<TextConverter> converter)
    : sink_(std::move(sink)), converter_(std::move(converter)) {
  pending_.resize(chunk_size);
  setp(pending_.data(), pending_.data() + pending_.size());
}

ConvertingOutputBuffer::~ConvertingOutputBuffer() { drain(true); }

bool ConvertingOutputBuffer::drain(bool at_end) {
  if (failed_) return false;
  const auto used = static_cast<std::size_t>(pptr() - pbase());
  encoded_.clear();
  const std::size_t consumed =
      converter_->convert(std::string_view(pbase(), used), encoded_, at_end);
  // A sequence cut off at the end moves to the front and waits for the rest.
  std::char_traits<char>::move(pending_.data(), pbase() + consumed, used - consumed);
  // setp puts the write position back at the start, so pbump must follow it: with 2 bytes kept,
  // the next goes to index 2.
  setp(pending_.data(), pending_.data() + pending_.size());
  pbump(static_cast<int>(used - consumed));
  // A failure is permanent: every later drain returns false at once.
  if (!encoded_.empty() && !sink_(encoded_.data(), encoded_.size())) failed_ = true;
  return !failed_;
}

ConvertingOutputBuffer::int_type ConvertingOutputBuffer::overflow(int_type byte) {
  if (!drain(false)) return traits_type::eof();
  // Called with eof there is no byte to store, only a flush.
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  if (pptr() == epptr()) return traits_type::eof();  // only a broken converter keeps it all
  *pptr() = traits_type::to_char_type(byte);
  pbump(1);
  return byte;
}

int ConvertingOutputBuffer::sync() { return drain(false) ? 0 : -1; }

}  // namespace flame
