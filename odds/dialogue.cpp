#include "odds/dialogue.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "answers/text_format.hpp"
#include "exact/question.hpp"
#include "exact/roll_rating.hpp"
#include "io/sink.hpp"
#include "io/stream_sink.hpp"
#include "journal/item_summary.hpp"
#include "journal/journal_file.hpp"
#include "notation/report_line.hpp"
#include "notation/words.hpp"
#include "numbers/big_unsigned.hpp"
#include "odds/dialogue_words.hpp"
#include "odds/journal_view.hpp"
#include "program/messages.hpp"
#include "prompts/line_reader.hpp"
#include "prompts/setting_messages.hpp"
#include "prompts/setting_questions.hpp"
#include "questions/command_line.hpp"
#include "questions/line_words.hpp"
#include "questions/options.hpp"
#include "questions/pasted_report.hpp"
#include "questions/run.hpp"
#include "questions/voice.hpp"
#include "runs/kept_run.hpp"
#include "setting/setting_rules.hpp"
#include "simulation/roll_tables.hpp"
#include "text/blanks.hpp"
#include "text/wrap.hpp"

namespace flame::odds {

using questions::answer_question;
using questions::AskedQuestion;
using questions::Asker;
using questions::Audience;
using questions::DialogueLine;
using questions::line_arguments;
using questions::PasteReader;
using questions::read_question;
using questions::run_line;

namespace {

/// What a run of uses takes in a dialogue, first in its help.
constexpr std::string_view run_examples =
    "진행하며 쓰기: 한 번 정해 두면, 붙여 넣는 결과마다 멈출지 계속할지 짧게 답하고\n"
    "남은 횟수와 돈을 셉니다.\n"
    "  주스탯 LUK 부스탯 DEX       점수를 정해 둡니다\n"
    "  가격 3000만 예산 5억        가격과 예산 (또는 횟수 16, 가치 50만): 여러 줄로\n"
    "                              나눠 써도 됩니다\n"
    "  장비 모자                   장비 이름: 그 장비를 새로 셉니다 (설정과 함께:\n"
    "                              장비 모자 160 방어구 강환불)\n"
    "  (flame 의 결과 붙여 넣기)   한 번 쓴 것으로 세고 멈출지 답합니다. 같은 화면을\n"
    "                              다시 붙여 넣으면 세지 않습니다\n"
    "  멈출까, 계속할까, 어때      지금 결과를 다시 판정합니다\n"
    "  세트, 세트 모자 무기        기록의 장비들 (또는 그 이름의 장비) 을 지금 결과와\n"
    "                              함께: 어느 장비를 어떤 순서로 돌리고 어디서 멈출지\n"
    "                              (불꽃이 둘이면 가격 강환불=… 가격 영환불=…)\n"
    "  자세히                      마지막 답을 전부 봅니다\n";

/// Examples of a dialogue's other lines, each with what it asks.
constexpr std::string_view dialogue_examples =
    "  공격력142이상               조건: 한 번에 이룰 확률과 필요한 횟수\n"
    "  공 >= 142, 공격력 142 이상  같은 조건 (>, <, =, 초과, 미만, 142+ 도 됩니다)\n"
    "  STR+0.5DEX60이상 올스6%이상 조건 여럿: 모두 함께 이룰 확률\n"
    "  공142이상 또는 보공12%이상  어느 한쪽이라도 이룰 확률 (그리고 가 먼저)\n"
    "  비교 보공12%이상            강환불과 영환불 비교\n"
    "  공격력142이상 횟수 50       50번 안에 이룰 확률도\n"
    "  공격력142이상 가격 3000만\n"
    "                              비용도 (비교와 함께면 가격을 불꽃마다:\n"
    "                              가격 강환불=1000만 가격 영환불=3000만)\n"
    "  점수 STR+공격력x4           점수마다 나올 확률\n"
    "  평가                        이어서 flame 의 결과 줄이나 화면을 붙여 넣습니다\n"
    "                              (바로 붙여 넣어도 됩니다). 결과 줄만이면 빈 줄\n"
    "                              하나, 화면이면 빈 줄 둘로 마치고, 마지막 결과를\n"
    "                              평가합니다. 그만두려면 빈 줄이나 q.\n"
    "  점수 STR+DEX 평가           이어서 붙여 넣을 결과를 점수로도 평가\n"
    "  주스탯 LUK 부스탯 DEX       주 능력치로 만든 점수를 정해 둡니다: 붙여 넣은\n"
    "                              결과와 횟수 질문에 씁니다 (없애려면 주스탯 없음)\n"
    "  캐릭터 주스탯 20000 공격력 5000 보공 300\n"
    "                              점수의 환산을 내 캐릭터의 스탯 창 합계로 (무기는\n"
    "                              보공, 데미지도 셉니다; 없으면 보통 캐릭터)\n"
    "  환산 보공 1% = 공격력 3     환산 하나를 직접 (없애려면 환산 없음)\n"
    "  주스탯 LUK 예산 5억 가격 3000만\n"
    "                              그 예산을 가장 좋은 규칙대로 쓰면 (멈출 점수)\n"
    "  가격 3000만 가치 50만       점수 1점이 50만일 때 멈출 점수 (주스탯과 함께)\n"
    "  160 방어구 강환불           설정을 바꿉니다 (설정 160 방어구 강환불 도 됩니다)\n"
    "  --json                      결과를 JSON 으로\n"
    "  끝, q                       마치기\n"
    "능력치는 줄여 써도 됩니다: 힘, 덱스, 인트, 럭, HP, MP, 착감, 공, 마, 방, 이속,\n"
    "점프, 올스, 보공, 뎀.\n";

/// The dialogue's help: what a line may say, each option's word first, then examples.
std::string dialogue_help() {
  std::string words;
  for (const questions::Option& option : questions::options) {
    if (option.dialogue_word.empty()) continue;
    words += words.empty() ? "" : ", ";
    words +=
        std::string(option.dialogue_word) + unbroken(" ") + "(" + std::string(option.name) + ")";
  }
  return std::string(run_examples) + "\n" +
         wrap("",
              "설정 뒤에 flame-odds 명령줄에 쓰는 것을 그대로 한 줄에 씁니다. 옵션은 우리말로도 "
              "됩니다: " +
                  words + ".",
              0) +
         "\n" + std::string(dialogue_examples);
}

/// Who asks in a dialogue of `setting` (none for a question whose items bring their own): the
/// dialogue, with its ready score and what it is made of.
Asker asker_of(std::optional<Setting> setting, DialogueLine* dialogue, const ReadyStats& stats,
               const std::optional<exact::GivenScore>& score, Sink* cue) {
  Asker asker{Audience::dialogue, setting, dialogue, score, cue};
  if (score) asker.ready = ready_stats_of(stats);
  return asker;
}

/// The question that one line asks after the setting, or nothing and the problem.
std::optional<AskedQuestion> line_question(const Setting& setting, const ReadyStats& stats,
                                           const std::optional<exact::GivenScore>& score,
                                           std::string_view line, LineSource& in,
                                           DialogueLine& dialogue, Sink* cue,
                                           std::string& problem) {
  std::vector<std::string> words;
  if (!notation::split_roll_line(line) && starts_paste(line)) {
    words = {"--roll", "-"};
    dialogue.first_pasted_line = line;
  } else {
    // A whole roll typed on one line is a roll by itself: nothing more is read after it.
    std::optional<std::vector<std::string>> read = line_arguments(line, dialogue, problem);
    if (!read) return std::nullopt;
    words = std::move(*read);
    // "평가" last: the roll to rate is pasted next, as with "--roll -".
    if (!words.empty() && words.back() == "--roll") words.emplace_back("-");
  }
  const std::vector<std::string_view> args(words.begin(), words.end());
  return read_question(args, in, asker_of(setting, &dialogue, stats, score, cue), problem);
}

/// Sets the dialogue's main or sub stat from a line that does only that, and says so (or why
/// not); what the line was.
ReadyLine said_ready_stats(std::string_view line, const Setting& setting, ReadyStats& stats,
                           std::optional<exact::GivenScore>& score, std::ostream& out,
                           std::ostream& err) {
  std::string said;
  const ReadyLine ready = set_ready_stats(line, setting, stats, score, said);
  if (ready == ReadyLine::set) out << '\n' << said;
  if (ready == ReadyLine::refused) err << said;
  return ready;
}

using journal::unnamed_item;

}  // namespace

/// Says that the dialogue now asks of `setting`, and what it drops: the roll in hand, which was of
/// another setting. The ready stats apply to any setting and stay.
void say_switched(std::ostream& out, const Setting& setting, bool roll_dropped) {
  std::string said = "설정을 바꿉니다: " + answers::setting_line(setting) + ".";
  if (roll_dropped) said += " 이전 설정에서 평가한 결과는 지웠습니다.";
  out << '\n' << wrap("", said, 2) << '\n';
}

/// What a dialogue keeps from line to line, and how it takes a line after the setting.
struct DialogueState {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  LineSource& lines;  ///< `in`, as a question's paste reads it
  Sink& answer_out;   ///< `out`, as the answers are written
  Sink* cue;          ///< where a paste asked for is cued, on a terminal
  Setting setting{};
  ReadyStats ready_stats{};
  std::optional<exact::GivenScore> ready_score{};  ///< of the ready stats, for what ranks by one
  std::vector<std::string> roll_in_hand{};         ///< the report lines of the last roll rated
  std::optional<std::string> pending{};  ///< a line that ended a paste: the next question, unasked
  std::string item{unnamed_item};        ///< the run's item, as the player named it
  questions::ItemRun run{};              ///< what the run spends, and the rolls made in it
  std::optional<AskedQuestion> last{};   ///< the last question answered, for "자세히"
  journal::Place journal{};              ///< where the rolls of runs are kept
  std::string run_id{};                  ///< of the run in the journal, from its first roll
  runs::FreshRolls fresh_rolls{};        ///< counted, not yet kept
  bool journal_failed = false;           ///< said once: the answers go on without it
  std::vector<journal::Entry> journal_entries{};  ///< read when a run may be taken up

