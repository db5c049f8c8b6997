/*
 * Derives a new chord from an existing one for a numbered quick action. Each action picks a target
 * kind, directly or from the current kind, and the result is built again through normalize_chord,
 * so root and bass carry over and alterations the new kind cannot take fall away.
 */
#include "tolvarine/core/chords/quick_edits.hpp"

#include <algorithm>

#include "tolvarine/core/chords/chords.hpp"

namespace tolvarine::core {

// The mode is replaced and not merged, so passing none clears it. Filtering one by one is enough
// for a valid chord, because leaving out alterations cannot create a clash.
Chord rebuild_chord(const Chord& chord, ChordKind kind, std::optional<ChordMode> mode) {
  std::vector<ChordAlteration> kept;
  std::copy_if(chord.alterations.begin(), chord.alterations.end(), std::back_inserter(kept),
               [&](ChordAlteration a) { return alteration_fits_kind(kind, a); });
  return normalize_chord(chord.root, kind, std::move(kept), mode, chord.bass);
}

ChordKind chord_seventh_kind(ChordKind kind) {
  using K = ChordKind;
  const auto tones = chord_kind_tones(kind);
  // A 10 or 11 among the tones means there is a seventh already, so ninths, elevenths and
  // thirteenths keep their kind. Diminished7 has a 9 instead and needs its own case below.
  if (std::find(tones.begin(), tones.end(), 10) != tones.end() ||
      std::find(tones.begin(), tones.end(), 11) != tones.end())
    return kind;
  switch (kind) {
    case K::Minor:
    case K::Minor6:
    case K::MinorAdd9: return K::Minor7;
    case K::Diminished:
    case K::Diminished7: return K::Diminished7;
    case K::Augmented: return K::Augmented7;
    case K::Sus2:
    case K::Power5: return K::Dominant7;
    case K::Sus4: return K::Dominant7Sus4;
    default: return K::Major7;  // Major, Major6, SixNine, Add9, Add11
  }
}

ChordKind chord_triad_kind(ChordKind kind) {
  using K = ChordKind;
  switch (kind) {
    case K::Minor:
    case K::Minor6:
    case K::Minor7:
    case K::MinorMajor7:
    case K::Minor9:
    case K::Minor11:
    case K::Minor13:
    case K::MinorAdd9: return K::Minor;
    case K::Diminished:
    case K::Diminished7:
    case K::HalfDiminished7: return K::Diminished;
    case K::Augmented:
    case K::Augmented7: return K::Augmented;
    case K::Sus4:
    case K::Dominant7Sus4: return K::Sus4;
    case K::Sus2: return K::Sus2;
    case K::Power5: return K::Power5;
    default: return K::Major;
  }
}

Chord chord_quick_edit(std::uint8_t action, const Chord& chord) {
  using K = ChordKind;
  switch (action) {
    case 0: return rebuild_chord(chord, K::Major, std::nullopt);
    case 1: return rebuild_chord(chord, K::Minor, std::nullopt);
    // Does not use rebuild_chord: the triad drops every alteration, even fitting ones, but keeps
    // the mode.
    case 2: return normalize_chord(chord.root, chord_triad_kind(chord.kind), {}, chord.mode, chord.bass);
    case 3: return rebuild_chord(chord, K::Diminished, std::nullopt);
    case 4: return rebuild_chord(chord, K::Dominant7, std::nullopt);
    case 5: return rebuild_chord(chord, chord_seventh_kind(chord.kind), chord.mode);
    case 6: return rebuild_chord(chord, K::Minor, ChordMode::Phrygian);
    // An unknown action gives the chord back unchanged.
    default: return chord;
  }
}

}  // namespace tolvarine::core
