#include "questions/question_reader.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "answers/readable.hpp"
#include "answers/text_format.hpp"
#include "exact/roll_rating.hpp"
#include "notation/condition.hpp"
#include "notation/ready_score.hpp"
#include "notation/report_line.hpp"
#include "numbers/big_unsigned.hpp"
#include "questions/arguments.hpp"
#include "questions/combinations.hpp"
#include "questions/given.hpp"
#include "questions/options.hpp"
#include "questions/pasted_report.hpp"
#include "questions/question_words.hpp"
#include "questions/set_items.hpp"
#include "questions/spending_values.hpp"
#include "setting/refusals.hpp"
#include "setting/setting_rules.hpp"
#include "text/particle.hpp"
#include "text/visible_text.hpp"
#include "text/wrap.hpp"

// A question is read in stages, each over plain data: the arguments are sorted by the options'
// rows (arguments.cpp); what they ask must go together (combinations.cpp); the setting and the
// question's words are read (question_words.cpp), then what it spends (spending_values.cpp); and
// the first kind of question that the whole asks is built from it, here.
namespace flame::questions {
namespace {

/// The reading of one question: the asker, and the stages in their order.
class Reading {
 public:
  Reading(LineSource& in, const Asker& asker) : in_(in), asker_(asker) {}

  /// The question that `args` ask; nothing and the problem otherwise.
  std::optional<AskedQuestion> read(std::span<const std::string_view> args, Problem& problem) {
    std::optional<Arguments> sorted = sort_arguments(args, problem);
    if (!sorted) return std::nullopt;
    // The setting stands first on the command line, unless the asker has chosen it already.
    // A set's items bring their own.
    const std::size_t setting_count = asker_.setting || !sorted->items.empty() ? 0
                                      : sorted->compare                        ? 2
                                                                               : 3;
    // A roll pasted with the console program's setting prompts brings its own setting.
    const bool setting_from_paste = sorted->rate_roll && sorted->positional.empty();
    if (sorted->positional.size() < setting_count && !setting_from_paste) {
      problem = {sorted->compare ? "레벨과 종류를 주세요." : "레벨, 종류, 불꽃을 모두 주세요."};
      return std::nullopt;
    }
    if (sorted->compare && sorted->positional.size() > setting_count &&
        find_flame_kind(sorted->positional[setting_count])) {
      const std::string_view flame = sorted->positional[setting_count];
      problem = {
          "{--compare 은} 강환불과 영환불을 모두 답하므로 불꽃을 받지 않습니다: {} 빼 주세요.",
          {quoted_visibly(flame) + std::string(particle_after(flame, Particle::eul_reul))}};
      return std::nullopt;
    }
    bool took_asker_score = false;
    if (!take_score_target(*sorted, setting_count, ready_setting(*sorted), asker_.score, problem,
                           took_asker_score)) {
      return std::nullopt;
    }
    if (took_asker_score && asker_.dialogue != nullptr) asker_.dialogue->ranked_by_asker = true;
    const std::size_t conditions =
        setting_from_paste ? 0
                           : std::max<std::size_t>(sorted->positional.size() - setting_count,
                                                   sorted->score_target ? 1 : 0);
    const bool asks_score = scored(*sorted, conditions, asker_.score.has_value());
    if (std::optional<Problem> combination = combination_problem(*sorted, conditions, asks_score)) {
      problem = std::move(*combination);
      return std::nullopt;
    }
    std::optional<Given> given = read_given(*sorted, setting_count, asks_score, problem);
    if (!given) return std::nullopt;
    std::optional<exact::Question> question = build(*sorted, std::move(*given), problem);
    if (!question) return std::nullopt;
    return AskedQuestion{std::move(*question), sorted->format, brevity_of(*sorted), sorted->item,
                         !sorted->no_journal};
  }

 private:
  /// A text answer that decides is given in brief, the word that asks for the whole after it;
  /// the page lays out the whole of it itself.
  [[nodiscard]] answers::Brevity brevity_of(const Arguments& sorted) const {
    const std::optional<questions::Option> detail = find_option("--detail");
    const bool dialogue = asker_.audience == Audience::dialogue;
    return {sorted.detail || asker_.audience == Audience::page,
            dialogue ? detail->dialogue_word : detail->name};
  }

  /// The setting as far as a ready score needs it, before the setting is read in full: the
  /// asker's, or the level and kind of the first positional arguments when they are one.
  [[nodiscard]] std::optional<Setting> ready_setting(const Arguments& sorted) const {
    if (asker_.setting) return asker_.setting;
    if (sorted.positional.size() < 2) return std::nullopt;
    SettingRefusal refusal;
    return read_setting(sorted.positional[0], sorted.positional[1], flame_kind_names[0], refusal);
  }

