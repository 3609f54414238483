// What the page's calls answer: each call by its name, its arguments read and its answer written
// in JSON (see `flame_call.cpp`, the one entry point).

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "answers/json_writer.hpp"
#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "answers/text_format.hpp"
#include "exact/roll_rating.hpp"
#include "io/lines.hpp"
#include "io/sink.hpp"
#include "journal/journal_text.hpp"
#include "journal/journal_view.hpp"
#include "notation/condition.hpp"
#include "notation/ready_score.hpp"
#include "notation/report_line.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/decimal.hpp"
#include "questions/command_line.hpp"
#include "questions/line_words.hpp"
#include "questions/pasted_report.hpp"
#include "questions/question_reader.hpp"
#include "questions/question_words.hpp"
#include "questions/run.hpp"
#include "questions/set_items.hpp"
#include "runs/kept_run.hpp"
#include "setting/setting_rules.hpp"
#include "simulation/engine_random_source.hpp"
#include "simulation/roll_tables.hpp"
#include "simulation/simulator.hpp"
#include "text/blanks.hpp"
#include "web/calls.hpp"

namespace {

using Arguments = std::span<const std::string_view>;

/// What a call gives back: a value, which is JSON already, or the problem that kept it from one.
struct Reply {
  std::optional<std::string> value;
  std::string problem;
};

Reply value_of(std::string_view text) { return {flame::answers::json_string(text), {}}; }
Reply refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

/// A value that is a JSON object, its members written by `members` with the JSON writer.
template <typename Members>
Reply object_of(const Members& members) {
  flame::StringSink reply;
  flame::answers::JsonWriter json(reply);
  json.begin_object();
  members(json);
  json.end();
  return {reply.take(), {}};
}

/// The arguments, each written as its length in bytes, a colon and its bytes: "3:2006:무기".
/// False when the text does not hold such a list.
bool decode_arguments(std::string_view encoded, std::vector<std::string_view>& args) {
  while (!encoded.empty()) {
    const std::size_t colon = encoded.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 9) return false;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(encoded.data(), encoded.data() + colon, length);
    if (error != std::errc() || end != encoded.data() + colon) return false;
    encoded.remove_prefix(colon + 1);
    if (length > encoded.size()) return false;
    args.push_back(encoded.substr(0, length));
    encoded.remove_prefix(length);
  }
  return true;
}

/// The setting that a call names by its level, kind and flame, as the console's questions take
/// them; nothing and in `problem` the refusal otherwise.
std::optional<flame::Setting> setting_argument(Arguments args, std::string& problem) {
  if (args.size() != 3) {
    problem = "레벨, 종류, 불꽃을 주세요.";
    return std::nullopt;
  }
  flame::SettingRefusal refusal;
  std::optional<flame::Setting> setting = flame::read_setting(args[0], args[1], args[2], refusal);
  if (!setting) problem = refusal.text();
  return setting;
}

/// {"status": n, "out": "...", "err": "..."}: what a run returned and wrote.
Reply run_reply(flame::ExitStatus status, const flame::StringSink& out,
                const flame::StringSink& err) {
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("status").number(status);
    json.key("out").string(out.str());
    json.key("err").string(err.str());
  });
}

