#include "answers/json_writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace flame::answers {
namespace {

/// Appends `text` as a JSON string: runs of characters that need no escape go in at once.
void append_json_string(std::string& into, std::string_view text) {
  const auto needs_escape = [](char c) {
    // The cast keeps the bytes of multi-byte UTF-8 out: where char is signed they are negative and
    // would count as below 0x20.
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  };
  into += '"';
  std::string_view::const_iterator at = text.begin();
  for (;;) {
    const std::string_view::const_iterator escaped = std::find_if(at, text.end(), needs_escape);
    into.append(at, escaped);
    if (escaped == text.end()) break;
    const char c = *escaped;
    if (c == '"' || c == '\\') {
      into += '\\';
      into += c;
    } else {
      constexpr std::string_view hex = "0123456789abcdef";
      into += "\\u00";
      into += hex[static_cast<unsigned char>(c) >> 4U];
      into += hex[static_cast<unsigned char>(c) & 0xFU];
    }
    at = escaped + 1;
  }
  into += '"';
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  append_json_string(quoted, text);
  return quoted;
}

void JsonWriter::before_item() {
  if (scopes_.empty()) return;
  Scope& scope = scopes_.back();
  if (!scope.empty) text_ += ',';
  // Counts from the scope's own indent, not from indent_, which break_line may have left deeper
  // inside a nested scope.
  if (scope.layout == Layout::member_lines) {
    indent_ = scope.indent + 2;
    new_line();
  } else if (break_deeper_ != 0) {
    indent_ += break_deeper_;
    new_line();
  } else if (!scope.empty) {
    text_ += ' ';
  }
  // A break serves one item, even where the member-lines layout ignored its depth.
  break_deeper_ = 0;
  scope.empty = false;
}

void JsonWriter::new_line() {
  text_ += '\n';
  text_.append(static_cast<std::size_t>(indent_), ' ');
}

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  before_item();
}

void JsonWriter::after_value() {
  if (!scopes_.empty()) return;
  out_.write(text_);
  text_.clear();
}

void JsonWriter::begin(char opener, char closer, Layout layout) {
  before_value();
  text_ += opener;
  scopes_.push_back({closer, layout, indent_});
}

void JsonWriter::end() {
  // Copied, since pop_back destroys the entry; a scope must be open here.
  const Scope scope = scopes_.back();
  scopes_.pop_back();
  // An empty scope closes on its opening line, as in [].
  if (scope.layout == Layout::member_lines && !scope.empty) {
    indent_ = scope.indent;
    new_line();
  }
  text_ += scope.closer;
  after_value();
}

JsonWriter& JsonWriter::key(std::string_view name) {
  before_item();
  append_json_string(text_, name);
  text_ += ": ";
  after_key_ = true;
  return *this;
}

void JsonWriter::string(std::string_view text) {
  before_value();
  append_json_string(text_, text);
  after_value();
}

void JsonWriter::number(std::int64_t value) {
  before_value();
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion fits.
  std::array<char, 24> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  text_.append(digits.data(), end);
  after_value();
}

void JsonWriter::number_text(std::string_view text) {
  before_value();
  text_ += text;
  after_value();
}

void JsonWriter::boolean(bool value) {
  before_value();
  text_ += value ? "true" : "false";
  after_value();
}

void JsonWriter::null() {
  before_value();
  text_ += "null";
  after_value();
}

void JsonWriter::strings(const std::vector<std::string>& texts) {
  begin_array();
  for (const std::string& text : texts) string(text);
  end();
}

}  // namespace flame::answers
