#pragma once
// The room owner's metronome as a live room announced it, and the
// MetronomeConfig a follower plays from it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/room/message.hpp"
#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::core {

// The last MetronomeState received; user is none until one arrived.
struct RoomMetronomeState {
  std::optional<std::string> user;
  std::uint64_t beat_index = 0;
  std::uint16_t bpm = 0;
  bool running = false;
  MetronomeSound sound = MetronomeSound::Woodblock;
  bool accent = false;
  MetronomeAudience audience = MetronomeAudience::JustMe;
  std::uint8_t beats = 0;
  friend bool operator==(const RoomMetronomeState&, const RoomMetronomeState&) = default;
};

// The last MetronomePulse received, its text decoded; user is none until one
// arrived.
struct RoomMetronomePulse {
  std::optional<std::string> user;
  PulseStrengtheningConfig pulse;
  friend bool operator==(const RoomMetronomePulse&, const RoomMetronomePulse&) = default;
};

struct RoomMetronome {
  std::vector<std::string> muted_by;  // the users who muted the room metronome
  RoomMetronomeState state;
  RoomMetronomePulse pulse;
  bool muted = false;  // muted here
  friend bool operator==(const RoomMetronome&, const RoomMetronome&) = default;
};

// The announced tempo, beats, sound and accent (tempo and beats brought into
// range); everything else at its default, the pulse trainer off.
MetronomeConfig metronome_config_from_prefs(const RoomMetronomeState& state);

// None before a MetronomeState arrived. The pulse trainer follows the last
// MetronomePulse only when the same user (byte for byte) sent both.
std::optional<MetronomeConfig> metronome_state_from_room(const RoomMetronome& room);

// Forgets every user, state, pulse and the local mute.
void clear_room_metronome(RoomMetronome& room);
// Whether the room's metronome is one this member may mute: one arrived,
// it runs, others hear it, and it is not the local user's own.
bool room_metronome_mutable(const RoomMetronomeState& state, std::string_view local_user);

// The pulse trainer as a live room carries it: compact JSON, keys in field
// order, variants as in the settings file.
std::string pulse_config_to_json(const PulseStrengtheningConfig& pulse);
// Reads one JSON value: an object with the keys in any order or an array of
// up to three values in field order, absent ones at their defaults, unknown
// keys skipped. Duplicate keys, incomplete Periodic or RandomDrop objects and
// unknown variant names fail; nothing but white space may follow.
base::json::Result<PulseStrengtheningConfig> pulse_config_from_json(std::string_view text);

// Following the room's metronome.

// Removes every entry equal to `name` byte for byte; true when the list shrank.
bool remove_name(std::vector<std::string>& list, std::string_view name);
// The host's list of members who muted the room metronome, kept sorted in
// byte order without repeats.
void set_listener_muted(RoomMetronome& room, std::string_view user, bool muted);
// Keeps the announcement; a stopped one ends the local mute.
void set_room_metronome_state(RoomMetronome& room, const msg::MetronomeState& message);
// A received pulse trainer brought into the range the room allows.
PulseStrengtheningConfig bound_room_pulse(PulseStrengtheningConfig pulse);
void set_room_pulse(RoomMetronome& room, std::string_view user, const PulseStrengtheningConfig& pulse);
// The gap cycle and the anchor cycle combined (their least common multiple).
std::uint32_t bars_per_pulse_cycle(const PulseStrengtheningConfig& pulse);
// The click track's place in its bar (0..1) is more than 0.06 of a bar from
// where the room's beat puts it.
bool out_of_phase(double position, std::uint64_t beat_index, std::uint8_t beats);

// What the follower's click track does after an announcement.
enum class RoomClickAction : std::uint8_t {
  None,          // no click track runs here, or the announcement was not taken
  Apply,         // start or keep the click track in step with the room
  RestartApply,  // drop it (out of step at the start of a room cycle), then apply
  Stop,          // drop it: the room metronome is muted here, stopped or only its owner's
};
// The local click track as the follower sees it: running (started by the
// room), and when a player exists its place in the bar and beats per bar.
struct LocalClickTrack {
  bool running = false;
  std::optional<std::pair<double, std::uint8_t>> position;
};
RoomClickAction follow_room_metronome(RoomMetronome& room, const msg::MetronomeState& message,
                                      const LocalClickTrack& local);

msg::MetronomePulse metronome_pulse_message(std::string_view room_code, std::string_view user,
                                            const PulseStrengtheningConfig& pulse);

}  // namespace tolvarine::core