  /// Starts a new run on another item or setting: what it plans to spend stays, the rolls go.
  void new_run() {
    questions::ItemRun next;
    next.plan(run.planned());
    run = std::move(next);
    roll_in_hand.clear();
    run_id.clear();
  }

  /// Keeps the rolls counted for the question just answered (`answer`) in the journal, the roll in
  /// hand with its verdict.
  void keep_rolls(const std::optional<exact::Answer>& answer) {
    if (fresh_rolls.rolls.empty()) return;
    runs::FreshRolls rolls = std::move(fresh_rolls);
    fresh_rolls = {};
    if (journal.off()) return;
    const std::string now = journal::time_now();
    if (run_id.empty()) run_id = now + " " + item;
    std::optional<exact::Decision> verdict;
    if (answer) {
      if (const auto* rated = std::get_if<exact::RateRollAnswer>(&*answer);
          rated != nullptr && rated->score && rated->score->decision) {
        verdict = rated->score->decision->decision;
      }
    }
    const std::vector<journal::Entry> entries =
        runs::kept_entries(run, std::move(rolls), {now, run_id, item, setting},
                           ready_score ? &*ready_score : nullptr, verdict);
    std::string problem;
    if (!journal::append(journal, entries, problem) && !journal_failed) {
      journal_failed = true;
      err << problem << " (답은 그대로 합니다)\n";
    }
  }

