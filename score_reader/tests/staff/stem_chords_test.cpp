// Stemmed chords: direction, flags, beams, dots and written value.

#include "staff/stem_chords.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace tolvarine::score_reader {
namespace {

constexpr float kSpace = 10;
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};

StaffSymbol at(float x, float y, GlyphSymbol g, float width = 12) { return {x, width, y, 10, 0, g}; }
StaffSymbol head(float x, float y, HeadKind k = HeadKind::Black) { return at(x, y, GlyphSymbol::head_of(k)); }
StaffSymbol dot(float x, float y) { return at(x, y, GlyphSymbol::of(SymbolKind::Dot), 3); }
StaffSymbol flag(float x, float y, bool up, std::uint8_t n) { return at(x, y, GlyphSymbol::flag(up, n), 0); }

// One staff's symbols and stems; each head hangs on the stem it names.
struct Chords {
  std::vector<StaffSymbol> symbols;
  std::vector<std::optional<std::size_t>> stem_of;
  std::vector<StemLine> stems;
  std::vector<BeamLine> beams;
  std::vector<float> bar_xs;
  std::vector<CulpritMark> marks;

  void add(StaffSymbol s, std::optional<std::size_t> stem = std::nullopt) {
    symbols.push_back(s);
    stem_of.push_back(stem);
  }
  StemChords read(bool short_beamed = false) {
    std::vector<std::uint8_t> claimed(symbols.size());
    const StemChordInput in{symbols, kStaff, stems, stem_of, beams, {}, bar_xs, {}, nullptr, short_beamed};
    return read_stem_chords(in, claimed, marks);
  }
};

// A black head at (100, y) on an up stem from 120 - length to its right edge.
Chords one_up_chord(HeadKind kind = HeadKind::Black, float length = 35) {
  Chords c;
  c.stems = {{112, 120 - length, 120}};
  c.add(head(100, 120, kind), 0);
  return c;
}

TEST(StemChords, ValuesFromHeadKindsFlagsAndBeams) {
  struct Case {
    std::string name;
    HeadKind kind;
    std::uint8_t flags;
    std::optional<Frac> want;  // none: refused as UnreadNote
  } cases[] = {
      {"black", HeadKind::Black, 0, Frac{1, 4}},
      {"black, one flag", HeadKind::Black, 1, Frac{1, 8}},
      {"black, six flags", HeadKind::Black, 6, Frac{1, 256}},
      {"black, eight flags", HeadKind::Black, 8, Frac{1, 1024}},
      {"half", HeadKind::Half, 0, Frac{1, 2}},
      {"half, one flag", HeadKind::Half, 1, std::nullopt},
      {"hollow diamond, one flag", HeadKind::HollowDiamond, 1, Frac{1, 8}},
      {"whole on a stem", HeadKind::Whole, 0, std::nullopt},
  };
  for (const Case& k : cases) {
    Chords c = one_up_chord(k.kind);
    if (k.flags) c.add(flag(112, 86, true, k.flags));
    const StemChords r = c.read();
    if (!k.want) {
      EXPECT_TRUE(r.events.empty()) << k.name;
      ASSERT_EQ(c.marks.size(), 1u) << k.name;
      EXPECT_EQ(c.marks[0].culprit, Culprit::UnreadNote) << k.name;
      EXPECT_EQ(c.marks[0].x, 112) << k.name;
      continue;
    }
    ASSERT_EQ(r.events.size(), 1u) << k.name;
    EXPECT_EQ(r.events[0].dur, *k.want) << k.name;
    EXPECT_EQ(r.events[0].flags, k.flags) << k.name;
    EXPECT_EQ(r.events[0].up, Stem::Up) << k.name;
    EXPECT_FLOAT_EQ(r.events[0].x, 106) << k.name;
    EXPECT_TRUE(c.marks.empty()) << k.name;
  }
}

TEST(StemChords, MixedAndDiamondHeads) {
  Chords mixed = one_up_chord();
  mixed.add(head(100, 110, HeadKind::Half), 0);
  EXPECT_TRUE(mixed.read().events.empty());
  EXPECT_EQ(mixed.marks.size(), 2u);

  Chords diamond = one_up_chord(HeadKind::Diamond);
  const StemChords r = diamond.read();
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].dur, (Frac{1, 4}));
  ASSERT_EQ(diamond.marks.size(), 1u);
  EXPECT_EQ(diamond.marks[0].culprit, Culprit::Harmonic);
}

