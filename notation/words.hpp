#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flame::notation {

/// Splits a typed line into words as a shell would, without its other powers: blanks separate
/// words, and a part between double or single quotes keeps its blanks (`--roll "STR : +79"`).
/// Nothing and a message in Korean when a quote is not closed.
std::optional<std::vector<std::string>> split_words(std::string_view line, std::string& problem);

}  // namespace flame::notation
