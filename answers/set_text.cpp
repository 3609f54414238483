#include "answers/set_text.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "answers/readable.hpp"
#include "answers/sentences.hpp"
#include "numbers/decimal.hpp"
#include "text/particle.hpp"

namespace flame::answers {
namespace {

std::string money(std::uint64_t amount) { return money_text(BigUnsigned(amount)); }

/// The flames the items use with the price of one use of each: "강환불 한 번에 3,000만".
std::string prices_words(const exact::SetQuestion& question) {
  std::string words;
  for (std::size_t flame = 0; flame < flame_kind_names.size(); ++flame) {
    const bool used =
        std::any_of(question.items.begin(), question.items.end(),
                    [&](const auto& item) { return index_of(item.setting.flame) == flame; });
    if (!used) continue;
    words += (words.empty() ? "" : ", ") + std::string(flame_kind_names[flame]) + " 한 번에 " +
             money(*question.prices[flame]);
  }
  return words;
}

/// The worth the plan was made at, in words: given, or found for the budget.
std::string worth_words(const exact::SetAnswer& answer) {
  const std::string worth = money(answer.plan.worth);
  if (answer.question.worth) return "1점에 " + worth;
  return "1점의 값 " + worth + " (평균 비용이 예산 안에 드는 가장 큰 값)";
}

/// The score in hand: "120", or "-" without one.
std::string in_hand_text(const exact::GivenItem& item) {
  return item.in_hand ? millionths_text(*item.in_hand) : "-";
}

/// What the set's scores are: one expression for all, or a ready score made for each item.
std::string score_words(const exact::SetQuestion& question) {
  const exact::GivenScore& first = question.items.front().score;
  if (!first.main_stat.empty()) {
    std::string words = "주 능력치 " + std::string(first.main_stat);
    if (!first.sub_stat.empty()) words += ", 부 능력치 " + std::string(first.sub_stat);
    return words + " (장비마다 환산)";
  }
  return first.text;
}

/// The chance that the budget lasts, in a sentence; nothing without a budget.
std::optional<std::string> lasts_sentence(const exact::SetAnswer& answer) {
  if (!answer.question.budget) return std::nullopt;
  const std::string budget = "예산 " + money(*answer.question.budget);
  if (!answer.lasts) {
    return budget + std::string(particle_after(budget, Particle::i_ga)) +
           " 버틸 확률은 셈하지 않았습니다: 예산을 가격들의 최대공약수로 나눈 단계가 " +
           grouped(exact::most_budget_steps) + "을 넘습니다.";
  }
  return budget + " 안에 끝날 확률 " + readable_percent(*answer.lasts);
}

/// The most rows of items that a brief answer gives, so that it fits a terminal's 24 rows: a set
/// of more gives the items to flame alone (those left alone are named in its verdict), up to as
/// many; the whole has a row for every item.
constexpr std::size_t rows_brief = 12;

/// A row for each item: the items to flame in the order to buy, then those left alone; in brief,
/// of a set of more than `rows_brief`, at most that many items to flame. Says how many of those
/// were left out.
Rows item_rows(const exact::SetAnswer& answer, bool whole, std::size_t& left_out) {
  const exact::SetQuestion& question = answer.question;
  whole = whole || question.items.size() <= rows_brief;
  Rows rows = {{"장비", "지금", "멈출 점수", "평균 횟수", "평균 비용", "평균 최종"}};
  std::size_t place = 0;
  const auto row_of = [&](std::size_t i, std::string name) {
    const exact::GivenItem& item = question.items[i];
    const exact::ItemPlan& plan = answer.plan.items[i];
    const std::string stop = millionths_text(answer.keep_from[i]) + " 이상";
    if (!plan.flame) {
      return std::vector<std::string>{std::move(name),   in_hand_text(item), stop, "-", "-",
                                      in_hand_text(item)};
    }
    return std::vector<std::string>{std::move(name),
                                    in_hand_text(item),
                                    stop,
                                    approximate_uses_text(plan.expected_uses),
                                    approximate_money_text(plan.expected_cost),
                                    approximate_score_text(plan.expected_final)};
  };
  left_out = 0;
  for (const std::size_t i : answer.plan.order) {
    if (!whole && place == rows_brief) {
      ++left_out;
      continue;
    }
    rows.push_back(row_of(i, std::to_string(++place) + " " + question.items[i].name));
  }
  for (std::size_t i = 0; i < question.items.size() && whole; ++i) {
    if (!answer.plan.items[i].flame) rows.push_back(row_of(i, "- " + question.items[i].name));
  }
  return rows;
}

/// The totals: the money the plan spends on average, and the points it gains over the rolls in
/// hand.
std::string totals_sentence(const exact::SetAnswer& answer) {
  std::string gain = approximate_score_text(answer.plan.expected_gain);
  if (answer.plan.expected_gain > 0) gain = "+" + gain;
  return "합계: 평균 비용 " + approximate_money_text(answer.plan.expected_cost) + ", 평균 점수 " +
         gain + " (지금 결과보다; 결과가 없는 장비는 0점부터)";
}

void write_whole(TextSink& out, const exact::SetAnswer& answer) {
  const exact::SetQuestion& question = answer.question;
  out.gap();
  for (std::size_t i = 0; i < question.items.size(); ++i) {
    const exact::GivenItem& item = question.items[i];
    const exact::ItemPlan& plan = answer.plan.items[i];
    std::string words = setting_line(item.setting) + ", 점수 " + item.score.text + ", 지금 " +
                        (item.in_hand ? millionths_text(*item.in_hand) : "결과 없음") +
                        ". 멈출 점수 " + exact_score_text(plan.threshold) + " (정확히 " +
                        score_fraction_text(plan.threshold) + ")";
    if (plan.flame) {
      // Below the threshold going on is worth more than the roll in hand: the gain is above 0.
      words += ", 돌려서 얻는 값 (점수가 오르는 값에서 비용을 뺀 값) 평균 " +
               approximate_money_text(plan.gain);
    } else {
      words += ": 지금 결과가 멈출 점수 이상이라 그대로 둡니다";
    }
    out.paragraph(words + ".", item.name + ": ");
  }
  out.gap();
  out.paragraph(
      "장비마다 멈출 점수 이상이 나올 때까지 돌립니다 (한 번마다 결과가 바뀌므로 마지막 결과가 "
      "남습니다). 멈출 점수 t 는 그 위로 더 나올 평균 점수 E[(X−t)+] 의 값이 한 번의 가격과 "
      "같아지는 "
      "점수로, 장비마다 정확히 셉니다. 순서는 평균 비용 대비 얻는 값이 큰 장비부터: 돈이 모자라면 "
      "앞의 장비부터 삽니다.");
  if (question.budget) {
    out.paragraph(
        "예산이 버틸 확률은 장비마다 멈출 때까지 드는 횟수 (서로 독립인 기하분포) 의 비용을 "
        "예산까지 모두 더해 셉니다 (분수가 아니라 소수로, 보이는 자리보다 훨씬 정밀하게).");
  }
}

}  // namespace

std::string set_words(const exact::SetAnswer& answer) {
  const exact::SetQuestion& question = answer.question;
  std::string words = "세트 " + std::to_string(question.items.size()) + "개";
  if (question.budget) words += " · 예산 " + money(*question.budget);
  return words;
}

std::string set_verdict(const exact::SetAnswer& answer) {
  const exact::SetQuestion& question = answer.question;
  std::string flamed;
  for (const std::size_t i : answer.plan.order) {
    flamed += (flamed.empty() ? "" : " → ") + question.items[i].name;
  }
  std::string left;
  for (std::size_t i = 0; i < question.items.size(); ++i) {
    if (!answer.plan.items[i].flame) left += (left.empty() ? "" : ", ") + question.items[i].name;
  }
  if (flamed.empty()) return "돌릴 장비가 없습니다: 모두 지금 결과가 멈출 점수 이상입니다";
  return "돌릴 순서: " + flamed + (left.empty() ? "" : " · 그대로 둘 장비: " + left);
}

void write_set_plan(TextSink& out, const exact::SetAnswer& answer, Brevity brevity) {
  const exact::SetQuestion& question = answer.question;
  out.paragraph(set_words(answer) + " · " + prices_words(question));
  out.paragraph("점수: " + score_words(question) + " · " + worth_words(answer));
  out.paragraph(set_verdict(answer));
  std::size_t left_out = 0;
  out.table(item_rows(answer, brevity.whole, left_out));
  if (left_out > 0) {
    out.paragraph("(돌릴 장비가 " + std::to_string(left_out) + "개 더 있습니다: 순서는 위에)");
  }
  if (!answer.plan.order.empty()) out.paragraph(totals_sentence(answer));
  if (std::optional<std::string> lasts = lasts_sentence(answer)) out.paragraph(*lasts);
  if (question.budget && answer.plan.expected_cost > static_cast<long double>(*question.budget)) {
    out.paragraph(
        "평균 비용이 예산보다 큽니다: 순서대로 돌리다 돈이 떨어지면 그 장비는 거기서 멈춥니다.");
  }
  if (!brevity.whole) {
    out.line(more_line(brevity));
    return;
  }
  write_whole(out, answer);
}

}  // namespace flame::answers