TEST(StemChords, Direction) {
  // Heads at both ends of a stem: the head whose right edge touches the stem
  // decides.
  Chords both;
  both.stems = {{112, 90, 120}};
  both.add(head(100, 120), 0);
  both.add(head(112, 90), 0);
  EXPECT_EQ(both.read().events.at(0).up, Stem::Up);
  Chords down;
  down.stems = {{100, 120, 150}};
  down.add(head(100, 120), 0);
  EXPECT_EQ(down.read().events.at(0).up, Stem::Down);
}

TEST(StemChords, Beams) {
  struct Case {
    std::string name;
    std::vector<BeamLine> beams;
    std::uint8_t want;
  } cases[] = {
      {"one beam at the tip", {{112, 86, 160, 86, 2}}, 1},
      {"two beams a space apart", {{112, 86, 160, 86, 2}, {112, 96, 160, 96, 2}}, 2},
      {"two beams 0.2 space apart", {{112, 86, 160, 86, 2}, {112, 88, 160, 88, 2}}, 1},
      {"a tremolo stroke on the stem", {{105, 100, 119, 100, 2}}, 0},
      // abcm2ps's strokes across a beamed stem: 1.7 spaces wide, centred on it.
      {"a beam and three wide tremolo strokes",
       {{112, 86, 160, 86, 2},
        {103.5f, 95, 120.5f, 95, 2.4f},
        {103.5f, 103, 120.5f, 103, 2.4f},
        {103.5f, 111, 120.5f, 111, 2.4f}},
       1},
      {"a beam and a part beam as wide to the right", {{112, 86, 160, 86, 2}, {112, 96, 129, 96, 2}}, 2},
      {"a beam beyond the tip zone", {{112, 70, 160, 70, 2}}, 0},
      {"another staff's beam over the stem", {{60, -200, 160, -200, 2}}, 0},
      // Its ends lie above the stem's reach; half a unit past its end it
      // meets the stem in its tip zone.
      {"a steep beam reaching the stem only past its end", {{93, -1000, 111.6f, 74, 2}}, 1},
      // abcm2ps: the lower staff's beam, half a space thick, that a stem of
      // the staff above runs through and out past by a third of a space.
      {"another staff's beam the stem runs through", {{60, 91, 160, 91, 5}}, 0},
      {"a thick beam the stem ends inside", {{112, 88, 160, 88, 5}}, 1},
  };
  for (const Case& k : cases) {
    Chords c = one_up_chord();
    c.beams = k.beams;
    const StemChords r = c.read();
    ASSERT_EQ(r.events.size(), 1u) << k.name;
    EXPECT_EQ(r.events[0].beams, k.want) << k.name;
    EXPECT_EQ(r.beam_links.size(), k.want ? 1u : 0u) << k.name;
  }
}

// A long stem through a stack of beams, the first at its tip, each a step
// of 0.85 spaces on: those past the tip zone count on while they keep the
// step.
TEST(StemChords, LongBeamStacks) {
  const auto stack = [](std::initializer_list<float> ys) {
    std::vector<BeamLine> beams;
    for (float y : ys) beams.push_back({112, y, 160, y, 2});
    return beams;
  };
  struct Case {
    std::string name;
    std::vector<BeamLine> beams;
    std::uint8_t want;
  } cases[] = {
      {"eight beams, a 1024th's", stack({30, 38.5f, 47, 55.5f, 64, 72.5f, 81, 89.5f}), 8},
      {"a beam past the zone off the stack's step", stack({30, 38.5f, 47, 55.5f, 75.5f}), 4},
  };
  for (const Case& k : cases) {
    Chords c = one_up_chord(HeadKind::Black, 90);
    c.beams = k.beams;
    const StemChords r = c.read();
    ASSERT_EQ(r.events.size(), 1u) << k.name;
    EXPECT_EQ(r.events[0].beams, k.want) << k.name;
  }
}

