// Nanoseconds per roll, per report, per roll of a whole session, and per flame-odds query.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.hpp"
#include "exact/answer.hpp"
#include "exact/best_within_uses.hpp"
#include "exact/condition_odds.hpp"
#include "exact/exact_odds.hpp"
#include "exact/roll_rating.hpp"
#include "exact/score_groups.hpp"
#include "exact/set_plan.hpp"
#include "exact/stopping.hpp"
#include "exact/sum_distribution.hpp"
#include "exact/summary.hpp"
#include "io/lines.hpp"
#include "io/sink.hpp"
#include "journal/journal_file.hpp"
#include "notation/condition.hpp"
#include "notation/ready_score.hpp"
#include "questions/command_line.hpp"
#include "questions/run.hpp"
#include "simulation/engine_random_source.hpp"
#include "simulation/report.hpp"
#include "simulation/simulator.hpp"

namespace {

/// Discards everything written to it.
class NullBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type byte) override { return traits_type::not_eof(byte); }
  std::streamsize xsputn(const char* /*bytes*/, std::streamsize count) override { return count; }
};

/// Discards everything written to it, as an answer's writer sees it.
class NullSink final : public flame::Sink {
 public:
  void write(std::string_view /*text*/) override {}
};

flame::EngineRandomSource seeded() {
  std::seed_seq seed{1U, 2U, 3U};
  return flame::EngineRandomSource(seed);
}

void BM_Roll(benchmark::State& state) {
  flame::EngineRandomSource random = seeded();
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  for (auto _ : state) benchmark::DoNotOptimize(flame::roll(random, tables));
}
BENCHMARK(BM_Roll);

void BM_SimulatorToNullStream(benchmark::State& state) {
  flame::EngineRandomSource random = seeded();
  NullBuffer null_buffer;
  std::ostream out(&null_buffer);
  for (auto _ : state)
    benchmark::DoNotOptimize(flame::Simulator(random, 200, "무기", "영환불", out));
}
BENCHMARK(BM_SimulatorToNullStream);

