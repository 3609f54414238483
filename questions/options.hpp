#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace flame::questions {

/// What follows an option on a command line.
enum class OptionValue {
  none,   ///< nothing: the option is a switch
  text,   ///< one argument: an expression, a stat, a number of uses
  money,  ///< an amount, which a shell may have split in two ("1억 5000만")
  lines,  ///< report lines, up to the next option (or "-" for the input)
};

/// An option of a question, and everything else that names it: its help, the word a dialogue
/// takes for it and the name of the page's field that gives it.
struct Option {
  std::string_view name;  ///< "--uses"
  OptionValue value;
  /// How `--help` writes it with its value ("--uses N"), and what it does, with `|` joining words
  /// that stay on one line. Options whose form of question `--help` shows above its list (a
  /// comparison, a roll to rate, a score) have no line of their own in the list.
  std::string_view help_form;
  std::string_view help;
  /// The word a dialogue takes for it ("횟수"); none for the options a dialogue has no use for.
  std::string_view dialogue_word;
  /// What the page calls the field that gives it, in its problems ("횟수"); none where the page
  /// has no such field.
  std::string_view page_field;
};

/// Every option a question takes, in the order `--help` lists them.
inline constexpr std::array<Option, 13> options = {{
    {"--compare", OptionValue::none, {}, {}, "비교", {}},
    {"--roll", OptionValue::lines, {}, {}, "평가", {}},
    {"--score", OptionValue::text, {}, {}, "점수", "점수 식"},
    {"--main", OptionValue::text, "--main 능력치",
     "주 능력치 (STR, DEX, INT, LUK) 로 만든 점수 식을 --score 대신 씁니다: "
     "주|능력치|+|0.1×부|능력치|+|4×공격력|+|10×올스탯 (INT|는 공격력 대신 마력). "
     "답이 그 식을 보여 주니 고쳐서 --score 로 쓸 수 있습니다",
     "주스탯", "주 능력치"},
    {"--sub", OptionValue::text, "--sub 능력치", "--main 의 식에 넣을 부 능력치", "부스탯",
     "부 능력치"},
    {"--uses", OptionValue::text, "--uses N",
     "N번 안에 한 번 이상 이룰 확률도 보여 줍니다 (N은 1에서 10,000까지). 점수와 함께: N번을 "
     "가장 좋게 쓰는 규칙 (남은 횟수마다 멈출 점수)",
     "횟수", "횟수"},
    {"--budget", OptionValue::money, "--budget 예산",
     "--uses 대신: 예산으로 살 수 있는 횟수 (예산 ÷ --price, 나머지는 버림). --compare 에는 "
     "불꽃마다 제 가격으로",
     "예산", "예산"},
    {"--price", OptionValue::money, "--price 가격",
     "평균 비용과 50/90/99% 확률로 드는 비용도 보여 줍니다 (조건, 또는 --score 나 --main 과 "
     "함께). --compare 에는 --price|강환불=가격 --price|영환불=가격",
     "가격", "한 번의 가격"},
    {"--worth", OptionValue::money, "--worth 금액",
     "점수 1점이 내게 얼마의 값인지 (가격처럼 씁니다). 점수와 --price 와 함께: 한 번의 비용을 "
     "점수로 쳐서 규칙을 정하고, --uses 없이도 멈출 점수를 줍니다",
     "가치", "점수 1점의 값"},
    {"--json",
     OptionValue::none,
     "--json",
     "결과를 JSON 객체 하나로 출력합니다 (늘 UTF-8)",
     {},
     {}},
    {"--help", OptionValue::none, "-h, --help", "이 도움말을 출력합니다", {}, {}},
    {"--version", OptionValue::none, "--version", "버전을 출력합니다", {}, {}},
    {"--",
     OptionValue::none,
     "--",
     "이 뒤의 인수는 옵션으로 읽지 않습니다 (-25 처럼 수인 인수는 어디서나 값입니다)",
     {},
     {}},
}};

/// The option named `name` ("-h" is `--help`), or nothing.
std::optional<Option> find_option(std::string_view name);

/// The option a dialogue's `word` stands for ("예산": `--budget`), or nothing.
std::optional<Option> dialogue_option(std::string_view word);

}  // namespace flame::questions
