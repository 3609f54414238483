// The page's way into the core: one roll as the console program prints it, and flame-odds with its
// arguments, as plain C functions that the page's JavaScript calls with UTF-8 strings. Each
// returns a string made with malloc, which the caller frees.

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "notation/condition.hpp"
#include "notation/report_line.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/decimal.hpp"
#include "odds/command_line.hpp"
#include "odds/json_writer.hpp"
#include "odds/readable.hpp"
#include "odds/text_format.hpp"
#include "program/messages.hpp"
#include "prompts/setting_questions.hpp"
#include "simulation/engine_random_source.hpp"
#include "simulation/simulator.hpp"

namespace {

char* copied(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

/// The arguments, each written as its length in bytes, a colon and its bytes: "3:2006:무기".
/// Nothing when the text does not hold such a list.
bool decode_arguments(std::string_view encoded, std::vector<std::string_view>& args) {
  while (!encoded.empty()) {
    const std::size_t colon = encoded.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 9) return false;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(encoded.data(), encoded.data() + colon, length);
    if (error != std::errc() || end != encoded.data() + colon) return false;
    encoded.remove_prefix(colon + 1);
    if (length > encoded.size()) return false;
    args.push_back(encoded.substr(0, length));
    encoded.remove_prefix(length);
  }
  return true;
}

/// Runs `answer` on the decoded arguments and gives {"status": n, "out": "...", "err": "..."}:
/// what it returned and wrote, or `unreadable` when the arguments cannot be decoded, or the
/// message of an exception that escaped.
template <class Answer>
char* answered(const char* encoded, std::string_view unreadable, Answer answer) {
  std::vector<std::string_view> args;
  std::ostringstream out;
  std::ostringstream err;
  int status = flame::exit_usage;
  if (!decode_arguments(encoded, args)) {
    err << unreadable;
  } else {
    try {
      status = answer(args, out, err);
    } catch (const std::exception& error) {
      err << flame::messages::unexpected_error << ' ' << error.what() << '\n';
      status = flame::exit_failure;
    }
  }
  return copied("{\"status\": " + std::to_string(status) +
                ", \"out\": " + flame::odds::json_string(out.str()) +
                ", \"err\": " + flame::odds::json_string(err.str()) + "}");
}

}  // namespace

extern "C" {

/// One roll with the page's random source: the report lines as the console program prints them,
/// or, for a setting outside the accepted ones, a text that starts with "!" and says why.
EMSCRIPTEN_KEEPALIVE char* flame_roll(int level, const char* kind, const char* item) {
  static flame::EngineRandomSource random;  // seeded once from the browser's crypto source
  std::ostringstream report;
  try {
    flame::Simulator(random, level, kind, item, report);
  } catch (const std::exception& error) {
    return copied(std::string("!") + error.what());
  }
  return copied(report.str());
}

/// flame-odds with the encoded arguments: {"status": n, "out": "...", "err": "..."}, exactly what
/// the program would exit with and write (JSON included), never an exception.
EMSCRIPTEN_KEEPALIVE char* flame_odds(const char* encoded) {
  return answered(encoded, "flame-odds: 인수를 읽을 수 없습니다.\n",
                  [](std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
                    std::istringstream no_input;
                    return flame::odds::run_odds(args, no_input, out, out, err);
                  });
}

/// The same question as flame_odds asks, with problems said to a page's user: the problem alone,
/// with neither the program's name nor its command-line help.
EMSCRIPTEN_KEEPALIVE char* flame_ask(const char* encoded) {
  return answered(encoded, "질문을 읽을 수 없습니다.\n",
                  [](std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
                    std::istringstream no_input;
                    std::string problem;
                    const std::optional<flame::odds::AskedQuestion> asked =
                        flame::odds::read_question(args, no_input, flame::odds::Audience::page,
                                                   nullptr, problem);
                    if (!asked) {
                      err << problem;
                      return flame::exit_usage;
                    }
                    return flame::odds::write_answer(asked->question, asked->json, out, err, "");
                  });
}

/// A number of an answer as flame-odds' text writes it, so that the page shows the same figures:
/// `kind` is "percent" (a chance), "plain_percent" (a chance in the stat table), "mean" (a mean in
/// the stat table, which may be negative), "one_in" ("약 N번에 1번", empty from 1% up), "uses"
/// (expected uses), "count" (a whole count) or "money"; `text` is the number as the JSON gives it,
/// a fraction "n/d" or a whole "n". Empty for what cannot be read.
EMSCRIPTEN_KEEPALIVE char* flame_readable(const char* kind, const char* text) {
  const std::string_view wanted(kind);
  std::string_view exact(text);
  // A mean may be negative: its sign is written before the magnitude.
  const bool negative = wanted == "mean" && exact.starts_with('-');
  if (negative) exact.remove_prefix(1);
  const std::optional<flame::BigFraction> value = flame::parse_fraction(exact);
  std::string shown;
  if (value && wanted == "plain_percent") {
    shown = flame::odds::plain_percent(*value);
  } else if (value && wanted == "mean") {
    shown = flame::odds::mean_text(*value, negative);
  } else if (value && wanted == "percent") {
    shown = flame::odds::readable_percent(*value);
  } else if (value && wanted == "one_in") {
    shown = flame::odds::about_one_in(*value).value_or("");
  } else if (value && wanted == "uses") {
    shown = flame::odds::uses_text(*value);
  } else if (value && wanted == "money") {
    shown = flame::odds::money_text(*value);
  } else if (value && wanted == "count" && value->denominator == flame::BigUnsigned(1)) {
    std::uint64_t count = 0;
    const std::string_view digits(text);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), count).ec == std::errc()) {
      shown = flame::odds::count_text(count);
    }
  }
  return copied(shown);
}

/// "레벨 200 · 무기 · 영환불", as the answers name a setting; empty for a setting that is none.
EMSCRIPTEN_KEEPALIVE char* flame_setting_line(int level, const char* kind, const char* item) {
  std::string_view problem;
  const std::optional<std::size_t> level_at = flame::read_level(std::to_string(level), problem);
  const std::optional<flame::EquipmentKind> equipment = flame::find_equipment_kind(kind);
  const std::optional<flame::FlameKind> flame_kind = flame::find_flame_kind(item);
  if (!level_at || !equipment || !flame_kind) return copied("");
  return copied(flame::odds::setting_line(flame::Setting{*level_at, *equipment, *flame_kind}));
}

/// The score of a roll by a score expression: its value as the answers write it, or "!" and the
/// problem with the expression or the lines (`report`: the report lines, each ending in a line
/// feed, as flame_roll gives them).
EMSCRIPTEN_KEEPALIVE char* flame_score(const char* expression, const char* report) {
  std::string problem;
  const std::optional<flame::exact::WeightedSum> score =
      flame::notation::parse_score(expression, problem);
  if (!score) return copied("!" + problem);
  std::vector<std::string_view> lines;
  for (std::string_view rest(report); !rest.empty();) {
    const std::size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  const std::optional<std::vector<flame::exact::ReportLine>> read =
      flame::notation::read_report(lines, problem);
  if (!read) return copied("!" + problem);
  return copied(flame::millionths_text(flame::exact::score_of(*read, *score)));
}

}  // extern "C"
