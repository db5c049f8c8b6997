#pragma once
// The metronome bar: the strip of chips that runs the metronome (start and
// stop, sound, accent, beats, tempo, step, the tempo ramp's Timer row, head
// tempo and the pulse trainer's row), and the metronome key beside the tool
// rail that opens it.
//
// Every row edits its own copy of the sanitised saved settings, taken after
// the rows above it committed, and hands a changed copy to
// set_metronome_config at its end.

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::metronome {

inline constexpr std::string_view kMetronomeIdleTip = "A metronome, for you or the whole room.";
inline constexpr std::string_view kMetronomePlayingTip = "The metronome is playing. Open its bar to change or stop it.";

// "−", the value at 11 points, "+": -1 for a click on "−", +1 for one on
// "+" (also when both), else 0. It changes nothing itself.
int bpm_stepper(toolkit::Context& context, std::string_view value, std::string_view what);
// An 11-point caption in the theme's muted colour.
void small_muted_label(toolkit::Context& context, std::string_view text);

// The rows of the bar, top to bottom, inside the caller's window.
void bar_panel(app::AppState& state, toolkit::Context& context);
void metronome_bar(app::AppState& state, toolkit::Context& context);
void timer_row(app::AppState& state, toolkit::Context& context);
void pulse_row(app::AppState& state, toolkit::Context& context);
// In a room: to a member, the owner's metronome with "Stop for me" or
// "Rejoin" (this computer only); to the host, who muted it.
void room_banner(app::AppState& state, toolkit::Context& context);

// The frame's stage: the floating "metronome_bar" at the top centre of
// `screen`, below the settings and tip pills, while the bar is open, the
// metronome may be shown and the window is not in full screen.
void show_bar_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect screen);

// The frame's stage: the metronome key below the tool rail (or to its right
// when there is no room below it), at the left edge of `usable` without a
// rail; a click opens or closes the bar.
void show_key_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect usable);

}  // namespace tolvarine::client::metronome