  void say_run() { out << '\n' << wrap("", run_line(item, run), 2) << '\n'; }

  /// Asks of `next` from now on: the ready score is made again for its item, whose level and
  /// kind its rates depend on.
  void take_setting(const Setting& next) {
    const bool same_item = next.level_at == setting.level_at && next.kind == setting.kind;
    setting = next;
    if (same_item || ready_stats.main.empty()) return;
    std::string problem;
    ready_score = remade_score(ready_stats, setting, problem);
    if (!ready_score) err << problem << " (점수 없이 평가합니다)\n";
  }

  /// The journal's entries, of `only` when given; what cannot be read is said once on `err`.
  journal::Contents journal_contents(const std::string* only) {
    journal::Contents contents;
    std::string problem;
    if (!journal::read_journal(journal, only, contents, problem) && !journal_failed) {
      journal_failed = true;
      err << problem << " (기록 없이 합니다)\n";
    }
    return contents;
  }

  /// The last entry of the journal; the journal's entries stay in `journal_entries`.
  std::optional<journal::Entry> last_run() {
    if (journal.off()) return std::nullopt;
    journal_entries = journal_contents(nullptr).entries;
    if (journal_entries.empty()) return std::nullopt;
    return journal_entries.back();
  }

  /// Takes up the run of `entry` where it was left: its setting, item, score, what it planned and
  /// spent, its roll in hand; and says what it is.
  void resume(const journal::Entry& entry) {
    setting = entry.setting;
    item = entry.item;
    run_id = entry.run;
    run = runs::resumed_run(journal_entries, entry);
    journal_entries.clear();
    roll_in_hand = entry.lines;
    ready_score = journal::score_of(entry);
    ready_stats = ReadyStats{entry.main_stat, entry.sub_stat};
    out << '\n' << "설정: " << answers::setting_line(setting) << " (지난 진행에서)\n";
    say_run();
  }