/// The lines of a roll's report, each ending in a line feed (the last may end without one).
std::vector<std::string_view> lines_of(std::string_view report) {
  std::vector<std::string_view> lines;
  for (std::string_view rest = report; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return lines;
}

/// Eight words of the browser's crypto source, spread over the engine's state as the programs
/// spread theirs. Read with getentropy, not std::random_device, whose failure brings in every
/// system error's message and the printf that writes it.
std::seed_seq& page_seed() {
  std::array<std::uint32_t, 8> entropy{};
  if (getentropy(entropy.data(), sizeof entropy) != 0) {
    throw std::runtime_error("브라우저가 난수를 주지 않았습니다.");
  }
  static std::seed_seq seed(entropy.begin(), entropy.end());
  return seed;
}

/// The page's random source, seeded once.
flame::EngineRandomSource& page_random() {
  static flame::EngineRandomSource random(page_seed());
  return random;
}

/// A whole number of a call's arguments, in digits alone; nothing for anything else.
std::optional<std::uint64_t> whole_argument(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// A roll's totals as the report lines the engine reads, into `lines` (kept from roll to roll, so
/// that a run of rolls allocates once).
void report_lines_of(const flame::Totals& rolled, std::vector<flame::exact::ReportLine>& lines) {
  lines.clear();
  for (const flame::StatTotal& total : rolled) lines.push_back({total.stat, total.total});
}

/// One roll with the page's random source: the report lines as the console program prints them.
Reply roll(Arguments args) {
  std::string problem;
  const std::optional<flame::Setting> setting = setting_argument(args, problem);
  if (!setting) return refused(problem);
  std::string report;
  flame::Simulator(page_random(), flame::roll_tables(*setting), report);
  return value_of(report);
}

/// The most rolls of one call to `rolls`.
constexpr std::uint64_t most_rolls_at_once = 10'000;

/// Many rolls in one call, with the page's random source: the setting, how many, how many of the
/// newest the page lists, the number the first of them gets in the player's count, and a score
/// expression ("" for none). The reply is {"reports": [the report lines of each listed roll, as
/// `roll` gives them, the oldest first], "numbers": [each listed roll's number as the answers
/// write a count: "1,001번"], "scores": [every roll's score as the answers write it] or null,
/// "best": {"at": the index of the first roll of the highest score, "report": its lines} or null}.
Reply rolls(Arguments args) {
  if (args.size() != 7) return refused("설정, 횟수, 늘어놓을 수, 첫 번호와 점수 식을 주세요.");
  std::string problem;
  const std::optional<flame::Setting> setting = setting_argument(args.first(3), problem);
  if (!setting) return refused(problem);
  const std::optional<std::uint64_t> count = whole_argument(args[3]);
  const std::optional<std::uint64_t> listed = whole_argument(args[4]);
  const std::optional<std::uint64_t> first = whole_argument(args[5]);
  if (!count || *count < 1 || *count > most_rolls_at_once || !listed || !first) {
    return refused("읽을 수 없는 횟수입니다.");
  }
  std::optional<flame::exact::WeightedSum> weights;
  if (!args[6].empty()) {
    weights = flame::notation::parse_score(args[6], problem);
    if (!weights) return refused(problem);
  }
  const std::uint64_t first_listed = *count > *listed ? *count - *listed : 0;
  const flame::RollTables tables = flame::roll_tables(*setting);
  std::vector<std::string> reports;
  std::vector<std::string> numbers;
  std::vector<std::string> scores;
  std::vector<flame::exact::ReportLine> lines;
  std::optional<std::int64_t> best;
  std::uint64_t best_at = 0;
  std::string best_report;
  std::string report;
  for (std::uint64_t i = 0; i < *count; ++i) {
    report.clear();
    const flame::Totals rolled = flame::Simulator(page_random(), tables, report);
    if (weights) {
      report_lines_of(rolled, lines);
      const std::int64_t score = flame::exact::score_of(lines, *weights);
      scores.push_back(flame::millionths_text(score));
      if (!best || score > *best) {
        best = score;
        best_at = i;
        best_report = report;
      }
    }
    if (i >= first_listed) {
      numbers.push_back(flame::answers::count_text(*first + i));
      reports.push_back(report);
    }
  }
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("reports").strings(reports);
    json.key("numbers").strings(numbers);
    if (weights) {
      json.key("scores").strings(scores);
      json.key("best").begin_object();
      json.key("at").number(static_cast<std::int64_t>(best_at));
      json.key("report").string(best_report);
      json.end();
    } else {
      json.key("scores").null();
      json.key("best").null();
    }
  });
}