  /// The setting (the asker's, or the first positional arguments), the question's words, the
  /// score, and what is spent.
  std::optional<Given> read_given(const Arguments& sorted, std::size_t setting_count,
                                  bool asks_score, Problem& problem) const {
    Given given;
    if (!sorted.items.empty()) {
      // A set's items each bring their own setting; their scores are made for each.
    } else if (asker_.setting) {
      given.setting = asker_.setting;
    } else if (!sorted.positional.empty()) {
      // A comparison names no flame: either reads its level and kind.
      const std::string_view flame = sorted.compare ? flame_kind_names[0] : sorted.positional[2];
      SettingRefusal refusal;
      given.setting = read_setting(sorted.positional[0], sorted.positional[1], flame, refusal);
      if (!given.setting) {
        problem = problem_in("", refusal.text());
        return std::nullopt;
      }
    }
    // Only a command line is typed in a shell, which may have taken a ">" or "<".
    const notation::TypedIn typed_in = asker_.audience == Audience::command_line
                                           ? notation::TypedIn::shell
                                           : notation::TypedIn::program;
    if (!read_question_words(sorted, setting_count, typed_in, given, problem)) return std::nullopt;
    std::string not_read;
    if (sorted.score) {
      std::optional<exact::WeightedSum> sum = notation::parse_score(*sorted.score, not_read);
      if (!sum) {
        problem = problem_in("", std::move(not_read));
        return std::nullopt;
      }
      given.score = exact::GivenScore{*sorted.score, std::move(*sum)};
    } else if (sorted.main_stat) {
      // A roll that brings its own setting makes its ready score once it is read.
      if (given.setting && sorted.items.empty()) {
        given.score = ready_score_of(sorted, *given.setting, not_read);
      }
      if (given.setting && !given.score) {
        problem = problem_in("", std::move(not_read));
        return std::nullopt;
      }
    } else if (asks_score) {
      given.score = asker_.score;
      if (asker_.dialogue != nullptr) asker_.dialogue->ranked_by_asker = true;
    }
    if (!read_spending(sorted, given, problem)) return std::nullopt;
    return given;
  }

  /// The first kind of question that the arguments ask, built from what they give.
  std::optional<exact::Question> build(const Arguments& sorted, Given given, Problem& problem) {
    if (!sorted.items.empty()) return set_question(sorted, given, problem);
    if (sorted.compare) return compare_question(std::move(given), problem);
    if (sorted.rate_roll) return rate_roll_question(sorted, std::move(given), problem);
    const Setting setting = *given.setting;
    if (given.score || !given.conditions.empty()) {
      std::optional<exact::Spending> spending = spending_on(given, setting.flame, problem);
      if (!spending) return std::nullopt;
      if (given.score) return exact::ScoreQuestion{setting, std::move(*given.score), *spending};
      return exact::ConditionsQuestion{setting, std::move(given.conditions), *spending};
    }
    return exact::StatTableQuestion{setting, given.stat};
  }

  /// One item of a set: its score (a ready score made for its level and kind, or the set's) and
  /// its score in hand (read from its roll, when it has one); nothing and the problem otherwise.
  std::optional<exact::GivenItem> set_item(const Arguments& sorted, const Given& given,
                                           ItemGiven item, Problem& problem) const {
    std::string not_read;
    std::optional<exact::GivenScore> score;
    if (sorted.main_stat) {
      score = ready_score_of(sorted, item.setting, not_read);
    } else if (!sorted.score && asker_.ready) {
      score = notation::ready_score(*asker_.ready, item.setting, not_read);
    } else {
      score = given.score;
    }
    if (!score) {
      problem = problem_in("", std::move(not_read));
      return std::nullopt;
    }
    exact::GivenItem given_item{std::move(item.name), item.setting, std::move(*score), item.in_hand,
                                std::move(item.roll)};
    if (given_item.roll.empty()) return given_item;
    const std::vector<std::string_view> lines(given_item.roll.begin(), given_item.roll.end());
    const std::optional<std::vector<exact::ReportLine>> report =
        notation::read_report(lines, not_read);
    if (!report) {
      problem = {"{--item} {}의 결과를 읽을 수 없습니다: {}",
                 {quoted_visibly(given_item.name), std::move(not_read)}};
      return std::nullopt;
    }
    if (exact::rate_roll(roll_tables(given_item.setting), *report).impossible) {
      // A roll no use can give was mistyped: it is no roll in hand.
      problem = {"{--item} {}의 결과는 {}에서 나올 수 없습니다: 결과를 다시 보고 주세요.",
                 {quoted_visibly(given_item.name), answers::setting_line(given_item.setting)}};
      return std::nullopt;
    }
    given_item.in_hand = exact::score_of(*report, given_item.score.sum);
    return given_item;
  }