  /// "기록" (or "기록 모자", and "자세히" after it for every roll): the item's rolls in the
  /// journal.
  void show_journal(std::string_view asked) {
    if (journal.off()) {
      err << "기록이 꺼져 있습니다.\n";
      return;
    }
    std::string problem;
    std::vector<std::string> words =
        notation::split_words(asked, problem).value_or(std::vector<std::string>{});
    const bool whole = words.size() > 1 && is_one_of(words.back(), {"자세히", "--detail"});
    if (whole) words.pop_back();
    std::string name;
    for (std::size_t i = 1; i < words.size(); ++i) name += (i > 1 ? " " : "") + words[i];
    if (name.empty()) name = item;
    const journal::Contents contents = journal_contents(&name);
    out << '\n';
    write_journal_text(answer_out, contents, &name, whole, "기록 " + name + " 자세히");
  }

  /// The question of the roll in hand, with what the run has left to spend; nothing (and a
  /// problem) when there is no roll in hand.
  std::optional<AskedQuestion> roll_in_hand_question(answers::Format format, bool detail,
                                                     std::string& problem) {
    if (roll_in_hand.empty()) {
      problem = "평가할 결과가 아직 없습니다: flame 의 결과를 붙여 넣으세요.\n";
      return std::nullopt;
    }
    std::vector<std::string_view> args = {"--roll"};
    args.insert(args.end(), roll_in_hand.begin(), roll_in_hand.end());
    if (detail) args.emplace_back("--detail");
    DialogueLine dialogue;
    std::optional<AskedQuestion> question = read_question(
        args, lines, asker_of(setting, &dialogue, ready_stats, ready_score, cue), problem);
    if (question) {
      question->format = format;
      with_run(*question);
    }
    return question;
  }

  /// A roll rated in a run is rated with what the run has left to spend.
  void with_run(AskedQuestion& question) const {
    auto* rated = std::get_if<exact::RateRollQuestion>(&question.question);
    if (rated != nullptr && rated->score) rated->score->spending = run.left();
  }

  /// A line that names the item ("장비 모자") or sets what the run spends ("가격 3000만 예산 5억"):
  /// `taken`, and the question it asks (the roll in hand's verdict, or with a score and no roll
  /// how a fresh run is best played), or nothing and a problem.
  std::optional<AskedQuestion> of_run(std::string_view line, DialogueLine& dialogue, bool& taken,
                                      std::string& problem) {
    std::string not_split;
    const std::optional<std::vector<std::string>> words = line_arguments(line, dialogue, not_split);
    if (!words) return std::nullopt;
    taken = true;
    if (words->size() >= 2 && words->front() == "--equipment") {
      // The item of the run, which starts anew; with its setting after its name ("장비 모자 160
      // 방어구 강환불"), in that setting.
      std::size_t name_end = words->size();
      std::optional<Setting> named;
      if (words->size() >= 5) {
        const std::size_t at = words->size() - 3;
        named = named_setting((*words)[at] + " " + (*words)[at + 1] + " " + (*words)[at + 2]);
        if (named) name_end = at;
      }
      item.clear();
      for (std::size_t i = 1; i < name_end; ++i) item += (i > 1 ? " " : "") + (*words)[i];
      if (named) {
        say_switched(out, *named, !roll_in_hand.empty() && *named != setting);
        take_setting(*named);
      }
      new_run();
      say_run();
      return std::nullopt;
    }
    exact::Spending given;
    const std::optional<questions::Arguments> sorted = run_words(*words, setting, given, problem);
    if (!sorted) {
      taken = !problem.empty();
      return std::nullopt;
    }
    run.plan(given);
    say_run();
    if (!roll_in_hand.empty())
      return roll_in_hand_question(sorted->format, sorted->detail, problem);
    const exact::Spending left = run.left();
    if (!ready_score || !left.asks_rule()) return std::nullopt;
    return AskedQuestion{exact::ScoreQuestion{setting, *ready_score, left},
                         sorted->format,
                         {sorted->detail, "자세히"}};
  }

