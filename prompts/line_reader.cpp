#include "prompts/line_reader.hpp"

#include <limits>

namespace flame {

LineStatus read_line(std::istream& in, std::string& line, std::size_t max_bytes) {
  using traits = std::istream::traits_type;
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return LineStatus::end_of_input;
  bool read_any = false;
  for (;;) {
    const traits::int_type next = buffer->sbumpc();
    if (traits::eq_int_type(next, traits::eof())) {
      in.setstate(std::ios::eofbit);
      if (!read_any) return LineStatus::end_of_input;
      if (line.size() > max_bytes) {  // a carriage return with no line feed after it
        line.clear();
        return LineStatus::too_long;
      }
      return LineStatus::complete;
    }
    read_any = true;
    const char byte = traits::to_char_type(next);
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return LineStatus::complete;
    }
    // One byte past the cap may still be the carriage return of the line end.
    if (line.size() == max_bytes + 1 || (line.size() == max_bytes && byte != '\r')) {
      line.clear();
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      return LineStatus::too_long;
    }
    line.push_back(byte);
  }
}

}  // namespace flame
