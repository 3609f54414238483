/*
 * Turns command-line words into one question, has it answered and writes the answer as text or
 * JSON. The words are first sorted into options and positional arguments, then the combination is
 * checked, then the words are read into values, and last the question variant is built. A step
 * that fails returns nothing and leaves the finished message in problem, prefix and line end
 * included, so the caller prints it unchanged and exits with the usage status. Positional
 * arguments are told apart by place alone: level, kind, flame unless comparing, then conditions.
 */
#include "odds/command_line.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exact/answer.hpp"
#include "exact/within_uses.hpp"
#include "notation/condition.hpp"
#include "notation/report_line.hpp"
#include "numbers/decimal.hpp"
#include "odds/json_output.hpp"
#include "odds/pasted_report.hpp"
#include "odds/text_output.hpp"
#include "option_data/report_orders.hpp"
#include "program/messages.hpp"
#include "program/version.hpp"
#include "prompts/setting_messages.hpp"
#include "prompts/setting_questions.hpp"
#include "text/visible_text.hpp"
#include "text/whole_number.hpp"

namespace flame::odds {
namespace {

// Ends with the heading of the stat list that usage() appends. The limit for --uses is plain text
// here, while read_arguments checks against exact::max_uses, so the two must be changed together.
constexpr std::string_view usage_head =
    "사용법:\n"
    "  flame-odds 레벨 종류 불꽃                 능력치마다 나올 확률, 평균, 중앙값, 최고값\n"
    "  flame-odds 레벨 종류 불꽃 조건...         조건을 모두 한 번에 이룰 확률과 필요한 횟수\n"
    "  flame-odds 레벨 종류 --compare 조건...    강환불과 영환불을 나란히 비교\n"
    "  flame-odds 레벨 종류 불꽃 --roll 줄...    한 번 뽑은 결과가 얼마나 드문지, 어떻게 나왔는지\n"
    "  flame-odds 레벨 종류 불꽃 --score 식      점수마다 나올 확률 (--roll 과 함께면 그 결과의 "
    "점수와 순위)\n"
    "  flame-odds                                콘솔에서 실행하면 차례로 물어 봅니다\n"
    "\n"
    "레벨  150, 160, 200\n"
    "종류  방어구, 무기\n"
    "불꽃  강환불, 영환불\n"
    "조건  따옴표 없이 쓰는 꼴:  공격력142이상  최대HP3000이하  STR+0.5DEX30이상  올스탯5%이상\n"
    "      기호를 쓰는 꼴 (셸에서는 따옴표로 묶으세요):  \"공격력>=142\"  \"STR+0.5*DEX>=30\"\n"
    "      가중치는 능력치 앞에 씁니다. 조건을 여럿 주면 모두 이루어야 합니다.\n"
    "식    조건에서 비교와 값을 뺀 가중 합:  STR+0.1DEX+4공격력  (또는 \"STR+0.1*DEX+4*공격력\")\n"
    "줄    결과 화면의 한 줄을 인수 하나로:  \"STR : +79\"  \"보스 몬스터 공격 시 데미지 : +12%\"\n"
    "      --roll - 이면 표준 입력에서 한 줄씩, 빈 줄이나 입력 끝까지 읽습니다.\n"
    "\n"
    "옵션\n"
    "  --uses N     N번 안에 한 번 이상 이룰 확률도 보여 줍니다 (N은 1에서 10,000까지)\n"
    "  --json       결과를 JSON 객체 하나로 출력합니다 (늘 UTF-8)\n"
    "  -h, --help   이 도움말을 출력합니다\n"
    "  --version    버전을 출력합니다\n"
    "  --           이 뒤의 인수는 옵션으로 읽지 않습니다\n"
    "\n"
    "능력치 (영문은 대소문자를, 이름 안의 공백은 있든 없든 가리지 않습니다)\n";

std::string usage() {
  std::string text(usage_head);
  for (std::size_t kind = 0; kind < equipment_kind_names.size(); ++kind) {
    text += "  ";
    text += equipment_kind_names[kind];
    text += ":";
    const char* separator = " ";
    for (const std::string_view stat : print_orders[kind]) {
      text += separator;
      text += stat;
      separator = ", ";
    }
    text += '\n';
  }
  return text;
}

/// A problem with the command line, followed by the usage.
std::string with_usage(std::string_view problem) {
  std::string text(program_prefix);
  text += problem;
  text += "\n\n";
  text += usage();
  return text;
}

/// A problem with a condition, a score or a roll, followed by where to find help.
std::string with_help(std::string_view problem) {
  std::string text(program_prefix);
  text += problem;
  text += "\n도움말: flame-odds --help\n";
  return text;
}

/// A refused setting: the question's message, which ends in a period, with the answer instead.
std::string refused(std::string_view message, std::string_view answer) {
  // Drops one byte, so the message must be non-empty and end in an ASCII period: "X." refused for
  // 170 becomes "X: " and the quoted 170.
  message.remove_suffix(1);
  return with_usage(std::string(message) + ": " + quoted_visibly(answer));
}

/// The arguments, sorted into options and positional arguments.
struct Arguments {
  // These and the other views point into the caller's arguments, which must outlive this struct.
  std::vector<std::string_view> positional;
  std::vector<std::string_view> roll_lines;
  bool rate_roll = false;
  bool roll_from_input = false;
  std::optional<std::string_view> score;
  std::optional<std::string_view> uses;
  bool compare = false;
  bool json = false;
};

// One pass with two flags. For --roll A B --json C, the report lines are A and B, and C is
// positional, because an option ends the roll. A repeated --score or --uses keeps its last value.
std::optional<Arguments> sort_arguments(std::span<const std::string_view> args,
                                        std::string& problem) {
  Arguments sorted;
  bool options_ended = false;
  bool in_roll = false;  // after --roll, arguments up to the next option are report lines
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone - is no option but the mark for standard input, and after -- nothing is an option.
    const bool option = !options_ended && arg.starts_with('-') && arg != "-";
    if (!option) {
      if (in_roll && arg == "-" && !options_ended) {
        sorted.roll_from_input = true;
      } else if (arg == "-" && !options_ended) {
        problem = with_usage("- 는 --roll 뒤에서만 씁니다 (결과 줄을 표준 입력에서 읽기).");
        return std::nullopt;
      } else {
        (in_roll ? sorted.roll_lines : sorted.positional).push_back(arg);
      }
      continue;
    }
    // Runs for -- too, so what follows it is positional even after --roll.
    in_roll = false;
    const bool takes_value = arg == "--score" || arg == "--uses";
    // Must precede the args[++i] below, which would otherwise read past the end. Whatever word
    // comes next is taken as the value, even one that starts with a dash.
    if (takes_value && i + 1 == args.size()) {
      problem = with_usage(std::string(arg) + " 뒤에 값을 주세요.");
      return std::nullopt;
    }
    if (arg == "--") {
      options_ended = true;
    } else if (arg == "--json") {
      sorted.json = true;
    } else if (arg == "--compare") {
      sorted.compare = true;
    } else if (arg == "--roll") {
      sorted.rate_roll = true;
      in_roll = true;
    } else if (arg == "--score") {
      sorted.score = args[++i];
    } else if (arg == "--uses") {
      sorted.uses = args[++i];
    } else {
      problem = with_usage("알 수 없는 옵션입니다: " + quoted_visibly(arg));
      return std::nullopt;
    }
  }
  return sorted;
}

/// Which combinations of questions the program answers.
std::optional<std::string> combination_problem(const Arguments& sorted, std::size_t conditions) {
  if (sorted.compare && (sorted.rate_roll || sorted.score)) {
    return "--compare 는 조건과만 함께 씁니다.";
  }
  if (sorted.compare && conditions == 0) return "--compare 뒤에 비교할 조건을 주세요.";
  if (sorted.rate_roll && conditions > 0) return "--roll 과 조건은 따로 물어 주세요.";
  if (sorted.rate_roll && sorted.roll_lines.empty() && !sorted.roll_from_input) {
    return "--roll 뒤에 결과 줄을 주세요 (또는 - 로 표준 입력에서 읽기).";
  }
  if (sorted.rate_roll && sorted.roll_from_input && !sorted.roll_lines.empty()) {
    return "--roll 뒤에는 결과 줄이나 - 가운데 하나만 주세요.";
  }
  if (sorted.score && !sorted.rate_roll && conditions > 0) {
    return "--score 와 조건은 따로 물어 주세요.";
  }
  // Repeated uses need a single chance to repeat: a condition's, or that of reaching the rated
  // roll's score. A stat table, a score distribution or a roll without a score gives none.
  if (sorted.uses && conditions == 0 && !(sorted.rate_roll && sorted.score)) {
    return "--uses 는 조건, 또는 --roll 과 --score 와 함께 씁니다.";
  }
  return std::nullopt;
}

/// Everything a command line gives, read: what the question kinds are built from.
struct ReadArguments {
  Setting setting;
  std::vector<exact::GivenCondition> conditions;
  std::optional<exact::GivenScore> score;
  std::optional<std::uint64_t> uses;
};

// Needs at least setting_count positional arguments, which parse_question checks; the fixed
// indexes below rely on it.
std::optional<ReadArguments> read_arguments(const Arguments& sorted, std::size_t setting_count,
                                            std::string& problem) {
  ReadArguments read;
  std::string_view level_problem;
  const std::optional<std::size_t> level_at = read_level(sorted.positional[0], level_problem);
  if (!level_at) {
    problem = refused(messages::level_without_tables, sorted.positional[0]);
    return std::nullopt;
  }
  const std::optional<EquipmentKind> kind = find_equipment_kind(sorted.positional[1]);
  if (!kind) {
    problem = refused(messages::unknown_kind, sorted.positional[1]);
    return std::nullopt;
  }
  // With --compare this value goes unused, since CompareQuestion takes just the level and kind
  // from the setting.
  std::optional<FlameKind> flame = FlameKind::strong;
  if (!sorted.compare) {
    flame = find_flame_kind(sorted.positional[2]);
    if (!flame) {
      problem = refused(messages::unknown_item, sorted.positional[2]);
      return std::nullopt;
    }
  }
  read.setting = Setting{*level_at, *kind, *flame};

  // Conditions begin right after the setting, at index 2 with --compare and 3 without. Each keeps
  // its text as typed beside the parsed form.
  for (std::size_t i = setting_count; i < sorted.positional.size(); ++i) {
    std::optional<exact::LinearCondition> condition =
        notation::parse_condition(sorted.positional[i], problem);
    if (!condition) {
      // with_help reads problem through a view but builds a new string, so the old text is still
      // there while it is being wrapped.
      problem = with_help(problem);
      return std::nullopt;
    }
    read.conditions.push_back({std::string(sorted.positional[i]), std::move(*condition)});
  }
  if (sorted.score) {
    std::optional<exact::WeightedSum> score = notation::parse_score(*sorted.score, problem);
    if (!score) {
      problem = with_help(problem);
      return std::nullopt;
    }
    read.score = exact::GivenScore{std::string(*sorted.score), std::move(*score)};
  }
  if (sorted.uses) {
    const std::optional<WholeNumber> uses = read_whole_number(*sorted.uses);
    // Empty both for text that is no whole number and for a number that value() cannot give. The
    // test below checks for empty before it dereferences.
    const std::optional<std::int64_t> value = uses ? uses->value() : std::nullopt;
    if (!value || *value < 1 || static_cast<std::uint64_t>(*value) > exact::max_uses) {
      problem = with_usage("--uses 의 값은 1에서 " + grouped(exact::max_uses) +
                           "까지의 정수입니다: " + quoted_visibly(*sorted.uses));
      return std::nullopt;
    }
    read.uses = static_cast<std::uint64_t>(*value);
  }
  return read;
}

/// The report lines of a roll to rate, from the arguments or, with `--roll -`, from `in`.
std::optional<exact::RateRollQuestion> roll_question(const Arguments& sorted, ReadArguments read,
                                                     std::istream& in, std::string& problem) {
  exact::RateRollQuestion question;
  question.setting = read.setting;
  question.lines.assign(sorted.roll_lines.begin(), sorted.roll_lines.end());
  // Input is read just when no lines came as arguments; combination_problem has by then made sure
  // that - was given.
  if (question.lines.empty() && !read_pasted_report(in, question.lines, problem)) {
    problem = with_help(problem);
    return std::nullopt;
  }
  // Views into question.lines, which must not change until read_report returns.
  const std::vector<std::string_view> lines(question.lines.begin(), question.lines.end());
  std::optional<std::vector<exact::ReportLine>> report = notation::read_report(lines, problem);
  if (!report) {
    problem = with_help(problem);
    return std::nullopt;
  }
  question.report = std::move(*report);
  // The uses travel inside the score; a roll with --uses but no score was refused earlier, so none
  // are lost.
  if (read.score) question.score = exact::RollScore{std::move(*read.score), read.uses};
  return question;
}

/// The question a command line asks, or nothing and in `problem` what to say about it, in Korean.
std::optional<exact::Question> parse_question(const Arguments& sorted, std::istream& in,
                                              std::string& problem) {
  const std::size_t setting_count = sorted.compare ? 2 : 3;
  if (sorted.positional.size() < setting_count) {
    problem =
        with_usage(sorted.compare ? "레벨과 종류를 주세요." : "레벨, 종류, 불꽃을 모두 주세요.");
    return std::nullopt;
  }
  // Cannot wrap, as the count was checked above. With --compare and four positional arguments, 4 -
  // 2 leaves two conditions.
  const std::size_t condition_count = sorted.positional.size() - setting_count;
  // Checked before anything is read, so a refused combination never waits on standard input.
  if (const std::optional<std::string> combination = combination_problem(sorted, condition_count)) {
    problem = with_usage(*combination);
    return std::nullopt;
  }
  std::optional<ReadArguments> read = read_arguments(sorted, setting_count, problem);
  if (!read) return std::nullopt;
  if (sorted.compare) {
    return exact::CompareQuestion{read->setting.level_at, read->setting.kind,
                                  std::move(read->conditions), read->uses};
  }
  // Tested before the score because a roll may carry one; a score reached below therefore stands
  // alone.
  if (sorted.rate_roll) {
    std::optional<exact::RateRollQuestion> question =
        roll_question(sorted, std::move(*read), in, problem);
    if (!question) return std::nullopt;
    return std::move(*question);
  }
  if (read->score) return exact::ScoreQuestion{read->setting, std::move(*read->score)};
  if (!read->conditions.empty()) {
    return exact::ConditionsQuestion{read->setting, std::move(read->conditions), read->uses};
  }
  return exact::StatTableQuestion{read->setting};
}

/// The stat table that the JSON holds beside every answer but a comparison, which has no flame.
std::optional<exact::StatTable> json_stat_table(const exact::Answer& answer) {
  if (const auto* table = std::get_if<exact::StatTableAnswer>(&answer)) return table->table;
  if (std::holds_alternative<exact::CompareAnswer>(answer)) return std::nullopt;
  return std::visit(
      [](const auto& any) -> std::optional<exact::StatTable> {
        // Answer types whose question has a setting get a table built from it; for others this
        // branch is dropped at compile time and the result is empty.
        if constexpr (requires { any.question.setting; }) {
          return exact::stat_table(roll_tables(any.question.setting));
        }
        return std::nullopt;
      },
      answer);
}

}  // namespace