  /// "세트 [이름...] [옵션...]": the plan of a set of the items named, or of every item the
  /// journal knows (with no journal, the run's item), each with its roll in hand; with the run's
  /// price for its flame and its worth or the budget it has left where the line gives none.
  std::optional<AskedQuestion> set_question(std::string_view line, std::string& problem) {
    DialogueLine dialogue;
    std::optional<std::vector<std::string>> words = line_arguments(line, dialogue, problem);
    if (!words) return std::nullopt;
    std::vector<questions::KnownItem> known;
    if (!journal.off()) known = runs::known_items(journal_contents(nullptr).entries);
    // With no journal, the run's roll in hand is the one item known.
    if (journal.off() && !roll_in_hand.empty()) known.push_back({item, setting, roll_in_hand});
    std::vector<std::string> args;
    std::size_t at = 1;
    for (; at < words->size() && !(*words)[at].starts_with("--"); ++at) {
      args.insert(args.end(), {"--item", (*words)[at]});
    }
    if (args.empty()) {
      for (const questions::KnownItem& known_item : known) {
        args.insert(args.end(), {"--item", known_item.name});
      }
    }
    if (args.empty()) {
      problem =
          "세트에 넣을 장비가 없습니다: 장비마다 \"장비 이름\" 과 설정을 주고 결과를 붙여 "
          "넣으세요.\n";
      return std::nullopt;
    }
    args.insert(args.end(), words->begin() + static_cast<std::ptrdiff_t>(at), words->end());
    const auto has = [&](std::string_view option) {
      return std::find(args.begin(), args.end(), option) != args.end();
    };
    const exact::Spending& planned = run.planned();
    if (!has("--price") && planned.price) {
      args.emplace_back("--price");
      args.push_back(std::string(name_of(setting.flame)) + "=" + std::to_string(*planned.price));
    }
    if (!has("--budget") && !has("--worth")) {
      const exact::Spending left = run.left();
      if (planned.worth) args.insert(args.end(), {"--worth", std::to_string(*planned.worth)});
      if (left.budget) args.insert(args.end(), {"--budget", std::to_string(*left.budget)});
    }
    const std::vector<std::string_view> views(args.begin(), args.end());
    Asker asker = asker_of(std::nullopt, &dialogue, ready_stats, ready_score, cue);
    asker.known_items = known;
    return read_question(views, lines, asker, problem);
  }

