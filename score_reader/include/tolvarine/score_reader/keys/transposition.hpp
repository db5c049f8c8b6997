#pragma once
// Spelled pitches under a transposition: a spelled note moved by a key
// shift with its spelling kept sensible, and the root and bass of a chord
// symbol moved the same way. (Key signatures as the alterations of the seven
// steps: keys/key_alters.hpp.)
//
// Steps are the letters C D E F G A B (0 .. 6); a diatonic step number is
// octave * 7 + letter from C of octave 0 and may be negative. An alteration
// is a signed number of semitones.

#include <cstdint>

#include "tolvarine/score_reader/keys/key_arithmetic.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A key transposition as transpose_key makes it: `semitones`, the diatonic
// `steps` and the transposed key's `fifths`.
using KeyShift = TransposedKey;

// A diatonic step number and its alteration.
struct SpelledStep {
  std::int32_t step = 0;
  std::int32_t alter = 0;
  friend bool operator==(const SpelledStep&, const SpelledStep&) = default;
};

// The step and alteration of the note moved by `shift`: the step follows the
// shift's diatonic steps and is bent only as far as the alteration must stay
// within a double sharp or double flat.
SpelledStep transpose_step(const KeyShift& shift, std::int32_t step, std::int32_t alter);

// The letter ("A" .. "G") and alteration moved by `shift`, the octave
// dropped; any other letter comes back unchanged.
Pitch transpose_letter(const KeyShift& shift, Pitch pitch);

// The chord with its root and bass (when it has one) moved by `shift`.
ChordRead transpose_chord_symbol(const KeyShift& shift, const ChordRead& chord);

}  // namespace tolvarine::score_reader
