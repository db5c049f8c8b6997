#pragma once
// What a metric ruler sounds like: its beats, its polyrhythm's pulses or its
// written rhythm as the click pattern of one cycle, the click sounds the
// player mixes, and the rails the user chose to hear.
//
// An event's slot over its slot count is its place as a fraction of the
// cycle; its time in milliseconds is for reading only (the player times
// clicks from the fraction, the beats and the tempo).

#include <cstdint>
#include <vector>

#include "tolvarine/core/markup/click_pattern.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

// The click sounds: a pulse of the top rail, of the bottom rail, of both
// rails, a beat, the first beat of the cycle.
inline constexpr std::uint8_t kTopRailClick = 0;
inline constexpr std::uint8_t kBottomRailClick = 1;
inline constexpr std::uint8_t kBothRailsClick = 2;
inline constexpr std::uint8_t kBeatClick = 3;
inline constexpr std::uint8_t kFirstBeatClick = 4;
inline constexpr std::uint8_t kClickSoundCount = 5;

// The tempo of every click track: 40 to 240 beats per minute.
std::uint16_t clamp_click_bpm(std::uint16_t bpm);
// The tempo buttons' step of 5 within 40 to 240 (a tempo below 40 steps up
// to 45 or down to 40).
std::uint16_t step_click_bpm(std::uint16_t bpm, bool up);

// One click: a 40 ms bell tone (a 1 ms attack, a 6 ms decay) of the sound's
// pitch and level, at `sample_rate` (0 taken as 1).
std::vector<float> ruler_click_sound(std::uint8_t sound, std::uint32_t sample_rate);

// A ruler without a custom rhythm: its beats (the subdivision is not heard),
// or with a polyrhythm a against b the pulses of both rails over b beats.
ClickPattern ruler_click_pattern(const MetricRulerConfig& config, std::uint16_t bpm);
// A ruler with a custom rhythm: the onsets of both rails over the bar's
// beats (a dotted quarter when compound); rests make no click.
ClickPattern custom_rhythm_click_pattern(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                                         std::uint16_t bpm);

// Which rails sound: both, the top one only, the bottom one only.
enum class RailMode : std::uint8_t { Both = 0, Top = 1, Bottom = 2 };
// The next mode of the rail chip: both, top, bottom, both again.
RailMode next_rail_mode(RailMode mode);
// The clicks of the rails to hear: with one rail, the other rail's clicks
// dropped and the clicks of both rails played with that rail's sound. Beat
// clicks are kept.
ClickPattern finish_ruler_clicks(ClickPattern pattern, RailMode mode);

}  // namespace tolvarine::core
