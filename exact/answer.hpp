#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "exact/question.hpp"
#include "exact/roll_rating.hpp"
#include "exact/summary.hpp"
#include "exact/unreachable.hpp"
#include "numbers/big_unsigned.hpp"
#include "numbers/fraction.hpp"

/// The answer to each kind of question, beside the question it answers; every number exact.
namespace flame::exact {

struct StatTableAnswer {
  StatTableQuestion question;
  StatTable table;
};

struct ConditionsAnswer {
  ConditionsQuestion question;
  ConditionAnswer result;
  std::vector<Unreachable> reasons;  ///< why no roll meets the conditions; empty when one can
};

/// Which flame kind needs fewer uses on average.
struct UsesComparison {
  enum class Verdict {
    neither,   ///< no roll of either kind meets the conditions
    only_one,  ///< only `flame` can meet them
    same,      ///< both take the same uses on average
    fewer,     ///< `flame` takes `difference` fewer uses on average
  };
  Verdict verdict = Verdict::neither;
  FlameKind flame = FlameKind::strong;
  BigFraction difference;
};

struct CompareAnswer {
  CompareQuestion question;
  std::vector<ConditionAnswer> results;  ///< indexed by `FlameKind`
  UsesComparison comparison;
};

/// A rated roll's score and how it ranks.
struct ScoreRank {
  std::int64_t value = 0;    ///< in millionths
  ConditionAnswer at_least;  ///< of a roll scoring at least as much
  Fraction below;            ///< that a roll scores less
};

struct RateRollAnswer {
  RateRollQuestion question;
  RollRating rating;
  std::optional<ScoreRank> score;  ///< when the question gave a score
};

struct ScoreAnswer {
  ScoreQuestion question;
  std::vector<ScoreChance> distribution;
};

using Answer =
    std::variant<StatTableAnswer, ConditionsAnswer, CompareAnswer, RateRollAnswer, ScoreAnswer>;

/// Works out what `question` asks.
Answer answer(const Question& question);

}  // namespace flame::exact