  /// The question that a line (`asked`, without its blanks) asks; nothing for a line that sets
  /// something and is said so, or a problem in `problem` (empty when there is nothing to say).
  std::optional<AskedQuestion> question_of(std::string_view asked, const std::string& line,
                                           std::string& problem) {
    switch (said_ready_stats(asked, setting, ready_stats, ready_score, out, err)) {
      case ReadyLine::refused:
        return std::nullopt;
      case ReadyLine::set:
        // A new score rates the roll in hand again.
        if (roll_in_hand.empty()) return std::nullopt;
        return roll_in_hand_question(answers::Format::text, false, problem);
      case ReadyLine::other:
        break;
    }
    if (const std::optional<Setting> named = named_setting(asked)) {
      say_switched(out, *named, !roll_in_hand.empty() && *named != setting);
      if (*named != setting) new_run();
      take_setting(*named);
      return std::nullopt;
    }
    if (asks_verdict(asked)) return roll_in_hand_question(answers::Format::text, false, problem);
    // A set's plan, by `--item` or its word.
    const std::optional<questions::Option> set = questions::find_option("--item");
    for (const std::string_view word : {set->name, set->dialogue_word}) {
      if (asked == word || asked.starts_with(std::string(word) + " ")) {
        return set_question(asked, problem);
      }
    }
    if (asked == "기록" || asked.starts_with("기록 ")) {
      show_journal(asked);
      return std::nullopt;
    }
    if (is_one_of(asked, {"자세히", "--detail"})) {
      if (!last) {
        problem = "자세히 볼 답이 아직 없습니다: 먼저 질문하거나 결과를 붙여 넣으세요.\n";
        return std::nullopt;
      }
      AskedQuestion whole = *last;
      whole.brevity.whole = true;
      return whole;
    }
    DialogueLine dialogue;
    if (!starts_paste(line)) {
      bool taken = false;
      std::optional<AskedQuestion> run_question = of_run(line, dialogue, taken, problem);
      if (taken) return run_question;
    }
    std::optional<AskedQuestion> question =
        line_question(setting, ready_stats, ready_score, line, lines, dialogue, cue, problem);
    pending = std::move(dialogue.next_question);
    if (dialogue.switched_to) {
      // A pasted screen of another setting: rated in its own, which the dialogue takes, in a new
      // run.
      say_switched(out, *dialogue.switched_to, false);
      take_setting(*dialogue.switched_to);
      new_run();
    }
    if (question) take_rolls(dialogue, *question);
    return question;
  }

  /// Each roll a line gave is a use of the run; a roll counted before is not counted again. The
  /// question of the roll in hand is then asked with what the run has left.
  void take_rolls(DialogueLine& dialogue, AskedQuestion& question) {
    const auto* rated = std::get_if<exact::RateRollQuestion>(&question.question);
    if (rated != nullptr &&
        exact::rate_roll(roll_tables(rated->setting), rated->report).impossible) {
      // A roll no use can give was mistyped: it is no use of the run.
      out << '\n' << wrap("", std::string(questions::roll_not_a_use), 2) << '\n';
      return;
    }
    if (!dialogue.rolls.empty()) {
      fresh_rolls = runs::count_rolls(run, std::move(dialogue.rolls));
      if (fresh_rolls.rolls.empty()) {
        out << '\n' << wrap("", std::string(questions::rolls_counted_before), 2) << '\n';
      }
      // A player who only rates rolls hears nothing of a run until they name or plan one.
      const exact::Spending& planned = run.planned();
      if (item != unnamed_item || planned.price || planned.uses || planned.budget ||
          planned.worth) {
        say_run();
      }
      with_run(question);
    }
  }

