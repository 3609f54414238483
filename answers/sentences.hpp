#pragma once

#include <span>
#include <string>
#include <vector>

#include "exact/answer.hpp"

/// Sentences that both the text and the JSON give.
namespace flame::answers {

/// A report line as the console program prints it, without the line feed: "STR : +79".
std::string report_line_text(const exact::ReportLine& line);

/// That a kind never rolls `stat`, so that its total is always 0, without the final period:
/// "무기에는 이동속도 옵션이 붙지 않아 늘 0으로 셉니다".
std::string never_rolled_sentence(EquipmentKind kind, std::string_view stat);

/// Conditions restated: joined by "그리고" and, between groups, by "또는", a group of several in
/// parentheses ("(공 142 이상 그리고 보공 12% 이상) 또는 보공 30% 이상"); a condition read as
/// something else than its text says at first sight is followed by what it was read as.
std::string conditions_text(std::span<const exact::GivenCondition> conditions);

/// Why no roll of a setting of `kind` meets `conditions` (or some of their sides), a sentence for
/// each of `reasons`.
std::vector<std::string> reason_sentences(std::span<const exact::GivenCondition> conditions,
                                          EquipmentKind kind,
                                          std::span<const exact::Unreachable> reasons);

/// A score's expression, and for a ready score the stats it was made for:
/// "LUK+0.1DEX+4공격력+10올스탯 (주 능력치 LUK, 부 능력치 DEX)".
std::string score_origin(const exact::GivenScore& score);

/// The rates a ready score was made with, on one line, each in points of the main stat, after
/// where they come from ("보통 캐릭터 STR 환산: 공격력=4.1, 보공·데미지 1%=18.64, 올스탯
/// 1%=10"); `whole`, with the level, the character's totals and what was rounded. For a score typed
/// for a weapon, the options that add damage that it counts as 0. Empty when there is nothing to
/// say.
std::string rates_sentence(const exact::GivenScore& score, EquipmentKind kind, bool whole);

/// Why no roll gives the rated report.
std::string impossibility_sentence(const exact::RateRollAnswer& answer);

}  // namespace flame::answers
