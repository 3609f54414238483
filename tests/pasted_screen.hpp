#pragma once

#include <string>
#include <string_view>

/// The console program's screen as a terminal shows it and a player pastes it: the setting
/// questions of 150 방어구 강환불 with the answers typed after them, two rolls with the continue
/// question answered "y" between them, the last one STR +48, DEX +32, INT +40.
namespace flame::testing {

/// The screen up to the empty line after the last roll.
inline constexpr std::string_view pasted_rolls =
    "레벨을 입력하세요: 150\n"
    "아이템의 종류를 입력하세요 [방어구/무기]: 방어구\n"
    "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 강환불\n"
    "\n"
    "STR : +12\nDEX : +12\nINT : +12\n"
    "\n"
    "계속 진행하시겠습니까? [y/n] y\n"
    "STR : +48\nDEX : +32\nINT : +40\n"
    "\n";

/// The whole screen, ended as the program ends: its continue question answered "n".
inline std::string pasted_screen() {
  return std::string(pasted_rolls) + "계속 진행하시겠습니까? [y/n] n\n";
}

}  // namespace flame::testing
