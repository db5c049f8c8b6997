// Spelled notes, letters and chord symbols moved by a key shift.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tolvarine/score_reader/keys/key_alters.hpp"
#include "tolvarine/score_reader/keys/transposition.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(KeyTransposition, StepsKeepASensibleSpelling) {
  // A step counts letters at seven per octave, with C of octave 0 as 0, so 28 is C of octave 4 and
  // 30 the E above it. Alter is in semitones.
  struct Case {
    const char* name;
    KeyShift shift;  // semitones, steps, fifths
    SpelledStep from, to;
  };
  // When the kept letter would need more than a double alteration, the spelling moves on to the
  // nearest letter within two semitones. C of octave 4 raised by 40 ends on D of octave 7 with a
  // double sharp. Negative steps continue the same count: -5 is the E one octave below step 2.
  const Case cases[] = {
      {"E up a major second is F sharp", {2, 1, 2}, {30, 0}, {31, 1}},
      {"B double sharp up a semitone is C double sharp above", {1, 0, 7}, {34, 2}, {35, 2}},
      {"no shift", {0, 0, 0}, {29, -1}, {29, -1}},
      {"C down a minor third is A", {-3, -2, -3}, {28, 0}, {26, 0}},
      {"F sharp up a semitone on the same letter is F double sharp", {1, 0, 7}, {31, 1}, {31, 2}},
      {"below octave 0", {-12, -7, 0}, {2, -1}, {-5, -1}},
      {"an octave and a fifth up", {19, 11, 1}, {28, 0}, {39, 0}},
      {"an alteration far beyond a double sharp", {0, 0, 0}, {28, 40}, {50, 2}},
      {"an alteration far below a double flat", {0, 0, 0}, {28, -40}, {5, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transpose_step(c.shift, c.from.step, c.from.alter), c.to);
  }
}

TEST(KeyTransposition, LettersAndChordSymbols) {
  const KeyShift up_tone{2, 1, 2};        // C to D
  const KeyShift down_fifth{-7, -4, -1};  // C to F
  struct Case {
    KeyShift shift;
    Pitch from, to;
  };
  // These pitches carry no octave, so B wraps round to C. A lowercase letter also counts as no
  // letter, and its alteration stays as it was.
  const Case cases[] = {
      {up_tone, {U'E', 0}, {U'F', 1}},    {up_tone, {U'B', -1}, {U'C', 0}},     {up_tone, {U'B', 0}, {U'C', 1}},
      {down_fifth, {U'C', 0}, {U'F', 0}}, {down_fifth, {U'B', -1}, {U'E', -1}}, {down_fifth, {U'F', 1}, {U'B', 0}},
      {up_tone, {U'H', 0}, {U'H', 0}},  // not a letter: unchanged
      {up_tone, {U'c', 1}, {U'c', 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(transpose_letter(c.shift, c.from), c.to) << static_cast<char>(c.from.step) << int{c.from.alter};

  ChordRead chord;
  chord.root = {U'B', -1};
  chord.text = "m7";
  chord.degrees = {{9, 0, DegreeKind::Add}};
  chord.bass = Pitch{U'F', 0};
  // Only root and bass may differ from the input. The text and the added ninth are relative to the
  // root, so they stay the same when it moves.
  ChordRead want = chord;
  want.root = {U'C', 0};
  want.bass = Pitch{U'G', 0};
  EXPECT_EQ(transpose_chord_symbol(up_tone, chord), want);
  // A chord without a bass must not gain one by being transposed.
  chord.bass.reset();
  EXPECT_FALSE(transpose_chord_symbol(up_tone, chord).bass);
  EXPECT_EQ(transpose_chord_symbol(up_tone, chord).text, "m7");
}

TEST(KeyTransposition, WithTheKeyShiftOfATransposedKey) {
  // E flat major down a major sixth is G flat major (flats preferred): its
  // tonic E flat becomes G flat, its B flat becomes D flat.
  const KeyShift shift = transpose_key(-3, true, -9);
  // Six flats and six sharps name the same pitches here, so the sign shows that the flat spelling
  // was chosen.
  EXPECT_EQ(shift.fifths, -6);
  EXPECT_EQ(transpose_letter(shift, {U'E', -1}), (Pitch{U'G', -1}));
  EXPECT_EQ(transpose_letter(shift, {U'B', -1}), (Pitch{U'D', -1}));
  // The array runs from C to B. Six flats lower every letter but F, the fourth entry.
  EXPECT_EQ(key_alters_from_fifths(shift.fifths), (std::array<std::int32_t, 7>{-1, -1, -1, 0, -1, -1, -1}));
}

}  // namespace
}  // namespace tolvarine::score_reader
