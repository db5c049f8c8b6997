#pragma once
// Hearing the bars under a masking tape without lifting it: the notes the
// tape hides, cut to the notes limit of the settings (the first one, two or
// three, or all), played on the hidden-bar instrument; one tape at a time.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/markup/doc/hidden_notes.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/platform/playback/score_player.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::playback {

struct HiddenTapePlayback {
  std::optional<platform::ScorePlayer> player;
  std::string tape_id;  // the tape whose notes play
};

// The instrument of the hidden bars: the one chosen, else the one of the tool
// family shown.
core::PlaybackInstrument hidden_bar_instrument(const app::AppState& state);

// The notes hidden under the tape `id` as they sound on `instrument`; none
// without a reading or such a tape, or when nothing under it can sound.
std::optional<core::HiddenNotes> hidden_notes_of_tape(const app::AppState& state, std::string_view id,
                                                      core::PlaybackInstrument instrument);

// The first notes of the limit, in their order; all of them for Full.
std::vector<core::ScoreNote> limited_hidden_notes(std::span<const core::ScoreNote> notes,
                                                  core::HiddenBarNotesLimit limit);

// Whether the notes of the tape play now.
bool hidden_tape_playing(app::AppState& state, std::string_view id);

// Stops the notes of the tape when they play; else plays them (whatever else
// played stops). False when nothing plays afterwards; a player that cannot
// start leaves its reason on the status line.
bool toggle_hidden_tape(app::AppState& state, std::string_view id);

}  // namespace tolvarine::client::playback
