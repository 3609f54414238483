// The whole dialogue fed arbitrary bytes as its input. Whatever comes in, standard output keeps the
// structure of a session: setting prompts (each asked again only after a line on standard error),
// then, once the settings are complete, two line feeds and reports of three to six well-formed
// lines in the report order of one equipment kind, each followed by the continue question.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.hpp"
#include "fuzz_check.hpp"
#include "option_data/report_orders.hpp"
#include "prompts/console_messages.hpp"
#include "prompts/setting_messages.hpp"
#include "simulation/random_source.hpp"

namespace {

/// Draws from a fixed cycle, and stops the dialogue after `max_rolls` rolls.
class CyclingRandomSource final : public flame::RandomSource {
 public:
  struct RollCapReached : std::exception {};
  static constexpr int max_rolls = 40;
  int rolls = 0;

  void draw_distinct_positions(std::size_t n, std::span<std::size_t> positions) override {
    if (++rolls > max_rolls) throw RollCapReached{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
      positions[i] =
          (static_cast<std::size_t>(rolls) * 7 + i * 5) % n;  // distinct: 5 and 19 coprime
    }
  }
  std::size_t draw_weighted_index(std::span<const unsigned> weights) override {
    std::size_t index = (next_++) % weights.size();
    while (weights[index] == 0) index = (index + 1) % weights.size();
    return index;
  }

 private:
  std::size_t next_ = 0;
};

bool starts_with_at(std::string_view text, std::size_t& at, std::string_view prefix) {
  if (text.substr(at).starts_with(prefix)) {
    at += prefix.size();
    return true;
  }
  return false;
}

/// Position of `stat` in `order`, or nothing.
std::optional<std::size_t> order_index(const flame::ReportOrder& order, std::string_view stat) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == stat) return i;
  }
  return std::nullopt;
}

/// Whether the report lines are well formed and in the report order of `kind`.
bool report_fits(const std::vector<std::string_view>& lines, flame::EquipmentKind kind) {
  static const std::regex line_form(R"(^(.+) : ([+-])(\d+)(%?)$)");
  const flame::ReportOrder& order = flame::print_order_of(kind);
  std::optional<std::size_t> previous;
  for (const std::string_view line : lines) {
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(line.begin(), line.end(), match, line_form)) return false;
    const std::string stat = match[1].str();
    const std::optional<std::size_t> index = order_index(order, stat);
    if (!index || (previous && *index <= *previous)) return false;
    if ((match[4].length() == 1) != flame::is_percent_marked(stat)) return false;
    if (match[3].str().size() > 1 && match[3].str()[0] == '0') return false;
    const bool negative = match[2].str() == "-";
    if (negative != (stat == "착용 레벨 감소")) return false;
    previous = index;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace messages = flame::messages;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::ostringstream err;
  CyclingRandomSource random;
  std::optional<flame::ExitStatus> status;
  try {
    status = flame::run_dialogue(in, out, err, random);
  } catch (const CyclingRandomSource::RollCapReached&) {
  }
  const std::string text = out.str();
  const std::string errors = err.str();

  // Every refused answer gets exactly one line on standard error; each prompt but the first of
  // each question follows one.
  std::size_t at = 0;
  std::size_t prompts = 0;
  for (const std::string_view prompt :
       {messages::level_prompt, messages::kind_prompt, messages::item_prompt}) {
    std::size_t asked = 0;
    while (starts_with_at(text, at, prompt)) ++asked;
    if (asked == 0) {
      FUZZ_CHECK(at == text.size());  // input ended before this question
      break;
    }
    prompts += asked - 1;
  }
  std::size_t error_lines = 0;
  for (const char c : errors) error_lines += c == '\n' ? 1 : 0;
  const bool settings_complete = at < text.size() || random.rolls > 0;

  if (!settings_complete) {
    FUZZ_CHECK(random.rolls == 0);
    FUZZ_CHECK(status == flame::exit_failure);
    // The refusals, then the end of input on a line of its own after the open prompt.
    FUZZ_CHECK(error_lines == prompts + 2);
    FUZZ_CHECK(errors.ends_with("\n" + std::string(messages::input_ended) + "\n"));
    return 0;
  }
  FUZZ_CHECK(error_lines == prompts);
  FUZZ_CHECK(!status || *status == flame::exit_success);
  FUZZ_CHECK(starts_with_at(text, at, "\n\n"));

  const std::string question = "\n" + std::string(messages::continue_question) + "\n";
  std::optional<flame::EquipmentKind> kind;
  int reports = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(question, at);
    FUZZ_CHECK(end != std::string::npos);
    std::vector<std::string_view> lines;
    std::string_view block(text.data() + at, end - at);
    while (!block.empty()) {
      const std::size_t line_end = block.find('\n');
      FUZZ_CHECK(line_end != std::string_view::npos);
      lines.push_back(block.substr(0, line_end));
      block.remove_prefix(line_end + 1);
    }
    FUZZ_CHECK(lines.size() >= 3 && lines.size() <= 6);
    if (!kind) {
      for (const flame::EquipmentKind candidate :
           {flame::EquipmentKind::armor, flame::EquipmentKind::weapon}) {
        if (report_fits(lines, candidate)) kind = candidate;
      }
      FUZZ_CHECK(kind.has_value());
    }
    FUZZ_CHECK(report_fits(lines, *kind));
    ++reports;
    at = end + question.size();
  }
  // A roll stopped at the cap wrote nothing; every other roll wrote one report.
  const int completed_rolls = status ? random.rolls : random.rolls - 1;
  FUZZ_CHECK(reports == completed_rolls);
  return 0;
}
