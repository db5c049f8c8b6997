#pragma once
// The rehearsal timeline over the application state: opening and closing it
// (the View menu and Ctrl+Shift+T), keeping its marks in step with the
// markup document, the step of every frame, and the bar's steps that turn
// the board to the mark that comes or goes.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/room/lesson_recap.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::timeline {

// Opens the timeline at the present when the document has pages (an open
// text box is written first: nothing can be drawn once it is open); closes
// it when open.
void toggle_rehearsal(app::AppState& state);
void open_timeline(app::AppState& state);
void close_timeline(app::AppState& state);
// Parks the active tool while the timeline is open, gives it back after.
void sync_tool_with_timeline(app::AppState& state);
// Rebuilds the marks when the layers' fingerprint changed since they were
// built, then checks the position against them.
void refresh_entries(app::AppState& state);
// Every frame while open: closed when the document went or has no pages;
// the marks kept fresh; playback advanced by the frame clock (`now_ms`, the
// toolkit's input time) with a repaint asked for while it plays.
void timeline_frame_step(app::AppState& state, toolkit::Context& context, std::int64_t now_ms);
// The bar's step buttons: one step, the selection cleared, and the board
// turned to where the mark that went or came lies.
void step_back_to_mark(app::AppState& state);
void step_forward_to_mark(app::AppState& state);

// The marks of one rehearsal replayed: the timeline opened just before the
// first mark made within the window, playing. False, changing nothing, when
// no mark was made within it.
bool start_lesson_replay(app::AppState& state, const core::LinkWindow& window);

}  // namespace tolvarine::client::timeline
