#include "questions/arguments.hpp"

#include <string>
#include <vector>

#include "notation/price.hpp"
#include "notation/stat_name.hpp"
#include "questions/options.hpp"
#include "text/blanks.hpp"
#include "text/visible_text.hpp"

namespace flame::questions {
namespace {

/// The names of the options a question takes, for a suggestion when one is misspelt.
const std::vector<std::string_view>& option_names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> named;
    for (const Option& option : options) {
      if (option.take != nullptr) named.push_back(option.name);
    }
    return named;
  }();
  return names;
}

/// The value of the option at `at`, which it passes: the next argument, or for an amount of money
/// the arguments a shell made of it ("--price 1억 5000만" unquoted), joined again.
std::string value_after(const Option& option, std::span<const std::string_view> args,
                        std::size_t& at) {
  std::string value(args[++at]);
  while (option.value == OptionValue::money && at + 1 < args.size() &&
         notation::continues_price(value, args[at + 1])) {
    value += ' ';
    value += args[++at];
  }
  return value;
}

/// Takes the option at `args[at]` and its value; false and the problem when it is none a question
/// takes (the program answers --help and --version before it reads one) or its value is missing.
bool take_option(std::span<const std::string_view> args, std::size_t& at, Arguments& sorted,
                 Problem& problem) {
  const std::string_view arg = args[at];
  const std::optional<Option> option = find_option(arg);
  if (option && option->name == "--journal") {
    problem = {"--journal 은 질문 없이 맨 앞에 씁니다: flame-odds --journal [장비]."};
    return false;
  }
  if (!option || option->take == nullptr) {
    problem = {"알 수 없는 옵션입니다: {}.", {quoted_visibly(arg)}};
    if (const auto near = notation::nearest_word(arg, option_names())) {
      problem = {"알 수 없는 옵션입니다: {}. 혹시: {}?", {quoted_visibly(arg), std::string(*near)}};
    }
    return false;
  }
  const bool takes_value =
      option->value == OptionValue::text || option->value == OptionValue::money;
  if (takes_value && at + 1 == args.size()) {
    problem = {"{} 뒤에 값을 주세요.", {std::string(arg)}};
    return false;
  }
  option->take(sorted, takes_value ? value_after(*option, args, at) : std::string());
  return true;
}

}  // namespace

std::optional<Arguments> sort_arguments(std::span<const std::string_view> args, Problem& problem) {
  Arguments sorted;
  bool options_ended = false;
  bool in_roll = false;  // after --roll, arguments up to the next option are report lines
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // "-25" is a value (a bound, a weight), never an option.
    const bool number = arg.size() > 1 && (is_digit(arg[1]) || arg[1] == '.');
    const bool dash = arg == "-" && !options_ended;
    if (dash && !in_roll) {
      problem = {"- 는 {--roll} 뒤에서만 씁니다 (결과 줄을 표준 입력에서 읽기)."};
      return std::nullopt;
    }
    if (dash) {
      sorted.roll_from_input = true;
    } else if (options_ended || !arg.starts_with('-') || number) {
      (in_roll ? sorted.roll_lines : sorted.positional).push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
      in_roll = false;
    } else {
      in_roll = arg == "--roll";
      if (!take_option(args, i, sorted, problem)) return std::nullopt;
    }
  }
  return sorted;
}

}  // namespace flame::questions
