#pragma once
// A chord stamp's chord heard from its settings.

#include <string>

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::playback {

// Stops the stamp's chord while it sounds (`playing`); otherwise plays it:
// to the room the user hosts when the room is to hear it, and here unless
// the room alone is to hear it.
void toggle_chord_preview(app::AppState& state, const std::string& stamp_id, bool playing);

}  // namespace tolvarine::client::playback
