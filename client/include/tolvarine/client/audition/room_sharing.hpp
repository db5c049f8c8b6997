#pragma once
// The passage audition heard in a room the user hosts: who hears it (the
// host alone, the room alone with this device silent, or both), and what
// the room is told of it: the audition's state at each play, pause and
// stop, and each tapped note; and a chord stamp played to the room.

#include <cstdint>

#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::audition {

// The audition's audience in a room, as the host picks it.
inline constexpr std::uint8_t kAuditionJustMe = 0;
inline constexpr std::uint8_t kAuditionRoom = 1;  // this device stays silent
inline constexpr std::uint8_t kAuditionBoth = 2;

// What a shared state says: 0 stopped, 1 a passage is selected, 2 whatever
// the audition player is doing.
inline constexpr std::uint8_t kShareStopped = 0;
inline constexpr std::uint8_t kShareSelection = 1;
inline constexpr std::uint8_t kSharePlayer = 2;

// The user hosts the room that is joined.
bool hosts_joined_room(const app::AppState& state);
// The room hears the audition: an audience other than "Just me" in a room
// the user hosts.
bool shared_with_room(const app::AppState& state);
// Only the room hears it: "Room" in a room the user hosts.
bool for_room_only(const app::AppState& state);

// Tells the joined room what the audition does (nothing without a joined
// room or a connection): with kShareSelection the selected passage runs,
// with kSharePlayer it runs while a player is there, paused when that player
// is stopped, from where it stands.
void share_state(app::AppState& state, std::uint8_t kind);

// A new audience: the room is told the audition stopped for it when it heard
// it, the local player is silenced for "Room" (and the chord preview
// stops), and a room that hears it now is told what plays.
void set_audience(app::AppState& state, std::uint8_t audience);

// A tapped note of the passage, sent to the room that hears the audition,
// with the pitch it sounded at.
void share_note_tap(app::AppState& state, const core::audition::PassageNote& note, std::uint8_t midi);

}  // namespace tolvarine::client::audition
