#pragma once
// Following another member's audition: what the program keeps beside its
// audition player, and what the player is to do for each state and tapped
// note the room sends. The players themselves (rendering, the device, the
// clock) are the caller's; these functions only decide.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/room/audition_payloads.hpp"

namespace tolvarine::core {

struct RoomAuditionSlot {
  // Absent: no player. Idle: nothing sounds (a failed start, a tap outside the passage).
  enum class Kind : std::uint8_t { Absent, Idle, Player };
  Kind kind = Kind::Absent;
  std::string sender;
  std::vector<ScoreNote> notes;
  std::vector<DialKeyframe> keyframes;
  std::uint16_t bpm = 0;
  float speed = 1.0f;
  AuditionInstrument instrument = AuditionInstrument::ClassicalGuitar;
  std::uint64_t page_index = 0;
  float position = 0;
  std::optional<std::string> pitch_label;
  std::optional<Point> waypoint;
};

// A running state needs a new player unless one sounds with the same notes,
// tempo, speed and instrument.
bool needs_new_room_player(const RoomAuditionSlot& slot, const RoomAuditionState& state);
// The tempo the sender's player plays at: its tempo at its speed (the times
// of its keyframes and of `elapsed_secs` are of that tempo).
std::uint16_t room_audition_tempo(const RoomAuditionState& state);
// Where a new player ends (the last keyframe's end, 0 without keyframes).
float room_audition_end_secs(const RoomAuditionState& state);
// Keeps what a new player was started with; idle when it could not start.
void remember_room_player(RoomAuditionSlot& slot, const RoomAuditionState& state, bool started);

// What a sounding player does for a running state.
struct RoomPlayerSteps {
  bool muted = false;
  bool stop = false;               // paused: stop, then seek
  std::optional<float> seek_secs;  // the room's place, when the player is off by more than 0.25 s
  bool resume = false;             // play on from now
  bool operator==(const RoomPlayerSteps&) const = default;
};
// For a running state once the slot holds what plays (a new player or the
// kept one); none unless a player sounds. `player_stopped` and
// `player_position` are the player's as it stands.
std::optional<RoomPlayerSteps> room_player_steps(RoomAuditionSlot& slot, const RoomAuditionState& state,
                                                 bool locally_muted, bool player_stopped, float player_position);

struct TapMarker {
  std::optional<std::string> pitch_name;
  std::chrono::steady_clock::time_point shown_at;
  std::chrono::milliseconds lifetime{1250};
  std::uint64_t page_index = 0;
  Point waypoint;
  std::uint8_t midi = 0;
};

// What a tapped note does: sounds unless muted, leaves its marker, and moves
// the player when it is on the passage's page; off the page the player goes
// and the slot is left idle at the tap.
struct RoomTapSteps {
  bool sound = false;
  std::optional<float> stop_and_seek_secs;  // the sounding player stops at the note's onset
  bool drop_player = false;
  bool operator==(const RoomTapSteps&) const = default;
};
RoomTapSteps follow_room_note_tap(RoomAuditionSlot& slot, std::optional<TapMarker>& marker, std::uint64_t& tap_count,
                                  const RoomAuditionNoteTap& tap, bool locally_muted,
                                  std::chrono::steady_clock::time_point now);

}  // namespace tolvarine::core
