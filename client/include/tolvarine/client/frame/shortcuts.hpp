#pragma once
// The application-wide keyboard shortcuts of the frame prologue (quit, the
// tool keys, Delete) and the keyboard commands of the frame body (undo and
// redo, Escape, full screen, zoom).

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

// A widget or an input method holds the keyboard, or a text box or comment
// editor is open on the page.
bool keyboard_busy(const app::AppState& state, const toolkit::Context& context);

void handle_shortcuts(app::AppState& state, toolkit::Context& context, bool modal_open);

// The commands of the frame body, then the zoom keys and Ctrl+scroll; `now`
// stamps a zoom change.
void handle_keyboard_commands(app::AppState& state, toolkit::Context& context, bool modal_open,
                              toolkit::Clock::time_point now);

}  // namespace tolvarine::client::frame
