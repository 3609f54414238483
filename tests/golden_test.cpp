// The programs' whole output for a table of questions and dialogues, compared byte for byte with
// the files under tests/golden/. With FLAME_RECORD_GOLDEN=1 in the environment the test writes
// the files instead: run it so only on purpose, and read the difference before committing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.hpp"
#include "io/stream_sink.hpp"
#include "odds/dialogue.hpp"
#include "pasted_screen.hpp"
#include "prompts/line_reader.hpp"
#include "prompts/setting_messages.hpp"
#include "questions/command_line.hpp"
#include "scripted_random_source.hpp"
#include "text/display_width.hpp"
#include "text/wrap.hpp"

namespace flame {
namespace {

enum class Face { odds, odds_dialogue, console };

struct GoldenCase {
  const char* name;
  Face face;
  std::vector<std::string> args;  // flame-odds' command line
  std::string input;
  bool output_fails = false;
  friend void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }
};

std::vector<std::string> words(std::initializer_list<const char*> list) {
  return {list.begin(), list.end()};
}

/// A weapon roll rated by the player's own character and a rate given outright, in `form`.
std::vector<std::string> weapon_character(const char* form) {
  return words({"200",
                "무기",
                "영환불",
                "--roll",
                "DEX : +30",
                "INT : +30",
                "공격력 : +142",
                "방어력 : +55",
                "보스 몬스터 공격 시 데미지 : +12%",
                "--main",
                "LUK",
                "--sub",
                "DEX",
                "--character",
                "주스탯 31,000 부스탯 3,300 공 4,321 보공 280 데미지 75",
                "--rate",
                "데미지 1% = 보공 0.5",
                "--uses",
                "10",
                form});
}

const std::vector<GoldenCase> golden_cases = {
    // The stat table, as text and JSON.
    {"table_150_armor_strong", Face::odds, words({"150", "방어구", "강환불"}), ""},
    {"table_200_weapon_eternal_json", Face::odds, words({"200", "무기", "영환불", "--json"}), ""},
    // One stat alone: its values.
    {"stat_alone", Face::odds, words({"200", "무기", "영환불", "공격력"}), ""},
    {"stat_alone_json", Face::odds, words({"200", "무기", "영환불", "착감", "--json"}), ""},
    // A stat of many totals, in ranges: each range's chance, and the chance of its low total or
    // more.
    {"stat_alone_ranges", Face::odds, words({"200", "무기", "영환불", "STR"}), ""},
    // A stat better lower: its suggested condition is the size of the reduction, no minus sign.
    {"stat_alone_reduction", Face::odds, words({"200", "무기", "영환불", "착감"}), ""},
    // Conditions.
    {"condition_letters", Face::odds, words({"200", "무기", "영환불", "공격력142이상"}), ""},
    {"condition_symbols_uses", Face::odds,
     words({"160", "방어구", "강환불", "STR+0.5*DEX>=30", "올스탯3%이상", "--uses", "100"}), ""},
    {"condition_symbols_uses_json", Face::odds,
     words(
         {"160", "방어구", "강환불", "STR+0.5*DEX>=30", "올스탯3%이상", "--uses", "100", "--json"}),
     ""},
    {"condition_rare_uses", Face::odds,
     words({"200", "무기", "영환불", "공격력>=182", "보스 몬스터 공격 시 데미지>=14", "--uses",
            "10000"}),
     ""},
    {"condition_at_most", Face::odds, words({"150", "무기", "강환불", "착용레벨감소<=-30"}), ""},
    {"unreachable_bound", Face::odds, words({"150", "방어구", "강환불", "최대 HP>=3150"}), ""},
    {"unreachable_bound_json", Face::odds,
     words({"150", "방어구", "강환불", "최대 HP>=3150", "--json"}), ""},
    {"unreachable_stat", Face::odds, words({"200", "무기", "영환불", "이동속도1이상"}), ""},
    {"unreachable_negative", Face::odds,
     words({"200", "무기", "영환불", "착용 레벨 감소>=1", "STR<=-5"}), ""},
    {"unreachable_together", Face::odds,
     words({"200", "무기", "영환불", "공격력>=182", "마력>=182", "STR>=77", "DEX>=77", "INT>=77"}),
     ""},
    {"unreachable_together_json", Face::odds,
     words({"200", "무기", "영환불", "공격력>=182", "마력>=182", "STR>=77", "DEX>=77", "INT>=77",
            "--json"}),
     ""},
    // A side of an "either" beyond every roll is named, with its reason, beside the chance of the
    // rest.
    {"unreachable_side", Face::odds,
     words({"200", "무기", "강환불", "보공", "14%", "이상", "또는", "공", "142", "이상"}), ""},
    {"unreachable_side_json", Face::odds,
     words({"200", "무기", "강환불", "보공14%이상", "또는", "공142이상", "--json"}), ""},
    // Both flame kinds side by side.
    {"compare", Face::odds, words({"200", "무기", "--compare", "공격력108이상", "--uses", "20"}),
     ""},
    {"compare_json", Face::odds,
     words({"200", "무기", "--compare", "공격력108이상", "--uses", "20", "--json"}), ""},
    {"compare_one_impossible", Face::odds, words({"200", "무기", "--compare", "공격력>=182"}), ""},
    {"compare_none_possible", Face::odds, words({"200", "무기", "--compare", "점프력>=1"}), ""},
    {"compare_equal", Face::odds, words({"150", "방어구", "--compare", "STR>=0"}), ""},
    // 공격력 182 is beyond 강환불: that side is named for it alone.
    {"compare_unreachable_side", Face::odds,
     words({"200", "무기", "--compare", "공142이상", "또는", "공182이상"}), ""},
    // Only 강환불 can meet it: 영환불's reasons are still given.
    {"compare_only_strong", Face::odds, words({"200", "무기", "--compare", "공격력=54"}), ""},
    // A rated roll.
    {"roll", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
            "보스 몬스터 공격 시 데미지 : +12%"}),
     ""},
    {"roll_json", Face::odds,
     words({"200", "무기", "영환불", "--json", "--roll", "STR : +79", "DEX : +24",
            "착용 레벨 감소 : -25", "보스 몬스터 공격 시 데미지 : +12%"}),
     ""},
    {"roll_score_uses", Face::odds,
     words({"200", "무기", "영환불", "--score", "STR+0.1*DEX+4공격력", "--uses", "30", "--roll",
            "STR : +79", "DEX : +24", "착용 레벨 감소 : -25", "보스 몬스터 공격 시 데미지 : +12%"}),
     ""},
    {"roll_score_uses_json", Face::odds,
     words({"200", "무기", "영환불", "--json", "--score", "STR+0.1*DEX+4공격력", "--uses", "30",
            "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
            "보스 몬스터 공격 시 데미지 : +12%"}),
     ""},
    {"roll_many_ways", Face::odds,
     words(
         {"150", "방어구", "강환불", "--roll", "STR : +40", "DEX : +40", "INT : +40", "LUK : +40"}),
     ""},
    {"roll_from_input", Face::odds, words({"150", "방어구", "강환불", "--roll", "-"}),
     "\nstr:+48\r\n최대HP : 1800\n착용 레벨 감소 : -20\n올스탯 : +4\n\n계속 진행하시겠습니까? "
     "[y/n] n\n"},
    {"roll_screen", Face::odds, words({"--roll", "-"}), testing::pasted_screen()},
    {"conditions_apart", Face::odds,
     words({"200", "무기", "영환불", "공", "108", "이상", "그리고", "착감", "-25", "이하"}), ""},
    {"roll_ready_score", Face::odds,
     words({"200", "무기", "영환불", "--roll", "LUK : +79", "DEX : +24", "공격력 : +108",
            "올스탯 : +5%", "--main", "LUK", "--sub", "DEX", "--price", "3000만"}),
     ""},
    {"roll_ready_score_json", Face::odds,
     words({"200", "무기", "영환불", "--roll", "INT : +36", "마력 : +142", "올스탯 : +5%", "--main",
            "인트", "--budget", "3억", "--price", "3000만", "--json"}),
     ""},
    // A weapon scored by the player's own character, a rate given outright, all of it shown.
    {"roll_weapon_character", Face::odds, weapon_character("--detail"), ""},
    {"roll_weapon_character_json", Face::odds, weapon_character("--json"), ""},
    // A typed score of a weapon's damage says which options that add damage it counts as 0.
    {"score_weapon_left_out", Face::odds,
     words({"160", "무기", "강환불", "--score", "STR+4공격력", "--uses", "5"}), ""},
    {"best_within_budget", Face::odds,
     words({"200", "무기", "영환불", "--main", "LUK", "--sub", "DEX", "--budget", "5억", "--price",
            "3000만"}),
     ""},
    {"best_within_uses_json", Face::odds,
     words({"160", "방어구", "강환불", "--score", "STR+0.1DEX+10올스탯", "--uses", "50", "--json"}),
     ""},
    // A short run: each number of uses left has a row of the rule.
    {"best_within_uses_rare_low", Face::odds,
     words({"150", "방어구", "강환불", "--score", "STR+DEX", "--uses", "5"}), ""},
    {"compare_best_uses_prices", Face::odds,
     words({"200", "무기", "--compare", "--main", "LUK", "--uses", "20", "--price", "강환불=1000만",
            "--price", "영환불=3000만"}),
     ""},
    {"compare_best_budget_json", Face::odds,
     words({"200", "무기", "--compare", "--main", "LUK", "--budget", "5억", "--price",
            "강환불=1000만", "--price", "영환불=3000만", "--json"}),
     ""},
    // A run of uses by its best rule: with no limit (a worth of a point), with many uses (the
    // rule at a few numbers of uses left; the lowest final range listed is rare, between 0.01%
    // and 0.1%), and a rated roll decided (go on), in text and JSON.
    {"run_worth", Face::odds,
     words({"200", "무기", "영환불", "--main", "LUK", "--sub", "DEX", "--price", "3000만",
            "--worth", "50만"}),
     ""},
    {"run_worth_json", Face::odds,
     words({"150", "방어구", "강환불", "--score", "올스탯", "--price", "1000만", "--worth", "300만",
            "--json"}),
     ""},
    {"run_many_uses", Face::odds,
     words({"200", "무기", "영환불", "--main", "LUK", "--sub", "DEX", "--uses", "10000"}), ""},
    {"roll_decision_go_on", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
            "보스 몬스터 공격 시 데미지 : +12%", "--main", "STR", "--sub", "DEX", "--budget", "5억",
            "--price", "3000만"}),
     ""},
    {"roll_decision_detail", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
            "보스 몬스터 공격 시 데미지 : +12%", "--main", "STR", "--price", "3000만", "--worth",
            "50만", "--detail"}),
     ""},
    {"roll_decision_worth", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
            "보스 몬스터 공격 시 데미지 : +12%", "--main", "STR", "--price", "3000만", "--worth",
            "50만"}),
     ""},
    {"roll_decision_worth_json", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
            "보스 몬스터 공격 시 데미지 : +12%", "--main", "STR", "--price", "3000만", "--worth",
            "50만", "--json"}),
     ""},
    {"compare_best_worth", Face::odds,
     words({"200", "무기", "--compare", "--main", "LUK", "--price", "강환불=1000만", "--price",
            "영환불=3000만", "--worth", "30만"}),
     ""},
    {"compare_best_worth_json", Face::odds,
     words({"200", "무기", "--compare", "--main", "LUK", "--price", "강환불=1000만", "--price",
            "영환불=3000만", "--worth", "30만", "--json"}),
     ""},
    // A use that costs more points than the mean less the lowest score: every C_n lies below
    // every score, so the roll in hand is kept and a fresh run keeps its first roll.
    {"roll_decision_costlier_than_any_gain", Face::odds,
     words({"200", "무기", "영환불", "--main", "STR", "--uses", "2", "--price", "3000만", "--worth",
            "5만", "--roll", "STR : +30", "INT : +66", "LUK : +30", "최대 MP : +3600",
            "방어력 : +66"}),
     ""},
    {"compare_best_budget", Face::odds,
     words({"200", "무기", "--compare", "--main", "LUK", "--sub", "DEX", "--budget", "5억",
            "--price", "강환불=1000만", "--price", "영환불=3000만"}),
     ""},
    {"compare_best_uses_json", Face::odds,
     words({"160", "방어구", "--compare", "--score", "STR+0.1DEX+10올스탯", "--uses", "20",
            "--json"}),
     ""},
    {"compare_budget", Face::odds,
     words({"200", "무기", "--compare", "공142이상", "--budget", "3억", "--price", "강환불=1000만",
            "--price", "영환불=3000만"}),
     ""},
    {"condition_budget_json", Face::odds,
     words({"200", "무기", "영환불", "공142이상", "--budget", "3억", "--price", "1억", "--json"}),
     ""},
    {"conditions_either", Face::odds,
     words({"200", "무기", "영환불", "공", "142", "이상", "그리고", "보공", "12%", "이상", "또는",
            "착감", "30", "이상", "--price", "3000만"}),
     ""},
    {"conditions_either_json", Face::odds,
     words({"200", "무기", "--compare", "공 182 이상 그리고 마력 182 이상 | 보공 14% 이상",
            "--json"}),
     ""},
    {"conditions_either_never", Face::odds,
     words({"200", "무기", "영환불",
            "보공 30% 이상 또는 이동속도 5 이상 또는 공 182 이상 그리고 마력 182 "
            "이상 그리고 보공 14% 이상 그리고 올스탯 7% 이상 그리고 데미지 7% 이상"}),
     ""},
    {"condition_exactly_never", Face::odds, words({"200", "무기", "영환불", "공격력=7"}), ""},
    {"price", Face::odds, words({"200", "무기", "영환불", "공격력142이상", "--price", "3000만"}),
     ""},
    {"compare_prices", Face::odds,
     words({"200", "무기", "--compare", "공격력142이상", "--price", "강환불=1000만", "--price",
            "영환불=3000만"}),
     ""},
    {"compare_prices_json", Face::odds,
     words({"200", "무기", "--compare", "공격력142이상", "--price", "강환불=1000만", "--price",
            "영환불=3000만", "--json"}),
     ""},
    {"roll_too_few_lines", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +44", "DEX : +44"}), ""},
    {"roll_stat_never_rolled", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +44", "이동속도 : +5", "DEX : +44"}), ""},
    {"roll_total_unreached", Face::odds,
     words({"200", "무기", "영환불", "--roll", "STR : +1", "DEX : +44", "INT : +44"}), ""},
    {"roll_not_together", Face::odds,
     words({"200", "무기", "영환불", "--roll", "공격력 : +182", "마력 : +182", "STR : +77",
            "DEX : +77", "INT : +77"}),
     ""},
    {"roll_impossible_json", Face::odds,
     words({"200", "무기", "영환불", "--json", "--roll", "STR : +1", "DEX : +44", "INT : +44"}),
     ""},
    // A score's distribution, every score and in ranges.
    {"score_small", Face::odds, words({"150", "방어구", "강환불", "--score", "올스탯"}), ""},
    {"score_ranges", Face::odds,
     words({"200", "무기", "영환불", "--score", "STR+2DEX+3INT+5LUK+0.07최대HP+4공격력"}), ""},
    {"score_small_json", Face::odds,
     words({"150", "방어구", "강환불", "--score", "올스탯", "--json"}), ""},
    {"score_negative_ranges", Face::odds,
     words({"160", "무기", "강환불", "--score", "착용 레벨 감소+0.5STR"}), ""},
    // A set: which items to flame, in what order, where to stop on each, and with a budget the
    // chance it lasts.
    {"set_budget", Face::odds,
     words({"--item", "모자 160 방어구 강환불 120", "--item", "장갑 160 방어구 강환불 60", "--item",
            "신발 160 방어구 영환불 150", "--item", "무기 200 무기 영환불", "--main", "LUK",
            "--price", "강환불=3000만", "--price", "영환불=5000만", "--budget", "30억"}),
     ""},
    {"set_budget_detail", Face::odds,
     words({"--item", "모자 160 방어구 강환불 120", "--item", "장갑 160 방어구 강환불 60", "--item",
            "무기 200 무기 영환불", "--main", "LUK", "--price", "강환불=3000만", "--price",
            "영환불=5000만", "--budget", "30억", "--detail"}),
     ""},
    {"set_worth_json", Face::odds,
     words({"--item", "모자 160 방어구 강환불 DEX 25 INT 30 LUK 55 착감 -20 올스탯 4%", "--item",
            "장갑 150 방어구 강환불 30", "--score", "LUK+4공격력+10올스탯", "--price", "3000만",
            "--worth", "1000만", "--budget", "3억", "--json"}),
     ""},
    // Many items: the brief answer still fits a terminal's screen.
    {"set_many_items", Face::odds, words({"--item",   "a1 150 방어구 강환불",
                                          "--item",   "a2 160 방어구 강환불",
                                          "--item",   "a3 200 방어구 강환불",
                                          "--item",   "a4 150 방어구 영환불",
                                          "--item",   "a5 160 방어구 영환불",
                                          "--item",   "a6 200 방어구 영환불",
                                          "--item",   "w1 150 무기 강환불",
                                          "--item",   "w2 160 무기 강환불",
                                          "--item",   "w3 200 무기 강환불",
                                          "--item",   "w4 150 무기 영환불",
                                          "--item",   "w5 160 무기 영환불",
                                          "--item",   "w6 200 무기 영환불",
                                          "--item",   "b1 150 방어구 강환불 10",
                                          "--item",   "b2 160 방어구 강환불 20",
                                          "--item",   "b3 200 방어구 강환불 30",
                                          "--item",   "b4 200 방어구 강환불 500",
                                          "--main",   "INT",
                                          "--price",  "강환불=1000만",
                                          "--price",  "영환불=3000만",
                                          "--budget", "100억"}),
     ""},
    {"set_nothing_to_flame", Face::odds,
     words({"--item", "모자 160 방어구 강환불 150", "--score", "LUK+4공격력+10올스탯", "--price",
            "3000만", "--worth", "100만"}),
     ""},
    {"set_price_for_both_flames", Face::odds,
     words({"--item", "모자 160 방어구 강환불", "--item", "무기 200 무기 영환불", "--main", "LUK",
            "--price", "3000만", "--budget", "30억"}),
     ""},
    // Help, version and what the command line refuses.
    {"help", Face::odds, words({"--help"}), ""},
    {"version", Face::odds, words({"--version"}), ""},
    {"no_arguments", Face::odds, {}, ""},
    {"bad_level", Face::odds, words({"151", "무기", "강환불"}), ""},
    {"bad_kind", Face::odds, words({"150", "무기 ", "강환불"}), ""},
    {"bad_flame", Face::odds, words({"150", "무기", "환불"}), ""},
    {"missing_flame", Face::odds, words({"150", "무기"}), ""},
    {"compare_missing_kind", Face::odds, words({"150", "--compare"}), ""},
    {"unknown_option", Face::odds, words({"150", "무기", "강환불", "--nope"}), ""},
    {"dash_alone", Face::odds, words({"150", "무기", "강환불", "-"}), ""},
    {"score_needs_value", Face::odds, words({"150", "무기", "강환불", "--score"}), ""},
    {"compare_with_roll", Face::odds, words({"150", "무기", "--compare", "STR>=3", "--roll", "-"}),
     ""},
    {"compare_without_condition", Face::odds, words({"150", "무기", "--compare"}), ""},
    {"roll_with_condition", Face::odds,
     words({"150", "무기", "강환불", "STR>=3", "--roll", "STR : +3"}), ""},
    {"roll_without_lines", Face::odds, words({"150", "무기", "강환불", "--roll"}), ""},
    {"roll_lines_and_dash", Face::odds, words({"150", "무기", "강환불", "--roll", "STR : +3", "-"}),
     ""},
    {"score_with_condition", Face::odds,
     words({"150", "무기", "강환불", "STR>=3", "--score", "STR"}), ""},
    {"uses_alone", Face::odds, words({"150", "무기", "강환불", "--uses", "5"}), ""},
    {"uses_zero", Face::odds, words({"150", "무기", "강환불", "STR>=3", "--uses", "0"}), ""},
    {"uses_too_many", Face::odds, words({"150", "무기", "강환불", "STR>=3", "--uses", "10001"}),
     ""},
    {"unknown_stat_near", Face::odds, words({"150", "무기", "강환불", "올스텟>=3"}), ""},
    {"unknown_stat_far", Face::odds, words({"150", "무기", "강환불", "힘>=3"}), ""},
    {"bad_weight", Face::odds, words({"150", "무기", "강환불", "STR*공격력>=3"}), ""},
    {"empty_term", Face::odds, words({"150", "무기", "강환불", "STR++DEX>=3"}), ""},
    {"term_without_stat", Face::odds, words({"150", "무기", "강환불", "STR+3*>=3"}), ""},
    {"weights_too_large", Face::odds,
     words({"150", "무기", "강환불", "60000000STR+60000000DEX>=3"}), ""},
    {"bad_bound", Face::odds, words({"150", "무기", "강환불", "STR>=3.1234567"}), ""},
    {"two_comparisons", Face::odds, words({"150", "무기", "강환불", "STR>=3<=5"}), ""},
    {"shell_took_comparison", Face::odds, words({"150", "무기", "강환불", "STR+DEX"}), ""},
    {"bare_greater", Face::odds, words({"150", "무기", "강환불", "STR>3"}), ""},
    {"no_comparison", Face::odds, words({"150", "무기", "강환불", "STR 3"}), ""},
    {"percent_not_marked", Face::odds, words({"150", "무기", "강환불", "STR>=3%"}), ""},
    {"score_with_comparison", Face::odds, words({"150", "무기", "강환불", "--score", "STR>=3"}),
     ""},
    {"roll_line_without_colon", Face::odds, words({"150", "무기", "강환불", "--roll", "STR +3"}),
     ""},
    {"roll_line_bad_value", Face::odds, words({"150", "무기", "강환불", "--roll", "STR : +3.5"}),
     ""},
    {"roll_line_percent", Face::odds, words({"150", "무기", "강환불", "--roll", "STR : +3%"}), ""},
    {"roll_line_twice", Face::odds,
     words({"150", "무기", "강환불", "--roll", "STR : +3", "str : +4"}), ""},
    {"roll_input_empty", Face::odds, words({"150", "무기", "강환불", "--roll", "-"}), "\n"},
    // A screen that answers the level and the kind but was cut before the flame's prompt.
    {"roll_screen_without_flame", Face::odds, words({"--roll", "-"}),
     "레벨을 입력하세요: 200\n아이템의 종류를 입력하세요 [방어구/무기]: 무기\n\n\n"
     "STR : +79\nDEX : +24\n"},
    {"output_fails", Face::odds, words({"150", "무기", "강환불"}), "", true},
    // flame-odds started with nothing on the command line: the dialogue.
    {"odds_dialogue",
     Face::odds_dialogue,
     {},
     "200\n무기 \n무기\n영환불\n공격력142이상\n험>=3\n--score 올스탯\n"
     "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n"
     "STR : +1\n\n\n공 142 이상 그리고 STR 10 이상 --uses 5 --price 3000만\n"
     "--compare 보공12%이상 --price 강환불=1억 --price 영환불=1억\n끝\nSTR5이상\n"},
    {"odds_dialogue_help", Face::odds_dialogue, {}, "150\n방어구\n강환불\n?\nq\n"},
    {"odds_dialogue_input_ends", Face::odds_dialogue, {}, "abc\n151\n\n무기\n"},
    {"odds_dialogue_end_of_input", Face::odds_dialogue, {}, "150\n방어구\n강환불\nSTR>=40"},
    {"odds_dialogue_output_fails", Face::odds_dialogue, {}, "150\n방어구\n강환불\n", true},
    // The console program, with scripted draws.
    {"console_session", Face::console, {}, "+0150\n방어구\n강환불\ny\nN\nn\n"},
    {"console_refusals", Face::console, {}, "15 0\n160\n무기 \n\n무기\n영환불\nn\n"},
    {"console_input_ends", Face::console, {}, "200\n무기\n"},
    {"console_output_fails", Face::console, {}, "200\n무기\n영환불\nn\n", true},
};

/// The draws of three rolls, whatever the setting: positions, then four grades a roll, each
/// drawable under both flame kinds.
testing::ScriptedRandomSource three_rolls() {
  return testing::ScriptedRandomSource({3, 0, 11, 13, 15, 4, 5, 0, 17, 18, 12, 2},
                                       {1, 3, 2, 1, 2, 1, 3, 2, 3, 3, 1, 2});
}

/// An argument as a shell takes it: quoted when it holds anything a shell would read otherwise.
std::string shell_quoted(std::string_view arg) {
  const bool plain =
      !arg.empty() && arg.find_first_of(" \t\n'\"\\$`!*?[]<>|&;()#~{}") == std::string_view::npos;
  if (plain) return std::string(arg);
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// What a recording answers, on its first lines: the command as typed in a shell, and the input
/// typed after it.
std::string question_of(const GoldenCase& golden) {
  std::string command = golden.face == Face::console ? "$ flame" : "$ flame-odds";
  for (const std::string& arg : golden.args) command += " " + shell_quoted(arg);
  if (golden.output_fails) command += "  # standard output fails";
  command += '\n';
  if (!golden.input.empty()) {
    command += "--- standard input\n" + golden.input;
    if (!golden.input.ends_with('\n')) command += "\n(no line end: input ends here)\n";
  }
  return command;
}

std::string transcript(const GoldenCase& golden) {
  std::istringstream in(golden.input);
  std::ostringstream out;
  std::ostringstream err;
  std::ostream failing(nullptr);  // a stream that every write fails on
  std::ostream& answer_out = golden.output_fails ? failing : out;
  int status = 0;
  switch (golden.face) {
    case Face::odds: {
      const std::vector<std::string_view> args(golden.args.begin(), golden.args.end());
      StreamLines lines(in);
      StreamSink answers(answer_out);
      StreamSink problems(err);
      status = questions::run_odds(args, lines, answers, answers, problems);
      break;
    }
    case Face::odds_dialogue:
      status = odds::run_odds_dialogue(in, answer_out, err);
      break;
    case Face::console: {
      testing::ScriptedRandomSource random = three_rolls();
      status = run_dialogue(in, answer_out, err, random);
      break;
    }
  }
  return question_of(golden) + "status: " + std::to_string(status) + "\n--- standard output\n" +
         out.str() + "\n--- standard error\n" + err.str();
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, OutputIsAsRecorded) {
  const GoldenCase& golden = GetParam();
  const std::string path = std::string(FLAME_GOLDEN_DIR) + "/" + golden.name + ".txt";
  const std::string actual = transcript(golden);
  const char* record = std::getenv("FLAME_RECORD_GOLDEN");
  if (record != nullptr && std::string_view(record) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    GTEST_SKIP() << "recorded " << path;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no recording at " << path;
  std::ostringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(actual, expected.str());
}

/// Whether a case is flame-odds answering in text, for people.
bool answers_in_text(const GoldenCase& golden) {
  return golden.face != Face::console &&
         std::find(golden.args.begin(), golden.args.end(), "--json") == golden.args.end();
}

// Every line of flame-odds' text fits a terminal of 80 columns. Without a terminal's echo of the
// answers typed, a dialogue's prompts stand one after another: each starts a line of its own, as
// it would on a terminal.
TEST_P(GoldenTest, TextAnswersFitEightyColumns) {
  const GoldenCase& golden = GetParam();
  if (!answers_in_text(golden)) GTEST_SKIP() << "not flame-odds' text";
  std::string screen = transcript(golden);
  screen = screen.substr(0, screen.find("\n--- standard error\n"));
  screen = screen.substr(screen.find("--- standard output\n"));
  for (const std::string_view prompt : {messages::level_prompt, messages::kind_prompt,
                                        messages::item_prompt, odds::question_prompt}) {
    for (std::size_t at = screen.find(prompt, 1); at != std::string::npos;
         at = screen.find(prompt, at + 1)) {
      if (screen[at - 1] != '\n') screen.insert(at++, "\n");
    }
  }
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(display_width(line), terminal_width) << line;
  }
}

// An answer that decides comes in brief: a rated roll in a run in at most 5 lines, a run's plan or
// a compare of runs within a terminal's 24 rows, the line that asks for the whole included.
TEST_P(GoldenTest, VerdictsFitTheirScreen) {
  const GoldenCase& golden = GetParam();
  const auto has = [&golden](std::string_view arg) {
    return std::find(golden.args.begin(), golden.args.end(), arg) != golden.args.end();
  };
  const bool run = has("--uses") || has("--budget") || has("--worth");
  const bool scored = has("--main") || has("--score");
  if (!answers_in_text(golden) || golden.face == Face::odds_dialogue || has("--detail") || !run ||
      !scored) {
    GTEST_SKIP() << "no answer that decides";
  }
  std::string answer = transcript(golden);
  answer = answer.substr(answer.find("--- standard output\n"));
  answer = answer.substr(0, answer.find("\n--- standard error\n"));
  const auto lines = static_cast<std::size_t>(std::count(answer.begin(), answer.end(), '\n')) - 1;
  // A verdict in five lines, and its score's rates (or what it leaves out) in one more.
  EXPECT_LE(lines, has("--roll") ? 6U : 24U) << answer;
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldenTest, ::testing::ValuesIn(golden_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace flame
