#pragma once

#include <string_view>

/// The console program's own texts besides the setting questions: the continue question and the
/// answer that ends it. flame asks with them; flame-odds passes over them in a pasted screen.
namespace flame::messages {

inline constexpr std::string_view continue_question = "계속 진행하시겠습니까? [y/n] ";
/// The only answer to the continue question that ends the program.
inline constexpr std::string_view stop_answer = "n";

}  // namespace flame::messages