// The whole dialogue in process: the setting, then `state.range(0)` rolls each answered "y", to a
// stream that discards; per roll, what the session costs besides the system's reads and writes.
void BM_DialogueSession(benchmark::State& state) {
  const auto rolls = static_cast<std::size_t>(state.range(0));
  std::string answers = "200\n무기\n영환불\n";
  for (std::size_t i = 0; i < rolls; ++i) answers += "y\n";
  answers += "n\n";
  flame::EngineRandomSource random = seeded();
  NullBuffer null_buffer;
  std::ostream out(&null_buffer);
  for (auto _ : state) {
    std::istringstream in(answers);
    benchmark::DoNotOptimize(flame::run_dialogue(in, out, out, random));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DialogueSession)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_ReportFormatting(benchmark::State& state) {
  flame::Totals totals;
  totals.add("STR", 137);
  totals.add("DEX", 24);
  totals.add("착용 레벨 감소", -25);
  totals.add("보스 몬스터 공격 시 데미지", 12);
  totals.add("올스탯", 7);
  const flame::ReportOrder& order = flame::print_order_of(flame::EquipmentKind::weapon);
  std::string text;
  for (auto _ : state) {
    text.clear();
    flame::append_report(text, totals, order);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ReportFormatting);

void BM_OddsNoCondition(benchmark::State& state) {
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  for (auto _ : state) {
    const flame::exact::SettingOdds odds = flame::exact::setting_odds(tables);
    for (const flame::exact::StatOdds& stat : odds.stats) {
      benchmark::DoNotOptimize(flame::exact::summarize(stat));
    }
  }
}
BENCHMARK(BM_OddsNoCondition)->Unit(benchmark::kMicrosecond);

void odds_query(benchmark::State& state, const std::vector<std::string>& texts) {
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  for (auto _ : state) {
    std::vector<flame::exact::LinearCondition> conditions;
    conditions.reserve(texts.size());
    std::string problem;
    for (const std::string& text : texts) {
      conditions.push_back(flame::notation::parse_condition(text, problem).value());
    }
    benchmark::DoNotOptimize(flame::exact::condition_odds(tables, conditions));
  }
}
BENCHMARK_CAPTURE(odds_query, OneCondition, std::vector<std::string>{"최대 HP>=3000"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(odds_query, WeightedSum,
                  std::vector<std::string>{"STR+0.1*최대 HP+2*공격력>=250"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(odds_query, TwoConditions,
                  std::vector<std::string>{"공격력>=142", "STR+0.5*DEX>=30"})
    ->Unit(benchmark::kMicrosecond);
// Every stat in one sum: every position matters, the most outcomes to go through.
BENCHMARK_CAPTURE(odds_query, EveryStatSummed,
                  std::vector<std::string>{
                      "STR+DEX+INT+LUK+올스탯+최대 HP+최대 MP+착용 레벨 감소+"
                      "방어력+공격력+마력+보스 몬스터 공격 시 데미지+데미지>=1000"})
    ->Unit(benchmark::kMicrosecond);

// Rating a roll: every set of four options that names the report's stats is graded every way. The
// four base stats are named by the most sets (singles and pairs alike), the worst case.
void rate(benchmark::State& state, const std::vector<flame::exact::ReportLine>& report) {
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  for (auto _ : state) benchmark::DoNotOptimize(flame::exact::rate_roll(tables, report));
}
BENCHMARK_CAPTURE(rate, ExampleRoll,
                  std::vector<flame::exact::ReportLine>{{"STR", 79},
                                                        {"DEX", 24},
                                                        {"착용 레벨 감소", -25},
                                                        {"보스 몬스터 공격 시 데미지", 12}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rate, FourBaseStats,
                  std::vector<flame::exact::ReportLine>{
                      {"STR", 54}, {"DEX", 54}, {"INT", 54}, {"LUK", 54}})
    ->Unit(benchmark::kMicrosecond);

// The whole answer to a rated roll: the rating, and how good each line and all lines are.
void rated_answer(benchmark::State& state, const std::vector<flame::exact::ReportLine>& report) {
  const flame::exact::RateRollQuestion question{
      {2, flame::EquipmentKind::weapon, flame::FlameKind::eternal}, {}, report, std::nullopt};
  for (auto _ : state) benchmark::DoNotOptimize(flame::exact::answer(question));
}
BENCHMARK_CAPTURE(rated_answer, FourBaseStats,
                  std::vector<flame::exact::ReportLine>{
                      {"STR", 54}, {"DEX", 54}, {"INT", 54}, {"LUK", 54}})
    ->Unit(benchmark::kMicrosecond);

// The item of the benchmarks that rank by a ready score, whose rates depend on it.
const flame::Setting weapon_200{2, flame::EquipmentKind::weapon, flame::FlameKind::eternal};

// The same with a character's ready score: the roll's rank and the chance of a better score too.
void rated_answer_with_score(benchmark::State& state,
                             const std::vector<flame::exact::ReportLine>& report) {
  std::string problem;
  const flame::exact::RateRollQuestion question{
      {2, flame::EquipmentKind::weapon, flame::FlameKind::eternal},
      {},
      report,
      flame::exact::RollScore{
          flame::notation::ready_score({"STR", "DEX"}, weapon_200, problem).value()}};
  for (auto _ : state) benchmark::DoNotOptimize(flame::exact::answer(question));
}
BENCHMARK_CAPTURE(rated_answer_with_score, FourBaseStats,
                  std::vector<flame::exact::ReportLine>{
                      {"STR", 54}, {"DEX", 54}, {"INT", 54}, {"LUK", 54}})
    ->Unit(benchmark::kMicrosecond);

// What a number of uses buys, beyond the score's distribution: the best score for each chance
// and the expected best, for the most uses asked.
void best_within(benchmark::State& state) {
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  std::string problem;
  const std::vector<flame::exact::ScoreChance> scores = flame::exact::score_distribution(
      tables, flame::notation::ready_score({"LUK", "DEX"}, weapon_200, problem).value().sum);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        flame::exact::best_within_uses(scores, static_cast<std::uint64_t>(state.range(0))));
  }
}
BENCHMARK(best_within)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The best rule for a run of uses, beyond the score's distribution: C_n for every n, where a fresh
// run ends, the least score kept for every n, and a roll decided; for the most uses asked, and
// with a cost per use (a price and a worth) with no limit.
void stopping(benchmark::State& state) {
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  std::string problem;
  const std::vector<flame::exact::ScoreChance> scores = flame::exact::score_distribution(
      tables, flame::notation::ready_score({"LUK", "DEX"}, weapon_200, problem).value().sum);
  const auto uses = static_cast<std::uint64_t>(state.range(0));
  const std::optional<std::uint64_t> limit = uses == 0 ? std::nullopt : std::optional(uses);
  const std::optional<flame::exact::UseCost> cost =
      uses == 0 ? std::optional(flame::exact::UseCost{30'000'000, 500'000}) : std::nullopt;
  for (auto _ : state) {
    const flame::exact::StoppingRule rule = flame::exact::stopping_rule(scores, limit, cost);
    benchmark::DoNotOptimize(flame::exact::least_kept(rule, scores));
    benchmark::DoNotOptimize(flame::exact::decide(rule, scores, 450'000'000));
  }
}
BENCHMARK(stopping)->Arg(0)->Arg(16)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// A set's plan for a budget: 20 items (weapons and armour of each level and flame, a ready
// score), the worth the budget affords found by bisection, and the chance the budget lasts.
void set_plan(benchmark::State& state) {
  std::string problem;
  std::vector<std::vector<flame::exact::ScoreChance>> distributions;
  std::vector<flame::exact::SetItem> items;
  for (const int level : flame::accepted_levels) {
    for (const std::string_view kind : flame::equipment_kind_names) {
      for (const std::string_view flame_kind : flame::flame_kind_names) {
        const flame::Setting setting = flame::find_setting(level, kind, flame_kind).value();
        distributions.push_back(flame::exact::score_distribution(
            flame::roll_tables(setting),
            flame::notation::ready_score({"LUK", "DEX"}, setting, problem).value().sum));
      }
    }
  }
  const auto count = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 0; i < count; ++i) {
    items.push_back({distributions[i % distributions.size()],
                     i % 2 == 0 ? 10'000'000U : 30'000'000U,
                     i % 3 == 0 ? std::optional<std::int64_t>(100'000'000) : std::nullopt});
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(flame::exact::plan_set_for_budget(items, 3'000'000'000));
  }
}
BENCHMARK(set_plan)->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond);

// A set asked on the command line, as a player waits for it: 20 items of every setting, each with
// a score in hand or none, read, each item's distribution worked out under the ready score made
// for it, planned for a budget with the chance it lasts, and written as text to a stream that
// discards.
void set_question(benchmark::State& state) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < 20; ++i) {
    const int level = flame::accepted_levels[i % flame::accepted_levels.size()];
    const std::string_view kind = flame::equipment_kind_names[(i / 3) % 2];
    const std::string_view flame_kind = flame::flame_kind_names[(i / 6) % 2];
    items.push_back("장비" + std::to_string(i) + " " + std::to_string(level) + " " +
                    std::string(kind) + " " + std::string(flame_kind) + (i % 3 == 0 ? " 100" : ""));
  }
  std::vector<std::string_view> args;
  for (const std::string& item : items) args.insert(args.end(), {"--item", item});
  args.insert(args.end(), {"--main", "LUK", "--sub", "DEX", "--price", "강환불=1000만", "--price",
                           "영환불=3000만", "--budget", "30억"});
  NullSink out;
  flame::NoLines in;
  for (auto _ : state) {
    benchmark::DoNotOptimize(flame::questions::run_odds(args, in, out, out, out));
  }
}
BENCHMARK(set_question)->Unit(benchmark::kMillisecond);

// A roll rated in a run, as the dialogue takes a pasted roll: its lines read with the ready score,
// counted in the run, answered with what is left (the verdict, in brief, to a stream that
// discards) and kept in the journal in a folder of its own, written and flushed to the disk.
void BM_RatedRollInARun(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "flame-bench-journal";
  std::filesystem::remove_all(folder);
  const flame::journal::Place place{folder};
  std::string problem;
  const std::optional<flame::exact::GivenScore> score =
      flame::notation::ready_score({"LUK", "DEX"}, weapon_200, problem);
  const flame::Setting setting{2, flame::EquipmentKind::weapon, flame::FlameKind::eternal};
  const std::vector<std::string_view> args = {"--roll", "LUK : +79", "DEX : +24",
                                              "착용 레벨 감소 : -25",
                                              "보스 몬스터 공격 시 데미지 : +12%"};
  NullSink out;
  flame::NoLines in;
  flame::questions::ItemRun run;
  run.plan({.price = 30'000'000, .budget = 500'000'000});
  std::uint64_t print = 0;
  for (auto _ : state) {
    flame::questions::DialogueLine dialogue;
    std::optional<flame::questions::AskedQuestion> asked = flame::questions::read_question(
        args, in,
        flame::questions::Asker{flame::questions::Audience::dialogue, setting, &dialogue, score},
        problem);
    // A roll of its own each time, as a run goes: never one counted before.
    const std::vector<std::uint64_t> prints = {++print};
    run.count(prints);
    if (run.spent_out()) run.plan({.budget = 500'000'000});
    auto& rated = std::get<flame::exact::RateRollQuestion>(asked->question);
    rated.score->spending = run.left();
    std::optional<flame::exact::Answer> answer;
    flame::questions::answer_question(*asked, out, out, "", &answer);
    flame::journal::Entry entry;
    entry.time = flame::journal::time_now();
    entry.run = "bench";
    entry.item = "모자";
    entry.setting = setting;
    entry.lines = rated.lines;
    entry.print = print;
    entry.rolls = run.rolls();
    flame::journal::append(place, std::vector<flame::journal::Entry>{entry}, problem);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RatedRollInARun)->Unit(benchmark::kMillisecond);

// Every stat of a weapon weighted differently: the most distinct sums, the worst case of a score.
const std::string worst_score =
    "STR+0.1DEX+0.7INT+1.3LUK+10올스탯+0.01최대HP+0.02최대MP+0.5착용레벨감소+0.3방어력+4공격력+"
    "3.1마력+7보스몬스터공격시데미지+9데미지";

// A score's whole distribution. Every stat weighted differently gives the most distinct sums, a
// distinct one in nearly every outcome: the worst case.
void score(benchmark::State& state, const std::string& expression) {
  const flame::RollTables tables = flame::find_roll_tables(200, "무기", "영환불").value();
  std::string problem;
  const flame::exact::WeightedSum sum = flame::notation::parse_score(expression, problem).value();
  for (auto _ : state) benchmark::DoNotOptimize(flame::exact::score_distribution(tables, sum));
}
BENCHMARK_CAPTURE(score, FourStats, std::string("STR+0.1*DEX+4*공격력+10*올스탯"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(score, EveryStatWeightedDifferently, worst_score)->Unit(benchmark::kMicrosecond);
// The same with weights of finer decimals: eight times the distinct sums, over ten times the width.
BENCHMARK_CAPTURE(score, EveryStatWeightedFinely,
                  std::string("STR+0.11DEX+0.73INT+1.37LUK+10.1올스탯+0.013최대HP+0.029최대MP+"
                              "0.51착용레벨감소+0.37방어력+4.3공격력+3.17마력+"
                              "7.9보스몬스터공격시데미지+9.7데미지"))
    ->Unit(benchmark::kMicrosecond);

// A whole answer of flame-odds in process, as the page asks for it: the question read, answered
// and written, as text or as JSON.
void odds_answer(benchmark::State& state, const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  for (auto _ : state) {
    flame::NoLines in;
    flame::StringSink out;
    flame::StringSink err;
    benchmark::DoNotOptimize(flame::questions::run_odds(views, in, out, out, err));
  }
}
BENCHMARK_CAPTURE(odds_answer, WorstScoreText,
                  std::vector<std::string>{"200", "무기", "영환불", "--score", worst_score})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(odds_answer, WorstScoreJson,
                  std::vector<std::string>{"200", "무기", "영환불", "--score", worst_score,
                                           "--json"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