/// The most rolls that one roll to a target makes.
constexpr std::uint64_t most_rolls_to_target = 10'000;

/// The last of a run of rolls: how many were made, and its report as the console program prints
/// it and as the engine reads it.
struct LastRoll {
  std::uint64_t made = 0;
  std::string report;
  std::vector<flame::exact::ReportLine> lines;
};

/// Rolls with the page's random source until `done(roll)` says the roll is the last, or `most`
/// rolls are made; the last roll.
template <typename Done>
LastRoll roll_while_not(const flame::RollTables& tables, std::uint64_t most, const Done& done) {
  LastRoll last;
  while (last.made < most) {
    last.report.clear();
    report_lines_of(flame::Simulator(page_random(), tables, last.report), last.lines);
    ++last.made;
    if (done(last)) break;
  }
  return last;
}

/// The question that `args` ask, read as `flame-odds` reads them, with problems said to a page's
/// user (the problem alone, with neither the program's name nor its command-line help); nothing
/// and the problem in `problem` otherwise.
std::optional<flame::questions::AskedQuestion> page_question(Arguments args, std::string& problem) {
  flame::NoLines no_input;
  return flame::questions::read_question(
      args, no_input, {flame::questions::Audience::page, std::nullopt, nullptr}, problem);
}

/// Rolls with the page's random source until a roll meets the conditions, or `most_rolls_to_target`
/// rolls: the setting, then the conditions as `flame-odds` reads them. The reply is {"uses": n,
/// "met": true or false, "most": the most rolls made, "report": the last roll's lines}.
Reply roll_until(Arguments args) {
  if (args.size() != 4) return refused("설정과 목표 조건을 주세요.");
  std::string problem;
  const std::optional<flame::Setting> setting = setting_argument(args.first(3), problem);
  if (!setting) return refused(problem);
  const auto conditions = flame::notation::parse_conditions(args[3], problem);
  if (!conditions) return refused(problem);
  bool met = false;
  const LastRoll last = roll_while_not(
      flame::roll_tables(*setting), most_rolls_to_target,
      [&](const LastRoll& roll) { return met = flame::exact::meets(roll.lines, *conditions); });
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("uses").number(static_cast<std::int64_t>(last.made));
    json.key("met").boolean(met);
    json.key("most").number(static_cast<std::int64_t>(most_rolls_to_target));
    json.key("report").string(last.report);
  });
}

/// Plays a run by its best rule with the page's random source: the arguments of a question of a
/// score that asks a rule (uses, a budget, or a price and a worth), as `answer` takes them. Each
/// roll is kept when its score is at least the least score the rule keeps with the uses then
/// left; the last use's roll is kept whatever it scores. Without a limit of uses, at most
/// `most_rolls_to_target` rolls. The reply is {"uses": n, "stopped": true when the rule kept a
/// roll before the uses ran out, "score": the last roll's score as the answers write it,
/// "report": its lines}.
Reply roll_by_rule(Arguments args) {
  std::string problem;
  const std::optional<flame::questions::AskedQuestion> asked = page_question(args, problem);
  if (!asked) return refused(problem);
  const auto* question = std::get_if<flame::exact::ScoreQuestion>(&asked->question);
  if (question == nullptr || !question->spending.asks_rule()) {
    return refused(
        "규칙대로 돌려 보려면 점수와 횟수 (또는 예산, 또는 가격과 점수 1점의 값) 를 주세요.");
  }
  const auto answer = std::get<flame::exact::ScoreAnswer>(flame::exact::answer(*question));
  const std::optional<std::uint64_t> limit = answer.stopping->uses;
  const std::vector<std::int64_t>& least = answer.least_kept;
  std::int64_t score = 0;
  bool stopped = false;
  const LastRoll last = roll_while_not(
      flame::roll_tables(question->setting), limit.value_or(most_rolls_to_target),
      [&](const LastRoll& roll) {
        score = flame::exact::score_of(roll.lines, question->score.sum);
        const std::uint64_t left = limit ? *limit - roll.made : 1;
        stopped = left > 0 && score >= least[static_cast<std::size_t>(limit ? left - 1 : 0)];
        return stopped;
      });
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("uses").number(static_cast<std::int64_t>(last.made));
    json.key("stopped").boolean(stopped);
    json.key("score").string(flame::millionths_text(score));
    json.key("report").string(last.report);
  });
}

