#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flame::questions {

/// What `flame-odds` prints before each problem it reports.
inline constexpr std::string_view program_prefix = "flame-odds: ";

/// Whom problems are said to: a command line's user (after the program's name, with a pointer to
/// --help), a dialogue's (with a pointer to its own help), or a page's (the problem alone: the page
/// says where to change it).
enum class Audience { command_line, dialogue, page };

/// A problem with a question, worded once for every face. Its rule marks the fields it is about,
/// which each face names in its own way:
///  - `{--budget}` names the field: "--budget" on a command line, "예산" in a dialogue and on a
///    page;
///  - `{--budget 은}` names it with a particle, in the form that follows the name ("--budget 은",
///    "예산은"); a particle that changes (은/는, 이/가, 을/를, 과/와, 으로/로, 이나/나) may be
///    written in either form, and one that never changes (의, 에는) is kept as it is;
///  - `{--price+ 와}` also says what the field is where the name alone does not: on a command line
///    "한 번의 가격 --price 와", on a page "한 번의 가격과".
/// Each `{}` stands for the next of `values`, texts of the question's own (a stat as typed, an
/// amount) that are written as they are.
struct Problem {
  std::string rule;
  std::vector<std::string> values{};
};

/// A problem found beneath the reader (in a condition, a price), in words of its own, after the
/// field it is about when it has one (`field`: "--budget").
Problem problem_in(std::string_view field, std::string text);

/// `problem` in the words of `audience`, without the pointer to help.
std::string worded(const Problem& problem, Audience audience);

/// `problem` said to `audience`, followed by where to find help: one short message that stays on
/// the screen, never the whole usage. In a terminal it is wrapped as the answers are, within 80
/// columns with a hanging indent and words kept whole; a page wraps it itself.
std::string said(const Problem& problem, Audience audience);

}  // namespace flame::questions
