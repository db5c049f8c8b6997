#pragma once
// The notation tool: the editor opened at a point for a new stamp, and the
// hint its settings show.

#include <cstdint>
#include <string>

#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::tools {

// Opens the editor for a new stamp at the point (an existing stamp it held
// is forgotten); it has not been drawn yet.
void open_notation_editor_at(app::AppState& state, std::uint16_t page, core::Point pos);

// One line: the armed one-shot symbol, else the symbol held from the
// notation toolbar, else how the tool is used.
std::string notation_tool_hint(const app::AppState& state);

}  // namespace tolvarine::client::tools
