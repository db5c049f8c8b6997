#pragma once
// Peers' JSON texts in the form Yjs writes them back.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/crdt/value.hpp"

namespace tolvarine::crdt::detail {

// A JSON text as JavaScript's JSON.stringify(JSON.parse(text)) gives it,
// or none when it is not JSON.
std::optional<std::string> normalize_json(std::string_view text);
// The value of a JSON content's element (a JSON text, or "undefined") as
// Yjs shows it: JSON.parse of the text.
Value json_value(std::string_view text);

}  // namespace tolvarine::crdt::detail
