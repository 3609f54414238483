#include "questions/question_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "answers/readable.hpp"
#include "answers/text_format.hpp"
#include "exact/within_uses.hpp"
#include "notation/condition.hpp"
#include "notation/price.hpp"
#include "notation/ready_score.hpp"
#include "notation/report_line.hpp"
#include "notation/stat_name.hpp"
#include "numbers/decimal.hpp"
#include "option_data/report_orders.hpp"
#include "questions/options.hpp"
#include "questions/pasted_report.hpp"
#include "setting/refusals.hpp"
#include "setting/setting_rules.hpp"
#include "text/blanks.hpp"
#include "text/particle.hpp"
#include "text/visible_text.hpp"
#include "text/whole_number.hpp"
#include "text/wrap.hpp"

namespace flame::questions {
namespace {

/// A problem with the command line, a dialogue's question or a page's, said as its reader needs.
class Voice {
 public:
  explicit Voice(Audience audience) : audience_(audience) {}

  /// A problem followed by where to find help: one short message that stays on the screen,
  /// never the whole usage. In a terminal it is wrapped as the answers are, within 80 columns with
  /// a hanging indent and words kept whole; a page wraps it itself.
  [[nodiscard]] std::string with_help(std::string_view problem) const {
    switch (audience_) {
      case Audience::command_line:
        return wrapped(program_prefix, problem) + "도움말: flame-odds --help\n";
      case Audience::dialogue:
        return wrapped("", problem) + "(? 를 입력하면 쓰는 법이 나옵니다)\n";
      case Audience::page:
        break;
    }
    return std::string(problem) + "\n";
  }

  /// Each line of `problem` wrapped, the first after `first`, each with its line end.
  static std::string wrapped(std::string_view first, std::string_view problem) {
    std::string text;
    for (std::size_t end = problem.find('\n');; end = problem.find('\n')) {
      text += wrap(text.empty() ? first : "", problem.substr(0, end), 2) + "\n";
      if (end == std::string_view::npos) break;
      problem.remove_prefix(end + 1);
    }
    return text;
  }

  /// What names the field of the option `name` to this reader: the option on a command line or
  /// in a dialogue, the page's field on a page ("--budget", "예산").
  [[nodiscard]] std::string field(std::string_view name) const {
    const std::optional<Option> option = find_option(name);
    return std::string(audience_ == Audience::page && option ? option->page_field : name);
  }

  [[nodiscard]] Audience audience() const { return audience_; }

  /// Of two texts of a problem, the one for this reader: `on_page` for a page's, which names its
  /// fields rather than the program's options.
  [[nodiscard]] std::string either(std::string for_program, std::string on_page) const {
    return audience_ == Audience::page ? std::move(on_page) : std::move(for_program);
  }

 private:
  Audience audience_;
};

/// The names of the options, for a suggestion when one is misspelt ("--" suggests nothing).
const std::vector<std::string_view>& option_names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> named;
    for (const Option& option : options) {
      if (option.name != "--") named.push_back(option.name);
    }
    return named;
  }();
  return names;
}

/// The price of a use given for each flame kind, indexed by `FlameKind`.
using Prices = std::array<std::optional<std::uint64_t>, flame_kind_names.size()>;

/// With one flame, a price named for the other flame alone is a mistake, not a price to leave out:
/// the problem, or nothing.
std::optional<std::string> price_for_other_flame(const Prices& prices, FlameKind asked) {
  if (prices[index_of(asked)]) return std::nullopt;
  for (std::size_t other = 0; other < prices.size(); ++other) {
    if (other == index_of(asked) || !prices[other]) continue;
    return "--price 는 " + std::string(flame_kind_names[other]) + "의 가격인데, 이 질문의 불꽃은 " +
           std::string(name_of(asked)) + "입니다.";
  }
  return std::nullopt;
}

/// The arguments, sorted into options and positional arguments.
struct Arguments {
  std::vector<std::string_view> positional;
  std::vector<std::string_view> roll_lines;
  bool rate_roll = false;
  bool roll_from_input = false;
  std::optional<std::string_view> score;
  std::optional<std::string_view> main_stat;  ///< of a ready score
  std::optional<std::string_view> sub_stat;
  std::optional<std::string_view> uses;
  std::optional<std::string> budget;  ///< as given, split by the shell joined again
  std::vector<std::string> prices;    ///< each as given, a price split by the shell joined again
  std::optional<std::string> worth;   ///< of a point of the score, as given
  /// A target on a score, as the conditions it stands for: the score's expression, then the
  /// value and comparison given after it ("LUK+4공격력+10올스탯 600 이상").
  std::optional<std::string> score_target;
  bool compare = false;
  answers::Format format = answers::Format::text;
};

