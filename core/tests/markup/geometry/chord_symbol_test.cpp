// Chord suffixes, typeset runs and the chord stamp's hit box.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"

namespace tolvarine::core {
namespace {

using A = ChordAlteration;
using K = ChordKind;

// The root is always natural here; a test that needs another accidental sets it on the result.
Chord chord(NoteLetter root, K kind, std::vector<A> alterations = {}, std::optional<ChordMode> mode = {},
            std::optional<Pitch> bass = {}) {
  return {{root, PitchAccidental::Natural}, kind, std::move(alterations), mode, bass};
}

TEST(ChordSymbol, Suffix) {
  // Alterations come out in a fixed order without duplicates, so Sharp11, Flat9, Flat9 becomes
  // (♭9♯11). One alteration stands bare after a seventh but in brackets after a plain major chord,
  // where there is no 7 to lean on. Alt goes first without brackets, and no3 goes last in its own.
  struct Case {
    Chord chord;
    ChordStyle style;
    std::string suffix;
  } cases[] = {
      {chord(NoteLetter::C, K::Major), ChordStyle::Standard, ""},
      {chord(NoteLetter::C, K::Major, {A::Sharp11}), ChordStyle::Standard, "(♯11)"},
      {chord(NoteLetter::C, K::Dominant7, {A::Sharp11}), ChordStyle::Standard, "7♯11"},
      {chord(NoteLetter::C, K::Dominant7, {A::No3, A::Alt}), ChordStyle::Standard, "7alt(no3)"},
      {chord(NoteLetter::C, K::Dominant7, {A::Alt, A::Sharp11}), ChordStyle::Standard, "7alt♯11"},
      {chord(NoteLetter::C, K::Dominant7, {A::Sharp11, A::Flat9, A::Flat9}), ChordStyle::Standard, "7(♭9♯11)"},
      {chord(NoteLetter::C, K::Major7, {A::No3}), ChordStyle::Standard, "maj7(no3)"},
      {chord(NoteLetter::C, K::Major7, {A::No3}), ChordStyle::Symbolic, "Δ7(no3)"},
      {chord(NoteLetter::B, K::HalfDiminished7), ChordStyle::Standard, "m7♭5"},
      {chord(NoteLetter::B, K::HalfDiminished7), ChordStyle::Symbolic, "ø7"},
      {chord(NoteLetter::C, K::MinorAdd9), ChordStyle::Symbolic, "-(add9)"},
  };
  for (const Case& c : cases) EXPECT_EQ(chord_quality_suffix(c.chord, c.style).first, c.suffix) << c.suffix;
  // The mode is returned apart from the quality suffix because it is typeset as a run of its own.
  EXPECT_EQ(chord_quality_suffix(chord(NoteLetter::E, K::Minor, {}, ChordMode::Phrygian), ChordStyle::Standard),
            (std::pair<std::string, std::optional<std::string>>{"m", "phryg"}));
  EXPECT_EQ(chord_quality_suffix(chord(NoteLetter::E, K::Major, {}, ChordMode::PhrygianDominant), ChordStyle::Standard)
                .second,
            "phryg dom");
}

TEST(ChordSymbol, Runs) {
  // A character is 0.6 of its font size wide, so C takes 10.8 and Δ7 takes 14.4; with a gap of 1
  // the total is 26.2, centred on x = 100. The row starts at 86.9, which puts the centres at 86.9
  // + 5.4 = 92.3 and 86.9 + 11.8 + 7.2 = 105.9. The suffix is raised by 4.
  const DiagramShapes maj7 = chord_symbol_runs(chord(NoteLetter::C, K::Major7), ChordStyle::Symbolic, 100, 50, 20);
  ASSERT_EQ(maj7.labels.size(), 2u);
  EXPECT_TRUE(maj7.lines.empty() && maj7.rects.empty() && maj7.dots.empty());
  EXPECT_EQ(maj7.labels[0].text, "C");
  EXPECT_FLOAT_EQ(maj7.labels[0].size, 18);
  EXPECT_NEAR(maj7.labels[0].x, 92.3f, 1e-4);
  EXPECT_FLOAT_EQ(maj7.labels[0].y, 50);
  EXPECT_EQ(maj7.labels[1].text, "Δ7");
  EXPECT_FLOAT_EQ(maj7.labels[1].size, 12);
  EXPECT_NEAR(maj7.labels[1].x, 105.9f, 1e-4);
  EXPECT_FLOAT_EQ(maj7.labels[1].y, 46);

  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A size that is zero, negative or not finite falls back to the default. The root label of 18 is
  // the one that size 20 gives above.
  for (float size : {0.0f, -3.0f, inf, nan})
    EXPECT_EQ(chord_symbol_runs(chord(NoteLetter::C, K::Major), ChordStyle::Standard, 100, 50, size).labels,
              (std::vector<ShapeLabel>{{"C", 100, 50, 18}}))
        << size;

  // E minor phrygian over G: root, suffix, mode, bass; the mode's gap is five times the suffix's.
  const Pitch g{NoteLetter::G, PitchAccidental::Natural};
  const DiagramShapes four = chord_symbol_runs(chord(NoteLetter::E, K::Minor, {}, ChordMode::Phrygian, g),
                                               ChordStyle::Standard, 0, 0, 20);
  ASSERT_EQ(four.labels.size(), 4u);
  const float left = -73.0f / 2;  // widths 10.8, 7.2, 30, 18 and gaps 1, 5, 1
  // Label positions are centres, so each adds half its own width to the left edge of its run. The
  // suffix ends at left + 19 and the mode at left + 19 + 5 + 30 = left + 54.
  const float want_x[] = {left + 5.4f, left + 10.8f + 1 + 3.6f, left + 19 + 5 + 15, left + 54 + 1 + 9};
  // The suffix sits 4 above the baseline and the bass 2 below it; root and mode stay level.
  const float want_y[] = {0, -4, 0, 2};
  const char* want_text[] = {"E", "m", "phryg", "/G"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(four.labels[i].text, want_text[i]);
    EXPECT_NEAR(four.labels[i].x, want_x[i], 1e-4) << i;
    EXPECT_NEAR(four.labels[i].y, want_y[i], 1e-4) << i;
  }

  // A bass of the root's pitch class is no bass; the root is shown as given.
  const Chord c_over_bsharp = chord(NoteLetter::C, K::Major, {}, {}, Pitch{NoteLetter::B, PitchAccidental::Sharp});
  // B sharp and C sound the same pitch class, so no slash run is added and the root alone remains.
  EXPECT_EQ(chord_symbol_runs(c_over_bsharp, ChordStyle::Standard, 0, 0, 20).labels.size(), 1u);
  Chord bflat = chord(NoteLetter::B, K::Major);
  bflat.root.accidental = PitchAccidental::Flat;
  EXPECT_EQ(chord_symbol_runs(bflat, ChordStyle::Standard, 0, 0, 20).labels[0].text, "B♭");
}

TEST(ChordSymbol, StampHitBox) {
  // The runs of C maj7 (symbolic, size 20) reach -13.1..13.1 across and
  // -10..9 down; the box is made symmetric about the anchor.
  ChordStampData stamp;
  stamp.chord = chord(NoteLetter::C, K::Major7);
  stamp.style = ChordStyle::Symbolic;
  stamp.size = 20;
  const Point anchor{200, 300};
  // The root spans -9..9 and the raised suffix -10..2. Mirroring the larger reach gives 10 both
  // ways, so 309.9 hits although the text ends at 309. Across, 13 lies inside the reach of 13.1
  // and 13.2 lies outside.
  struct Case {
    Point q;
    bool hit;
  } cases[] = {
      {{213, 300}, true},    {{213.2f, 300}, false}, {{187, 300}, true},     {{186.8f, 300}, false},
      {{200, 290.1f}, true}, {{200, 309.9f}, true},  {{200, 310.1f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(chord_stamp_hit(stamp, anchor, c.q), c.hit) << c.q.x << "," << c.q.y;
}

}  // namespace
}  // namespace tolvarine::core