/// flame-odds with its arguments: exactly what the program would exit with and write.
Reply odds(Arguments args) {
  flame::NoLines no_input;
  flame::StringSink out;
  flame::StringSink err;
  const flame::ExitStatus status = flame::questions::run_odds(args, no_input, out, out, err);
  return run_reply(status, out, err);
}

/// The same question as `odds` asks, with problems said to a page's user (the problem alone, with
/// neither the program's name nor its command-line help), answered in the page's form: one call
/// gives the page all it shows of an answer.
Reply answer(Arguments args) {
  std::string problem;
  std::optional<flame::questions::AskedQuestion> asked = page_question(args, problem);
  if (!asked) return refused(problem);
  asked->format = flame::answers::Format::page;
  flame::StringSink out;
  flame::StringSink err;
  if (flame::questions::answer_question(*asked, out, err, "") != flame::exit_success) {
    return refused(err.str());
  }
  std::string page = out.take();
  if (page.ends_with('\n')) page.pop_back();
  return {std::move(page), {}};
}

/// The setting of a pasted screen of the console program, from the answers typed after its setting
/// prompts, read without rating anything: {"level", "kind", "flame"}, or null when the paste holds
/// none of them (or not a whole setting: the rating says why).
Reply pasted_setting(Arguments args) {
  if (args.size() != 1) return refused("붙여 넣은 화면을 주세요.");
  flame::questions::PasteReader reader;
  for (const std::string_view line : lines_of(args[0])) {
    if (!reader.add(line)) break;
  }
  const flame::questions::Paste paste = std::move(reader).finish();
  std::string problem;
  const std::optional<flame::Setting> setting = flame::questions::setting_of(paste, problem);
  if (!setting) return {"null", {}};
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("level").number(setting->level());
    json.key("kind").string(flame::name_of(setting->kind));
    json.key("flame").string(flame::name_of(setting->flame));
  });
}

/// What a run has left to spend, as the arguments `answer` takes: the budget left (while it buys
/// a use) or the uses left, the price and the worth.
std::vector<std::string> spending_args(const flame::exact::Spending& left) {
  std::vector<std::string> args;
  if (left.budget && left.uses) {
    args.insert(args.end(), {"--budget", std::to_string(*left.budget)});
  } else if (left.uses) {
    args.insert(args.end(), {"--uses", std::to_string(*left.uses)});
  }
  if (left.price) args.insert(args.end(), {"--price", std::to_string(*left.price)});
  if (left.worth) args.insert(args.end(), {"--worth", std::to_string(*left.worth)});
  return args;
}

