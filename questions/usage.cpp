#include "questions/usage.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "notation/stat_name.hpp"
#include "option_data/report_orders.hpp"
#include "option_data/stat_names.hpp"
#include "questions/options.hpp"
#include "text/display_width.hpp"
#include "text/wrap.hpp"

namespace flame::questions {
namespace {

/// A form or an option with what it does.
struct Entry {
  std::string_view form;
  std::string_view does;
};

/// The forms of a question: each on a line of its own, what it answers below it.
constexpr std::array<Entry, 10> forms = {{
    {"flame-odds 레벨 종류 불꽃", "능력치마다 나올 확률, 평균, 중앙값, 최고값"},
    {"flame-odds 레벨 종류 불꽃 능력치", "그 능력치 하나: 합계마다 나올 확률"},
    {"flame-odds 레벨 종류 불꽃 조건...", "조건을 모두 한 번에 이룰 확률과 필요한 횟수"},
    {"flame-odds 레벨 종류 --compare 조건...",
     "강환불과 영환불을 나란히 비교 (조건 대신 --main 과 --budget 이면 어느 불꽃의 예산이 더 "
     "멀리 가는지)"},
    {"flame-odds 레벨 종류 불꽃 --roll 줄...",
     "뽑은 결과가 얼마나 좋은지 (상위 몇 %), 얼마나 드문지, 어떻게 나왔는지"},
    {"flame-odds 레벨 종류 불꽃 --score 식",
     "점수마다 나올 확률 (--roll 과 함께면 그 결과의 점수와 순위, 더 높은 점수가 나올 확률)"},
    {"flame-odds 레벨 종류 불꽃 --main 능력치 --uses N",
     "N번 (또는 --budget 예산으로) 쓸 때 가장 좋은 규칙: 남은 횟수마다 멈출 점수, 평균 최종 "
     "점수와 횟수. --roll 과 함께면 그 결과에서 멈출지 계속할지"},
    {"flame-odds --item \"이름 레벨 종류 불꽃 [점수]\"... --main 능력치 --budget 예산",
     "세트의 장비들 (--item 을 장비마다, 점수는 지금 결과의 것; 이름만 주면 기록의 그 장비와 "
     "마지막 결과), 불꽃마다 --price 와 함께: 어느 장비를 어떤 순서로 돌리고 어디서 멈출지, "
     "평균 횟수, 비용과 최종 점수, 예산 안에 끝날 확률. --budget 대신 --worth 도 됩니다"},
    {"flame-odds --roll -", "flame 화면을 붙여 넣으면 설정도 화면에서 읽습니다"},
    {"flame-odds", "콘솔에서 실행하면 차례로 물어 봅니다"},
}};

/// Examples, each a command line; a long one goes on after a backslash, as a shell takes it.
constexpr std::string_view examples =
    "예:\n"
    "  flame-odds 200 무기 영환불 공격력 142 이상\n"
    "  flame-odds 200 무기 영환불 보공12%이상 공격력142이상 --uses 50\n"
    "  flame-odds 200 무기 --compare 공 142 이상 \\\n"
    "      --price 강환불=1000만 --price 영환불=3000만\n"
    "  flame-odds --roll - --main STR\n"
    "  flame-odds 200 무기 영환불 --main LUK --sub DEX --budget 5억 --price 3000만\n";

/// What each part of a question is. In these texts and the others below, `|` joins words that stay
/// on one line.
constexpr std::array<Entry, 7> parts = {{
    {"레벨", "150, 160, 200"},
    {"종류", "방어구, 무기"},
    {"불꽃", "강환불, 영환불"},
    {"조건",
     "능력치, 값, 비교: 공격력|142|이상, 공격력142이상, 보공12%이상, 착감|-5|이하. 비교 말은 값 "
     "뒤에: 이상, 이하, 초과, 미만 (값에 붙인 + 도 이상: 공142+; % 는 퍼 로도). 비교 기호는 값 "
     "앞에: >= <= > < = ≥ ≤ (셸에서는 "
     "\"공격력>=142\"처럼 따옴표로). 가중 합: STR+0.5DEX60이상, STR|+|공격력x4|>=|600, "
     "\"4*공격력+STR>=600\". 착감|5|이상은 줄어드는 레벨이 5 이상 (착용|레벨|감소|-5|이하). "
     "가중치는 능력치 앞이나 뒤에 (4공격력, 4*공격력, 4x공격력, 공격력*4, "
     "공격력x4). 조건을 여럿 주면 모두 이루어야 합니다: 그대로 잇거나, 쉼표나 그리고 로 잇습니다. "
     "또는 (셸에서는 따옴표 안의 || 도) 로 이으면 어느 한쪽만 이루어도 됩니다. 그리고 가 먼저 "
     "묶입니다: A|그리고|B|또는|C 는 (A|그리고|B)|또는|C."},
    {"식", "조건에서 비교와 값을 뺀 가중 합: STR+0.1DEX+공격력x4 (또는 \"STR+0.1*DEX+4*공격력\")"},
    {"줄",
     "결과 화면의 한 줄을 인수 하나로: \"STR|:|+79\", \"보스|몬스터|공격|시|데미지|:|+12%\" (쌍점 "
     "없이 "
     "\"STR|+79\" 도 됩니다). 인수 "
     "하나에 여러 줄도 됩니다. --roll|- 이면 표준 입력에서 입력 끝까지 읽습니다. 빈 줄과 flame 의 "
     "설정 "
     "질문, 계속 질문은 건너뛰고, 결과가 여럿이면 마지막 결과를 평가합니다."},
    {"가격",
     "한 번의 가격: 30000000, 30,000,000, 3000만, 3천만, 1억|5000만, 1억5천만, 2.5억, 5억원 "
     "(1000조까지)"},
}};

/// `text` with each `|` a blank that the line is not broken at, and each `||` a `|` itself.
std::string kept_together(std::string_view text) {
  std::string kept;
  for (std::size_t start = 0;;) {
    const std::size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      kept += text.substr(start);
      return kept;
    }
    kept += text.substr(start, bar - start);
    const bool doubled = text.substr(bar).starts_with("||");
    kept += doubled ? std::string("|") : unbroken(" ");
    start = bar + (doubled ? 2 : 1);
  }
}

/// `text` padded with blanks to `columns` display columns.
std::string padded(std::string_view text, std::size_t columns) {
  std::string line(text);
  line.append(columns - std::min(columns, display_width(text)), ' ');
  return line;
}

}  // namespace

