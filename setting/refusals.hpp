#pragma once

#include <string_view>

/// What is said of a setting that is refused: by the console's questions (which add the answer
/// received and the accepted answers, and ask again), and by the command line and the page.
namespace flame::messages {

inline constexpr std::string_view empty_answer = "아무것도 입력하지 않았습니다.";
inline constexpr std::string_view level_not_whole_number = "레벨은 정수로 입력하세요.";
inline constexpr std::string_view level_without_tables = "지원하지 않는 레벨입니다.";
inline constexpr std::string_view unknown_kind = "지원하지 않는 아이템 종류입니다.";
inline constexpr std::string_view unknown_item = "지원하지 않는 환생의 불꽃 종류입니다.";
inline constexpr std::string_view received_answer = "입력한 값:";
inline constexpr std::string_view accepted_answers = "입력할 수 있는 값:";

}  // namespace flame::messages
