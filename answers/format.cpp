#include "answers/format.hpp"

#include "answers/json_output.hpp"
#include "answers/page_output.hpp"
#include "answers/text_output.hpp"

namespace flame::answers {

void write_answer(Sink& out, const exact::Answer& answer, Format format, Brevity brevity) {
  switch (format) {
    case Format::text:
      write_text(out, answer, brevity);
      return;
    case Format::json:
      write_json(out, answer);
      return;
    case Format::page:
      write_page(out, answer);
      return;
  }
}

}  // namespace flame::answers
