#pragma once
// Players whose output device ended their stream by itself (a device
// unplugged, a host error): each is stopped and the reason shown on the
// status line, once a frame.

#include <string_view>

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::app {

inline constexpr std::string_view kPlaybackStoppedStatus = "Playback stopped: ";

// True when a player was stopped.
bool stop_failed_players(AppState& state);

}  // namespace tolvarine::client::app