  /// What a set's prices and budget leave unplanned: an item's flame without a price, one price
  /// named for no flame when the items use both, a budget below every use's price.
  static std::optional<Problem> set_spending_problem(const Arguments& sorted,
                                                     const exact::SetQuestion& question) {
    std::array<bool, flame_kind_names.size()> used{};
    std::uint64_t cheapest = 0;
    for (const exact::GivenItem& item : question.items) {
      used[index_of(item.setting.flame)] = true;
      const std::string flame(name_of(item.setting.flame));
      if (!question.prices[index_of(item.setting.flame)]) {
        return Problem{"장비 {}의 불꽃 {}의 가격이 없습니다: {--price} {}=3000만 처럼 줍니다.",
                       {quoted_visibly(item.name), flame, flame}};
      }
      const std::uint64_t price = question.price_of(item);
      cheapest = cheapest == 0 ? price : std::min(cheapest, price);
    }
    // One price named for no flame is every item's only when every item uses one flame.
    const bool unnamed =
        std::any_of(sorted.prices.begin(), sorted.prices.end(),
                    [](const std::string& price) { return price.find('=') == std::string::npos; });
    if (unnamed && used[0] && used[1]) {
      return Problem{
          "장비가 강환불과 영환불을 모두 쓰므로 불꽃마다 가격을 줍니다: {--price} 강환불=3000만 "
          "{--price} 영환불=5000만"};
    }
    // A budget below every use's price buys nothing to plan.
    if (question.budget && !question.worth && *question.budget < cheapest) {
      const std::string budget = answers::money_text(BigUnsigned(*question.budget));
      return Problem{"예산 {} 가장 싼 한 번의 가격 {}보다 적어 어느 장비도 돌릴 수 없습니다.",
                     {budget + std::string(particle_after(budget, Particle::i_ga)),
                      answers::money_text(BigUnsigned(cheapest))}};
    }
    return std::nullopt;
  }

  /// A set's items, each with its setting, its score and its score in hand; each item's flame
  /// with a price; a worth, a budget or both.
  std::optional<exact::Question> set_question(const Arguments& sorted, const Given& given,
                                              Problem& problem) const {
    std::optional<std::vector<ItemGiven>> read =
        read_items(sorted.items, asker_.known_items, problem);
    if (!read) return std::nullopt;
    exact::SetQuestion question;
    question.prices = given.prices;
    question.worth = given.spending.worth;
    question.budget = given.spending.budget;
    for (ItemGiven& item : *read) {
      std::optional<exact::GivenItem> made = set_item(sorted, given, std::move(item), problem);
      if (!made) return std::nullopt;
      question.items.push_back(std::move(*made));
    }
    if (std::optional<Problem> unplanned = set_spending_problem(sorted, question)) {
      problem = std::move(*unplanned);
      return std::nullopt;
    }
    return question;
  }

  /// Both flames of a level and kind: with a budget, each spends it at its own price.
  static std::optional<exact::Question> compare_question(Given given, Problem& problem) {
    for (const FlameKind flame : {FlameKind::strong, FlameKind::eternal}) {
      if (given.spending.budget && !uses_bought(given, flame, problem)) return std::nullopt;
    }
    // With a worth, each run costs points at its own price.
    if (given.spending.worth && !(given.prices[0] && given.prices[1])) {
      problem = {
          "{--compare 와} {--worth 은} 불꽃마다 가격을 줍니다: {--price} 강환불=1000만 {--price} "
          "영환불=3000만"};
      return std::nullopt;
    }
    return exact::CompareQuestion{
        given.setting->level_at, given.setting->kind, std::move(given.conditions),
        given.spending,          given.prices,        std::move(given.score)};
  }

