#pragma once
// The arithmetic under a metric ruler's rhythm: note durations in ticks
// (13,440 to the whole note, so that every tuplet lasts a whole number of
// ticks), the settings in effect, the bar and its beats, the notes of a
// rail and the music-font text of a note.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {

inline constexpr std::uint32_t kWholeNoteTicks = 13440;

// Ticks of a value without dot or tuplet: 13440 for a whole note, halved
// down to 210 for a sixty-fourth.
std::uint32_t base_ticks(NoteValue value);
// A tuplet's duration factor (multiplier over divisor) and the number shown
// over its bracket (0 for no tuplet).
struct TupletRatio {
  std::uint32_t multiplier;
  std::uint32_t divisor;
  std::uint8_t number;
};
TupletRatio tuplet_ratio(Tuplet tuplet);

// The duration of a note or rest: base ticks times the tuplet's multiplier,
// plus half of that when dotted, over the tuplet's divisor.
std::uint32_t note_ticks(const RhythmNote& note);

// Of an effective configuration: beats of the bar, pulses of one beat, ticks
// of a beat (a dotted quarter when compound) and of the bar. The settings in
// effect are `effective_ruler_config`'s.
std::uint32_t bar_beats(const MetricRulerConfig& config);
std::uint32_t pulses_per_beat(Subdivision subdivision);
std::uint32_t beat_ticks(const MetricRulerConfig& config);
std::uint32_t bar_ticks(const MetricRulerConfig& config);

// The notes of a rail fitted to the bar: the top rail's notes, or the bottom
// rail's (one beat note per beat when the rhythm has no bottom rail), cut at
// the first note that would end past the bar.
std::vector<RhythmNote> rail_notes(const CustomRhythm& rhythm, const MetricRulerConfig& config, bool bottom);

// What becomes of a ruler's stored rhythm when the ruler is written: kept as
// stored, replaced by `rhythm`, or removed with the ruler's beam overrides.
struct RulerRhythmUpdate {
  enum class Kind : std::uint8_t { Keep, Set, Clear } kind = Kind::Keep;
  CustomRhythm rhythm;  // Set only
  friend bool operator==(const RulerRhythmUpdate&, const RulerRhythmUpdate&) = default;
};

// The rhythm of a ruler restyled with `config`: without the custom flag a
// stored rhythm is removed; with it a stored rhythm is cut to the new bar
// (each rail at the first note that would end past it), written only when
// that changed it, and a ruler without one gets an empty rhythm.
RulerRhythmUpdate refit_custom_rhythm(bool custom, const MetricRulerConfig& config,
                                      const std::optional<CustomRhythm>& existing);

// The music-font text of a note: its note or rest glyph, and for a dotted
// note a space and the augmentation dot.
std::string rhythm_note_glyph(const RhythmNote& note);

// The note as spoken: "dotted", the tuplet's word, the value's word and
// "note" or "rest" ("dotted triplet quarter rest").
std::string rhythm_note_words(const RhythmNote& note);

}  // namespace tolvarine::core
