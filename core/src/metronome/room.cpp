#include "tolvarine/core/metronome/room.hpp"

#include <algorithm>

namespace tolvarine::core {

MetronomeConfig metronome_config_from_prefs(const RoomMetronomeState& state) {
  MetronomeConfig config;
  config.bpm = std::clamp<std::uint16_t>(state.bpm, 40, 240);
  config.beats = std::clamp<std::uint8_t>(state.beats, 1, 12);
  config.sound = state.sound;
  config.accent = state.accent;
  return config;
}

std::optional<MetronomeConfig> metronome_state_from_room(const RoomMetronome& room) {
  if (!room.state.user) return std::nullopt;
  MetronomeConfig config = metronome_config_from_prefs(room.state);
  if (room.pulse.user && *room.pulse.user == *room.state.user) {
    config.pulse = room.pulse.pulse;
    config = sanitize_metronome_config(config);
  }
  return config;
}

void clear_room_metronome(RoomMetronome& room) { room = RoomMetronome{}; }

msg::MetronomePulse metronome_pulse_message(std::string_view room_code, std::string_view user,
                                            const PulseStrengtheningConfig& pulse) {
  return {std::string(room_code), std::string(user), pulse_config_to_json(pulse)};
}

}  // namespace tolvarine::core
