/*
 * Writes JSON text straight to out_ as the calls arrive, keeping no document in memory. A stack of
 * open scopes remembers the closing character, layout and indent of each nested level, and every
 * item passes through before_item, which writes the comma, line break or space due. A key must be
 * followed by its value, and each begin by one end.
 */
#include "odds/json_writer.hpp"

namespace flame::odds {

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr std::string_view hex = "0123456789abcdef";
      quoted += "\\u00";
      quoted += hex[static_cast<unsigned char>(c) >> 4U];
      quoted += hex[static_cast<unsigned char>(c) & 0xFU];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

void JsonWriter::before_item() {
  if (scopes_.empty()) return;
  Scope& scope = scopes_.back();
  if (!scope.empty) out_ << ',';
  if (scope.layout == Layout::member_lines) {
    // Counted from the scope's own indent, since nested values may have moved indent_.
    indent_ = scope.indent + 2;
    out_ << '\n' << std::string(static_cast<std::size_t>(indent_), ' ');
  } else if (break_deeper_ != 0) {
    indent_ += break_deeper_;
    out_ << '\n' << std::string(static_cast<std::size_t>(indent_), ' ');
  } else if (!scope.empty) {
    out_ << ' ';
  }
  break_deeper_ = 0;
  scope.empty = false;
}

void JsonWriter::before_value() {
  if (after_key_) {
    // The key already wrote the separator, so its value must not write another.
    after_key_ = false;
    return;
  }
  before_item();
}

void JsonWriter::begin(char opener, char closer, Layout layout) {
  before_value();
  out_ << opener;
  scopes_.push_back({closer, layout, indent_});
}

void JsonWriter::end() {
  // Needs an open scope; copied because pop_back destroys the original.
  const Scope scope = scopes_.back();
  scopes_.pop_back();
  if (scope.layout == Layout::member_lines && !scope.empty) {
    indent_ = scope.indent;
    out_ << '\n' << std::string(static_cast<std::size_t>(indent_), ' ');
  }
  out_ << scope.closer;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  before_item();
  out_ << json_string(name) << ": ";
  after_key_ = true;
  return *this;
}

void JsonWriter::string(std::string_view text) {
  before_value();
  out_ << json_string(text);
}

void JsonWriter::number(std::int64_t value) {
  before_value();
  out_ << value;
}

void JsonWriter::number_text(std::string_view text) {
  before_value();
  out_ << text;
}

void JsonWriter::boolean(bool value) {
  before_value();
  out_ << (value ? "true" : "false");
}

void JsonWriter::null() {
  before_value();
  out_ << "null";
}

void JsonWriter::strings(const std::vector<std::string>& texts) {
  begin_array();
  for (const std::string& text : texts) string(text);
  end();
}

}  // namespace flame::odds
