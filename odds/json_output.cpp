#include "odds/json_output.hpp"

#include <array>
#include <string>
#include <string_view>

namespace flame::odds {
namespace {

/// Decimals of the "decimal" fields: more than a double keeps is no use to a script.
constexpr int json_decimals = 15;

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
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

std::string json_fraction(const Fraction& fraction) {
  return "{\"fraction\": " + json_string(to_string(fraction)) +
         ", \"decimal\": " + to_decimal(fraction, json_decimals) + "}";
}

}  // namespace

void write_json(std::ostream& out, const Query& query, const SettingOdds& odds,
                const std::vector<StatSummary>& summaries,
                const std::optional<ConditionAnswer>& answer) {
  out << "{\n  \"level\": " << query.setting.level()
      << ",\n  \"kind\": " << json_string(name_of(query.setting.kind))
      << ",\n  \"flame\": " << json_string(name_of(query.setting.item))
      << ",\n  \"report_lines\": [";
  const char* separator = "";
  for (std::size_t lines = 0; lines < odds.report_lines.size(); ++lines) {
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
    for (const auto& [total, chance] : summary.distribution) {
      out << entry_separator << "{\"total\": " << total
          << ", \"chance\": " << json_string(to_string(chance)) << "}";
      entry_separator = ", ";
    }
    out << "]}";
    separator = ",";
  }
  out << "\n  ]";
  if (answer) {
    out << ",\n  \"conditions\": [";
    separator = "";
    for (const std::string& text : query.condition_texts) {
      out << separator << json_string(text);
      separator = ", ";
    }
    out << "],\n  \"chance\": " << json_fraction(answer->chance) << ",\n  \"expected_rolls\": ";
    if (answer->expected_rolls) {
      out << json_fraction(*answer->expected_rolls);
    } else {
      out << "null";
    }
    out << ",\n  \"rolls_for_chance\": ";
    if (answer->rolls_for_targets) {
      out << "{";
      separator = "";
      for (std::size_t i = 0; i < target_percents.size(); ++i) {
        out << separator << "\"" << target_percents[i]
            << "%\": " << (*answer->rolls_for_targets)[i];
        separator = ", ";
      }
      out << "}";
    } else {
      out << "null";
    }
  }
  out << "\n}\n";
}

}  // namespace flame::odds