TEST(StemChords, Dots) {
  struct Case {
    std::string name;
    std::vector<StaffSymbol> dots;
    std::vector<float> bar_xs;
    std::uint8_t want;
  } cases[] = {
      {"one dot", {dot(115, 120)}, {}, 1},
      {"two dots", {dot(115, 120), dot(120, 120)}, {}, 2},
      {"three dots", {dot(115, 120), dot(120, 120), dot(125, 120)}, {}, 3},
      {"four dot columns count as three", {dot(115, 120), dot(120, 120), dot(125, 120), dot(130, 120)}, {}, 3},
      {"two dots 0.2 space apart count as one", {dot(115, 120), dot(117, 120)}, {}, 1},
      {"a dot far right of the head", {dot(140, 120)}, {}, 0},
      {"a dot a space away in y", {dot(115, 130)}, {}, 0},
      {"the two dots of a repeat sign", {dot(118, 115), dot(118, 125)}, {125}, 0},
  };
  for (const Case& k : cases) {
    Chords c = one_up_chord();
    for (const StaffSymbol& d : k.dots) c.add(d);
    c.bar_xs = k.bar_xs;
    const StemChords r = c.read();
    ASSERT_EQ(r.events.size(), 1u) << k.name;
    EXPECT_EQ(r.events[0].dots, k.want) << k.name;
    EXPECT_EQ(r.dots, std::vector<std::uint8_t>{k.want}) << k.name;
  }
}

// The dots of a staff's chords are counted with what is worked out once for
// all of them: each chord read with the others keeps the dots it has alone.
TEST(StemChords, ChordsReadTogetherKeepTheirOwnDots) {
  struct Note {
    float x, y;
    std::vector<StaffSymbol> dots;
  };
  const std::vector<Note> notes = {
      {100, 120, {dot(115, 120)}}, {140, 115, {}}, {180, 110, {dot(195, 110), dot(200, 110)}}, {220, 125, {}},
      {260, 120, {dot(275, 115)}},  // a line note's dot in the space above
      {300, 130, {dot(340, 130)}},  // too far right: no dot
  };
  const auto chords = [&](std::span<const Note> run) {
    Chords c;
    for (const Note& n : run) {
      c.stems.push_back({n.x + 12, n.y - 35, n.y});
      c.add(head(n.x, n.y), c.stems.size() - 1);
      for (const StaffSymbol& d : n.dots) c.add(d);
    }
    return c.read().dots;
  };
  const std::vector<std::uint8_t> together = chords(notes);
  ASSERT_EQ(together.size(), notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(together[i], chords(std::span(&notes[i], 1)).front()) << i;
  EXPECT_EQ(together, (std::vector<std::uint8_t>{1, 0, 2, 0, 1, 0}));
}

TEST(StemChords, DotBesideTheLowestHeadOnlySplitsTheChord) {
  Chords c;
  c.stems = {{112, 70, 140}};
  c.add(head(100, 140), 0);  // dotted, two spaces below the others
  c.add(head(100, 110), 0);
  c.add(head(100, 100), 0);
  c.add(dot(116, 140));
  const StemChords r = c.read();
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].dur, (Frac{3, 8}));
  EXPECT_EQ(r.dots, std::vector<std::uint8_t>{0});
  ASSERT_EQ(r.splits.size(), 1u);
  EXPECT_EQ(r.splits[0].dotted.heads, std::vector<std::size_t>{0});
  EXPECT_EQ(r.splits[0].dotted.dur, (Frac{3, 8}));
  EXPECT_EQ(r.splits[0].undotted.heads, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(r.splits[0].undotted.dur, (Frac{1, 4}));
  EXPECT_EQ(r.splits[0].undotted.dots, 0);
}

TEST(StemChords, TupletLinkOnTheGroupsBeam) {
  Chords c = one_up_chord();
  c.beams = {{112, 86, 160, 86, 2}};
  TupletMark t;
  t.span = {TupletSpan::Kind::Beam, 0};
  t.from_x = 105, t.to_x = 165;
  const TupletMark* tuplets[] = {&t};
  std::vector<std::uint8_t> claimed(c.symbols.size());
  const StemChordInput in{c.symbols, kStaff, c.stems, c.stem_of, c.beams, tuplets, {}, {}, nullptr, false};
  const StemChords r = read_stem_chords(in, claimed, c.marks);
  EXPECT_EQ(r.tuplet_links, (std::vector<EventLink>{{0, 0}}));
  EXPECT_TRUE(r.beam_links.empty());
  EXPECT_EQ(claimed, std::vector<std::uint8_t>{1});
}

}  // namespace
}  // namespace tolvarine::score_reader
