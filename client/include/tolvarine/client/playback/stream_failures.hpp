#pragma once
// Players whose output device ended their stream by itself (a device
// unplugged, a host error): each is stopped and the reason shown on the
// status line, once a frame.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::playback {

inline constexpr std::string_view kPlaybackStoppedStatus = "Playback stopped: ";

// True when a player was stopped; the features' own players are checked
// through the registry (registry::Registry::failed_players).
bool stop_failed_players(app::AppState& state);

// The reason a player's stream ended by itself, if it did.
template <class Player>
std::optional<std::string> failure_of(const Player& player) {
  return player.stream ? player.stream->failure() : std::nullopt;
}

// Drops the player when its stream failed; the reason, once.
template <class Player>
void drop_if_failed(std::optional<Player>& slot, std::optional<std::string>& why) {
  if (!slot) return;
  if (auto failure = failure_of(*slot)) {
    slot.reset();
    if (!why) why = std::move(failure);
  }
}

}  // namespace tolvarine::client::playback