/// Everything a command line gives, read: what the question kinds are built from. No setting
/// when a roll to rate is to bring its own.
struct ReadArguments {
  std::optional<Setting> setting;
  std::vector<exact::GivenCondition> conditions;
  std::optional<exact::GivenScore> score;
  /// A stat named alone, with no comparison: its values are asked for.
  std::optional<std::string_view> stat;
  std::optional<std::uint64_t> uses;
  /// Money to spend: the uses it buys at the price of one.
  std::optional<std::uint64_t> budget;
  /// With one flame, a price given for no flame in particular is that flame's.
  Prices prices;
  /// What a point of the score is worth to the player, in money.
  std::optional<std::uint64_t> worth;
};

/// Reads a question from arguments; in a dialogue, from the words of one line after the setting.
class QuestionReader {
 public:
  QuestionReader(std::istream& in, const Asker& asker)
      : in_(in),
        voice_(asker.audience),
        given_setting_(asker.setting),
        given_score_(asker.score),
        dialogue_(asker.dialogue),
        paste_cue_(asker.paste_cue) {}

  /// The question that `args` ask, and the format of its answer; or nothing and in `problem` what
  /// to say.
  std::optional<AskedQuestion> read(std::span<const std::string_view> args, std::string& problem) {
    std::optional<AskedQuestion> asked = read_unsaid(args, problem);
    // A paste given up before it began is no problem: nothing is said of it.
    const bool gave_up = dialogue_ != nullptr && dialogue_->gave_up;
    if (!asked && !gave_up) problem = voice_.with_help(problem);
    return asked;
  }

 private:
  /// `read`, with the problem as found, before it is said to anyone.
  std::optional<AskedQuestion> read_unsaid(std::span<const std::string_view> args,
                                           std::string& problem) {
    const std::optional<Arguments> sorted = sort_arguments(args, problem);
    if (!sorted) return std::nullopt;
    std::optional<exact::Question> question = parse_question(*sorted, problem);
    if (!question) return std::nullopt;
    return AskedQuestion{std::move(*question), sorted->format};
  }

