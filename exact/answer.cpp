#include "exact/answer.hpp"

#include <span>

namespace flame::exact {
namespace {

std::vector<LinearCondition> conditions_of(const std::vector<GivenCondition>& given) {
  std::vector<LinearCondition> conditions;
  conditions.reserve(given.size());
  for (const GivenCondition& condition : given) conditions.push_back(condition.condition);
  return conditions;
}

/// a - b for a > b, exactly.
BigFraction difference(const Fraction& a, const Fraction& b) {
  const auto big = [](std::int64_t n) { return BigUnsigned(static_cast<std::uint64_t>(n)); };
  return {
      big(a.numerator) * BigUnsigned(b.denominator) - big(b.numerator) * BigUnsigned(a.denominator),
      BigUnsigned(a.denominator) * BigUnsigned(b.denominator)};
}

UsesComparison compare_uses(const std::vector<ConditionAnswer>& results) {
  const std::optional<Fraction>& strong = results[index_of(FlameKind::strong)].expected_rolls;
  const std::optional<Fraction>& eternal = results[index_of(FlameKind::eternal)].expected_rolls;
  using Verdict = UsesComparison::Verdict;
  if (!strong && !eternal) return {};
  if (!strong || !eternal) {
    return {Verdict::only_one, strong ? FlameKind::strong : FlameKind::eternal, {}};
  }
  if (*strong == *eternal) return {Verdict::same, FlameKind::strong, {}};
  return *eternal < *strong
             ? UsesComparison{Verdict::fewer, FlameKind::eternal, difference(*strong, *eternal)}
             : UsesComparison{Verdict::fewer, FlameKind::strong, difference(*eternal, *strong)};
}

struct Answering {
  Answer operator()(const StatTableQuestion& question) const {
    return StatTableAnswer{question, stat_table(roll_tables(question.setting))};
  }

  Answer operator()(const ConditionsQuestion& question) const {
    const RollTables tables = roll_tables(question.setting);
    const std::vector<LinearCondition> conditions = conditions_of(question.conditions);
    ConditionsAnswer result{question, answer(tables, conditions, question.uses), {}};
    if (!result.result.expected_rolls) {
      result.reasons = unreachable_reasons(tables, conditions);
    }
    return result;
  }

  Answer operator()(const CompareQuestion& question) const {
    const std::vector<LinearCondition> conditions = conditions_of(question.conditions);
    CompareAnswer result{question, {}, {}};
    for (std::size_t i = 0; i < flame_kind_names.size(); ++i) {
      const RollTables tables = roll_tables(question.setting_with(static_cast<FlameKind>(i)));
      result.results.push_back(answer(tables, conditions, question.uses));
    }
    result.comparison = compare_uses(result.results);
    return result;
  }

  Answer operator()(const RateRollQuestion& question) const {
    const RollTables tables = roll_tables(question.setting);
    RateRollAnswer result{question, rate_roll(tables, question.report), std::nullopt};
    if (question.score) {
      const std::int64_t value = score_of(question.report, question.score->score.sum);
      const LinearCondition at_least{question.score->score.sum,
                                     LinearCondition::Comparison::at_least, value};
      ScoreRank rank{value, answer(tables, {&at_least, 1}, question.score->uses), {}};
      rank.below = reduced(static_cast<std::int64_t>(rank.at_least.chance.denominator) -
                               rank.at_least.chance.numerator,
                           rank.at_least.chance.denominator);
      result.score = rank;
    }
    return result;
  }

  Answer operator()(const ScoreQuestion& question) const {
    return ScoreAnswer{question,
                       score_distribution(roll_tables(question.setting), question.score.sum)};
  }
};

}  // namespace

Answer answer(const Question& question) { return std::visit(Answering{}, question); }

}  // namespace flame::exact