std::string usage() {
  std::string text = "사용법:\n";
  for (const Entry& form : forms) {
    text += "  ";
    text += form.form;
    text += '\n';
    text += wrap("      ", kept_together(form.does), 6) + '\n';
  }
  text += '\n';
  text += examples;
  text += '\n';
  for (const Entry& part : parts) {
    text += wrap(padded(part.form, 6), kept_together(part.does), 6) + '\n';
  }
  text += "\n옵션\n";
  // Each option's help starts in one column, a blank after the widest form.
  std::size_t form_width = 0;
  for (const Option& option : options) {
    if (!option.help.empty()) form_width = std::max(form_width, display_width(option.help_form));
  }
  for (const Option& option : options) {
    if (option.help.empty()) continue;  // shown with its form of question above
    text += wrap("  " + padded(option.help_form, form_width + 1), kept_together(option.help),
                 form_width + 3) +
            '\n';
  }
  text += "\n";
  text +=
      wrap("", "능력치 (영문은 대소문자를, 이름 안의 공백은 있든 없든 가리지 않습니다)", 2) + '\n';
  for (std::size_t kind = 0; kind < equipment_kind_names.size(); ++kind) {
    std::string names;
    for (const std::string_view stat : print_orders[kind]) {
      names += names.empty() ? "" : ", ";
      names += unbroken(stat);
    }
    text += wrap("  " + std::string(equipment_kind_names[kind]) + ": ", names, 4) + '\n';
  }
  // Each stat with its short names, as many to a line as fit.
  text += "짧은 이름\n";
  std::string line = " ";
  for (const std::string_view stat : stat::names) {
    std::string entry;
    for (const notation::StatAlias& alias : notation::stat_aliases) {
      if (alias.stat != stat) continue;
      entry += entry.empty() ? " " + std::string(stat) + ": " : ", ";
      entry += alias.alias;
    }
    if (entry.empty()) continue;
    if (display_width(line) + display_width(entry) + 1 > terminal_width) {
      text += line + '\n';
      line = " ";
    }
    line += (line == " " ? "" : " ") + entry;
  }
  return text + line + '\n';
}

}  // namespace flame::questions
