#pragma once
// Whether one staff label can stand for another.

#include <string_view>

namespace tolvarine::score_reader {

// Whether `short_name` can stand for `long_name`: its tokens match tokens of
// the long name in order, numbers (1, 2, ii, iv...) by value, words as
// abbreviations that begin with the same character. A name of numbers alone
// never matches.
bool staff_names_match(std::string_view short_name, std::string_view long_name);

}  // namespace tolvarine::score_reader
