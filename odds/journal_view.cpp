#include "odds/journal_view.hpp"

#include <optional>
#include <string>
#include <vector>

#include "io/stream_sink.hpp"
#include "questions/run.hpp"
#include "questions/voice.hpp"

namespace flame::odds {

ExitStatus run_journal(std::span<const std::string_view> args, const journal::Place& place,
                       std::ostream& out, std::ostream& json_out, std::ostream& err) {
  bool json = false;
  bool csv = false;
  bool whole = false;
  std::optional<std::string> item;
  for (const std::string_view arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (arg == "--csv") {
      csv = true;
    } else if (arg == "--detail") {
      whole = true;
    } else if (!arg.starts_with("--") && !item) {
      item = std::string(arg);
    } else {
      err << questions::program_prefix << "--journal 뒤에는 장비 이름과 --json, --csv, --detail 만 "
          << "씁니다: " << arg << "\n";
      return exit_usage;
    }
  }
  if (json && csv) {
    err << questions::program_prefix << "--json 과 --csv 는 함께 쓰지 않습니다.\n";
    return exit_usage;
  }
  if (place.off()) {
    err << questions::program_prefix << "기록이 꺼져 있습니다 (" << journal::off_variable << ").\n";
    return exit_failure;
  }
  journal::Contents contents;
  std::string problem;
  if (!journal::read_journal(place, item ? &*item : nullptr, contents, problem)) {
    err << questions::program_prefix << problem << '\n';
    return exit_failure;
  }
  StreamSink to(json || csv ? json_out : out);
  if (json) {
    journal::write_journal_json(to, contents, item ? &*item : nullptr);
  } else if (csv) {
    journal::write_journal_csv(to, contents);
  } else {
    journal::write_journal_text(to, contents, item ? &*item : nullptr, whole, "--detail");
  }
  return to.flush() ? exit_success : exit_failure;
}

void keep_answered_roll(const journal::Place& place, const questions::AskedQuestion& asked,
                        const exact::Answer& answer, std::ostream& err) {
  // Null for any other kind of answer, which is then not kept.
  const auto* rated = std::get_if<exact::RateRollAnswer>(&answer);
  // A roll no use can give was mistyped: it is no use of a run.
  if (place.off() || rated == nullptr || !rated->score || !rated->score->decision ||
      rated->rating.impossible) {
    return;
  }
  const exact::RateRollQuestion& question = rated->question;
  journal::Entry entry;
  entry.time = journal::time_now();
  entry.item = asked.item.value_or(std::string(journal::unnamed_item));
  entry.setting = question.setting;
  entry.lines = question.lines;
  entry.print = questions::roll_print(entry.lines);
  // Each roll rated on a command line is a run of its own: what it spent is its price.
  entry.run = entry.time + " " + entry.item + " " + std::to_string(entry.print);
  const exact::GivenScore& score = question.score->score;
  entry.score = score.text;
  entry.main_stat = score.main_stat;
  entry.sub_stat = score.sub_stat;
  entry.value = rated->score->value;
  entry.verdict = rated->score->decision->decision;
  entry.planned = question.score->spending;
  entry.rolls = 1;
  entry.since_plan = 1;
  entry.spent = entry.planned.price;
  std::string problem;
  journal::Contents contents;
  // Only the last entry read is compared, so rolls A, B, A are kept three times, while A, A is
  // kept once. If the read fails, the append is still tried.
  if (journal::read_journal(place, &entry.item, contents, problem) && !contents.entries.empty() &&
      contents.entries.back().print == entry.print) {
    return;
  }
  // Drops what a failed read may have left, so the message below can only come from the append.
  problem.clear();
  if (!journal::append(place, std::vector<journal::Entry>{entry}, problem)) {
    err << questions::program_prefix << problem << " (답은 그대로입니다)\n";
  }
}

}  // namespace flame::odds
