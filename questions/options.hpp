#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "program/version.hpp"
#include "questions/arguments.hpp"
#include "questions/usage.hpp"

namespace flame::questions {

/// What follows an option on a command line.
enum class OptionValue {
  none,   ///< nothing: the option is a switch
  text,   ///< one argument: an expression, a stat, a number of uses
  money,  ///< an amount, which a shell may have split in two ("1억 5000만")
  lines,  ///< report lines, up to the next option (or "-" for the input)
};

/// An option of a question, whole: what follows it, what it sets, and everything else that names
/// it: its help, the word a dialogue takes for it and the name of the page's field that gives it.
struct Option {
  std::string_view name;  ///< "--uses"
  /// The name as it is read aloud, which the particles after it follow ("유시즈": "--uses 는").
  std::string_view reading;
  OptionValue value;
  /// What it sets in the sorted arguments, given its value (empty for a switch); none for the
  /// options that the program answers before it reads a question, or that end the options.
  void (*take)(Arguments& sorted, std::string&& value);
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
  /// Another name for it ("-h"), or none.
  std::string_view short_name{};
  /// For an option that the program answers in place of a question, wherever it stands before
  /// `--`: what it writes.
  std::string (*answer_first)() = nullptr;
};

/// Every option a question takes, in the order `--help` lists them.
inline constexpr std::array<Option, 20> options = {{
    {"--compare",
     "컴페어",
     OptionValue::none,
     [](Arguments& sorted, std::string&&) { sorted.compare = true; },
     {},
     {},
     "비교",
     "강환불과 영환불 비교"},
    {"--roll",
     "롤",
     OptionValue::lines,
     [](Arguments& sorted, std::string&&) { sorted.rate_roll = true; },
     {},
     {},
     "평가",
     "평가할 결과"},
    {"--item",
     "아이템",
     OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.items.push_back(std::move(value)); },
     {},
     {},
     "세트",
     "세트"},
    {"--score",
     "스코어",
     OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.score = std::move(value); },
     {},
     {},
     "점수",
     "점수 식"},
    {"--main", "메인", OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.main_stat = std::move(value); },
     "--main 능력치",
     "주 능력치 (STR, DEX, INT, LUK) 로 만든 점수 식을 --score 대신 씁니다: "
     "주|능력치에 부|능력치, 공격력 (INT|는 마력), 올스탯과 무기의 보공, 데미지를 주|능력치로 "
     "환산해 더합니다. 방어구는 주|능력치|+|0.1×부|능력치|+|4×공격력|+|10×올스탯, 무기는 "
     "레벨마다 보통 캐릭터로 환산합니다 (--character 를 주면 내 캐릭터로). 답이 환산과 식을 "
     "보여 주니 고쳐서 --score 로 쓸 수 있습니다",
     "주스탯", "주 능력치"},
    {"--sub", "서브", OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.sub_stat = std::move(value); },
     "--sub 능력치", "--main 의 식에 넣을 부 능력치", "부스탯", "부 능력치"},
    {"--character", "캐릭터", OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.character = std::move(value); },
     "--character 합계",
     "--main 의 환산을 내 캐릭터의 스탯 창 합계로: \"주스탯|20000 공격력|5000 보공|300 "
     "데미지|100\" (부스탯도; 빠진 합계는 보통 캐릭터의 것)",
     "캐릭터", "캐릭터"},
    {"--rate", "레이트", OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.rates.push_back(std::move(value)); },
     "--rate 환산",
     "--main 의 환산 하나를 직접: \"보공|1%|=|공격력|3\", \"공격력|1|=|4.5\" (주스탯으로). "
     "여러 번 줄 수 있습니다",
     "환산", "환산"},
    {"--uses", "유시즈", OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.uses = std::move(value); }, "--uses N",
     "N번 안에 한 번 이상 이룰 확률도 보여 줍니다 (N은 1에서 10,000까지). 점수와 함께: N번을 "
     "가장 좋게 쓰는 규칙 (남은 횟수마다 멈출 점수)",
     "횟수", "횟수"},
    {"--budget", "버짓", OptionValue::money,
     [](Arguments& sorted, std::string&& value) { sorted.budget = std::move(value); },
     "--budget 예산",
     "--uses 대신: 예산으로 살 수 있는 횟수 (예산 ÷ --price, 나머지는 버림). --compare 에는 "
     "불꽃마다 제 가격으로",
     "예산", "예산"},
    {"--price", "프라이스", OptionValue::money,
     [](Arguments& sorted, std::string&& value) { sorted.prices.push_back(std::move(value)); },
     "--price 가격",
     "평균 비용과 50/90/99% 확률로 드는 비용도 보여 줍니다 (조건, 또는 --score 나 --main 과 "
     "함께). --compare 에는 --price|강환불=가격 --price|영환불=가격",
     "가격", "한 번의 가격"},
    {"--worth", "워스", OptionValue::money,
     [](Arguments& sorted, std::string&& value) { sorted.worth = std::move(value); },
     "--worth 금액",
     "점수 1점이 내게 얼마의 값인지 (가격처럼 씁니다). 점수와 --price 와 함께: 한 번의 비용을 "
     "점수로 쳐서 규칙을 정하고, --uses 없이도 멈출 점수를 줍니다",
     "가치", "점수 1점의 값"},
    {"--json",
     "제이슨",
     OptionValue::none,
     [](Arguments& sorted, std::string&&) { sorted.format = answers::Format::json; },
     "--json",
     "결과를 JSON 객체 하나로 출력합니다 (늘 UTF-8)",
     {},
     {}},
    {"--detail",
     "디테일",
     OptionValue::none,
     [](Arguments& sorted, std::string&&) { sorted.detail = true; },
     "--detail",
     "결정을 주는 답 (진행 중의 평가, 예산이나 가치의 규칙) 을 짧은 결론 대신 전부 보여 줍니다",
     "자세히",
     {}},
    {"--equipment", "이큅먼트", OptionValue::text,
     [](Arguments& sorted, std::string&& value) { sorted.item = std::move(value); },
     "--equipment 이름",
     "진행 중인 장비의 이름: 평가한 결과를 그 이름으로 기록에 남깁니다 (없으면 \"이름 없는 "
     "장비\")",
     "장비", "장비 이름"},
    {"--no-journal",
     "노 저널",
     OptionValue::none,
     [](Arguments& sorted, std::string&&) { sorted.no_journal = true; },
     "--no-journal",
     "기록을 남기지도 읽지도 않습니다 (FLAME_NO_JOURNAL 환경 변수도 같습니다; 기록할 폴더는 "
     "FLAME_JOURNAL_DIR)",
     {},
     {}},
    {"--journal",
     "저널",
     OptionValue::none,
     nullptr,
     "--journal [장비]",
     "기록: 장비마다 결과와 판정, 쓴 횟수와 돈, 최고 점수와 운 (--json, --csv, --detail 과 "
     "함께)",
     {},
     {}},
    {"--help",
     "헬프",
     OptionValue::none,
     nullptr,
     "-h, --help",
     "이 도움말을 출력합니다",
     {},
     {},
     "-h",
     usage},
    {"--version",
     "버전",
     OptionValue::none,
     nullptr,
     "--version",
     "버전을 출력합니다",
     {},
     {},
     {},
     [] { return "flame-odds " + std::string(version) + "\n"; }},
    {"--",
     "",
     OptionValue::none,
     nullptr,
     "--",
     "이 뒤의 인수는 옵션으로 읽지 않습니다 (-25 처럼 수인 인수는 어디서나 값입니다)",
     {},
     {}},
}};

/// The option named `name`, by its name or its short name ("-h"), or nothing.
std::optional<Option> find_option(std::string_view name);

/// The option a dialogue's `word` stands for ("예산": `--budget`), or nothing.
std::optional<Option> dialogue_option(std::string_view word);

}  // namespace flame::questions
