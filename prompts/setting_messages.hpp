#pragma once

#include <string_view>

/// The texts of the three setting questions that both programs ask on a console: the prompts, and
/// what they say of a line too long and of input that ends.
namespace flame::messages {

inline constexpr std::string_view level_prompt = "레벨을 입력하세요: ";
inline constexpr std::string_view kind_prompt = "아이템의 종류를 입력하세요 [방어구/무기]: ";
inline constexpr std::string_view item_prompt = "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: ";

// A refused setting is said in the words of setting/refusals.hpp; a line too long to keep is the
// console's own problem.
inline constexpr std::string_view line_too_long = "입력한 줄이 너무 깁니다.";

/// Said on a line of its own when input ends before the three settings are given.
inline constexpr std::string_view input_ended =
    "입력이 끝나 설정을 마치지 못했습니다. 프로그램을 끝냅니다.";

}  // namespace flame::messages
