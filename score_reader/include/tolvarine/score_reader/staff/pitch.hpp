#pragma once
// Pitches on a read staff: the clef and key in force for a bar, the MIDI
// number of a staff position and the spelling of a MIDI number in a key.
//
// An absolute step is 7 x octave + letter (C = 0 .. B = 6, octave in
// scientific pitch notation): middle C (MIDI 60) is step 28, and step -1 is
// the B of octave -1. Alterations are semitones against the natural letter;
// derived from a MIDI number they lie in -5 .. 6.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The clef and key in force for a bar.
struct ClefInForce {
  std::int32_t top_step = 0;                 // absolute step of the staff's top line
  std::int32_t octave_shift = 0;             // semitones added to every natural pitch, a multiple of 12
  std::array<std::int32_t, 7> key_alters{};  // per letter C .. B; all zero without a key
  friend bool operator==(const ClefInForce&, const ClefInForce&) = default;
};

// The natural MIDI number of a step under the clef (no alteration, no range check).
std::int32_t midi_of_step(const ClefInForce& clef, std::int32_t step);

// The alteration that spells `midi` on the step's letter (its octave ignored).
std::int32_t alter_for_step(std::int32_t step, std::uint8_t midi);

// The alteration of `step` at x in the bar: the last note read on that very
// step (same octave) at or left of x, else the key.
std::int32_t alter_in_force(const Measure& measure, const ClefInForce& clef, std::int32_t step, float x);

// The clef and key in force for bar `measure` of the page, from the read
// notes of the nearest bar of its staff with the same clef, else from the
// nearest recorded clef; none when the staff has neither.
std::optional<ClefInForce> clef_at_measure(const PageNotation& page, std::size_t measure);

// The MIDI number (0 .. 127) a point of bar `measure` stands for, with the
// bar's accidentals and key; none when nothing gives its clef.
std::optional<std::uint8_t> midi_at_point(const PageNotation& page, std::size_t measure, float x, float y);

// The absolute step that spells `midi` in the key: the first letter (C .. B)
// whose key alteration spells it, else the natural letter, else a sharp (a
// flat when the key's alterations sum below zero).
std::int32_t step_for_pitch_class(std::uint8_t midi, const std::array<std::int32_t, 7>& key_alters);

}  // namespace tolvarine::score_reader
