/*
 * Builds the click events of one ruler cycle and the short tones that sound them. Plain bars,
 * polyrhythms and custom rhythms all become a ClickPattern with times in whole milliseconds, which
 * finish_ruler_clicks can then narrow to one rail.
 */
#include "tolvarine/core/click_track/ruler_clicks.hpp"

#include <algorithm>
#include <array>

#include "tolvarine/core/markup/placement.hpp"
#include "tolvarine/core/metronome/engine.hpp"
#include "tolvarine/core/rhythm/rhythm.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/sounds/synth.hpp"

namespace tolvarine::core {
namespace {

struct ClickTone {
  double frequency;
  double level;
};
// Indexed by click sound number. If kClickSoundCount grows without a new row here, the added sound
// gets zero frequency and level.
constexpr std::array<ClickTone, kClickSoundCount> kTones{{
    {880, 0.7},
    {440, 0.7},
    {1200, 0.9},
    {660, 0.6},
    {1200, 0.9},
}};

std::uint8_t rail_sound(PulseKind kind) {
  switch (kind) {
    case PulseKind::TopOnly: return kTopRailClick;
    case PulseKind::BottomOnly: return kBottomRailClick;
    default: return kBothRailsClick;
  }
}

// The events of the pulses before the closing one, `beats` beats to the
// cycle.
ClickPattern pulses_pattern(const std::vector<RulerPulse>& pulses, std::uint32_t beats, std::uint16_t bpm) {
  // The clamp also keeps the divisions below from dividing by zero.
  const std::uint64_t t = clamp_click_bpm(bpm);
  ClickPattern out;
  out.cycle_beats = beats;
  out.cycle_ms = static_cast<std::uint32_t>(beats * 60000ull / t);
  for (const RulerPulse& p : pulses) {
    // A pulse at the full cycle is the start of the next one and would click twice.
    if (p.num >= p.den) continue;
    // num/den is the place within the cycle. With 4 beats at 120 the cycle lasts 2000 ms and a
    // pulse at 1/3 falls at 240000 / 360 = 666. Each time is counted from the cycle's start, so
    // rounding does not add up.
    const std::uint64_t ms = beats * 60000ull * p.num / (std::uint64_t{p.den} * t);
    out.events.push_back({static_cast<std::uint32_t>(ms), p.num, p.den, rail_sound(p.kind)});
  }
  return out;
}

}  // namespace

std::uint16_t clamp_click_bpm(std::uint16_t bpm) { return std::clamp<std::uint16_t>(bpm, 40, 240); }

std::uint16_t step_click_bpm(std::uint16_t bpm, bool up) { return step_tempo(bpm, 5, !up); }

std::vector<float> ruler_click_sound(std::uint8_t sound, std::uint32_t sample_rate) {
  const double rate = sample_rate == 0 ? 1.0 : sample_rate;
  // A sound number past the table takes the last tone.
  const ClickTone tone = kTones[std::min<std::size_t>(sound, kTones.size() - 1)];
  // One millisecond in samples, 48 at a rate of 48000, and never less than one sample.
  const double attack = std::max(rate / 1000.0, 1.0);
  return render_chime_tone(rate, attack, 0.006, tone.frequency, tone.level, 0, sample_rate / 25);
}

ClickPattern ruler_click_pattern(const MetricRulerConfig& config, std::uint16_t bpm) {
  const MetricRulerConfig c = effective_ruler_config(config);
  // The cycle lasts as many beats as the polyrhythm's bottom number, not the bar's beats.
  if (c.polyrhythm)
    return pulses_pattern(ruler_pulses(bar_beats(c), c.subdivision, c.polyrhythm), c.polyrhythm->bottom, bpm);
  const std::uint64_t t = clamp_click_bpm(bpm);
  const std::uint32_t n = bar_beats(c);
  ClickPattern out;
  out.cycle_beats = n;
  out.cycle_ms = static_cast<std::uint32_t>(n * 60000ull / t);
  // Three beats at 90 fall at 0, 666 and 1333 ms, and only the one at 0 gets the first-beat sound.
  for (std::uint32_t i = 0; i < n; ++i)
    out.events.push_back(
        {static_cast<std::uint32_t>(i * n * 60000ull / (n * t)), i, n, i == 0 ? kFirstBeatClick : kBeatClick});
  return out;
}

ClickPattern custom_rhythm_click_pattern(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                                         std::uint16_t bpm) {
  const MetricRulerConfig c = effective_ruler_config(config);
  return pulses_pattern(rhythm_onsets(c, rhythm), bar_beats(c), bpm);
}

RailMode next_rail_mode(RailMode mode) {
  switch (mode) {
    case RailMode::Both: return RailMode::Top;
    case RailMode::Top: return RailMode::Bottom;
    default: return RailMode::Both;
  }
}

// The rail modes are the hand views of the click filter: 1 the top rail, 2
// the bottom rail.
ClickPattern finish_ruler_clicks(ClickPattern pattern, RailMode mode) {
  // The cast relies on the numeric values of RailMode, so reordering that enum would change which
  // rail is heard.
  return filter_clicks_by_hand(pattern, static_cast<std::uint8_t>(mode));
}

}  // namespace tolvarine::core
