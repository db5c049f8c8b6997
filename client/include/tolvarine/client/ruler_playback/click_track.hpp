#pragma once
// A metric ruler heard as a click track: the player slot with the ruler it
// plays, the rails the user chose to hear, the rhythm editor's rail and
// mode, and the actions behind the ruler's play button, Space and the rhythm
// editor's edits.
//
// The current ruler is the selected metric ruler, else the ruler placed or
// touched last. The track plays only while the metric ruler tool is active
// or a ruler is selected on an open score; the frame step drops it
// otherwise, and hands it the current ruler's clicks every frame so that
// edits are heard at once.

#include <functional>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/click_track/ruler_clicks.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/rhythm/rhythm_writing.hpp"
#include "tolvarine/platform/playback/ruler_player.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::ruler_playback {

struct RulerPlaybackRecord {
  std::optional<platform::RulerPlayer> player;
  std::optional<std::string> target;  // the ruler the player plays
  core::RailMode rail_mode = core::RailMode::Both;
  // The rhythm editor: the bottom rail selected, rests placed.
  bool editor_bottom = false;
  bool editor_rests = false;
  // For a player on the simulated clock, the clock it reads (the steady
  // clock when empty).
  std::function<core::PlayerTime()> simulated_now;
};

std::optional<std::string> current_ruler_id(const app::AppState& state);
// The metric ruler tool is active or a metric ruler is selected.
bool ruler_in_hand(const app::AppState& state);

// The clicks of the current ruler (its written rhythm when it has one), or
// of the tool's settings when no ruler is current, at the ruler tempo, kept
// to the rails chosen.
core::ClickPattern build_ruler_clicks(app::AppState& state);

// Stops a playing click track, else starts it with the current ruler's
// clicks (the score's playback paused first); a start that fails leaves the
// reason on the status line.
void toggle_ruler_click_track(app::AppState& state);
// While the track plays: the current ruler's clicks and the tempo handed to
// it, the ruler remembered as the one played.
void refresh_ruler_click_track(app::AppState& state);
void stop_ruler_click_track(app::AppState& state);
// The frame's step: the track kept with the ruler in hand (refreshed, and a
// repaint within 16 ms), or dropped.
void ruler_click_track_frame_step(app::AppState& state, toolkit::Context& context);

// The ruler tempo changed: stored clamped to 40..240 and saved, the playing
// track retimed.
void set_ruler_tempo(app::AppState& state, std::uint16_t bpm);
void set_ruler_rail_mode(app::AppState& state, core::RailMode mode);

// One edit of the current ruler's stored rhythm on the rail the editor has
// selected, one undo step of its own; false when the markup is locked, no
// ruler with a stored rhythm is current, or nothing changed.
bool apply_rhythm_edit(app::AppState& state, const core::RhythmEdit& edit);
// "Done": the editor stays closed for the current ruler until the custom
// rhythm is chosen again.
void close_rhythm_editor(app::AppState& state);

}  // namespace tolvarine::client::ruler_playback
