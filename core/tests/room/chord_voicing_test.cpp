/*
 * Checks how a chord symbol becomes MIDI numbers and then score notes. The root is placed from 48
 * to 59, chord tones are stacked above it, and a bass that differs from the root goes from 36 to
 * 47. Notes built from those numbers share one onset and one duration.
 */
#include "tolvarine/core/room/chord_voicing.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

using A = ChordAlteration;
using K = ChordKind;
using L = NoteLetter;
using P = PitchAccidental;

// The accidental comes last and belongs to the root; a bass carries its own inside its Pitch.
Chord chord(L root, K kind, std::vector<A> alterations = {}, std::optional<ChordMode> mode = {},
            std::optional<Pitch> bass = {}, P accidental = P::Natural) {
  return {{root, accidental}, kind, std::move(alterations), mode, bass};
}

TEST(ChordVoicing, MidiNumbers) {
  struct Case {
    const char* name;
    Chord chord;
    std::vector<std::uint8_t> want;
  };
  // In G7/B the root is 55, the tones above add 4, 7 and 10, and B becomes 47. Alt on C7 drops the
  // fifth, 55, and adds 61, 63 and 68. A root wraps before stacking, so the fifth above C flat is
  // 59 + 7 = 66 and does not wrap.
  const Case cases[] = {
      {"C", chord(L::C, K::Major), {48, 52, 55}},
      {"G7/B", chord(L::G, K::Dominant7, {}, {}, Pitch{L::B, P::Natural}), {47, 55, 59, 62, 65}},
      {"D flat m7b5", chord(L::D, K::HalfDiminished7, {}, {}, {}, P::Flat), {49, 52, 55, 59}},
      {"C7alt", chord(L::C, K::Dominant7, {A::Alt}), {48, 52, 58, 61, 63, 68}},
      {"C13 sharp 11", chord(L::C, K::Dominant13, {A::Sharp11}), {48, 52, 55, 58, 62, 66, 69}},
      {"Csus4 no5", chord(L::C, K::Sus4, {A::No5}), {48, 53}},
      {"Cm phrygian", chord(L::C, K::Minor, {}, ChordMode::Phrygian), {48, 51, 55, 61}},
      {"C7 phrygian dominant", chord(L::C, K::Dominant7, {}, ChordMode::PhrygianDominant), {48, 52, 55, 58, 61, 68}},
      {"C/C adds no bass", chord(L::C, K::Major, {}, {}, Pitch{L::C, P::Natural}), {48, 52, 55}},
      {"flat 5 then no 5, whatever the order given", chord(L::C, K::Major, {A::No5, A::Flat5, A::No5}), {48, 52}},
      {"Am/C", chord(L::A, K::Minor, {}, {}, Pitch{L::C, P::Natural}), {36, 57, 60, 64}},
      {"B sharp wraps to 48", chord(L::B, K::Power5, {}, {}, {}, P::Sharp), {48, 55}},
      {"C flat wraps to 59", chord(L::C, K::Power5, {}, {}, {}, P::Flat), {59, 66}},
      {"sharp 11 and flat 13 added to a triad", chord(L::C, K::Major, {A::Sharp11, A::Flat13}), {48, 52, 55, 66, 68}},
      {"no3 on sus4 takes nothing", chord(L::C, K::Sus4, {A::No3}), {48, 53, 55}},
      {"a B sharp bass under C is the root", chord(L::C, K::Major, {}, {}, Pitch{L::B, P::Sharp}), {48, 52, 55}},
  };
  for (const Case& c : cases) EXPECT_EQ(chord_midis(c.chord), c.want) << c.name;
}

TEST(ChordVoicing, NotesStartTogetherForHalfAWholeNote) {
  const auto notes = chord_audition_notes(chord(L::G, K::Dominant7, {}, {}, Pitch{L::B, P::Natural}));
  ASSERT_EQ(notes.size(), 5u);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].midi, (std::vector<std::uint8_t>{47, 55, 59, 62, 65}[i]));
    // Onset 0/1 and duration 1/2, with the three flags off.
    EXPECT_EQ(notes[i], (ScoreNote{notes[i].midi, 0, 1, 1, 2, false, false, false}));
  }
  EXPECT_TRUE(chord_notes_from_midis({}).empty());
}

}  // namespace
}  // namespace tolvarine::core
