#pragma once
// Ending a press the magic pen handed on, and the tools its dial offers.

#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::tools {

// Ends the stamp dial or the handed-on gesture of `tool`: the press goes
// idle, the magic pen is the active tool again and the item placed, when
// there is one, becomes the magic pen's item. False, with nothing changed,
// when the press is not that tool's.
bool finish_canvas_press(app::AppState& state, std::uint8_t tool, std::optional<core::MarkupKind> item);
// The dial as shown: the remembered tools, the guitar tools only while the
// guitar toolbar is shown, the eraser alone when nothing is left.
std::vector<core::Tool> magic_pen_dial(const app::AppState& state);

}  // namespace tolvarine::client::tools