/// A roll in hand in the run of its item, which the page keeps in a journal of its own, of the
/// same lines as flame-odds' file: "count" (the paste's rolls are uses of the run, each counted
/// once) or "look" (counts nothing: a field of the run changed); "on" (the item's last run goes
/// on, when it was of the roll's setting) or "new" (a new run starts); the journal's text, the
/// item's name ("" for none), then a rated roll's arguments as `answer` takes them, the run's
/// plan among them (the uses or budget, the price, the worth, as the player set out: given
/// again, they count on). A roll no use can give is not counted. The reply is {"answer": the
/// page's answer, rated with what the run has left; "item": the item's name (the journal's for an
/// item the player named not); "counted": the rolls counted now; "note":
/// why a paste counted nothing, or ""; "entries": [the journal's new lines]; "line": the run's
/// line; "shown": whether the run is worth a line (it has a name or a plan); "left": [what the
/// run has left, as arguments]}.
Reply run_roll(Arguments args) {
  namespace journal = flame::journal;
  namespace questions = flame::questions;
  if (args.size() < 5 || (args[0] != "count" && args[0] != "look") ||
      (args[1] != "on" && args[1] != "new")) {
    return refused("셀지, 이어 갈지, 기록, 장비 이름과 평가할 결과를 주세요.");
  }
  const bool counting = args[0] == "count";
  const bool goes_on = args[1] == "on";
  std::string item(flame::trim_blanks(args[3]));
  if (item.empty()) item = journal::unnamed_item;
  const journal::Contents contents = journal::read_contents(args[2], &item);
  questions::DialogueLine pasted;
  flame::NoLines no_input;
  std::string problem;
  std::optional<questions::AskedQuestion> asked = questions::read_question(
      args.subspan(4), no_input, {questions::Audience::page, std::nullopt, &pasted}, problem);
  if (!asked) return refused(problem);
  auto* rated = std::get_if<flame::exact::RateRollQuestion>(&asked->question);
  if (rated == nullptr) return refused("평가할 결과를 주세요.");

  questions::ItemRun run;
  std::string run_id;
  if (goes_on && !contents.entries.empty() && contents.entries.back().setting == rated->setting) {
    run = flame::runs::resumed_run(contents.entries, contents.entries.back());
    run_id = contents.entries.back().run;
  }
  run.replan(rated->score ? rated->score->spending : flame::exact::Spending{});
  const bool impossible = flame::exact::rate_roll(flame::roll_tables(rated->setting), rated->report)
                              .impossible.has_value();
  flame::runs::FreshRolls fresh;
  std::string_view note;
  if (counting && impossible) {
    note = questions::roll_not_a_use;
  } else if (counting) {
    if (pasted.rolls.empty()) pasted.rolls.push_back(rated->lines);
    fresh = flame::runs::count_rolls(run, std::move(pasted.rolls));
    if (fresh.rolls.empty()) note = questions::rolls_counted_before;
  }
  if (rated->score) rated->score->spending = run.left();

  asked->format = flame::answers::Format::page;
  flame::StringSink out;
  flame::StringSink err;
  std::optional<flame::exact::Answer> answered;
  if (questions::answer_question(*asked, out, err, "", &answered) != flame::exit_success) {
    return refused(err.str());
  }
  std::optional<flame::exact::Decision> verdict;
  if (const auto* rating =
          answered ? std::get_if<flame::exact::RateRollAnswer>(&*answered) : nullptr;
      rating != nullptr && rating->score && rating->score->decision) {
    verdict = rating->score->decision->decision;
  }
  std::vector<std::string> lines;
  const std::size_t counted = fresh.rolls.size();
  if (counted > 0) {
    const std::string now = journal::time_now();
    if (run_id.empty()) run_id = now + " " + item;
    const flame::exact::GivenScore* score = rated->score ? &rated->score->score : nullptr;
    for (const journal::Entry& entry : flame::runs::kept_entries(
             run, std::move(fresh), {now, run_id, item, rated->setting}, score, verdict)) {
      lines.push_back(journal::entry_line(entry));
    }
  }
  const flame::exact::Spending& planned = run.planned();
  const bool shown = item != journal::unnamed_item || planned.uses || planned.budget ||
                     planned.price || planned.worth;
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("answer").json_text(out.str());
    json.key("item").string(item);
    json.key("counted").number(static_cast<std::int64_t>(counted));
    json.key("note").string(note);
    json.key("entries").strings(lines);
    json.key("line").string(questions::run_line(item, run));
    json.key("shown").boolean(shown);
    json.key("left").strings(spending_args(run.left()));
  });
}

