#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/format.hpp"
#include "exact/answer.hpp"
#include "exact/cost.hpp"
#include "exact/score_groups.hpp"
#include "exact/spending.hpp"
#include "exact/stopping.hpp"
#include "exact/summary.hpp"
#include "io/sink.hpp"
#include "numbers/big_signed.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"
#include "option_data/settings.hpp"

/// The pieces that flame-odds' text answers are made of: aligned columns, chances and counts as
/// people read them, and the rows of roll counts.
namespace flame::answers {

using Rows = std::vector<std::vector<std::string>>;

/// "레벨 200 · 무기 · 영환불"; without a flame kind, "레벨 200 · 무기".
std::string setting_line(const Setting& setting);
std::string setting_line(std::size_t level_at, EquipmentKind kind);

/// A stat's name as one word, its blanks left out, as a shell takes it unquoted: "최대HP".
std::string typed_name(std::string_view stat);

/// The ranges of `groups` that hold a value: the text shows no row for an empty one.
std::vector<exact::ScoreGroup> nonempty(const std::vector<exact::ScoreGroup>& groups);

/// Rows as lines of columns: the first left-aligned, the others right-aligned, padded to the
/// widest cell as a terminal shows it; no blank at the end of a line.
std::vector<std::string> column_lines(const Rows& rows);

/// Where a text answer is written, block by block: paragraphs, lines that stand as they are, gaps
/// between parts and tables. The text is laid out for a terminal: a paragraph wrapped within 80
/// columns with a hanging indent, a table in columns. A form that keeps the blocks themselves (the
/// page's) hears of each through `kept_paragraph` and `kept_table`.
class TextSink {
 public:
  explicit TextSink(Sink& out) : out_(out) {}
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;
  TextSink(TextSink&&) = delete;
  TextSink& operator=(TextSink&&) = delete;
  virtual ~TextSink() = default;

  /// `text` after `first`, wrapped with each later line `indent` columns in.
  void paragraph(std::string_view text, std::string_view first = "", std::size_t indent = 2);
  /// A line as it stands, never wrapped (a heading, a line of a report).
  void line(std::string_view text);
  /// A blank line between parts.
  void gap();
  /// `rows` in columns (`column_lines`), one line a row; with `bars`, a bar after each row but
  /// the first, the bars starting in one column.
  void table(const Rows& rows, const std::vector<std::string>& bars = {});

 protected:
  /// Heard of each paragraph and line, by its words alone (the blanks that lay it out dropped).
  virtual void kept_paragraph(std::string_view /*words*/) {}
  virtual void kept_table(const Rows& /*rows*/) {}

