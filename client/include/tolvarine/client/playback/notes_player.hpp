#pragma once
// Starting a player of rendered notes the way every player of the program
// starts: on the state's output, reading its simulated clock when one is set.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/platform/playback/score_player.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::playback {

// A player of the notes from `start_secs`; none, with the status prefix and
// the reason on the status line, when it cannot start.
std::optional<platform::ScorePlayer> start_notes_player(app::AppState& state, std::vector<core::ScoreNote> notes,
                                                        std::uint16_t bpm, core::PlaybackInstrument instrument,
                                                        float length_secs, float start_secs,
                                                        std::string_view status_prefix);

}  // namespace tolvarine::client::playback
