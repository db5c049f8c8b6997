// Typed chord symbols read into chords (and the texts they are written
// back as), the alteration rules, toggling and the builder's quick changes.

#include "tolvarine/core/chords/chords.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/chords/quick_edits.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"

namespace tolvarine::core {
namespace {

using A = ChordAlteration;
using K = ChordKind;
using L = NoteLetter;
constexpr auto kNat = PitchAccidental::Natural;
constexpr auto kFlat = PitchAccidental::Flat;

// Builds an expected chord. Everything after the kind defaults to none, so a case with only a bass
// passes two empty braces to reach the last argument. Alterations are kept in the order given, and
// that order matters when chords are compared.
Chord chord(Pitch root, K kind, std::vector<A> alterations = {}, std::optional<ChordMode> mode = {},
            std::optional<Pitch> bass = {}) {
  return {root, kind, std::move(alterations), mode, bass};
}
// Natural is the default, so only flat or sharp pitches name an accidental.
Pitch p(L letter, PitchAccidental accidental = kNat) { return {letter, accidental}; }

// Several spellings lead to one chord, and the table fixes the finer choices. "CM" is a triad
// while "CΔ" is already a major seventh. "Bm7b5" folds its flat five into the half-diminished
// kind, but "C7b5" keeps it as an alteration. A bass that sounds the same as the root is dropped,
// so "C/B#" is plain C. Mode names ignore case.
TEST(Chords, TypedSymbolsReadAsChords) {
  struct Case {
    const char* text;
    Chord chord;
  } cases[] = {
      {"Cmaj7", chord(p(L::C), K::Major7)},
      {"CΔ7", chord(p(L::C), K::Major7)},
      {"CM7", chord(p(L::C), K::Major7)},
      {"CΔ", chord(p(L::C), K::Major7)},
      {"Cmaj", chord(p(L::C), K::Major)},
      {"CM", chord(p(L::C), K::Major)},
      {"Bm7b5", chord(p(L::B), K::HalfDiminished7)},
      {"Bm7♭5", chord(p(L::B), K::HalfDiminished7)},
      {"Bø7", chord(p(L::B), K::HalfDiminished7)},
      {"Bø", chord(p(L::B), K::HalfDiminished7)},
      {"Co", chord(p(L::C), K::Diminished)},
      {"C°", chord(p(L::C), K::Diminished)},
      {"Co7", chord(p(L::C), K::Diminished7)},
      {"Cdim7", chord(p(L::C), K::Diminished7)},
      {"C+", chord(p(L::C), K::Augmented)},
      {"C+7", chord(p(L::C), K::Augmented7)},
      {"Caug7", chord(p(L::C), K::Augmented7)},
      {"Ebm7", chord(p(L::E, kFlat), K::Minor7)},
      {"Bb/D", chord(p(L::B, kFlat), K::Major, {}, {}, p(L::D))},
      {"C♮7", chord(p(L::C), K::Dominant7)},
      {"C6/9", chord(p(L::C), K::SixNine)},
      {"C6/9/E", chord(p(L::C), K::SixNine, {}, {}, p(L::E))},
      {"C/C", chord(p(L::C), K::Major)},
      {"C/B#", chord(p(L::C), K::Major)},
      {"  C7(b9, #11) ", chord(p(L::C), K::Dominant7, {A::Flat9, A::Sharp11})},
      {"C7#11b9", chord(p(L::C), K::Dominant7, {A::Flat9, A::Sharp11})},
      {"C7alt#11", chord(p(L::C), K::Dominant7, {A::Sharp11, A::Alt})},
      {"C7b5", chord(p(L::C), K::Dominant7, {A::Flat5})},
      {"Em phrygian", chord(p(L::E), K::Minor, {}, ChordMode::Phrygian)},
      {"Em Phryg", chord(p(L::E), K::Minor, {}, ChordMode::Phrygian)},
      {"E phryg dom", chord(p(L::E), K::Major, {}, ChordMode::PhrygianDominant)},
      {"E Phrygian Dominant", chord(p(L::E), K::Major, {}, ChordMode::PhrygianDominant)},
      {"Ephryg", chord(p(L::E), K::Major, {}, ChordMode::Phrygian)},
      {"Em phryg/G", chord(p(L::E), K::Minor, {}, ChordMode::Phrygian, p(L::G))},
  };
  for (const Case& c : cases) {
    const auto got = parse_chord_symbol(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    // The whole chord is compared, so the order of alterations counts: "C7#11b9" must come out
    // with the flat nine first, just like "C7(b9, #11)".
    EXPECT_EQ(*got, c.chord) << c.text;
  }
}

// Each failure has its own kind: nothing typed, a bad root, a bad bass, alterations that do not go
// together, or text left over. Note letters are case-sensitive, so "c7" has a bad root and "C/e" a
// bad bass.
TEST(Chords, UnreadableSymbolsSayWhy) {
  const ChordParseError empty = ChordParseEmpty{}, root = ChordParseBadRoot{}, bass = ChordParseBadBass{},
                        clash = ChordParseInvalidAlterations{};
  // Builds the error for leftover text, which carries the exact part that could not be read. In
  // "CMaj7" the capital M is taken as major, and "aj7" remains.
  auto left = [](const char* rest) { return ChordParseError{ChordParseUnrecognised{rest}}; };
  struct Case {
    const char* text;
    ChordParseError error;
  } cases[] = {
      {"", empty},         {"   ", empty},        {"H7", root},       {"c7", root},         {"7", root},
      {"C/", bass},        {"C/e", bass},         {"C/Ebm", bass},    {"C/h", bass},        {"C7b9b9", clash},
      {"C7alt b9", clash}, {"Cmaj7alt", clash},   {"Cm7#5", clash},   {"C5b9", clash},      {"Csus4no3", clash},
      {"C7b5#5", clash},   {"Cm6/9", left("/9")}, {"C69", left("9")}, {"Cmin9", left("9")}, {"CMaj7", left("aj7")},
  };
  for (const Case& c : cases) {
    const auto got = parse_chord_symbol(c.text);
    ASSERT_FALSE(got.has_value()) << c.text;
    // Errors compare by content too, so a case fails if the leftover text is cut at another place.
    EXPECT_EQ(got.error(), c.error) << c.text;
  }
}

// The style changes only the writing: half-diminished is "m7♭5" in the standard style and "ø7" in
// the symbolic one. Alt is written directly after the kind, while other alterations go in
// brackets, as in "C7alt(no3)".
TEST(Chords, TextFormRoundTrips) {
  struct Case {
    Chord chord;
    ChordStyle style;
    const char* text;
  } cases[] = {
      {chord(p(L::C), K::Major), ChordStyle::Standard, "C"},
      {chord(p(L::B), K::HalfDiminished7), ChordStyle::Standard, "Bm7♭5"},
      {chord(p(L::B), K::HalfDiminished7), ChordStyle::Symbolic, "Bø7"},
      {chord(p(L::E), K::Minor, {}, ChordMode::Phrygian, p(L::G)), ChordStyle::Standard, "Em phryg/G"},
      {chord(p(L::B, kFlat), K::Major), ChordStyle::Symbolic, "B♭"},
      {chord(p(L::C), K::Major, {A::Sharp11}), ChordStyle::Standard, "C(♯11)"},
      {chord(p(L::C), K::Dominant7, {A::Alt, A::No3}), ChordStyle::Standard, "C7alt(no3)"},
      {chord(p(L::A), K::Minor7, {}, {}, p(L::E, kFlat)), ChordStyle::Symbolic, "A-7/E♭"},
  };
  for (const Case& c : cases) {
    // Written text uses the real flat and sharp signs, so the parser has to accept them as well as
    // the typed "b" and "#".
    EXPECT_EQ(format_chord_symbol(c.chord, c.style), c.text);
    // What is written reads back as the same chord.
    EXPECT_EQ(parse_chord_symbol(c.text).value(), c.chord) << c.text;
  }
}

// Toggling gives a new chord, or nothing when the result would break the alteration rules. Adding
// alt to a chord with a flat nine is refused, the same clash the parser reports for "C7alt b9".
TEST(Chords, TogglingAnAlteration) {
  const Chord seventh = chord(p(L::C), K::Dominant7, {A::Flat9});
  EXPECT_EQ(toggle_chord_alteration(seventh, A::Alt), std::nullopt);
  const auto with = toggle_chord_alteration(seventh, A::Sharp11);
  ASSERT_TRUE(with);
  // The new alteration takes its place in the fixed order, so a toggled chord equals a typed one.
  EXPECT_EQ(with->alterations, (std::vector<A>{A::Flat9, A::Sharp11}));
  // A second toggle removes what the first added and must restore an equal chord.
  EXPECT_EQ(toggle_chord_alteration(*with, A::Sharp11), seventh);
  EXPECT_EQ(toggle_chord_alteration(seventh, A::Flat9), chord(p(L::C), K::Dominant7));
  // A power chord takes no flat nine, so the kind limits the choice even when no other alteration
  // is present.
  EXPECT_EQ(toggle_chord_alteration(chord(p(L::C), K::Power5), A::Flat9), std::nullopt);
}

// A quick edit changes the kind and keeps whatever still fits. Going from C7alt(♯11) to major
// drops alt but keeps the sharp eleven, and a half-diminished chord with a flat nine becomes a
// bare diminished triad.
TEST(Chords, QuickEditsKeepRootAndBass) {
  const Pitch bass = p(L::G);
  struct Case {
    const char* name;
    // The action is a plain number: 0 Maj, 1 Min, 2 Triad, 3 Dim, 4 Dom7, 5 7th, 6 Phryg.
    // Renumbering the actions would break these cases.
    std::uint8_t action;
    // For action 5 the result depends on the starting kind: minor gives minor 7, sus4 gives 7sus4,
    // a six-nine gives major 7 and a power chord gives dominant 7. A chord that is already a
    // dominant seventh stays as it is, alterations included.
    Chord from, to;
  } cases[] = {
      {"7th on a 7th", 5, chord(p(L::C), K::Dominant7, {A::Flat9}), chord(p(L::C), K::Dominant7, {A::Flat9})},
      {"7th keeps the mode", 5, chord(p(L::E), K::Minor, {}, ChordMode::Phrygian),
       chord(p(L::E), K::Minor7, {}, ChordMode::Phrygian)},
      {"Min drops the mode", 1, chord(p(L::E), K::Minor, {}, ChordMode::Phrygian), chord(p(L::E), K::Minor)},
      {"Triad of a half-diminished", 2, chord(p(L::B), K::HalfDiminished7, {A::Flat9}), chord(p(L::B), K::Diminished)},
      {"Maj drops alt", 0, chord(p(L::C), K::Dominant7, {A::Alt, A::Sharp11}), chord(p(L::C), K::Major, {A::Sharp11})},
      {"Dom7 over a bass", 4, chord(p(L::C), K::Minor, {}, {}, bass), chord(p(L::C), K::Dominant7, {}, {}, bass)},
      {"Dim drops a flat five", 3, chord(p(L::C), K::Dominant7, {A::Flat5}), chord(p(L::C), K::Diminished)},
      {"Phryg", 6, chord(p(L::D), K::Major7, {A::No3}), chord(p(L::D), K::Minor, {A::No3}, ChordMode::Phrygian)},
      {"7th of sus4", 5, chord(p(L::A), K::Sus4), chord(p(L::A), K::Dominant7Sus4)},
      {"7th of a six-nine", 5, chord(p(L::A), K::SixNine), chord(p(L::A), K::Major7)},
      {"7th of a power chord", 5, chord(p(L::A), K::Power5), chord(p(L::A), K::Dominant7)},
  };
  for (const Case& c : cases) EXPECT_EQ(chord_quick_edit(c.action, c.from), c.to) << c.name;
}

}  // namespace
}  // namespace tolvarine::core
