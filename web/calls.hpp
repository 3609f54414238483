#pragma once

#include <string>
#include <string_view>

/// The page's calls of the core, behind its one entry point (`flame_call`).
namespace flame::web {

/// The reply to a call, `encoded` as the page encodes a call's name and arguments (each as its
/// length in UTF-8 bytes, a colon and its text): {"value": ...} with the answer, or {"problem":
/// "..."} saying why there is none. What the libraries throw (memory that ran out, a random
/// source that failed) is not caught here.
std::string reply_text(std::string_view encoded);

/// {"problem": "..."}: a reply that says why there is no answer.
std::string problem_text(std::string_view problem);

}  // namespace flame::web
