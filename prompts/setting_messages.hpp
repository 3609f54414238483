#pragma once

#include <string_view>

/// The texts of the three setting questions that both programs ask: the prompts, and what they say
/// when they refuse an answer or input ends.
namespace flame::messages {

inline constexpr std::string_view level_prompt = "레벨을 입력하세요: ";
inline constexpr std::string_view kind_prompt = "아이템의 종류를 입력하세요 [방어구/무기]: ";
inline constexpr std::string_view item_prompt = "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: ";

// Problems with an answer; the question adds the answer it received and the accepted answers, and
// asks again.
inline constexpr std::string_view empty_answer = "아무것도 입력하지 않았습니다.";
inline constexpr std::string_view level_not_whole_number = "레벨은 정수로 입력하세요.";
inline constexpr std::string_view level_without_tables = "지원하지 않는 레벨입니다.";
inline constexpr std::string_view unknown_kind = "지원하지 않는 아이템 종류입니다.";
inline constexpr std::string_view unknown_item = "지원하지 않는 환생의 불꽃 종류입니다.";
inline constexpr std::string_view line_too_long = "입력한 줄이 너무 깁니다.";
inline constexpr std::string_view received_answer = "입력한 값:";
inline constexpr std::string_view accepted_answers = "입력할 수 있는 값:";

/// Said on a line of its own when input ends before the three settings are given.
inline constexpr std::string_view input_ended =
    "입력이 끝나 설정을 마치지 못했습니다. 프로그램을 끝냅니다.";

}  // namespace flame::messages