 private:
  Sink& out_;
};

/// "3.12% (60398507/1938000000)", with "약 N번에 1번" before the fraction for a rare chance.
std::string chance_text(const Fraction& chance);
/// The same, for a sentence that `wrap` breaks into lines: "약 N번에 1번" stays on one line.
std::string chance_words(const Fraction& chance);

/// Expected uses with two decimals: "18.27번".
std::string uses_text(const Fraction& uses);
std::string uses_text(const BigFraction& uses);

/// An expected best score, given in millionths, with two decimals: "1,662.62".
std::string expected_score_text(std::int64_t millionths);

/// A count of uses: "1,234번".
std::string count_text(std::uint64_t count);

/// Values worked out to the precision of a long double, with two decimals: a score given in
/// millionths ("495.07"), a mean count of uses ("4.12번"), and money ("약 1억 2,360만").
std::string approximate_score_text(long double millionths);
std::string approximate_uses_text(long double uses);
std::string approximate_money_text(long double amount);

/// What going on is worth (millionths, to the precision of a long double) beside the score of the
/// roll in hand (millionths), which it differs from: two decimals, or six where two would hide
/// which is more, or as many more as it takes (up to twelve) for the two to read apart.
std::string worth_beside_score_text(long double worth, std::int64_t score);

/// Stop or go on at a rated roll, as its headline says it: the word ("멈추세요"), and what it
/// stands on: the roll's score and rank beside the least score worth keeping with the uses in hand
/// ("점수 805.88 (상위 0.517%), 멈출 점수 564.92 (남은 16번)"), a tie's reason after it.
struct VerdictWords {
  std::string verdict;
  std::string grounds;
};
VerdictWords verdict_words(const exact::ScoreRank& rank);

/// A score's mean as the answers show it: with two decimals, "약" before it when that rounds
/// ("약 571.62", "-3.25").
std::string score_mean_text(const exact::ScoreSummary& summary);

/// An exact score given in millionths, with two decimals ("523.41", "약" before it when that
/// rounds), and as the fraction of points it is ("52341/100").
std::string exact_score_text(const BigRational& millionths);
std::string score_fraction_text(const BigRational& millionths);

/// The most stretches of a rule that its table shows in full, in a whole answer and in brief.
inline constexpr std::size_t rule_rows_shown = 20;
inline constexpr std::size_t rule_rows_brief = 8;

/// The rule as rows, the most uses left first: each stretch of uses left that keeps the same least
/// score. Past `rule_rows_shown` stretches, only those holding 1, 2, 3, 5, 10, 20, 50... uses left
/// and the uses in hand are shown, each as it is; the stretches between them keep least scores
/// between theirs (past `most_shown` in brief, without the marks of 20, 200...). Says whether any
/// was left out.
Rows rule_rows(const std::vector<std::int64_t>& least, bool& left_out,
               std::size_t most_shown = rule_rows_shown);

/// The line that ends an answer given in brief: the word that asks for the whole of it.
std::string more_line(Brevity brevity);

/// What a use costs in points, in words: "한 번에 3,000만, 점수 1점에 50만".
std::string cost_words(const exact::UseCost& cost);

/// How a run is played, in words, before what it gives: "16번을 규칙대로 쓰면", "예산 5억 =
/// 16번을 규칙대로 쓰면", or with no limit "한 번에 3,000만, 점수 1점에 50만으로 보고 규칙대로
/// 쓰면".
std::string spent_words(const exact::StoppingRule& rule, std::optional<std::uint64_t> budget);

/// The rows of a fresh run played by its rule: its expected final score, its expected uses and,
/// with a price, their expected cost.
Rows run_rows(const exact::StoppingRule& rule);

/// The chance within a number of uses, with "약 N번에 1번" for a rare one.
std::string within_text(const BigFraction& chance);

/// How the rows of roll counts name a success.
struct SuccessWords {
  std::string_view expected;    ///< the row of expected uses
  std::string_view for_chance;  ///< after "50% 확률로 "
  std::string_view within;      ///< after "N번 안에 "
  std::string_view cost;        ///< the row of the expected cost of a success
};
inline constexpr SuccessWords condition_words = {"첫 성공까지 평균 횟수", "이루는 횟수",
                                                 "이룰 확률", "첫 성공까지 평균 비용"};
inline constexpr SuccessWords better_score_words = {
    "더 높은 점수까지 평균 횟수", "더 높은 점수가 나오는 횟수", "더 높은 점수가 나올 확률",
    "더 높은 점수까지 평균 비용"};

/// The row of what a run played by its rule costs on average, named apart from what one success
/// costs.
inline constexpr std::string_view run_cost_words = "멈출 때까지 평균 비용";

/// "예산 5억 = 16번 (한 번에 3,000만)": the uses a budget buys, when one was given.
std::optional<std::string> budget_sentence(std::optional<std::uint64_t> budget,
                                           std::optional<std::uint64_t> price,
                                           std::optional<std::uint64_t> uses);

/// The rows of expected uses, uses for each target chance and the chance within the uses asked
/// for; a column per answer.
Rows roll_count_rows(const std::vector<const exact::ConditionOdds*>& answers,
                     std::optional<std::uint64_t> uses, const SuccessWords& words);

/// For one answer: the budget's sentence when one was given, then the rows of roll counts and,
/// with a cost, of what a success costs.
void write_odds_rows(TextSink& out, const exact::ConditionOdds& odds,
                     const std::optional<exact::Cost>& cost, const exact::Spending& given,
                     const SuccessWords& words);

/// Under a score's headline: the rates of a ready score, or what a score typed for a weapon
/// leaves out (`rates_sentence`); nothing when there is nothing to say.
void write_rates(TextSink& out, const exact::GivenScore& score, EquipmentKind kind, bool whole);

/// The rows of what a success costs: the price of a use, the expected cost and the cost for each
/// target chance; a column per answer, "-" where an answer has no price or no success.
Rows cost_rows(const std::vector<const std::optional<exact::Cost>*>& costs,
               const SuccessWords& words);

}  // namespace flame::answers
