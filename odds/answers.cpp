/*
 * Answers a query from roll tables. A comparison builds tables for each flame kind and returns at
 * once; otherwise one set of tables, for the query's own setting, feeds whichever of rating,
 * score, conditions and stat table are asked for.
 */
#include "odds/answers.hpp"

namespace flame::odds {

RollTables tables_with(const Query& query, FlameKind item) {
  Setting setting = query.setting;
  setting.item = item;
  return roll_tables(setting);
}

Answers answer_query(const Query& query) {
  Answers answers;
  if (query.compare) {
    for (std::size_t i = 0; i < flame_kind_names.size(); ++i) {
      // Pushed in index order, so compared[i] belongs to the kind whose value is i;
      // flame_kind_names must match the enum.
      answers.compared.push_back(
          answer(tables_with(query, static_cast<FlameKind>(i)), query.conditions, query.uses));
    }
    return answers;
  }
  const RollTables tables = roll_tables(query.setting);
  if (query.rate_roll) {
    answers.rating = rate_roll(tables, query.report);
    if (query.score_text) {
      answers.roll_score = score_of(query.report, query.score);
      // The roll's own score is the bound, so roll_score must be set first.
      const LinearCondition at_least{query.score, LinearCondition::Comparison::at_least,
                                     *answers.roll_score};
      answers.score_at_least = answer(tables, {&at_least, 1}, query.uses);
    }
  } else if (query.score_text) {
    answers.score_distribution = score_distribution(tables, query.score);
  } else if (!query.conditions.empty()) {
    answers.conditions = answer(tables, query.conditions, query.uses);
  }
  // The stat table, which the text shows alone and the JSON always holds.
  if (query.json || (!query.rate_roll && !query.score_text && query.conditions.empty())) {
    answers.odds = setting_odds(tables);
    for (const StatOdds& stat : answers.odds->stats) answers.summaries.push_back(summarize(stat));
  }
  return answers;
}

}  // namespace flame::odds
