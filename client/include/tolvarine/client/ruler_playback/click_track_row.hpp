#pragma once
// The click-track row of the metric ruler's pages: play or stop, the tempo
// (steps of 5, or dragged or typed within 40 to 240) and, for a ruler with
// two rails, which rails sound.

#include <cstdint>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/click_track/ruler_clicks.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::ruler_playback {

struct ClickTrackAsk {
  bool toggle_requested = false;
  bool changed = false;  // the tempo or the rail mode
};

// The row on values the caller owns, as a row of its own beside the last.
ClickTrackAsk click_track_controls(toolkit::Context& context, bool playing, bool has_two_rails, std::uint16_t& bpm,
                                   core::RailMode& rail_mode);

// The row for the ruler the pages work on: its changes stored and heard,
// play and stop toggling the ruler's click track.
void ruler_click_track_row(app::AppState& state, toolkit::Context& context, bool has_two_rails);

}  // namespace tolvarine::client::ruler_playback