/// The page's journal, as flame-odds shows its file: the journal's text, then an item's name (""
/// for the item the player named not), or nothing for every item. The reply is {"json": the
/// journal as `flame-odds --journal [ITEM] --json` writes it, "text": as its text shows it, every
/// roll listed}.
Reply journal_view(Arguments args) {
  if (args.empty() || args.size() > 2) return refused("기록과 장비 이름을 주세요.");
  std::string item;
  if (args.size() == 2) {
    item = flame::trim_blanks(args[1]);
    if (item.empty()) item = flame::journal::unnamed_item;
  }
  const std::string* only = args.size() == 2 ? &item : nullptr;
  const flame::journal::Contents contents = flame::journal::read_contents(args[0], only);
  flame::StringSink json_text;
  flame::journal::write_journal_json(json_text, contents, only);
  flame::StringSink text;
  flame::journal::write_journal_text(text, contents, only, true, "");
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("json").json_text(json_text.str());
    json.key("text").string(text.str());
  });
}

/// The journal's items for a set, the one used last first: the journal's text. The reply is
/// [{"name", "item": the item in full as `--item` takes it, its setting and its last roll}, ...].
Reply set_items(Arguments args) {
  if (args.size() != 1) return refused("기록을 주세요.");
  const flame::journal::Contents contents = flame::journal::read_contents(args[0]);
  const std::vector<flame::questions::KnownItem> items = flame::runs::known_items(contents.entries);
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("items").begin_array();
    for (const flame::questions::KnownItem& item : items) {
      json.begin_object();
      json.key("name").string(item.name);
      json.key("item").string(flame::questions::item_text(item));
      json.end();
    }
    json.end();
  });
}

/// A journal brought from elsewhere (a file the player opened) beside the page's: the page's
/// journal's text, then the file's. The reply is {"lines": [the file's entries that the page's
/// journal lacks, as they stand in the file], "damaged": the file's lines that are no entry, named
/// as the journal's text names them ("" for none), passed over}.
Reply journal_import(Arguments args) {
  if (args.size() != 2) return refused("기록과 가져올 파일을 주세요.");
  const flame::journal::Incoming incoming = flame::journal::new_lines(args[0], args[1]);
  flame::StringSink damaged;
  flame::journal::write_damaged_text(damaged, incoming.damaged);
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("lines").strings(incoming.lines);
    json.key("damaged").string(damaged.str());
  });
}

/// The arguments that ask `flame-odds` the question a line asks, read as a dialogue reads its
/// lines: the setting, the line, then the options of the page's fields as a command line gives
/// them (see `flame::questions::line_command`). The reply is {"args": [...]}, or the problem said
/// to the page's user.
Reply line_args(Arguments args) {
  if (args.size() < 4) return refused("설정과 물을 줄을 주세요.");
  std::string problem;
  const std::optional<flame::Setting> setting = setting_argument(args.first(3), problem);
  if (!setting) return refused(problem);
  const std::optional<std::vector<std::string>> command = flame::questions::line_command(
      args[3], *setting, args.subspan(4), flame::questions::Audience::page, problem);
  if (!command) return refused(problem);
  return object_of([&](flame::answers::JsonWriter& json) { json.key("args").strings(*command); });
}

/// A number as flame-odds' text writes it, for what the page shows beside the figures of an
/// answer (which carry their own words): the kind ("count": a whole count, "money": an amount,
/// "percent": a chance, "score": a score), then the number as the JSON gives it, a fraction "n/d"
/// or a whole "n" (a decimal "-12.5" for "score").
Reply readable(Arguments args) {
  if (args.size() != 2) return refused("수의 종류와 수를 주세요.");
  const std::string_view wanted = args[0];
  const std::string_view exact = args[1];
  namespace answers = flame::answers;
  if (wanted == "score") {
    const std::optional<std::int64_t> millionths = flame::notation::parse_millionths(exact);
    if (!millionths) return refused("읽을 수 없는 점수입니다.");
    return value_of(answers::expected_score_text(*millionths));
  }
  if (wanted == "count") {
    const std::optional<std::uint64_t> count = whole_argument(exact);
    return count ? value_of(answers::count_text(*count)) : refused("읽을 수 없는 횟수입니다.");
  }
  const std::optional<flame::BigFraction> value = flame::parse_fraction(exact);
  if (!value) return refused("읽을 수 없는 수입니다.");
  if (wanted == "percent") return value_of(answers::readable_percent(*value));
  if (wanted == "money") return value_of(answers::money_text(*value));
  return refused("알 수 없는 수의 종류입니다.");
}

