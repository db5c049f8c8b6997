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

// The pulse trainer as a live room carries it: compact JSON, keys in field
// order, variants as in the settings file.
std::string pulse_config_to_json(const PulseStrengtheningConfig& pulse);
// Reads one JSON value: an object with the keys in any order or an array of
// up to three values in field order, absent ones at their defaults, unknown
// keys skipped. Duplicate keys, incomplete Periodic or RandomDrop objects and
// unknown variant names fail; nothing but white space may follow.
base::json::Result<PulseStrengtheningConfig> pulse_config_from_json(std::string_view text);

msg::MetronomePulse metronome_pulse_message(std::string_view room_code, std::string_view user,
                                            const PulseStrengtheningConfig& pulse);

}  // namespace tolvarine::core
