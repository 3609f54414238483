#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flame {

/// The columns of a terminal line that the programs' text keeps within.
inline constexpr std::size_t terminal_width = 80;

/// Joins the words of `text` so that `wrap` never breaks between them: a money amount ("약 5억
/// 4,808만") or a number with its unit stays on one line.
std::string unbroken(std::string_view text);

/// `text` on one line, as a page lays it out itself: blanks joined by `unbroken` are blanks again.
std::string unjoined(std::string_view text);

/// `text` after `first`, broken at blanks into lines of at most `width` display columns, each
/// further line after `indent` blanks (a hanging indent); the lines are joined by line feeds, with
/// none at the end. A word wider than a line stands on a line of its own, whole, and so does a
/// quotation in double quotes. Blanks joined by `unbroken` are blanks again in what is written.
std::string wrap(std::string_view first, std::string_view text, std::size_t indent,
                 std::size_t width = terminal_width);

}  // namespace flame