ExitStatus write_answer(const exact::Question& question, bool json, std::ostream& out,
                        std::ostream& err, std::string_view prefix) {
  const exact::Answer answer = exact::answer(question);
  if (json) {
    const std::optional<exact::StatTable> table = json_stat_table(answer);
    // write_json gets a pointer into the local optional, or null when there is no table, so table
    // must live until the call returns.
    write_json(out, answer, table ? &*table : nullptr);
  } else {
    write_text(out, answer);
  }
  // Without the flush, unwritten output could still sit in the buffer while the stream looks good,
  // giving a success status for lost output.
  out.flush();
  if (!out) {
    err << prefix << messages::output_failed << '\n';
    return exit_failure;
  }
  return exit_success;
}

ExitStatus run_odds(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                    std::ostream& json_out, std::ostream& err) {
  // Runs before sorting, so help and version are answered even when the rest of the command line
  // is wrong, as long as they stand before --.
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      if (arg == "--version") {
        out << "flame-odds " << version << '\n';
      } else {
        out << usage();
      }
      out.flush();
      return out ? exit_success : exit_failure;
    }
  }
  std::string problem;
  const std::optional<Arguments> sorted = sort_arguments(args, problem);
  // When sorting failed, problem is already set and parsing is skipped, so a question implies that
  // sorted holds a value, which the last line relies on.
  const std::optional<exact::Question> question =
      sorted ? parse_question(*sorted, in, problem) : std::nullopt;
  if (!question) {
    err << problem;
    return exit_usage;
  }
  return write_answer(*question, sorted->json, sorted->json ? json_out : out, err, program_prefix);
}

}  // namespace flame::odds
