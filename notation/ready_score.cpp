#include "notation/ready_score.hpp"

#include <algorithm>

#include "notation/condition.hpp"
#include "notation/stat_name.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

/// The base stat that `name` stands for, or nothing and what to say of `which` stat it was to be
/// ("주 능력치").
std::optional<std::string_view> base_stat(std::string_view which, std::string_view name,
                                          std::string& problem) {
  const std::optional<std::string_view> stat = find_stat(name);
  if (stat && std::find(base_stats.begin(), base_stats.end(), *stat) != base_stats.end()) {
    return stat;
  }
  problem = std::string(which) + "는 STR, DEX, INT, LUK 가운데 하나입니다 (힘, 덱스, 인트, 럭 도 " +
            "됩니다): " + quoted_visibly(name);
  return std::nullopt;
}

}  // namespace

std::optional<exact::GivenScore> ready_score(std::string_view main,
                                             std::optional<std::string_view> sub,
                                             std::string& problem) {
  const std::optional<std::string_view> main_stat = base_stat("주 능력치", main, problem);
  if (!main_stat) return std::nullopt;
  std::optional<std::string_view> sub_stat;
  if (sub) {
    sub_stat = base_stat("부 능력치", *sub, problem);
    if (!sub_stat) return std::nullopt;
    if (*sub_stat == *main_stat) {
      problem = "부 능력치는 주 능력치와 다른 능력치여야 합니다: 둘 다 " + std::string(*main_stat) +
                "입니다.";
      return std::nullopt;
    }
  }
  std::string text(*main_stat);
  if (sub_stat) text += "+0.1" + std::string(*sub_stat);
  text += "+4";
  text += *main_stat == stat::int_ ? stat::magic_power : stat::attack_power;
  text += "+10";
  text += stat::all_stats;
  std::optional<exact::WeightedSum> sum = parse_score(text, problem);
  if (!sum) return std::nullopt;
  return exact::GivenScore{std::move(text), std::move(*sum), *main_stat,
                           sub_stat.value_or(std::string_view())};
}

}  // namespace flame::notation
