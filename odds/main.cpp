// flame-odds: the exact odds of one roll, from the same tables and rules as the simulator.

#include <algorithm>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/stream_sink.hpp"
#include "journal/journal_file.hpp"
#include "odds/dialogue.hpp"
#include "odds/journal_view.hpp"
#include "platform/platform_console.hpp"
#include "program/messages.hpp"
#include "prompts/line_reader.hpp"
#include "questions/command_line.hpp"
#include "questions/voice.hpp"
#include "runs/kept_run.hpp"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);  // the dialogue flushes each prompt itself
  flame::PlatformConsole console;
  try {
    const std::vector<std::string> arguments = console.arguments(argc, argv);
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const bool no_journal = !views.empty() && views.front() == "--no-journal";
    const flame::journal::Place journal =
        no_journal ? flame::journal::Place{} : flame::journal::place_from_environment();
    // Started with nothing to answer on a console, as a double click starts it: it asks.
    if ((views.empty() || (no_journal && views.size() == 1)) && console.is_interactive()) {
      return flame::odds::run_odds_dialogue(console.in(), console.out(), console.err(), true,
                                            journal);
    }
    if (!views.empty() && views.front() == "--journal") {
      return flame::odds::run_journal(std::span(views).subspan(1), journal, console.out(),
                                      console.utf8_out(), console.err());
    }
    // A set's items given by name alone are the journal's.
    std::vector<flame::questions::KnownItem> known;
    if (!journal.off() && std::find(views.begin(), views.end(), "--item") != views.end()) {
      flame::journal::Contents contents;
      std::string problem;
      if (flame::journal::read_journal(journal, nullptr, contents, problem)) {
        known = flame::runs::known_items(contents.entries);
      } else {
        console.err() << flame::questions::program_prefix << problem << " (기록 없이 답합니다)\n";
      }
    }
    flame::StreamLines in(console.in());
    flame::StreamSink out(console.out());
    flame::StreamSink json_out(console.utf8_out());
    flame::StreamSink err(console.err());
    return flame::questions::run_odds(
        views, in, out, json_out, err, console.input_is_interactive(),
        [&journal, &console](const flame::questions::AskedQuestion& asked,
                             const flame::exact::Answer& answer) {
          if (asked.journal) flame::odds::keep_answered_roll(journal, asked, answer, console.err());
        },
        known);
  } catch (const std::exception& error) {
    console.err() << flame::messages::unexpected_error << ' ' << error.what() << '\n';
    return flame::exit_failure;
  }
}
