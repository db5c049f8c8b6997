#pragma once
// Hearing another member's audition in step: the room's state starts,
// pauses, seeks and stops the player of its notes here; a tapped note
// sounds and shows its name on its page; an auditioned chord sounds. What a
// member sends is bounded before it plays: its notes are capped by the
// renderer, the clip's end and the start are limited here.

#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/room/audition_payloads.hpp"

namespace tolvarine::client::audition {

// A clip a member asks for ends at most this far in (the renderer's own
// bound for what a note may reach).
inline constexpr float kRoomAuditionMaxSecs = 20.0f * 60.0f;
// The silence a clip may hold after its notes' end (a passage's last rests).
inline constexpr float kRoomAuditionTrailingSecs = 10.0f;

void apply_room_state(app::AppState& state, core::RoomAuditionState audition);
void apply_room_note_tap(app::AppState& state, const core::RoomAuditionNoteTap& tap);
// Ignored from the local user and while hosting the joined room, and while
// the room's audition is muted here.
void play_room_chord(app::AppState& state, const std::string& sender, const core::RoomChordAudition& chord);
// The room audition muted or unmuted here: a sounding player follows.
void mute_room_audition(app::AppState& state, bool muted);

}  // namespace tolvarine::client::audition
