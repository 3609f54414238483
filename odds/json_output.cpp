/*
 * Writes the answers to a query as one JSON object, piece by piece, straight to the stream.
 * write_json opens the object with the level, kind and flame, which are there in each case; the
 * parts after them depend on what the query asked and which answers are present. Each later part
 * begins with its own comma, so it can be left out without breaking the syntax, but none can come
 * before the setting. Helpers that return text build values or single members, while those that
 * take the stream write larger sections. Chances arrive as fractions or as weights, and weights
 * are reduced before they are written.
 */
#include "odds/json_output.hpp"

#include <array>
#include <string>
#include <string_view>

#include "odds/condition.hpp"
#include "odds/readable.hpp"

namespace flame::odds {
namespace {

/// Decimals of the "decimal" fields: more than a double keeps is no use to a script.
constexpr int json_decimals = 15;

std::string json_fraction(const Fraction& fraction) {
  // The fraction is a quoted string and the decimal a bare number: 4/19 gives {"fraction": "4/19",
  // "decimal": 0.210526315789474}.
  return "{\"fraction\": " + json_string(to_string(fraction)) +
         ", \"decimal\": " + to_decimal(fraction, json_decimals) + "}";
}

/// A big fraction as the same object: exact, with a decimal rounded to 15 places.
std::string json_fraction(const BigFraction& fraction) {
  std::string text = fraction.numerator.to_string();
  if (fraction.denominator != BigUnsigned(1)) text += "/" + fraction.denominator.to_string();
  return "{\"fraction\": " + json_string(text) +
         ", \"decimal\": " + big_decimal(fraction.numerator, fraction.denominator, json_decimals) +
         "}";
}

std::string json_expected(const std::optional<Fraction>& expected) {
  return expected ? json_fraction(*expected) : "null";
}

std::string json_rolls_for_chance(const ConditionAnswer& answer) {
  if (!answer.rolls_for_targets) return "null";
  std::string text = "{";
  const char* separator = "";
  for (std::size_t i = 0; i < target_percents.size(); ++i) {
    text += separator;
    // Target i pairs with count i, so target_percents and rolls_for_targets must keep the same
    // order.
    text += "\"" + std::to_string(target_percents[i]) +
            "%\": " + std::to_string((*answer.rolls_for_targets)[i]);
    separator = ", ";
  }
  return text + "}";
}

/// `"within_uses": {...}` after `separator`, when the query asked for a number of uses.
std::string json_within(const Query& query, const ConditionAnswer& answer,
                        std::string_view separator = ", ") {
  // Returns nothing at all, not even the separator, so callers can append the result
  // unconditionally without leaving a stray comma.
  if (!query.uses || !answer.within_uses) return "";
  return std::string(separator) + R"("within_uses": {"uses": )" + std::to_string(*query.uses) +
         R"(, "chance": )" + json_fraction(*answer.within_uses) + "}";
}

std::string json_strings(const std::vector<std::string>& texts) {
  std::string text = "[";
  const char* separator = "";
  for (const std::string& item : texts) {
    text += separator + json_string(item);
    separator = ", ";
  }
  return text + "]";
}

void write_setting_odds(std::ostream& out, const SettingOdds& odds,
                        const std::vector<StatSummary>& summaries) {
  out << ",\n  \"report_lines\": [";
  const char* separator = "";
  for (std::size_t lines = 0; lines < odds.report_lines.size(); ++lines) {
    // Line counts that cannot occur are left out, so each entry carries its own count rather than
    // relying on its place in the array.
    if (odds.report_lines[lines] == 0) continue;
    out << separator << "\n    {\"lines\": " << lines << ", \"chance\": "
        << json_fraction(
               reduced(static_cast<std::int64_t>(odds.report_lines[lines]), outcome_denominator))
        << "}";
    separator = ",";
  }
  out << "\n  ],\n  \"stats\": [";
  separator = "";
  for (const StatSummary& summary : summaries) {
    out << separator << "\n    {\"stat\": " << json_string(summary.stat)
        << ", \"chance\": " << json_fraction(summary.chance)
        << ", \"mean\": " << json_fraction(summary.mean) << ", \"median\": " << summary.median
        << ", \"extreme\": " << summary.extreme << ",\n     \"distribution\": [";
    const char* entry_separator = "";
    // Unlike the summary's own chance and mean, these chances are plain fraction strings with no
    // decimal beside them.
    for (const auto& [total, chance] : summary.distribution) {
      out << entry_separator << "{\"total\": " << total
          << ", \"chance\": " << json_string(to_string(chance)) << "}";
      entry_separator = ", ";
    }
    out << "]}";
    separator = ",";
  }
  out << "\n  ]";
}

void write_roll(std::ostream& out, const Query& query, const RollRating& rating) {
  out << ",\n  \"roll\": {\"lines\": " << json_strings(query.roll_lines)
      << ", \"possible\": " << (rating.impossible ? "false" : "true") << ", \"chance\": "
      << json_fraction(reduced(static_cast<std::int64_t>(rating.weight), outcome_denominator))
      << ",\n    \"explanations\": [";
  const char* separator = "";
  for (const Explanation& explanation : rating.explanations) {
    out << separator << "\n      {\"options\": [";
    const char* option_separator = "";
    for (const GradedOption& graded : explanation.options) {
      std::string name(graded.option->first);
      if (graded.option->is_pair()) name += "/" + std::string(graded.option->second);
      out << option_separator << "{\"option\": " << json_string(name)
          << ", \"grade\": " << graded.grade << ", \"value\": " << graded.value << "}";
      option_separator = ", ";
    }
    // The divisor is the roll's own weight, not outcome_denominator: this is the explanation's
    // share given that the roll came up. Weights 30 and 10 in a roll of 40 give 3/4 and 1/4.
    out << "], \"chance\": "
        << json_fraction(reduced(static_cast<std::int64_t>(explanation.weight), rating.weight))
        << "}";
    separator = ",";
  }
  out << (rating.explanations.empty() ? "]}" : "\n    ]}");
}

void write_score(std::ostream& out, const Query& query, const Answers& answers) {
  out << ",\n  \"score\": {\"expression\": " << json_string(*query.score_text);
  // With a roll's score and its condition answer both present, that one value and the chance of
  // reaching it are written and the function ends; otherwise the whole score distribution is
  // listed.
  if (answers.roll_score && answers.score_at_least) {
    const ConditionAnswer& at_least = *answers.score_at_least;
    out << ", \"value\": " << millionths_text(*answers.roll_score)
        << ", \"at_least\": " << json_fraction(at_least.chance)
        << ", \"expected_rolls\": " << json_expected(at_least.expected_rolls)
        << ", \"rolls_for_chance\": " << json_rolls_for_chance(at_least)
        << json_within(query, at_least) << "}";
    return;
  }
  out << ",\n    \"distribution\": [";
  const char* separator = "";
  for (const ScoreChance& score : answers.score_distribution) {
    out << separator << "\n      {\"score\": " << millionths_text(score.score)
        << ", \"chance\": " << json_string(to_string(score.chance))
        << ", \"at_least\": " << json_string(to_string(score.at_least)) << "}";
    separator = ",";
  }
  out << "\n    ]}";
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  // Works byte by byte. Multi-byte UTF-8 sequences pass through unchanged, because the unsigned
  // cast keeps bytes from 0x80 up from testing as below 0x20 where char is signed.
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // The high four bits pick the first digit and the low four the second, so a newline, byte
      // 0x0a, ends in 0a after the fixed 00.
      constexpr std::string_view hex = "0123456789abcdef";
      quoted += "\\u00";
      quoted += hex[static_cast<unsigned char>(c) >> 4U];
      quoted += hex[static_cast<unsigned char>(c) & 0xFU];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

void write_json(std::ostream& out, const Query& query, const Answers& answers) {
  // A comparison covers more than one flame kind, so flame is null there and each compare entry
  // names its own.
  out << "{\n  \"level\": " << query.setting.level()
      << ",\n  \"kind\": " << json_string(name_of(query.setting.kind))
      << ",\n  \"flame\": " << (query.compare ? "null" : json_string(name_of(query.setting.item)));
  if (answers.odds) write_setting_odds(out, *answers.odds, answers.summaries);
  // These texts come from the query alone, so they are written even when no single condition
  // answer follows, and they tell what the compare entries were asked.
  if (!query.conditions.empty())
    out << ",\n  \"conditions\": " << json_strings(query.condition_texts);
  if (answers.conditions) {
    const ConditionAnswer& answer = *answers.conditions;
    out << ",\n  \"chance\": " << json_fraction(answer.chance)
        << ",\n  \"expected_rolls\": " << json_expected(answer.expected_rolls)
        << ",\n  \"rolls_for_chance\": " << json_rolls_for_chance(answer);
    out << json_within(query, answer, ",\n  ");
  }
  if (query.compare) {
    out << ",\n  \"compare\": [";
    const char* separator = "";
    // Answers pair with flame_kind_names by index, so compared must be in that array's order and
    // no longer than it.
    for (std::size_t i = 0; i < answers.compared.size(); ++i) {
      const ConditionAnswer& answer = answers.compared[i];
      out << separator << "\n    {\"flame\": " << json_string(flame_kind_names[i])
          << ", \"chance\": " << json_fraction(answer.chance)
          << ", \"expected_rolls\": " << json_expected(answer.expected_rolls)
          << ", \"rolls_for_chance\": " << json_rolls_for_chance(answer)
          << json_within(query, answer) << "}";
      separator = ",";
    }
    out << "\n  ]";
  }
  if (answers.rating) write_roll(out, query, *answers.rating);
  // write_score dereferences score_text, so this test must guard the call.
  if (query.score_text) write_score(out, query, answers);
  out << "\n}\n";
}

}  // namespace flame::odds
