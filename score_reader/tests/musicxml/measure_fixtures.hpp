#pragma once
// Hand-built bars for the writers' tests: notes, rests and chords of a voice,
// and the bar of one staff around them.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/musicxml/values.hpp"

namespace tolvarine::score_reader::measure_fixtures {

using musicxml::BarEvent;
using musicxml::BarVoice;
using musicxml::ChordNote;
using musicxml::NoteValue;

// Note type indexes of NOTE_TYPES.
inline constexpr std::uint64_t WHOLE = 1, HALF = 2, QUARTER = 3, EIGHTH = 4, SIXTEENTH = 5;

inline NoteValue value(std::uint64_t type, std::uint8_t dots = 0) { return NoteValue{type, std::nullopt, dots}; }
inline NoteValue triplet(std::uint64_t type) { return NoteValue{type, musicxml::TupletRatio{3, 2}, 0}; }

// A note: midi 60 is middle C; `step` the written diatonic step (C = 0 mod 7).
inline ChordNote note(std::int32_t step, std::uint8_t midi) {
  ChordNote n;
  n.step = step;
  n.midi = midi;
  return n;
}

// The step and midi number of a natural note of octave 4 (letter 0 = C .. 6 = B).
inline ChordNote natural(std::int32_t letter, int octave = 4) {
  static constexpr int semitones[7] = {0, 2, 4, 5, 7, 9, 11};
  return note(letter + 7 * octave, static_cast<std::uint8_t>(12 * (octave + 1) + semitones[letter]));
}

inline BarEvent chord(std::vector<ChordNote> notes, Frac onset, NoteValue v) {
  BarEvent e;
  e.notes = std::move(notes);
  e.value = v;
  e.onset = onset;
  e.duration = musicxml::value_duration(v);
  return e;
}

inline BarEvent rest(Frac onset, NoteValue v) { return chord({}, onset, v); }

// The whole-bar rest of a bar of `length`.
inline BarEvent measure_rest(Frac length) {
  BarEvent e;
  e.onset = Frac{0, 1};
  e.duration = length;
  e.measure_rest = true;
  return e;
}

// A voice of events of the given values, one after another from the bar's
// start; `pitched` chooses notes (C4 each) or rests.
inline BarVoice run(std::initializer_list<NoteValue> values, bool pitched = true) {
  BarVoice voice;
  Frac onset{0, 1};
  for (const NoteValue& v : values) {
    voice.push_back(pitched ? chord({natural(0)}, onset, v) : rest(onset, v));
    onset = frac_ops::add(onset, musicxml::value_duration(v));
  }
  return voice;
}

// A bar of one staff: number, meter and its length, a treble clef, no key.
inline PartMeasure bar(std::size_t number, std::uint32_t beats = 4, std::uint32_t beat_type = 4) {
  PartMeasure m;
  m.number = number;
  m.meter = MeasureMeter{beats, beat_type};
  m.length = reduce_frac(beats, beat_type);
  m.clef = ClefOnLine{Clef::G, 2};
  m.key = MeasureKeySignature{true, 0};
  m.voices = {{measure_rest(m.length)}};
  return m;
}

}  // namespace tolvarine::score_reader::measure_fixtures