  static std::optional<Arguments> sort_arguments(std::span<const std::string_view> args,
                                                 std::string& problem) {
    Arguments sorted;
    bool options_ended = false;
    bool in_roll = false;  // after --roll, arguments up to the next option are report lines
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string_view arg = args[i];
      // "-25" is a value (a bound, a weight), never an option.
      const bool number = arg.size() > 1 && (is_digit(arg[1]) || arg[1] == '.');
      const bool dash = arg == "-" && !options_ended;
      if (dash && !in_roll) {
        problem = "- 는 --roll 뒤에서만 씁니다 (결과 줄을 표준 입력에서 읽기).";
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

  /// Takes the option at `args[at]`, and its value after it; false and the problem when it is
  /// none or its value is missing.
  static bool take_option(std::span<const std::string_view> args, std::size_t& at,
                          Arguments& sorted, std::string& problem) {
    const std::string_view arg = args[at];
    // The program answers --help and --version before it reads a question: here they are none.
    const std::optional<Option> option =
        arg == "--help" || arg == "--version" || arg == "--" ? std::nullopt : find_option(arg);
    if (!option) {
      std::string unknown = "알 수 없는 옵션입니다: " + quoted_visibly(arg) + ".";
      if (const auto near = notation::nearest_word(arg, option_names())) {
        unknown += " 혹시: " + std::string(*near) + "?";
      }
      problem = unknown;
      return false;
    }
    const bool takes_value =
        option->value == OptionValue::text || option->value == OptionValue::money;
    if (takes_value && at + 1 == args.size()) {
      problem = std::string(arg) + " 뒤에 값을 주세요.";
      return false;
    }
    const std::string_view name = option->name;
    if (name == "--json") {
      sorted.format = answers::Format::json;
    } else if (name == "--compare") {
      sorted.compare = true;
    } else if (name == "--roll") {
      sorted.rate_roll = true;
    } else if (name == "--score") {
      sorted.score = args[++at];
    } else if (name == "--main") {
      sorted.main_stat = args[++at];
    } else if (name == "--sub") {
      sorted.sub_stat = args[++at];
    } else if (name == "--uses") {
      sorted.uses = args[++at];
    } else if (name == "--price") {
      sorted.prices.push_back(money_argument(args, at));
    } else if (name == "--budget") {
      sorted.budget = money_argument(args, at);
    } else if (name == "--worth") {
      sorted.worth = money_argument(args, at);
    }
    return true;
  }

  /// The amount of money after the option at `at`, which it passes: "--price 1억 5000만"
  /// unquoted, the shell made two arguments of one amount.
  static std::string money_argument(std::span<const std::string_view> args, std::size_t& at) {
    std::string money(args[++at]);
    while (at + 1 < args.size() && notation::continues_price(money, args[at + 1])) {
      money += ' ';
      money += args[++at];
    }
    return money;
  }

  /// Whether the question ranks by a score: one typed, a ready one, or the asker's ready one
  /// for a question that takes it (a roll to rate, or what a number of uses buys).
  [[nodiscard]] bool scored(const Arguments& sorted, std::size_t conditions) const {
    if (sorted.score || sorted.main_stat) return true;
    return given_score_ && conditions == 0 &&
           (sorted.rate_roll || sorted.uses || sorted.budget || sorted.worth);
  }

  /// Which combinations of questions the program answers.
  [[nodiscard]] std::optional<std::string> combination_problem(const Arguments& sorted,
                                                               std::size_t conditions) const {
    if (sorted.main_stat && sorted.score) {
      return "--main 은 점수 식을 대신하므로 --score 와 함께 쓰지 않습니다.";
    }
    if (sorted.sub_stat && !sorted.main_stat) return "--sub 는 --main 과 함께 씁니다.";
    const bool score = scored(sorted, conditions);
    if (sorted.compare && sorted.rate_roll) {
      return "--compare 는 조건, 또는 점수와 --uses (--budget) 와 함께 씁니다.";
    }
    if (sorted.compare && score && conditions == 0 && !sorted.uses && !sorted.budget &&
        !sorted.worth) {
      return "--compare 와 점수는 --uses 나 --budget (또는 --worth) 과 함께 씁니다.";
    }
    if (sorted.compare && conditions == 0 && !score) {
      return "--compare 뒤에 비교할 조건을 주세요.";
    }
    if (sorted.rate_roll && conditions > 0) return "--roll 과 조건은 따로 물어 주세요.";
    if (sorted.rate_roll && sorted.roll_lines.empty() && !sorted.roll_from_input) {
      return "--roll 뒤에 결과 줄을 주세요 (또는 - 로 표준 입력에서 읽기).";
    }
    if (sorted.rate_roll && sorted.roll_from_input && !sorted.roll_lines.empty()) {
      return "--roll 뒤에는 결과 줄이나 - 가운데 하나만 주세요.";
    }
    if (score && !sorted.rate_roll && conditions > 0) {
      return "--score 와 조건은 따로 물어 주세요.";
    }
    const bool expects_uses = conditions > 0 || score;
    if (sorted.uses && !expects_uses) {
      return "--uses 는 조건, 또는 --score (--main) 와 함께 씁니다.";
    }
    if (sorted.uses && sorted.budget) return "--uses 와 --budget 은 하나만 주세요.";
    if (sorted.budget && !expects_uses) {
      return "--budget 은 조건, 또는 --score (--main) 와 함께 씁니다.";
    }
    if (sorted.budget && sorted.prices.empty()) {
      return voice_.either("--budget 은 한 번의 가격 --price 와 함께 씁니다.",
                           "예산은 한 번의 가격과 함께 씁니다.");
    }
    if (!sorted.prices.empty() && !expects_uses) {
      return "--price 는 조건, 또는 --score (--main) 와 함께 씁니다.";
    }
    return worth_problem(sorted, score);
  }

  /// What a worth of a point goes with: a score, and a price to weigh.
  [[nodiscard]] std::optional<std::string> worth_problem(const Arguments& sorted,
                                                         bool score) const {
    if (!sorted.worth) return std::nullopt;
    if (!score) {
      return voice_.either("--worth 는 점수 (--main 이나 --score) 와 함께 씁니다.",
                           "점수 1점의 값은 주 능력치 (또는 점수 식) 와 함께 씁니다.");
    }
    if (sorted.prices.empty()) {
      return voice_.either("--worth 는 한 번의 가격 --price 와 함께 씁니다.",
                           "점수 1점의 값은 한 번의 가격과 함께 씁니다.");
    }
    return std::nullopt;
  }

  /// Reads what follows the setting: conditions, which may stand in one argument or spread over
  /// several ("공격력 108 이상"), or a stat alone. False and the problem when they cannot be read.
  bool read_question_words(const Arguments& sorted, std::size_t setting_count, ReadArguments& read,
                           std::string& problem) const {
    std::string conditions = words_after(sorted, setting_count);
    if (sorted.score_target) conditions = *sorted.score_target;
    const std::optional<std::string_view> stat_alone =
        conditions.empty() ? std::nullopt : notation::find_stat(conditions);
    if (stat_alone) {
      // A page's fields of uses and prices stay filled from question to question: a stat's values
      // take none of them, and leave them aside there.
      const bool priced = sorted.uses || sorted.budget || !sorted.prices.empty();
      const bool page = voice_.audience() == Audience::page;
      if (sorted.compare || sorted.rate_roll || sorted.score || sorted.main_stat ||
          (priced && !page)) {
        problem = voice_.either(
            "능력치 " + quoted_visibly(conditions) + " 하나만 물을 때는 다른 옵션 없이 씁니다.",
            "능력치 " + quoted_visibly(conditions) +
                " 하나의 값은 불꽃 하나로 봅니다: 강환불과 영환불 비교를 끄세요.");
        return false;
      }
      read.stat = stat_alone;
    } else if (!conditions.empty()) {
      if (read_score_alone(sorted, conditions, read)) return true;
      // Only a command line is typed in a shell, which may have taken a ">" or "<".
      const notation::TypedIn typed_in = voice_.audience() == Audience::command_line
                                             ? notation::TypedIn::shell
                                             : notation::TypedIn::program;
      std::optional<std::vector<exact::GivenCondition>> read_conditions =
          notation::parse_conditions(conditions, problem, typed_in);
      if (!read_conditions) return false;
      read.conditions = std::move(*read_conditions);
    }
    return true;
  }

  /// On a page, a score typed alone where conditions go (a weighted sum with no comparison) asks
  /// for that score's distribution, as --score does; true when `text` is one.
  bool read_score_alone(const Arguments& sorted, const std::string& text,
                        ReadArguments& read) const {
    if (voice_.audience() != Audience::page || sorted.compare || sorted.rate_roll || sorted.score ||
        sorted.main_stat || sorted.score_target) {
      return false;
    }
    std::string not_a_score;
    std::optional<exact::WeightedSum> sum = notation::parse_score(text, not_a_score);
    if (!sum) return false;
    read.score = exact::GivenScore{text, std::move(*sum)};
    return true;
  }

  /// The positional arguments after the setting, as one text.
  static std::string words_after(const Arguments& sorted, std::size_t setting_count) {
    std::string words;
    for (std::size_t i = setting_count; i < sorted.positional.size(); ++i) {
      if (!words.empty()) words += ' ';
      words += sorted.positional[i];
    }
    return words;
  }

  /// Whether `text` starts with a value or a comparison: what follows a score that is a target.
  static bool starts_with_value(std::string_view text) {
    text = trim_blanks(text);
    return !text.empty() && (is_digit(text[0]) ||
                             std::string_view("+-.<>=").find(text[0]) != std::string_view::npos ||
                             text.starts_with("≥") || text.starts_with("≤"));
  }

 public:
  /// A score followed by a value and a comparison, with no stat ("--main INT 600 이상", or a
  /// dialogue's "점수 600 이상" of its ready score), is a target: the condition that the score
  /// meets them. Rewrites `sorted` to ask that condition; false and the problem when the ready
  /// score is none.
  bool take_score_target(Arguments& sorted, std::size_t setting_count, std::string& problem) const {
    if (sorted.positional.size() < setting_count || sorted.rate_roll) return true;
    std::string words = words_after(sorted, setting_count);
    std::optional<std::string> expression;
    if (sorted.score && starts_with_value(*sorted.score) && given_score_ && !sorted.main_stat) {
      // "점수 600 이상": the value stood where an expression goes.
      words = std::string(*sorted.score) + (words.empty() ? "" : " " + words);
      expression = given_score_->text;
      sorted.score.reset();
    } else if (!words.empty() && starts_with_value(words)) {
      if (sorted.score) {
        expression = std::string(*sorted.score);
        sorted.score.reset();
      } else if (sorted.main_stat) {
        const std::optional<exact::GivenScore> ready =
            notation::ready_score(*sorted.main_stat, sorted.sub_stat, problem);
        if (!ready) {
          return false;
        }
        expression = ready->text;
        sorted.main_stat.reset();
        sorted.sub_stat.reset();
      } else if (given_score_) {
        expression = given_score_->text;
      }
    }
    if (expression) sorted.score_target = *expression + " " + words;
    return true;
  }

 private:
  std::optional<ReadArguments> read_arguments(const Arguments& sorted, std::size_t setting_count,
                                              std::string& problem) const {
    ReadArguments read;
    if (given_setting_) {
      read.setting = given_setting_;
    } else if (!sorted.positional.empty()) {
      // A comparison names no flame: either reads its level and kind.
      const std::string_view flame = sorted.compare ? flame_kind_names[0] : sorted.positional[2];
      SettingRefusal refusal;
      read.setting = read_setting(sorted.positional[0], sorted.positional[1], flame, refusal);
      if (!read.setting) {
        problem = refusal.text();
        return std::nullopt;
      }
    }

    if (!read_question_words(sorted, setting_count, read, problem)) return std::nullopt;
    if (sorted.score) {
      std::optional<exact::WeightedSum> score = notation::parse_score(*sorted.score, problem);
      if (!score) {
        return std::nullopt;
      }
      read.score = exact::GivenScore{std::string(*sorted.score), std::move(*score)};
    } else if (sorted.main_stat) {
      read.score = notation::ready_score(*sorted.main_stat, sorted.sub_stat, problem);
      if (!read.score) {
        return std::nullopt;
      }
    } else if (!read.score && scored(sorted, read.conditions.size())) {
      read.score = given_score_;
    }
    if (sorted.uses) {
      const std::optional<WholeNumber> uses = read_whole_number(*sorted.uses);
      const std::optional<std::int64_t> value = uses ? uses->value() : std::nullopt;
      if (!value || *value < 1 || static_cast<std::uint64_t>(*value) > exact::max_uses) {
        const std::string field = voice_.field("--uses");
        problem = voice_.either(field + " 의 값은",
                                field + std::string(particle_after(field, Particle::eun_neun))) +
                  " 1에서 " + grouped(exact::max_uses) +
                  "까지의 정수입니다: " + quoted_visibly(*sorted.uses);
        return std::nullopt;
      }
      read.uses = static_cast<std::uint64_t>(*value);
    }
    if (sorted.budget) {
      read.budget = notation::parse_price(*sorted.budget, problem);
      if (!read.budget) {
        problem = voice_.field("--budget") + ": " + problem;
        return std::nullopt;
      }
    }
    if (!read_prices(sorted, read, problem) || !read_worth(sorted, read, problem)) {
      return std::nullopt;
    }
    return read;
  }

  /// Reads `--worth`, money as a price is; false and the problem when it is none, or so small
  /// that a use would cost `exact::most_points_per_use` points of the score or more.
  bool read_worth(const Arguments& sorted, ReadArguments& read, std::string& problem) const {
    if (!sorted.worth) return true;
    read.worth = notation::parse_price(*sorted.worth, problem);
    if (!read.worth) {
      problem = voice_.field("--worth") + ": " + problem;
      return false;
    }
    for (const std::optional<std::uint64_t>& price : read.prices) {
      if (price && *price / *read.worth >= exact::most_points_per_use) {
        const std::string worth = answers::money_text(BigUnsigned(*read.worth));
        problem = "점수 1점의 값 " + worth + std::string(particle_after(worth, Particle::euro_ro)) +
                  "는 한 번에 점수 1조 점 이상이 듭니다: 1점의 값을 더 크게 "
                  "주세요.";
        return false;
      }
    }
    return true;
  }

  /// Reads each `--price`: "N" for every flame the question has, "강환불=N" for one.
  bool read_prices(const Arguments& sorted, ReadArguments& read, std::string& problem) const {
    for (const std::string& given : sorted.prices) {
      std::string_view text = given;
      std::optional<FlameKind> named;
      if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
        const std::string_view name = trim_blanks(text.substr(0, equals));
        named = find_flame_kind(name);
        if (!named) {
          problem = "--price 의 " + quoted_visibly(name) +
                    std::string(particle_after(name, Particle::i_ga)) +
                    " 불꽃 이름이 아닙니다: 강환불=N 이나 영환불=N 으로 씁니다.";
          return false;
        }
        text.remove_prefix(equals + 1);
      } else if (sorted.compare) {
        // One price for both flames would decide which is cheaper by uses alone: each is named.
        problem = voice_.either(
            "--compare 에는 불꽃마다 가격을 줍니다: --price 강환불=1000만 --price 영환불=3000만",
            "두 불꽃을 비교할 때는 불꽃마다 한 번의 가격을 씁니다.");
        return false;
      }
      const std::optional<std::uint64_t> price = notation::parse_price(text, problem);
      if (!price) {
        return false;
      }
      for (std::size_t flame = 0; flame < read.prices.size(); ++flame) {
        if (named && index_of(*named) != flame) continue;
        if (read.prices[flame]) {
          problem = std::string(flame_kind_names[flame]) + "의 가격을 두 번 주었습니다.";
          return false;
        }
        read.prices[flame] = price;
      }
    }
    if (sorted.compare || !read.setting) return true;
    if (const auto other = price_for_other_flame(read.prices, read.setting->flame)) {
      problem = *other;
      return false;
    }
    return true;
  }

  /// Gives `reader` the lines of the arguments, each of which may hold several lines.
  static bool add_lines(PasteReader& reader, const std::vector<std::string_view>& arguments) {
    for (std::string_view argument : arguments) {
      for (std::size_t end = argument.find('\n');; end = argument.find('\n')) {
        if (!reader.add(argument.substr(0, end))) return false;
        if (end == std::string_view::npos) break;
        argument.remove_prefix(end + 1);
      }
    }
    return true;
  }

 public:
  /// With a budget, sets the uses it buys at `flame`'s price; false and the problem when it buys
  /// none, or more than can be asked.
  bool uses_from_budget(ReadArguments& read, FlameKind flame, std::string& problem) const {
    if (!read.budget) return true;
    const std::optional<std::uint64_t> uses = uses_bought(read, flame, problem);
    if (!uses) return false;
    read.uses = uses;
    return true;
  }

  /// The uses that the budget buys at `flame`'s price; nothing and the problem when it has no
  /// price, or the budget buys none or more than can be asked.
  std::optional<std::uint64_t> uses_bought(const ReadArguments& read, FlameKind flame,
                                           std::string& problem) const {
    const std::optional<std::uint64_t>& price = read.prices[index_of(flame)];
    if (!price) {
      problem = voice_.either("--budget 은 ", "예산은 ") + std::string(name_of(flame)) +
                voice_.either("의 가격 --price 와 함께 씁니다.", "의 한 번의 가격과 함께 씁니다.");
      return std::nullopt;
    }
    const std::uint64_t uses = *read.budget / *price;
    const std::string budget = answers::money_text(BigUnsigned(*read.budget));
    if (uses == 0) {
      problem = "예산 " + budget + std::string(particle_after(budget, Particle::i_ga)) +
                " 한 번의 가격 " + answers::money_text(BigUnsigned(*price)) + "보다 적습니다.";
      return std::nullopt;
    }
    if (uses > exact::max_uses) {
      problem = "예산 " + budget + std::string(particle_after(budget, Particle::euro_ro)) +
                "는 한 번에 " + answers::money_text(BigUnsigned(*price)) + "씩 " + grouped(uses) +
                "번을 씁니다: 1번에서 " + grouped(exact::max_uses) + "번까지 되는 예산을 주세요.";
      return std::nullopt;
    }
    return uses;
  }

  /// Reads the paste of `--roll -` into `reader`: in a dialogue, from the line that started it
  /// on; on a terminal, after the cue. False and the problem (none when the player gave it up).
  bool read_input_paste(PasteReader& reader, std::string& problem) {
    const std::optional<std::string_view> first =
        dialogue_ != nullptr ? dialogue_->first_pasted_line : std::nullopt;
    if (first && !reader.add(*first)) {
      problem = reader.problem();
      return false;
    }
    if (first && reader.stopped()) return true;
    if (!first && paste_cue_ != nullptr) {
      *paste_cue_ << wrap("", paste_cue(dialogue_ != nullptr), 2) << '\n' << std::flush;
    }
    return read_paste(in_, reader, problem,
                      dialogue_ != nullptr ? &dialogue_->next_question : nullptr,
                      dialogue_ != nullptr ? &dialogue_->gave_up : nullptr);
  }

  /// A roll to rate, the one kind of question (of `question_kinds`) that reads further: its report
  /// lines from the arguments (each of which may hold several lines) or, with `--roll -`, from the
  /// input, read as a paste of the console program's screen.
  std::optional<exact::Question> rate_roll_question(const Arguments& sorted, ReadArguments read,
                                                    std::string& problem) {
    PasteReader reader;
    if (!add_lines(reader, sorted.roll_lines)) {
      problem = reader.problem();
      return std::nullopt;
    }
    if (sorted.roll_from_input && !read_input_paste(reader, problem)) return std::nullopt;
    Paste paste = std::move(reader).finish();
    const std::optional<Setting> from_paste = setting_of(paste, problem);
    if (!problem.empty()) {
      return std::nullopt;
    }
    if (read.setting && from_paste && *read.setting != *from_paste && dialogue_ != nullptr) {
      // A dialogue takes the setting of the screen pasted into it.
      dialogue_->switched_to = from_paste;
      read.setting = from_paste;
    }
    if (read.setting && from_paste && *read.setting != *from_paste) {
      problem = "설정 (" + answers::setting_line(*read.setting) + ")과 붙여 넣은 화면의 " +
                "설정 (" + answers::setting_line(*from_paste) + ")이 다릅니다.";
      return std::nullopt;
    }
    if (!read.setting && !from_paste) {
      problem = std::string(
          "레벨, 종류, 불꽃을 주세요 (또는 flame 의 설정 질문과 답까지 함께 붙여 넣으세요).");
      return std::nullopt;
    }
    exact::RateRollQuestion question;
    question.setting = read.setting ? *read.setting : *from_paste;
    question.lines = std::move(paste.last_roll);
    question.rolls_pasted = std::max<std::size_t>(paste.rolls, 1);
    const std::vector<std::string_view> lines(question.lines.begin(), question.lines.end());
    std::optional<std::vector<exact::ReportLine>> report = notation::read_report(lines, problem);
    if (!report) {
      return std::nullopt;
    }
    question.report = std::move(*report);
    const FlameKind flame = question.setting.flame;
    if (const auto other = price_for_other_flame(read.prices, flame)) {
      problem = *other;
      return std::nullopt;
    }
    if (read.score) {
      if (!uses_from_budget(read, flame, problem)) return std::nullopt;
      question.score = exact::RollScore{std::move(*read.score), read.uses,
                                        read.prices[index_of(flame)], read.budget, read.worth};
    }
    return question;
  }

  /// With a worth, a comparison prices both flames: each run costs points at its own price.
  [[nodiscard]] std::string worth_needs_both_prices() const {
    return voice_.either(
        "--compare 와 --worth 는 불꽃마다 가격을 줍니다: --price 강환불=1000만 --price "
        "영환불=3000만",
        "두 불꽃을 비교할 때 점수 1점의 값은 불꽃마다 한 번의 가격과 함께 씁니다.");
  }

 private:
  /// The question that sorted arguments ask, or nothing and in `problem` what to say about it.
  std::optional<exact::Question> parse_question(Arguments sorted, std::string& problem);

  std::istream& in_;
  Voice voice_;
  std::optional<Setting> given_setting_;
  std::optional<exact::GivenScore> given_score_;
  DialogueLine* dialogue_;
  std::ostream* paste_cue_;
};

/// A kind of question: whether the arguments ask it, and how it is built from them (a roll to
/// rate is read further by the reader; the others have all they need).
struct QuestionKind {
  bool (*asked)(const Arguments& sorted, const ReadArguments& read);
  std::optional<exact::Question> (*build)(QuestionReader& reader, const Arguments& sorted,
                                          ReadArguments read, std::string& problem);
};

/// The kinds in the order they are tried: the first that the arguments ask is the question.
constexpr std::array<QuestionKind, 6> question_kinds = {{
    {[](const Arguments& sorted, const ReadArguments&) { return sorted.compare; },
     [](QuestionReader& reader, const Arguments&, ReadArguments read,
        std::string& problem) -> std::optional<exact::Question> {
       // With a budget, each flame spends it at its own price.
       for (const FlameKind flame : {FlameKind::strong, FlameKind::eternal}) {
         if (read.budget && !reader.uses_bought(read, flame, problem)) return std::nullopt;
       }
       if (read.worth && !(read.prices[0] && read.prices[1])) {
         problem = reader.worth_needs_both_prices();
         return std::nullopt;
       }
       return exact::CompareQuestion{read.setting->level_at,
                                     read.setting->kind,
                                     std::move(read.conditions),
                                     read.uses,
                                     read.prices,
                                     read.budget,
                                     std::move(read.score),
                                     read.worth};
     }},
    {[](const Arguments& sorted, const ReadArguments&) { return sorted.rate_roll; },
     [](QuestionReader& reader, const Arguments& sorted, ReadArguments read, std::string& problem) {
       return reader.rate_roll_question(sorted, std::move(read), problem);
     }},
    {[](const Arguments&, const ReadArguments& read) { return read.score.has_value(); },
     [](QuestionReader& reader, const Arguments&, ReadArguments read,
        std::string& problem) -> std::optional<exact::Question> {
       const Setting setting = *read.setting;
       if (!reader.uses_from_budget(read, setting.flame, problem)) return std::nullopt;
       return exact::ScoreQuestion{setting,     std::move(*read.score),
                                   read.uses,   read.prices[index_of(setting.flame)],
                                   read.budget, read.worth};
     }},
    {[](const Arguments&, const ReadArguments& read) { return read.stat.has_value(); },
     [](QuestionReader&, const Arguments&, ReadArguments read,
        std::string&) -> std::optional<exact::Question> {
       return exact::StatTableQuestion{*read.setting, read.stat};
     }},
    {[](const Arguments&, const ReadArguments& read) { return !read.conditions.empty(); },
     [](QuestionReader& reader, const Arguments&, ReadArguments read,
        std::string& problem) -> std::optional<exact::Question> {
       const Setting setting = *read.setting;
       if (!reader.uses_from_budget(read, setting.flame, problem)) return std::nullopt;
       return exact::ConditionsQuestion{setting, std::move(read.conditions), read.uses,
                                        read.prices[index_of(setting.flame)], read.budget};
     }},
    {[](const Arguments&, const ReadArguments&) { return true; },
     [](QuestionReader&, const Arguments&, ReadArguments read, std::string&)
         -> std::optional<exact::Question> { return exact::StatTableQuestion{*read.setting}; }},
}};

/// The question that sorted arguments ask, or nothing and in `problem` what to say about it.
std::optional<exact::Question> QuestionReader::parse_question(Arguments sorted,
                                                              std::string& problem) {
  // The setting stands first on the command line, unless the asker has chosen it already.
  const std::size_t setting_count = given_setting_ ? 0 : sorted.compare ? 2 : 3;
  // A roll pasted with the console program's setting prompts brings its own setting.
  const bool setting_from_paste = sorted.rate_roll && sorted.positional.empty();
  if (sorted.positional.size() < setting_count && !setting_from_paste) {
    problem = sorted.compare ? "레벨과 종류를 주세요." : "레벨, 종류, 불꽃을 모두 주세요.";
    return std::nullopt;
  }
  if (sorted.compare && sorted.positional.size() > setting_count &&
      find_flame_kind(sorted.positional[setting_count])) {
    const std::string_view flame = sorted.positional[setting_count];
    problem =
        "--compare 는 강환불과 영환불을 모두 답하므로 불꽃을 받지 "
        "않습니다: " +
        quoted_visibly(flame) + std::string(particle_after(flame, Particle::eul_reul)) +
        " 빼 주세요.";
    return std::nullopt;
  }
  if (!take_score_target(sorted, setting_count, problem)) return std::nullopt;
  const std::size_t condition_count =
      setting_from_paste ? 0
                         : std::max<std::size_t>(sorted.positional.size() - setting_count,
                                                 sorted.score_target ? 1 : 0);
  if (const std::optional<std::string> combination = combination_problem(sorted, condition_count)) {
    problem = *combination;
    return std::nullopt;
  }
  std::optional<ReadArguments> read = read_arguments(sorted, setting_count, problem);
  if (!read) return std::nullopt;
  for (const QuestionKind& kind : question_kinds) {
    if (kind.asked(sorted, *read)) return kind.build(*this, sorted, std::move(*read), problem);
  }
  return std::nullopt;  // the last kind is asked by whatever comes to it
}

}  // namespace

std::optional<AskedQuestion> read_question(std::span<const std::string_view> args, std::istream& in,
                                           const Asker& asker, std::string& problem) {
  return QuestionReader(in, asker).read(args, problem);
}

}  // namespace flame::questions
