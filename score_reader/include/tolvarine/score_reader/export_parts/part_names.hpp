#pragma once
// Whether two part names are the same name.

#include <string_view>

namespace tolvarine::score_reader {

// Equal word for word after lower-casing and turning , . ( ) into spaces;
// never for an empty first name.
bool part_names_equal(std::string_view a, std::string_view b);

}  // namespace tolvarine::score_reader
