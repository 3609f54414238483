#pragma once

#include <ostream>
#include <string_view>

#include "io/sink.hpp"

namespace flame {

/// A sink that writes each piece to a stream as it comes (a terminal sees a prompt before the
/// program waits for its answer).
class StreamSink final : public Sink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}

  void write(std::string_view text) override {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  bool flush() override {
    out_.flush();
    return static_cast<bool>(out_);
  }

 private:
  std::ostream& out_;
};

}  // namespace flame
