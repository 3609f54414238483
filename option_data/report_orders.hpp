#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "option_data/concat.hpp"
#include "option_data/divisions.hpp"
#include "option_data/settings.hpp"
#include "option_data/stat_names.hpp"

namespace flame {

/// Stats a report order holds for either equipment kind.
inline constexpr std::size_t report_order_size = 13;

using ReportOrder = std::array<std::string_view, report_order_size>;

/// The head that both report orders share; "INT" comes before "LUK" here.
inline constexpr std::array<std::string_view, 10> shared_report_head = {stat::str,
                                                                        stat::dex,
                                                                        stat::int_,
                                                                        stat::luk,
                                                                        stat::max_hp,
                                                                        stat::max_mp,
                                                                        stat::wear_level_reduction,
                                                                        stat::attack_power,
                                                                        stat::magic_power,
                                                                        stat::defence};

/// The order in which a report lists the stats of each equipment kind, indexed by `EquipmentKind`.
inline constexpr std::array<ReportOrder, equipment_kind_names.size()> print_orders = {
    concat(shared_report_head, std::array<std::string_view, 3>{stat::movement_speed,
                                                               stat::jump_power, stat::all_stats}),
    concat(shared_report_head,
           std::array<std::string_view, 3>{stat::boss_damage, stat::damage, stat::all_stats}),
};

/// The report order of an equipment kind.
constexpr const ReportOrder& print_order_of(EquipmentKind kind) {
  return print_orders[index_of(kind)];
}

/// Stats whose report line ends in a percent mark, on either equipment kind.
inline constexpr std::array<std::string_view, 3> percent_marked_stats = {
    stat::boss_damage, stat::damage, stat::all_stats};

/// Whether a stat's report line ends in "%".
constexpr bool is_percent_marked(std::string_view stat_name) {
  return std::find(percent_marked_stats.begin(), percent_marked_stats.end(), stat_name) !=
         percent_marked_stats.end();
}

namespace detail {

constexpr bool order_lists(const ReportOrder& order, std::string_view stat_name) {
  return std::count(order.begin(), order.end(), stat_name) == 1;
}

/// Every stat that a kind's pool can produce stands in its report order exactly once.
constexpr bool report_order_covers_pool(EquipmentKind kind) {
  const ReportOrder& order = print_order_of(kind);
  return std::all_of(options_of(kind).begin(), options_of(kind).end(), [&order](const Option& o) {
    return order_lists(order, o.first) && (!o.is_pair() || order_lists(order, o.second));
  });
}

/// Every stat of a kind's report order can be produced by some option of that kind's pool; a stat
/// that none produces would never be reported, and its chance when reported would divide by zero.
constexpr bool pool_produces_report_order(EquipmentKind kind) {
  const OptionPool& pool = options_of(kind);
  return std::all_of(print_order_of(kind).begin(), print_order_of(kind).end(),
                     [&pool](std::string_view stat_name) {
                       return std::any_of(pool.begin(), pool.end(), [stat_name](const Option& o) {
                         return o.first == stat_name || o.second == stat_name;
                       });
                     });
}

}  // namespace detail

static_assert(detail::report_order_covers_pool(EquipmentKind::armor));
static_assert(detail::report_order_covers_pool(EquipmentKind::weapon));
static_assert(detail::pool_produces_report_order(EquipmentKind::armor));
static_assert(detail::pool_produces_report_order(EquipmentKind::weapon));

/// Where the stats of one pool option stand in its kind's report order: the first stat's place,
/// and the second's for a pair, `no_place` for a single stat.
struct OptionPlaces {
  static constexpr std::uint8_t no_place = report_order_size;
  std::uint8_t first = 0;
  std::uint8_t second = no_place;
};

using PoolPlaces = std::array<OptionPlaces, pool_size>;

namespace detail {

constexpr std::uint8_t place_in(const ReportOrder& order, std::string_view stat_name) {
  return static_cast<std::uint8_t>(std::find(order.begin(), order.end(), stat_name) -
                                   order.begin());
}

constexpr PoolPlaces pool_places(EquipmentKind kind) {
  PoolPlaces places{};
  for (std::size_t i = 0; i < pool_size; ++i) {
    const Option& option = options_of(kind)[i];
    places[i].first = place_in(print_order_of(kind), option.first);
    if (option.is_pair()) places[i].second = place_in(print_order_of(kind), option.second);
  }
  return places;
}

}  // namespace detail

/// The places of each pool option's stats, indexed by `EquipmentKind`, then by pool position.
inline constexpr std::array<PoolPlaces, equipment_kind_names.size()> option_places = {
    detail::pool_places(EquipmentKind::armor), detail::pool_places(EquipmentKind::weapon)};

/// The places of the pool options' stats of an equipment kind.
constexpr const PoolPlaces& option_places_of(EquipmentKind kind) {
  return option_places[index_of(kind)];
}

}  // namespace flame
