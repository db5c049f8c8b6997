#pragma once
// Deleting whole user-perceived characters in text fields. Cursors count
// Unicode scalar values; a cursor inside a cluster acts as its start.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tolvarine::client::ui {

// The Delete key: the new text and cursor.
std::pair<std::string, std::size_t> delete_grapheme_after(std::string_view text, std::size_t cursor);
// The Backspace key.
std::pair<std::string, std::size_t> delete_grapheme_before(std::string_view text, std::size_t cursor);

}  // namespace tolvarine::client::ui
