#pragma once
#include "tolvarine/core/room/message.hpp"
// The metronome in a live room: the host shares the local metronome with
// the members (who hears it), announces it to the room, and each member's
// click track follows what the host announced unless muted here.

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::metronome {

// Who hears the local metronome; a change while it plays here restarts the
// click track when the host's own click becomes (or stops being) silent,
// and the room is told at once.
void set_audience(app::AppState& state, core::MetronomeAudience audience);
// The host tells the room about the local metronome (its pulse trainer,
// then its state); nothing unless `send`, in a joined room the local user
// hosts, with a connection.
void broadcast_state(app::AppState& state, bool send);
// A member's click track follows the room owner's metronome: started,
// retuned in place or dropped by what the room announced and the local mute.
void apply_metronome_state(app::AppState& state);
// The host's own click is a silent clock while only the members hear it.
bool host_click_is_silent(const app::AppState& state);

// Tells the room whether the owner's metronome is muted here.
void send_mute(app::AppState& state, bool muted);
// Mutes the room owner's metronome here (its click stops) or unmutes it.
void toggle_mute(app::AppState& state);
// Unmutes: the local user's own metronome stops first, so that the owner's
// can be heard, and the room learns both.
void clear_mute(app::AppState& state);

}  // namespace tolvarine::client::metronome
