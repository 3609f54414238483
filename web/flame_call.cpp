// The page's way into the core: one C function, `flame_call`, that the page's JavaScript calls with
// the name of what it wants and that thing's arguments, and that answers in JSON. It returns a
// string made with malloc, which the caller frees.
//
// Only this file is built to catch exceptions: the calls themselves are built without, so that
// none of their own calls goes through the JavaScript that catching takes in WebAssembly.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "program/messages.hpp"
#include "web/calls.hpp"

extern "C" {

/// Answers a call (see `flame::web::reply_text`); never an exception.
EMSCRIPTEN_KEEPALIVE char* flame_call(const char* encoded) {
  std::string text;
  try {
    text = flame::web::reply_text(encoded);
  } catch (const std::exception& error) {
    text = flame::web::problem_text(std::string(flame::messages::unexpected_error) + ' ' +
                                    error.what());
  }
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // extern "C"