/// "레벨 200 · 무기 · 영환불", as the answers name a setting; given the level and kind alone,
/// "레벨 200 · 무기", as comparisons of the two flames name theirs.
Reply setting_line(Arguments args) {
  if (args.size() == 2) {
    const std::array<std::string_view, 3> any_flame = {args[0], args[1],
                                                       flame::flame_kind_names[0]};
    std::string problem;
    const std::optional<flame::Setting> setting = setting_argument(any_flame, problem);
    if (!setting) return refused(problem);
    return value_of(flame::answers::setting_line(setting->level_at, setting->kind));
  }
  std::string problem;
  const std::optional<flame::Setting> setting = setting_argument(args, problem);
  if (!setting) return refused(problem);
  return value_of(flame::answers::setting_line(*setting));
}

/// The score of a roll by a score expression, as the answers write it: the expression, then the
/// report lines, each ending in a line feed, as a roll gives them.
Reply score(Arguments args) {
  if (args.size() != 2) return refused("점수 식과 결과 줄을 주세요.");
  std::string problem;
  const std::optional<flame::exact::WeightedSum> weights =
      flame::notation::parse_score(args[0], problem);
  if (!weights) return refused(problem);
  const std::optional<std::vector<flame::exact::ReportLine>> read =
      flame::notation::read_report(lines_of(args[1]), problem);
  if (!read) return refused(problem);
  return value_of(flame::millionths_text(flame::exact::score_of(*read, *weights)));
}

/// A character's ready score for the item of a setting: the level, kind and flame, the main
/// stat, the sub stat ("" for none), the character's totals ("" for none), then each rate given
/// outright, as `--main`, `--sub`, `--character` and `--rate` take them. The reply is
/// {"expression", "rates": the rates in words}.
Reply ready_score(Arguments args) {
  if (args.size() < 6) return refused("설정, 주 능력치, 부 능력치와 캐릭터를 주세요.");
  std::string problem;
  const std::optional<flame::Setting> setting = setting_argument(args.first(3), problem);
  if (!setting) return refused(problem);
  const std::vector<std::string> rates(args.begin() + 6, args.end());
  const std::optional<flame::exact::GivenScore> score = flame::notation::ready_score(
      {args[3], args[4].empty() ? std::nullopt : std::optional(args[4]), args[5], rates}, *setting,
      problem);
  if (!score) return refused(problem);
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("expression").string(score->text);
    json.key("rates").string(flame::answers::rates_sentence(*score, setting->kind, true));
  });
}

/// Whether a roll meets conditions: the conditions as `flame-odds` reads them, then the report
/// lines, each ending in a line feed, as a roll gives them. The reply is true or false.
Reply meets(Arguments args) {
  if (args.size() != 2) return refused("조건과 결과 줄을 주세요.");
  std::string problem;
  const auto conditions = flame::notation::parse_conditions(args[0], problem);
  if (!conditions) return refused(problem);
  const auto read = flame::notation::read_report(lines_of(args[1]), problem);
  if (!read) return refused(problem);
  return {flame::exact::meets(*read, *conditions) ? "true" : "false", {}};
}

/// What a question's words ask, read alone, as flame-odds reads the words after a setting:
/// "stat" (a stat's values), "score" (a weighted sum with no comparison, which is asked with
/// --score) or "conditions".
Reply words_ask(Arguments args) {
  if (args.size() != 1) return refused("물을 말을 주세요.");
  switch (flame::questions::what_words_ask(args[0])) {
    case flame::questions::WordsAsk::stat:
      return value_of("stat");
    case flame::questions::WordsAsk::score:
      return value_of("score");
    case flame::questions::WordsAsk::conditions:
      break;
  }
  return value_of("conditions");
}

