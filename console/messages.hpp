#pragma once

#include <string_view>

/// The console program's own texts besides the setting questions: the continue question, the
/// answer that ends it, and what it says when it stops on a failure.
namespace flame::messages {

inline constexpr std::string_view continue_question = "계속 진행하시겠습니까? [y/n] ";
/// The only answer to the continue question that ends the program.
inline constexpr std::string_view stop_answer = "n";

// Reasons to stop, each on a line of its own.
inline constexpr std::string_view output_failed = "표준 출력에 쓸 수 없어 프로그램을 끝냅니다.";
inline constexpr std::string_view unexpected_error = "예기치 못한 오류로 프로그램을 끝냅니다:";

}  // namespace flame::messages
