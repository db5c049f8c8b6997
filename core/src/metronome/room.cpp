/*
 * Keeps the metronome shared by a room and decides what the local click track does about it. An
 * incoming message is stored in the room first; the settings are then rebuilt from the stored
 * state, joined with the stored pulse when both come from one user. The message's beat index is
 * compared with the local position to choose between applying the settings, restarting or
 * stopping. Values are bounded on their way in or when settings are built.
 */
#include "tolvarine/core/metronome/room.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvarine::core {

MetronomeConfig metronome_config_from_prefs(const RoomMetronomeState& state) {
  MetronomeConfig config;
  // Tempo and beats are clamped here because set_room_metronome_state stores them as received. The
  // pulse keeps its default.
  config.bpm = std::clamp<std::uint16_t>(state.bpm, 40, 240);
  config.beats = std::clamp<std::uint8_t>(state.beats, 1, 12);
  config.sound = state.sound;
  config.accent = state.accent;
  return config;
}

std::optional<MetronomeConfig> metronome_state_from_room(const RoomMetronome& room) {
  if (!room.state.user) return std::nullopt;
  MetronomeConfig config = metronome_config_from_prefs(room.state);
  // State and pulse are stored separately, so a pulse left by another user is ignored instead of
  // being mixed into this user's tempo.
  if (room.pulse.user && *room.pulse.user == *room.state.user) {
    config.pulse = room.pulse.pulse;
    config = sanitize_metronome_config(config);
  }
  return config;
}

bool room_metronome_mutable(const RoomMetronomeState& state, std::string_view local_user) {
  // A listener can mute a running metronome that reaches others and belongs to someone else; one's
  // own is excluded.
  return state.user && state.running && state.audience != MetronomeAudience::JustMe && *state.user != local_user;
}

void clear_room_metronome(RoomMetronome& room) { room = RoomMetronome{}; }

bool remove_name(std::vector<std::string>& list, std::string_view name) {
  return std::erase_if(list, [&](const std::string& n) { return n == name; }) > 0;
}

void set_listener_muted(RoomMetronome& room, std::string_view user, bool muted) {
  // Removing first keeps the name from being listed twice, and serves as the whole job when
  // unmuting.
  remove_name(room.muted_by, user);
  if (!muted) return;
  room.muted_by.emplace_back(user);
  std::sort(room.muted_by.begin(), room.muted_by.end());
}

void set_room_metronome_state(RoomMetronome& room, const msg::MetronomeState& m) {
  // Stopping lifts the local mute, so the next start is heard. The mute must be cleared on its
  // own, as the assignment below replaces just room.state.
  if (!m.running) room.muted = false;
  room.state = {m.user, m.beat_index, m.bpm, m.running, m.sound, m.accent, m.audience, m.beats};
}

// Bounds the counts that the current kind reads and leaves the others as they came. With at most
// 16 gap bars and an anchor of 8, the pulse cycle stays short.
PulseStrengtheningConfig bound_room_pulse(PulseStrengtheningConfig pulse) {
  auto& gap = pulse.gap_pattern;
  if (gap.kind == GapPattern::Kind::Periodic) {
    gap.on_bars = std::clamp<std::uint8_t>(gap.on_bars, 1, 8);
    gap.silent_bars = std::min<std::uint8_t>(gap.silent_bars, 8);
  } else if (gap.kind == GapPattern::Kind::RandomDrop) {
    gap.probability_percent = std::min<std::uint8_t>(gap.probability_percent, 90);
  }
  auto& anchor = pulse.sparse_anchor;
  if (anchor.kind == SparseAnchorMode::Kind::DownbeatEveryNBars)
    anchor.every_n_bars = std::clamp<std::uint8_t>(anchor.every_n_bars, 1, 8);
  return pulse;
}

void set_room_pulse(RoomMetronome& room, std::string_view user, const PulseStrengtheningConfig& pulse) {
  room.pulse = {std::string(user), bound_room_pulse(pulse)};
}

// Follows the same length rule as pulse_cycle_bars, without its 16-bit cap.
std::uint32_t bars_per_pulse_cycle(const PulseStrengtheningConfig& pulse) {
  std::uint32_t gap = 1;
  const auto& g = pulse.gap_pattern;
  if (g.kind == GapPattern::Kind::Periodic)
    gap = g.silent_bars == 0 ? 1 : std::max<std::uint32_t>(g.on_bars, 1) + g.silent_bars;
  else if (g.kind == GapPattern::Kind::RandomDrop) gap = g.probability_percent == 0 ? 1 : 16;
  const std::uint32_t anchor = pulse.sparse_anchor.kind == SparseAnchorMode::Kind::DownbeatEveryNBars
                                   ? std::max<std::uint32_t>(pulse.sparse_anchor.every_n_bars, 1)
                                   : 1;
  return std::lcm(gap, anchor);
}

bool out_of_phase(double position, std::uint64_t beat_index, std::uint8_t beats) {
  const std::uint64_t n = beats == 0 ? 1 : beats;
  // Where in the bar the beat should be: index 6 in a bar of 4 is beat 2, so 0.5. Zero beats are
  // read as one to avoid a zero divisor.
  const double expected = static_cast<double>(beat_index % n) / static_cast<double>(n);
  double d = std::fmod(position - expected, 1.0);
  if (d < 0) d += 1.0;
  // Distance is measured around the bar, so 0.98 against 0.0 is 0.02 apart and still in phase;
  // beyond 0.06 is out.
  return std::min(d, 1.0 - d) > 0.06;
}

RoomClickAction follow_room_metronome(RoomMetronome& room, const msg::MetronomeState& message,
                                      const LocalClickTrack& local) {
  // Must run before the settings are read from the room below, and also when no local track is
  // running, so the room state stays current.
  set_room_metronome_state(room, message);
  std::uint64_t cycle = 1;
  if (auto config = metronome_state_from_room(room))
    cycle = static_cast<std::uint64_t>(config->beats) * bars_per_pulse_cycle(config->pulse);
  // The beat within the full pulse cycle: 4 beats over 3 bars make 12, so index 24 gives 0.
  // Without a user the cycle stays 1 and the phase is 0.
  const std::uint64_t phase = cycle == 0 ? message.beat_index : message.beat_index % cycle;
  if (!local.running) return RoomClickAction::None;
  if (!room.muted && message.running && message.audience != MetronomeAudience::JustMe) {
    // A restart waits for the first beat of the cycle, where the local pattern begins as well;
    // restarting mid-cycle would shift the silent bars against the room's.
    if (local.position && phase == 0 && out_of_phase(local.position->first, message.beat_index, local.position->second))
      return RoomClickAction::RestartApply;
    return RoomClickAction::Apply;
  }
  // Reached when the room is muted, the message says stopped or its audience is JustMe, while a
  // local track still runs.
  return RoomClickAction::Stop;
}

msg::MetronomePulse metronome_pulse_message(std::string_view room_code, std::string_view user,
                                            const PulseStrengtheningConfig& pulse) {
  return {std::string(room_code), std::string(user), pulse_config_to_json(pulse)};
}

}  // namespace tolvarine::core
