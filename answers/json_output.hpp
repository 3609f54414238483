#pragma once

#include "answers/json_writer.hpp"
#include "exact/answer.hpp"
#include "io/sink.hpp"

namespace flame::answers {

/// Writes one JSON object: the kind of question it answers (`"question"`), the setting; beside
/// every answer but a comparison, the distribution of report lines and every stat's summary with
/// its full distribution; and what the answer holds: the conditions' chance (with the reasons when
/// no roll meets them), both flame kinds with --compare, a rated roll, a score. Every chance is
/// exact.
void write_json(Sink& out, const exact::Answer& answer);

/// A chance (or any exact fraction) as every answer writes one: {"fraction": "n/d", "decimal":
/// 0.25}.
void write_chance(JsonWriter& json, const Fraction& chance);
void write_chance(JsonWriter& json, const BigFraction& chance);

/// The members of that object, written into the object `json` has open; with words when `json`
/// writes them (the page's form).
void write_json_members(JsonWriter& json, const exact::Answer& answer);

}  // namespace flame::answers
