#pragma once
// The people of a room as its lists show them: each once, and the local user
// under their own name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::core {

// The names in the order first met: a name that is the local user's
// (`user_name` or `second_name`, trimmed and ignoring ASCII case) stands once
// as `user_name` exactly as given (not at all when that is blank); any other
// name trimmed, blanks and names already listed (ignoring ASCII case) left
// out.
std::vector<std::string> room_people_names(const std::vector<std::string>& names, std::string_view user_name,
                                           const std::optional<std::string>& second_name);

}  // namespace tolvarine::core
