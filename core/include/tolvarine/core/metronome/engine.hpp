#pragma once
// The running metronome's rules that need no device and no window: its
// modes, the steps of the bar's steppers, which bar of the cycle is playing
// and what the pulse trainer says of it, and which settings changes restart
// the tempo ramp or the click track.

#include <cstdint>

#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::core {

// Local: the metronome plays here; Following: the click track plays the room
// owner's metronome; Stopped: no click track.
enum class MetronomeMode : std::uint8_t { Local = 0, Following = 1, Stopped = 2 };

// Beats per bar 1..12 (0 gives 1) and the tempo step 1..20 (0 gives 1).
std::uint8_t clamp_beats(int beats);
std::uint16_t clamp_step(int step);

// The tempo (brought to 40..240) moved one step (1..20) down or up, never
// below 40 nor above 240.
std::uint16_t step_tempo(std::uint16_t tempo, std::uint16_t step, bool down);

// The bar of the pulse cycle at `phase` (0..1): 0 to the cycle's bars - 1.
std::uint32_t cycle_bar_index(double phase, const MetronomeConfig& settings);

// What the pulse trainer does in bar `bar`: 0 it is off, 1 the bar sounds,
// 2 the bar is silent.
std::uint8_t pulse_bar_status(std::uint32_t bar, const PulseStrengtheningConfig& pulse);

// Whether a change from `old` to `next` (both sanitised) restarts the tempo
// ramp: the tempo, the step or any ramp setting changed.
bool ramp_restart_needed(const MetronomeConfig& old, const MetronomeConfig& next);

// Whether it restarts the click track from the cycle's start: the beats or a
// pulse trainer setting that is in use changed. Tempo, sound and accent are
// handed to the running track instead.
bool click_restart_needed(const MetronomeConfig& old, const MetronomeConfig& next);

}  // namespace tolvarine::core
