#pragma once
// The text tool: a tap on a free spot opens the text box editor there, a tap
// on a text box opens that box; the editor over the page writes the box on
// Enter (Shift+Enter starts a new line) and closes unchanged on Escape.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// True when the text box was found and opened in the editor.
bool open_text_box_editor(app::AppState& state, std::string_view id);
// The text tool's taps; true when the markup document changed.
bool text_tap(app::AppState& state, const CanvasContext& canvas);
// The editor over its page; writes the text box when it is finished.
void text_editor_overlay(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);
// Writes the editor's text as a new text box or into the one it edits and
// closes the editor; nothing is written for a blank new text.
bool finish_text_editor(app::AppState& state);
void dismiss_text_editor(app::AppState& state);

}  // namespace tolvarine::client::tools
