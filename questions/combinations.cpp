#include "questions/combinations.hpp"

namespace flame::questions {

bool scored(const Arguments& sorted, std::size_t conditions, bool asker_scores) {
  if (sorted.score || sorted.main_stat) return true;
  return asker_scores && conditions == 0 &&
         (sorted.rate_roll || sorted.uses || sorted.budget || sorted.worth);
}

std::optional<Problem> combination_problem(const Arguments& sorted, std::size_t conditions,
                                           bool scored) {
  if (sorted.main_stat && sorted.score) {
    return Problem{"{--main 은} 점수 식을 대신하므로 {--score 와} 함께 쓰지 않습니다."};
  }
  if (sorted.sub_stat && !sorted.main_stat) return Problem{"{--sub 은} {--main 과} 함께 씁니다."};
  if (sorted.compare && sorted.rate_roll) {
    return Problem{"{--compare 은} 조건, 또는 점수와 {--uses} ({--budget}) 와 함께 씁니다."};
  }
  const bool spending = sorted.uses || sorted.budget || sorted.worth;
  if (sorted.compare && scored && conditions == 0 && !spending) {
    return Problem{"{--compare 와} 점수는 {--uses 이나} {--budget} (또는 {--worth}) 과 함께 씁니다."};
  }
  if (sorted.compare && conditions == 0 && !scored) {
    return Problem{"{--compare} 뒤에 비교할 조건을 주세요."};
  }
  if (sorted.rate_roll && conditions > 0) return Problem{"{--roll 과} 조건은 따로 물어 주세요."};
  if (sorted.rate_roll && sorted.roll_lines.empty() && !sorted.roll_from_input) {
    return Problem{"{--roll} 뒤에 결과 줄을 주세요 (또는 - 로 표준 입력에서 읽기)."};
  }
  if (sorted.rate_roll && sorted.roll_from_input && !sorted.roll_lines.empty()) {
    return Problem{"{--roll} 뒤에는 결과 줄이나 - 가운데 하나만 주세요."};
  }
  if (scored && !sorted.rate_roll && conditions > 0) {
    return Problem{"{--score 와} 조건은 따로 물어 주세요."};
  }
  const bool expects_uses = conditions > 0 || scored;
  if (sorted.uses && !expects_uses) {
    return Problem{"{--uses 은} 조건, 또는 {--score} ({--main}) 와 함께 씁니다."};
  }
  if (sorted.uses && sorted.budget) return Problem{"{--uses 와} {--budget 은} 하나만 주세요."};
  if (sorted.budget && !expects_uses) {
    return Problem{"{--budget 은} 조건, 또는 {--score} ({--main}) 와 함께 씁니다."};
  }
  if (sorted.budget && sorted.prices.empty()) {
    return Problem{"{--budget 은} {--price+ 와} 함께 씁니다."};
  }
  if (!sorted.prices.empty() && !expects_uses) {
    return Problem{"{--price 은} 조건, 또는 {--score} ({--main}) 와 함께 씁니다."};
  }
  // A worth of a point goes with a score, and a price to weigh.
  if (sorted.worth && !scored) {
    return Problem{"{--worth 은} 점수 ({--main 이나} {--score}) 와 함께 씁니다."};
  }
  if (sorted.worth && sorted.prices.empty()) {
    return Problem{"{--worth 은} {--price+ 와} 함께 씁니다."};
  }
  return std::nullopt;
}

}  // namespace flame::questions