  /// Reads the paste of `--roll -` into `reader`: in a dialogue, from the line that started it
  /// on; on a terminal, after the cue. False and the problem (none when the player gave it up).
  bool read_input_paste(PasteReader& reader, std::string& problem) {
    DialogueLine* const dialogue = asker_.dialogue;
    const std::optional<std::string_view> first =
        dialogue != nullptr ? dialogue->first_pasted_line : std::nullopt;
    if (first && !reader.add(*first)) {
      problem = reader.problem();
      return false;
    }
    if (first && reader.stopped()) return true;
    if (!first && asker_.paste_cue != nullptr) {
      *asker_.paste_cue << wrap("", paste_cue(dialogue != nullptr), 2) << '\n';
      asker_.paste_cue->flush();
    }
    return read_paste(in_, reader, problem,
                      dialogue != nullptr ? &dialogue->next_question : nullptr,
                      dialogue != nullptr ? &dialogue->gave_up : nullptr);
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

  /// A roll to rate, the one kind of question that reads further: its report lines from the
  /// arguments (each of which may hold several lines) or, with `--roll -`, from the input, read
  /// as a paste of the console program's screen.
  std::optional<exact::Question> rate_roll_question(const Arguments& sorted, Given given,
                                                    Problem& problem) {
    PasteReader reader;
    std::string not_read;
    bool read = add_lines(reader, sorted.roll_lines);
    if (!read) not_read = reader.problem();
    if (read && sorted.roll_from_input) read = read_input_paste(reader, not_read);
    if (!read) {
      problem = problem_in("", std::move(not_read));
      return std::nullopt;
    }
    Paste paste = std::move(reader).finish();
    const std::optional<Setting> from_paste = setting_of(paste, not_read);
    if (!not_read.empty()) {
      problem = problem_in("", std::move(not_read));
      return std::nullopt;
    }
    if (given.setting && from_paste && *given.setting != *from_paste &&
        asker_.dialogue != nullptr) {
      // A dialogue takes the setting of the screen pasted into it.
      asker_.dialogue->switched_to = from_paste;
      given.setting = from_paste;
    }
    if (given.setting && from_paste && *given.setting != *from_paste) {
      problem = {"설정 ({})과 붙여 넣은 화면의 설정 ({})이 다릅니다.",
                 {answers::setting_line(*given.setting), answers::setting_line(*from_paste)}};
      return std::nullopt;
    }
    if (!given.setting && !from_paste) {
      problem = {
          "레벨, 종류, 불꽃을 주세요 (또는 flame 의 설정 질문과 답까지 함께 붙여 넣으세요)."};
      return std::nullopt;
    }
    exact::RateRollQuestion question;
    question.setting = given.setting ? *given.setting : *from_paste;
    question.lines = std::move(paste.last_roll);
    question.rolls_pasted = std::max<std::size_t>(paste.rolls, 1);
    if (asker_.dialogue != nullptr) {
      asker_.dialogue->rolls.assign(std::make_move_iterator(paste.rolls_kept.begin()),
                                    std::make_move_iterator(paste.rolls_kept.end()));
    }
    const std::vector<std::string_view> lines(question.lines.begin(), question.lines.end());
    std::optional<std::vector<exact::ReportLine>> report = notation::read_report(lines, not_read);
    if (!report) {
      problem = problem_in("", std::move(not_read));
      return std::nullopt;
    }
    question.report = std::move(*report);
    if (sorted.main_stat) {
      given.score = ready_score_of(sorted, question.setting, not_read);
    } else if (given.score && !sorted.score && asker_.ready && asker_.setting &&
               (asker_.setting->level_at != question.setting.level_at ||
                asker_.setting->kind != question.setting.kind)) {
      // The asker's score is its item's: another item's rates follow its level and kind.
      given.score = notation::ready_score(*asker_.ready, question.setting, not_read);
    }
    if (!not_read.empty()) {
      problem = problem_in("", std::move(not_read));
      return std::nullopt;
    }
    const FlameKind flame = question.setting.flame;
    if (std::optional<Problem> other = price_for_other_flame(given.prices, flame)) {
      problem = std::move(*other);
      return std::nullopt;
    }
    if (given.score) {
      std::optional<exact::Spending> spending = spending_on(given, flame, problem);
      if (!spending) return std::nullopt;
      question.score = exact::RollScore{std::move(*given.score), *spending};
    }
    return question;
  }

  LineSource& in_;
  const Asker& asker_;
};

}  // namespace

std::optional<AskedQuestion> read_question(std::span<const std::string_view> args, LineSource& in,
                                           const Asker& asker, std::string& problem) {
  Reading reading(in, asker);
  Problem found;
  std::optional<AskedQuestion> asked = reading.read(args, found);
  // A paste given up before it began is no problem: nothing is said of it.
  const bool gave_up = asker.dialogue != nullptr && asker.dialogue->gave_up;
  if (!asked && asker.dialogue != nullptr && asker.dialogue->near_word) {
    found.rule += " 혹시: {}?";
    found.values.emplace_back(*asker.dialogue->near_word);
  }
  if (!asked && !gave_up) problem = said(found, asker.audience);
  return asked;
}

}  // namespace flame::questions