/// The settings the page offers, as the console's questions take them: {"levels": ["150", ...],
/// "kinds": ["방어구", "무기"], "flames": ["강환불", "영환불"]}.
Reply settings(Arguments args) {
  if (!args.empty()) return refused("설정 목록은 인수를 받지 않습니다.");
  std::vector<std::string> levels;
  for (const int level : flame::accepted_levels) levels.push_back(std::to_string(level));
  const auto names = [](const auto& list) {
    return std::vector<std::string>(list.begin(), list.end());
  };
  return object_of([&](flame::answers::JsonWriter& json) {
    json.key("levels").strings(levels);
    json.key("kinds").strings(names(flame::equipment_kind_names));
    json.key("flames").strings(names(flame::flame_kind_names));
  });
}

/// A target as written in the page's field of its own, as the conditions it stands for: the
/// target, then the expression of the score the page ranks by ("" for none). See
/// `flame::questions::target_conditions`.
Reply target(Arguments args) {
  if (args.size() != 2) return refused("목표와 점수 식을 주세요.");
  flame::questions::Problem problem;
  std::optional<std::string> conditions =
      flame::questions::target_conditions(args[0], args[1], problem);
  if (!conditions)
    return refused(flame::questions::worded(problem, flame::questions::Audience::page));
  return value_of(*conditions);
}

/// Conditions restated as the answers restate them ("(공 142 이상 그리고 보공 12% 이상) 또는 착감
/// 30 이상 (착용 레벨 감소 -30 이하)"): the arguments are read together, as flame-odds reads
/// the conditions of its arguments.
Reply conditions_text(Arguments args) {
  std::string joined;
  for (const std::string_view arg : args) {
    if (!joined.empty()) joined += ' ';
    joined += arg;
  }
  std::string problem;
  const auto conditions = flame::notation::parse_conditions(joined, problem);
  if (!conditions) return refused(problem);
  return value_of(flame::answers::conditions_text(*conditions));
}

/// What the page can call, by name.
struct Call {
  std::string_view name;
  Reply (*answer)(Arguments args);
};
constexpr std::array<Call, 21> calls = {{{"roll", roll},
                                         {"set_items", set_items},
                                         {"pasted_setting", pasted_setting},
                                         {"run_roll", run_roll},
                                         {"journal_view", journal_view},
                                         {"journal_import", journal_import},
                                         {"rolls", rolls},
                                         {"meets", meets},
                                         {"conditions_text", conditions_text},
                                         {"words_ask", words_ask},
                                         {"target", target},
                                         {"settings", settings},
                                         {"roll_until", roll_until},
                                         {"roll_by_rule", roll_by_rule},
                                         {"odds", odds},
                                         {"answer", answer},
                                         {"line_args", line_args},
                                         {"readable", readable},
                                         {"setting_line", setting_line},
                                         {"score", score},
                                         {"ready_score", ready_score}}};

Reply reply_to(std::string_view encoded) {
  std::vector<std::string_view> args;
  if (!decode_arguments(encoded, args) || args.empty()) return refused("호출을 읽을 수 없습니다.");
  for (const Call& call : calls) {
    if (call.name == args[0]) return call.answer(Arguments(args).subspan(1));
  }
  return refused("알 수 없는 호출입니다.");
}

}  // namespace

namespace flame::web {

std::string reply_text(std::string_view encoded) {
  const Reply reply = reply_to(encoded);
  return reply.value ? "{\"value\": " + *reply.value + "}" : problem_text(reply.problem);
}

std::string problem_text(std::string_view problem) {
  return "{\"problem\": " + flame::answers::json_string(problem) + "}";
}

}  // namespace flame::web
