#pragma once

#include <string_view>

/// What every program says when it stops on a failure, each on a line of its own.
namespace flame::messages {

inline constexpr std::string_view output_failed = "표준 출력에 쓸 수 없어 프로그램을 끝냅니다.";
inline constexpr std::string_view unexpected_error = "예기치 못한 오류로 프로그램을 끝냅니다:";

}  // namespace flame::messages
