#pragma once
// The room pill in the bottom-right corner of the board: "Local" and a share
// button for a score only on this computer; in a room the presenting
// controls and two mute toggles for what the room's owner plays (muting is
// this member's alone). Beside it the annotation download pill at the top.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// What the room pill offers in this frame.
struct RoomPillFlags {
  bool owner_metronome = false;  // another member's shared metronome plays in the room
  bool owner_audition = false;   // another member's audition plays here
  bool presenting = false;       // the local user presents
  bool may_present = false;      // the host, while nobody or another member presents
  bool operator==(const RoomPillFlags&) const = default;
};
RoomPillFlags room_pill_flags(app::AppState& state);

inline constexpr const char* kMuteAudition = "🔊 Mute audition";
inline constexpr const char* kUnmuteAudition = "🔇 Unmute audition";
inline constexpr const char* kMuteMetronome = "🔊 Mute metronome";
inline constexpr const char* kUnmuteMetronome = "🔇 Unmute metronome";

// Mutes the room owner's audition here (or unmutes it) and tells the room.
void set_audition_muted(app::AppState& state, bool muted);

void audition_mute_toggle(app::AppState& state, toolkit::Context& context);
void metronome_mute_toggle(app::AppState& state, toolkit::Context& context);

// Opens the room window: the share form named after the open score, or the
// room in a room.
void open_room_panel(app::AppState& state);

// The pill, anchored by its bottom-right corner 12 points inside the
// board's bottom-right corner.
void show_room_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board);

// The room's annotations while they download (amber; past the wait, that
// they did not arrive, with "Retry") and for 1.8 s after
// (green, fading out after 1.5 s), at the top of the screen.
bool annotations_downloading(const app::AppState& state);
void annotation_pill_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
