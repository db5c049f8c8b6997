#pragma once
// A staff bar played to this user alone at the metronome's tempo, from the
// staff card's Play chip or the bar's play control.

#include <string>
#include <string_view>

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::playback {

// The staff player sounds the bar `id`.
bool staff_playing(app::AppState& state, std::string_view id);

// Stops the bar when it is the one sounding; otherwise the other note
// players stop, a passage that plays is held, and the bar plays in the
// instrument in use (the reason on the status line when it cannot). A bar
// that is not there plays nothing.
void toggle_staff_playback(app::AppState& state, const std::string& id);

}  // namespace tolvarine::client::playback
