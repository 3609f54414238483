#pragma once

#include <string>

#include "answers/format.hpp"
#include "answers/text_format.hpp"
#include "exact/answer.hpp"

/// A set's plan as text: the verdict first (which items to flame, in the order to buy, which to
/// leave), a row for each item and the totals; the whole with each item's setting, score, exact
/// stop score and gain, and how the plan is made.
namespace flame::answers {

void write_set_plan(TextSink& out, const exact::SetAnswer& answer, Brevity brevity);

/// The set in words, as a headline and the page say what it answers: "세트 3개 · 예산 30억", or
/// "세트 3개" without a budget.
std::string set_words(const exact::SetAnswer& answer);

/// The verdict alone: "돌릴 순서: 모자 → 무기 · 그대로 둘 장비: 신발".
std::string set_verdict(const exact::SetAnswer& answer);

}  // namespace flame::answers
