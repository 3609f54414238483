#include "odds/command_line.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flame_version.hpp"
#include "odds/condition.hpp"
#include "odds/json_output.hpp"
#include "odds/query.hpp"
#include "odds/summary.hpp"
#include "odds/text_output.hpp"
#include "option_data/settings.hpp"
#include "text/whole_number.hpp"

namespace flame::odds {
namespace {

constexpr std::string_view usage =
    "사용법: flame-odds 레벨 종류 불꽃 [조건]... [--json]\n"
    "  레벨   150, 160, 200\n"
    "  종류   방어구, 무기\n"
    "  불꽃   강환불, 영환불\n"
    "  조건   능력치>=값, 능력치<=값, 또는 가중치*능력치+가중치*능력치+...>=값\n"
    "         (능력치는 그 이름 그대로; 예: \"최대 HP>=3000\" \"STR+0.1*최대 HP>=150\")\n"
    "         조건을 여럿 주면 모두 이루어야 합니다.\n"
    "  --json 결과를 JSON 객체 하나로 출력합니다.\n"
    "  --help 이 도움말을 출력합니다.\n"
    "  --version 프로그램의 버전을 출력합니다.\n"
    "조건이 없으면 능력치마다 나올 확률, 평균, 중앙값, 최고값을 보여 주고,\n"
    "조건이 있으면 한 번에 이룰 확률과 필요한 재설정 횟수를 보여 줍니다.\n";

/// A problem with the command line, followed by the usage.
std::string with_usage(std::string_view problem) {
  return std::string(problem) + "\n\n" + std::string(usage);
}

/// The question a command line asks, or nothing and in `problem` what to say about it, in Korean.
std::optional<Query> parse_query(std::span<const std::string_view> args, std::string& problem) {
  Query query;
  std::vector<std::string_view> positional;
  for (const std::string_view arg : args) {
    if (arg == "--json") {
      query.json = true;
    } else if (arg.starts_with("--")) {
      problem = with_usage("알 수 없는 옵션입니다: " + std::string(arg));
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() < 3) {
    problem = with_usage("레벨, 종류, 불꽃을 모두 주세요.");
    return std::nullopt;
  }

  const std::optional<WholeNumber> level = read_whole_number(positional[0]);
  const std::optional<std::int64_t> level_value = level ? level->value() : std::nullopt;
  const std::optional<std::size_t> level_at =
      level_value ? level_index(*level_value) : std::nullopt;
  if (!level_at) {
    problem = with_usage("지원하지 않는 레벨입니다: " + std::string(positional[0]));
    return std::nullopt;
  }
  const std::optional<EquipmentKind> kind = find_equipment_kind(positional[1]);
  if (!kind) {
    problem = with_usage("지원하지 않는 아이템 종류입니다: " + std::string(positional[1]));
    return std::nullopt;
  }
  const std::optional<FlameKind> item = find_flame_kind(positional[2]);
  if (!item) {
    problem = with_usage("지원하지 않는 환생의 불꽃 종류입니다: " + std::string(positional[2]));
    return std::nullopt;
  }
  query.setting = Setting{*level_at, *kind, *item};

  for (std::size_t i = 3; i < positional.size(); ++i) {
    std::optional<LinearCondition> condition = parse_condition(positional[i], problem);
    if (!condition) {
      problem += "\n도움말: flame-odds --help\n";
      return std::nullopt;
    }
    query.conditions.push_back(std::move(*condition));
    query.condition_texts.emplace_back(positional[i]);
  }
  return query;
}

/// Writes the answer: text to `out`, or with --json one JSON object to `json_out`.
void answer_query(const Query& query, std::ostream& out, std::ostream& json_out) {
  const RollTables tables = roll_tables(query.setting);
  const bool with_conditions = !query.conditions.empty();
  std::optional<ConditionAnswer> condition_answer;
  if (with_conditions) condition_answer = answer(tables, query.conditions);
  if (with_conditions && !query.json) {
    write_condition_answer(out, query, *condition_answer);
    return;
  }
  const SettingOdds odds = setting_odds(tables);
  std::vector<StatSummary> summaries;
  for (const StatOdds& stat : odds.stats) summaries.push_back(summarize(stat));
  if (query.json) {
    write_json(json_out, query, odds, summaries, condition_answer);
  } else {
    write_stat_table(out, query, summaries);
  }
}

}  // namespace

ExitStatus run_odds(std::span<const std::string_view> args, std::ostream& out,
                    std::ostream& json_out, std::ostream& err) {
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "--version") {
      if (arg == "--help") {
        out << usage;
      } else {
        out << "flame-odds " << version << '\n';
      }
      out.flush();
      return out ? exit_success : exit_failure;
    }
  }
  std::string problem;
  const std::optional<Query> query = parse_query(args, problem);
  if (!query) {
    err << problem;
    return exit_usage;
  }
  std::ostream& answer_out = query->json ? json_out : out;
  answer_query(*query, out, json_out);
  answer_out.flush();
  if (!answer_out) {
    err << "표준 출력에 쓸 수 없습니다.\n";
    return exit_failure;
  }
  return exit_success;
}

}  // namespace flame::odds
