#pragma once
// What a metronome setting plays in one pulse cycle: the bars the pulse
// trainer keeps, the beats that click in them and the click pattern the click
// track loops, and how many bars the click track passed between two frames.
//
// The pulse cycle is the shortest run of whole bars after which the pulse
// trainer's pattern repeats. Beats and bars count from 0 at its start; the
// beat in bar is the beat index modulo the bar's beats, 0 the downbeat.
// Rules that take a whole MetronomeConfig sanitise it first; those taking a
// pulse configuration expect the one of a sanitised record.

#include <cstdint>

#include "tolvarine/core/markup/click_pattern.hpp"
#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::core {

// Bars in one pulse cycle: the least common multiple of the gap pattern's
// cycle and the every-n-bars anchor period.
std::uint16_t pulse_cycle_bars(const PulseStrengtheningConfig& pulse);

// Whether bar `bar` of the cycle sounds. RandomDrop silences the same bars of
// every 16-bar block on every machine; bar 0 of a block always sounds.
bool bar_audible(std::uint32_t bar, const PulseStrengtheningConfig& pulse);

// Whether beat `beat_in_bar` of a sounding bar clicks (beats is the bar's
// beat count, bar the bar index in the cycle).
bool beat_clicks(const SparseAnchorMode& anchor, std::uint32_t beats, std::uint32_t beat_in_bar, std::uint32_t bar);

// True when no bar is silenced and every beat clicks; the glow flag does not
// count.
bool pulse_trainer_off(const PulseStrengtheningConfig& pulse);

// The click sound ids of the click track player.
inline constexpr std::uint8_t kWoodblockAccentClick = 4;
inline constexpr std::uint8_t kWoodblockClick = 3;
inline constexpr std::uint8_t kHighClick = 0;
inline constexpr std::uint8_t kLowClick = 1;

// The clicks of one pulse cycle. In offbeat mode the cycle has two slots a
// beat and the clicks fall on the odd ones, half a beat late, never accented.
ClickPattern build_click_pattern(const MetronomeConfig& config);

// Bars passed between the click track's phase at the last frame and now, in
// a cycle of `cycle_bars` bars (0 counts as 1); a whole cycle when the bar is
// the same but the phase went back by more than half the cycle.
std::uint32_t bars_crossed(double previous_phase, double current_phase, std::uint32_t cycle_bars);

}  // namespace tolvarine::core
