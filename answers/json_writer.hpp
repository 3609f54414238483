#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/sink.hpp"

namespace flame::answers {

/// A JSON string of UTF-8 text: quotes around it, and `"`, `\` and control characters escaped.
std::string json_string(std::string_view text);

/// Writes JSON with object and array scopes: separators and line breaks are placed by the
/// writer. A scope is written on one line, or with each member on a line of its own; a member of
/// a one-line scope can start a new line, deeper than the line before. The text is made aside and
/// goes to the stream in one piece when the outermost value is complete.
class JsonWriter {
 public:
  enum class Layout { one_line, member_lines };

  /// With `page`, the writer's user writes the page's form of an answer: beside each figure the
  /// words people read it in, and nothing that the page does not show.
  explicit JsonWriter(Sink& out, bool page = false) : out_(out), page_(page) {}

  [[nodiscard]] bool for_page() const { return page_; }

  void begin_object(Layout layout = Layout::one_line) { begin('{', '}', layout); }
  void begin_array(Layout layout = Layout::one_line) { begin('[', ']', layout); }
  /// Closes the innermost scope.
  void end();

  /// Starts a member of the current object.
  JsonWriter& key(std::string_view name);
  /// The next member of the current one-line scope starts a new line, `deeper` columns deeper.
  void break_line(int deeper) { break_deeper_ = deeper; }

  void string(std::string_view text);
  void number(std::int64_t value);
  /// A number already written as JSON: "0.25", "-3".
  void number_text(std::string_view text);
  /// Any value already written as JSON, whole: an object that another writer wrote.
  void json_text(std::string_view json) { number_text(json); }
  void boolean(bool value);
  void null();
  void strings(const std::vector<std::string>& texts);

 private:
  struct Scope {
    char closer;
    Layout layout;
    int indent;  ///< of the line the scope opened on
    bool empty = true;
  };

  void begin(char opener, char closer, Layout layout);
  /// Writes what comes before a member or an element: a comma, a blank or a line break.
  void before_item();
  /// Writes what comes before a value: nothing after a key.
  void before_value();
  /// Sends the text to the stream once the outermost value is complete.
  void after_value();
  /// Starts a line at the current indent.
  void new_line();

  Sink& out_;
  bool page_ = false;
  std::string text_;
  std::vector<Scope> scopes_;
  int indent_ = 0;  ///< of the current line
  int break_deeper_ = 0;
  bool after_key_ = false;
};

}  // namespace flame::answers