  /// The dialogue's first line, after the level's prompt: a level (the other two questions of the
  /// setting follow), a setting on one line, or a pasted screen that brings its own setting, rated
  /// at once. Nothing and how asking ended when no setting was had.
  std::optional<Asked> first_line(std::optional<AskedQuestion>& rated) {
    const std::optional<journal::Entry> resumable = last_run();
    if (resumable) {
      // What the run was when it was left: its uses and money left, its roll in hand kept.
      const questions::ItemRun left = questions::ItemRun::resumed(
          resumable->planned, resumable->rolls, resumable->since_plan, resumable->spent, {});
      out << wrap("",
                  "지난 진행 (" + answers::setting_line(resumable->setting) +
                      "): " + run_line(resumable->item, left) +
                      ". 이어 가려면 이어서, 새로 하려면 레벨을 입력하세요.",
                  2)
          << '\n';
    }
    std::string line;
    bool too_long = false;
    const Asked asked = ask_line(in, out, messages::level_prompt, line, too_long);
    if (asked != Asked::accepted) return asked;
    const std::string_view typed = trim_blanks(line);
    if (resumable && is_one_of(typed, {"이어서", "계속"})) {
      resume(*resumable);
      std::string problem;
      if (!roll_in_hand.empty() && ready_score) {
        rated = roll_in_hand_question(answers::Format::text, false, problem);
      }
      return std::nullopt;
    }
    if (const std::optional<Setting> named = named_setting(typed); named && !too_long) {
      take_setting(*named);
      return std::nullopt;
    }
    std::string_view not_level;
    if (!too_long && !read_level(typed, not_level) && starts_paste(typed)) {
      DialogueLine dialogue;
      dialogue.first_pasted_line = typed;
      const std::vector<std::string_view> args = {"--roll", "-"};
      std::string problem;
      rated = read_question(args, lines,
                            Asker{Audience::dialogue, std::nullopt, &dialogue, {}, cue}, problem);
      pending = std::move(dialogue.next_question);
      if (rated) {
        take_setting(std::get<exact::RateRollQuestion>(rated->question).setting);
        out << '\n' << "설정: " << answers::setting_line(setting) << " (붙여 넣은 화면에서)\n";
        take_rolls(dialogue, *rated);
        return std::nullopt;
      }
      // A paste without the setting's answers: the setting is asked for, then it may come again.
      err << problem;
      return ask_setting(in, out, err, setting);
    }
    if (too_long) {
      err << messages::line_too_long << '\n';
      return ask_setting(in, out, err, setting);
    }
    return ask_setting(in, out, err, setting, typed);
  }
};

ExitStatus run_odds_dialogue(std::istream& in, std::ostream& out, std::ostream& err,
                             bool input_is_typed, const journal::Place& journal) {
  StreamLines lines(in);
  StreamSink answer_out(out);
  StreamSink said_to_err(err);
  DialogueState state{in, out, err, lines, answer_out, input_is_typed ? &said_to_err : nullptr};
  state.journal = journal;
  std::optional<AskedQuestion> pasted_first;
  switch (state.first_line(pasted_first).value_or(Asked::accepted)) {
    case Asked::output_failed:
      err << messages::output_failed << '\n';
      return exit_failure;
    case Asked::input_ended:
      say_input_ended(err);
      return exit_failure;
    case Asked::accepted:
      break;
  }
  out << '\n';
  // A screen pasted first (or the roll in hand of a run taken up) is answered at once; otherwise
  // the setting's odds come first.
  if (pasted_first) {
    state.roll_in_hand = std::get<exact::RateRollQuestion>(pasted_first->question).lines;
    state.last = pasted_first;
  }
  std::optional<exact::Answer> first_answer;
  if (answer_question(pasted_first ? *pasted_first
                                   : AskedQuestion{exact::StatTableQuestion{state.setting},
                                                   answers::Format::text},
                      answer_out, said_to_err, "", &first_answer) != exit_success) {
    return exit_failure;
  }
  state.keep_rolls(first_answer);
  std::string line;
  for (;;) {
    if (state.pending) {
      line = std::move(*state.pending);
      state.pending.reset();
    } else {
      bool too_long = false;
      out << '\n';
      switch (ask_line(in, out, question_prompt, line, too_long)) {
        case Asked::output_failed:
          err << messages::output_failed << '\n';
          return exit_failure;
        case Asked::input_ended:
          out << '\n';
          out.flush();
          return exit_success;
        case Asked::accepted:
          break;
      }
      if (too_long) {
        err << messages::line_too_long << '\n';
        continue;
      }
    }
    const std::string_view asked = trim_blanks(line);
    if (is_one_of(asked, {"끝", "q", "Q"})) return exit_success;
    if (asks_nothing(asked)) continue;
    if (is_one_of(asked, {"?", "help", "도움말", "-h", "--help"})) {
      out << '\n' << dialogue_help();
      continue;
    }
    std::string problem;
    const std::optional<AskedQuestion> question = state.question_of(asked, line, problem);
    if (!question) {
      err << problem;
      continue;
    }
    if (const auto* roll = std::get_if<exact::RateRollQuestion>(&question->question)) {
      state.roll_in_hand = roll->lines;
    }
    state.last = question;
    out << '\n';
    std::optional<exact::Answer> answer;
    if (answer_question(*question, answer_out, said_to_err, "", &answer) != exit_success) {
      return exit_failure;
    }
    state.keep_rolls(answer);
  }
}

}  // namespace flame::odds
