#include "questions/combinations.hpp"

#include <array>
#include <string_view>

namespace flame::questions {
namespace {

/// What a combination is judged on: the options given, how many condition arguments, and whether
/// the question ranks by a score.
struct Asked {
  const Arguments& sorted;
  std::size_t conditions;
  bool scored;

  [[nodiscard]] bool spends() const { return sorted.uses || sorted.budget || sorted.worth; }
  /// Whether the question counts uses: conditions, or a score.
  [[nodiscard]] bool counts_uses() const { return conditions > 0 || scored; }
};

/// A combination the program does not answer, and what it says of it.
struct Refusal {
  bool (*refused)(const Asked& asked);
  std::string_view rule;
};

/// The combinations refused, in the order they are judged: the first that applies is said.
constexpr std::array<Refusal, 23> refusals = {{
    {[](const Asked& a) { return a.sorted.main_stat && a.sorted.score; },
     "{--main 은} 점수 식을 대신하므로 {--score 와} 함께 쓰지 않습니다."},
    {[](const Asked& a) { return a.sorted.sub_stat && !a.sorted.main_stat; },
     "{--sub 은} {--main 과} 함께 씁니다."},
    {[](const Asked& a) {
       return (a.sorted.character || !a.sorted.rates.empty()) && !a.sorted.main_stat;
     },
     "{--character 와} {--rate 는} {--main 과} 함께 씁니다."},
    // A set's items each bring their own setting, and the set is played by a worth or a budget.
    {[](const Asked& a) {
       return !a.sorted.items.empty() && (a.sorted.compare || a.sorted.rate_roll);
     },
     "{--item 은} 장비마다 따로 답하므로 {--compare 나} {--roll 과} 함께 쓰지 않습니다."},
    {[](const Asked& a) { return !a.sorted.items.empty() && a.conditions > 0; },
     "{--item 의} 장비는 저마다 설정이 있으므로 레벨, 종류, 불꽃이나 조건을 따로 주지 않습니다."},
    {[](const Asked& a) { return !a.sorted.items.empty() && a.sorted.uses; },
     "{--item 에는} {--uses} 대신 {--budget 이나} {--worth 를} 줍니다."},
    {[](const Asked& a) { return !a.sorted.items.empty() && !a.scored; },
     "{--item 은} 점수 ({--main 이나} {--score}) 와 함께 씁니다."},
    {[](const Asked& a) { return !a.sorted.items.empty() && !a.sorted.budget && !a.sorted.worth; },
     "{--item 에는} {--budget 이나} {--worth 를} 줍니다: 예산으로, 또는 점수 1점의 값으로 "
     "정합니다."},
    {[](const Asked& a) { return !a.sorted.items.empty() && a.sorted.prices.empty(); },
     "{--item 은} {--price+ 와} 함께 씁니다 (불꽃이 둘이면 {--price} 강환불=3000만 {--price} "
     "영환불=5000만)."},
    {[](const Asked& a) { return a.sorted.compare && a.sorted.rate_roll; },
     "{--compare 은} 조건, 또는 점수와 {--uses} ({--budget}) 와 함께 씁니다."},
    {[](const Asked& a) {
       return a.sorted.compare && a.scored && a.conditions == 0 && !a.spends();
     },
     "{--compare 와} 점수는 {--uses 이나} {--budget} (또는 {--worth}) 과 함께 씁니다."},
    {[](const Asked& a) { return a.sorted.compare && a.conditions == 0 && !a.scored; },
     "{--compare} 뒤에 비교할 조건을 주세요."},
    {[](const Asked& a) { return a.sorted.rate_roll && a.conditions > 0; },
     "{--roll 과} 조건은 따로 물어 주세요."},
    {[](const Asked& a) {
       return a.sorted.rate_roll && a.sorted.roll_lines.empty() && !a.sorted.roll_from_input;
     },
     "{--roll} 뒤에 결과 줄을 주세요 (또는 - 로 표준 입력에서 읽기)."},
    {[](const Asked& a) {
       return a.sorted.rate_roll && a.sorted.roll_from_input && !a.sorted.roll_lines.empty();
     },
     "{--roll} 뒤에는 결과 줄이나 - 가운데 하나만 주세요."},
    {[](const Asked& a) { return a.scored && !a.sorted.rate_roll && a.conditions > 0; },
     "{--score 와} 조건은 따로 물어 주세요."},
    {[](const Asked& a) { return a.sorted.uses && !a.counts_uses(); },
     "{--uses 은} 조건, 또는 {--score} ({--main}) 와 함께 씁니다."},
    {[](const Asked& a) { return a.sorted.uses && a.sorted.budget; },
     "{--uses 와} {--budget 은} 하나만 주세요."},
    {[](const Asked& a) { return a.sorted.budget && !a.counts_uses(); },
     "{--budget 은} 조건, 또는 {--score} ({--main}) 와 함께 씁니다."},
    {[](const Asked& a) { return a.sorted.budget && a.sorted.prices.empty(); },
     "{--budget 은} {--price+ 와} 함께 씁니다."},
    {[](const Asked& a) { return !a.sorted.prices.empty() && !a.counts_uses(); },
     "{--price 은} 조건, 또는 {--score} ({--main}) 와 함께 씁니다."},
    // A worth of a point goes with a score, and a price to weigh.
    {[](const Asked& a) { return a.sorted.worth && !a.scored; },
     "{--worth 은} 점수 ({--main 이나} {--score}) 와 함께 씁니다."},
    {[](const Asked& a) { return a.sorted.worth && a.sorted.prices.empty(); },
     "{--worth 은} {--price+ 와} 함께 씁니다."},
}};

}  // namespace

bool scored(const Arguments& sorted, std::size_t conditions, bool asker_scores) {
  if (sorted.score || sorted.main_stat) return true;
  return asker_scores && conditions == 0 &&
         (sorted.rate_roll || sorted.uses || sorted.budget || sorted.worth ||
          !sorted.items.empty());
}

std::optional<Problem> combination_problem(const Arguments& sorted, std::size_t conditions,
                                           bool scored) {
  const Asked asked{sorted, conditions, scored};
  for (const Refusal& refusal : refusals) {
    if (refusal.refused(asked)) return Problem{std::string(refusal.rule)};
  }
  return std::nullopt;
}

}  // namespace flame::questions
