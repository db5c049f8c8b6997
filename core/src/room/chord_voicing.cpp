/*
 * Turns a chord into MIDI note numbers and those into notes for playback. Tones are held as
 * semitones above the root while alterations and mode are applied, and are shifted to real pitches
 * at the end.
 */
#include "tolvarine/core/room/chord_voicing.hpp"

#include <algorithm>
#include <initializer_list>

#include "tolvarine/core/chords/chords.hpp"

namespace tolvarine::core {

namespace {

void take_off(std::vector<int>& tones, std::initializer_list<int> off) {
  std::erase_if(tones, [&](int t) { return std::find(off.begin(), off.end(), t) != off.end(); });
}

// The new tones are added even when none of the old ones was present. That can create duplicates,
// which chord_midis removes later.
void alter(std::vector<int>& tones, std::initializer_list<int> off, std::initializer_list<int> on) {
  take_off(tones, off);
  tones.insert(tones.end(), on.begin(), on.end());
}

}  // namespace

std::vector<std::uint8_t> chord_midis(const Chord& chord) {
  const Chord c = normalize_chord(chord.root, chord.kind, chord.alterations, chord.mode, chord.bass);
  const auto kind_tones = chord_kind_tones(c.kind);
  std::vector<int> tones(kind_tones.begin(), kind_tones.end());
  using A = ChordAlteration;
  // Alterations act in listed order: No5 after Flat5 removes the 6 just added, while before it the
  // 6 would stay.
  for (const ChordAlteration a : c.alterations) {
    switch (a) {
      case A::Flat5: alter(tones, {7}, {6}); break;
      case A::Sharp5: alter(tones, {7}, {8}); break;
      case A::Flat9: alter(tones, {14}, {13}); break;
      case A::Sharp9: alter(tones, {14}, {15}); break;
      case A::Sharp11: alter(tones, {17}, {18}); break;
      case A::Flat13: alter(tones, {21}, {20}); break;
      case A::Alt: alter(tones, {7, 14, 21}, {13, 15, 20}); break;
      case A::No3: take_off(tones, {3, 4}); break;
      case A::No5: take_off(tones, {6, 7, 8}); break;
    }
  }
  if (c.mode == ChordMode::Phrygian) alter(tones, {14}, {13});
  if (c.mode == ChordMode::PhrygianDominant) alter(tones, {14, 21}, {13, 20});
  const int root = chord_pitch_class(c.root);
  std::vector<std::uint8_t> out;
  out.reserve(tones.size() + 1);
  // With root pitch class 2, tones 0, 4 and 7 become 50, 54 and 57. A bass of pitch class 9
  // becomes 45, from a base one octave lower.
  for (const int t : tones) out.push_back(static_cast<std::uint8_t>(t + root + 48));
  if (c.bass) out.push_back(static_cast<std::uint8_t>(chord_pitch_class(*c.bass) + 36));
  std::sort(out.begin(), out.end());
  // unique drops only neighbouring duplicates, so the sort must come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Every note starts at 0/1 and lasts 1/2, so they sound together.
std::vector<ScoreNote> chord_notes_from_midis(std::span<const std::uint8_t> midis) {
  std::vector<ScoreNote> notes;
  notes.reserve(midis.size());
  for (const std::uint8_t m : midis) {
    ScoreNote n;
    n.midi = m;
    n.onset_num = 0;
    n.onset_den = 1;
    n.dur_num = 1;
    n.dur_den = 2;
    notes.push_back(n);
  }
  return notes;
}

std::vector<ScoreNote> chord_audition_notes(const Chord& chord) { return chord_notes_from_midis(chord_midis(chord)); }

}  // namespace tolvarine::core
