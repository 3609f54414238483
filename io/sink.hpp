#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

namespace flame {

/// Where a writer's text goes, piece by piece, in the order written: a program's standard output
/// (`StreamSink`), or a text kept whole (`StringSink`).
class Sink {
 public:
  Sink() = default;
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  Sink(Sink&&) = delete;
  Sink& operator=(Sink&&) = delete;
  virtual ~Sink() = default;

  virtual void write(std::string_view text) = 0;
  /// Sends on what was written, and says whether all of it could be: a stream that failed (a
  /// closed pipe, a full disk) says no.
  virtual bool flush() { return true; }
};

inline Sink& operator<<(Sink& sink, std::string_view text) {
  sink.write(text);
  return sink;
}

inline Sink& operator<<(Sink& sink, char c) {
  sink.write(std::string_view(&c, 1));
  return sink;
}

void write_whole(Sink& sink, long long number);
void write_whole(Sink& sink, unsigned long long number);

/// A whole number in decimal digits, a minus before a negative one. Bytes and booleans are not
/// numbers here: a writer says what it means by them.
template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool> &&
         !std::same_as<Number, signed char> && !std::same_as<Number, unsigned char>) Sink&
operator<<(Sink& sink, Number number) {
  if constexpr (std::signed_integral<Number>) {
    write_whole(sink, static_cast<long long>(number));
  } else {
    write_whole(sink, static_cast<unsigned long long>(number));
  }
  return sink;
}

/// A sink that keeps the text, for a caller that wants it whole.
class StringSink final : public Sink {
 public:
  void write(std::string_view text) override { text_.append(text); }

  const std::string& str() const { return text_; }
  /// The text, leaving the sink empty.
  std::string take() { return std::exchange(text_, {}); }

 private:
  std::string text_;
};

}  // namespace flame
