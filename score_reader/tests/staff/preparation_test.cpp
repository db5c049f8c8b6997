// The symbols and stems every phase of the staff reader works on.

#include "staff/preparation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "staff/note_glyphs.hpp"

namespace tolvarine::score_reader {
namespace {

constexpr float kSpace = 10;
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};

StaffSymbol at(float x, float y, GlyphSymbol g, float height = 10) { return {x, 12, y, height, 0, g}; }
StaffSymbol head(float x, float y, HeadKind k = HeadKind::Black) { return at(x, y, GlyphSymbol::head_of(k)); }
StaffSymbol x_head(float x, float y, DrumShape shape) {
  GlyphSymbol g = GlyphSymbol::of(SymbolKind::XHead);
  g.drum = {shape, HeadKind::Half};
  return at(x, y, g);
}

TEST(StaffPreparation, PercussionTest) {
  const GlyphSymbol percussion = GlyphSymbol::of(SymbolKind::PercussionClef);
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    bool read_percussion;
    PercussionTest want;
  } cases[] = {
      {"X heads without a clef", {x_head(100, 120, DrumShape::X)}, true, {false, true}},
      {"a percussion clef read", {at(10, 120, percussion), x_head(100, 120, DrumShape::X)}, true, {true, false}},
      {"a percussion clef not read", {at(10, 120, percussion), head(100, 120)}, false, {false, true}},
      {"a G clef and X heads",
       {at(10, 120, GlyphSymbol::clef_of(ClefKind::G)), x_head(100, 120, DrumShape::X)},
       true,
       {false, false}},
      {"plain heads", {head(100, 120)}, false, {false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(percussion_test(c.symbols, c.read_percussion), c.want) << c.name;
}

TEST(StaffPreparation, PercussionHeadsBecomeHeadsWithOneDrumMarkEach) {
  const std::vector<StaffSymbol> symbols = {x_head(100, 120, DrumShape::CircleX), head(150, 130),
                                            at(200, 110, GlyphSymbol::slash_head(HeadKind::Whole))};
  const PercussionHeads p = convert_percussion_heads(symbols);
  ASSERT_EQ(p.symbols.size(), 3u);
  EXPECT_EQ(p.symbols[0].symbol, GlyphSymbol::head_of(HeadKind::Half));
  EXPECT_EQ(p.symbols[2].symbol, GlyphSymbol::head_of(HeadKind::Whole));
  EXPECT_EQ(p.symbols[2].x, 200);
  EXPECT_EQ(p.drums, (std::vector<DrumMark>{{106, 120, static_cast<std::uint8_t>(DrumShape::CircleX)}, {206, 110, 5}}));
}

TEST(StaffPreparation, ShapedHeadsOfAPitchedStaffBecomeHeadsAtTheirPlace) {
  struct Case {
    const char* name;
    StaffSymbol in;
    GlyphSymbol want;
  } cases[] = {
      {"cross head", x_head(100, 120, DrumShape::X), GlyphSymbol::head_of(HeadKind::Half)},
      {"black slash", at(100, 120, GlyphSymbol::slash_head(HeadKind::Black)), GlyphSymbol::head_of(HeadKind::Black)},
      {"half slash", at(100, 120, GlyphSymbol::slash_head(HeadKind::Half)), GlyphSymbol::head_of(HeadKind::Half)},
      {"whole slash", at(100, 120, GlyphSymbol::slash_head(HeadKind::Whole)), GlyphSymbol::head_of(HeadKind::Whole)},
      {"plain head", head(100, 120), GlyphSymbol::head_of(HeadKind::Black)},
      {"rest", at(100, 120, GlyphSymbol::rest_of(RestKind::Quarter)), GlyphSymbol::rest_of(RestKind::Quarter)},
  };
  for (const Case& c : cases) {
    const std::vector<StaffSymbol> out = pitched_shaped_heads({c.in});
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_EQ(out[0].symbol, c.want) << c.name;
    EXPECT_EQ(out[0].x, c.in.x) << c.name;
    EXPECT_EQ(out[0].y, c.in.y) << c.name;
    EXPECT_EQ(out[0].width, c.in.width) << c.name;
  }
}

TEST(StaffPreparation, StemsOfSlashHeadsReachTheHeadsLine) {
  // A slash head 12 wide on the line at y 120; a space is 10.
  const GlyphSymbol slash = GlyphSymbol::slash_head(HeadKind::Black);
  struct Case {
    const char* name;
    GlyphSymbol head;
    StemLine stroke;
    StemLine want;
  } cases[] = {
      {"down stem from the lower tip", slash, {100.5f, 130, 150}, {100.5f, 120, 150}},
      {"up stem from the upper tip", slash, {111.5f, 90, 110}, {111.5f, 90, 120}},
      {"down stem 1.2 spaces below", slash, {100, 132, 150}, {100, 120, 150}},
      {"down stem 1.5 spaces below", slash, {100, 135, 150}, {100, 135, 150}},
      {"stem through the head", slash, {100, 110, 150}, {100, 110, 150}},
      {"stem a space right of the head", slash, {122, 130, 150}, {122, 130, 150}},
      {"plain head", GlyphSymbol::head_of(HeadKind::Black), {100.5f, 130, 150}, {100.5f, 130, 150}},
  };
  for (const Case& c : cases) {
    const std::vector<StemLine> strokes = {c.stroke};
    const std::vector<StaffSymbol> symbols = {at(100, 120, c.head)};
    const std::vector<StemLine> out = reach_slash_heads(strokes, symbols, kSpace);
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_EQ(out[0].x, c.want.x) << c.name;
    EXPECT_EQ(out[0].top, c.want.top) << c.name;
    EXPECT_EQ(out[0].bottom, c.want.bottom) << c.name;
  }
}

TEST(StaffPreparation, NoteGlyphsSplitIntoHeadStemAndFlag) {
  const std::vector<StaffSymbol> symbols = {at(100, 120, GlyphSymbol::note(HeadKind::Black, true, 2)),
                                            at(200, 110, GlyphSymbol::note(HeadKind::Half, false, 0))};
  const std::vector<StemLine> strokes = {{50, 90, 150}};
  const SplitNotes split = add_missing_stems(symbols, strokes, kSpace);
  ASSERT_EQ(split.symbols.size(), 3u);
  EXPECT_EQ(split.symbols[0].symbol, GlyphSymbol::head_of(HeadKind::Black));
  EXPECT_EQ(split.symbols[1].symbol, GlyphSymbol::flag(true, 2));
  EXPECT_FLOAT_EQ(split.symbols[1].x, 111.5f);
  EXPECT_EQ(split.symbols[1].width, 0);
  EXPECT_FLOAT_EQ(split.symbols[1].y, 85);
  EXPECT_EQ(split.symbols[2].symbol, GlyphSymbol::head_of(HeadKind::Half));
  ASSERT_EQ(split.strokes.size(), 3u);
  EXPECT_FLOAT_EQ(split.strokes[1].x, 111.5f);
  EXPECT_FLOAT_EQ(split.strokes[1].top, 85);
  EXPECT_FLOAT_EQ(split.strokes[1].bottom, 120);
  EXPECT_FLOAT_EQ(split.strokes[2].x, 200.5f);
  EXPECT_FLOAT_EQ(split.strokes[2].top, 110);
  EXPECT_FLOAT_EQ(split.strokes[2].bottom, 145);
}

TEST(StaffPreparation, UsableStems) {
  const std::vector<float> bars = {300};
  const std::vector<BeamLine> beams = {{400, 100, 450, 100, 0}};
  struct Case {
    std::string name;
    StemLine stem;
    bool short_beamed, want;
  } cases[] = {
      {"1.5 spaces", {200, 100, 115}, false, true},
      {"1.49 spaces", {200, 100, 114.9f}, false, false},
      {"1.49 spaces, beamed, short beamed stems", {410, 100, 114.9f}, true, true},
      {"1.49 spaces, beamed", {410, 100, 114.9f}, false, false},
      {"1.19 spaces, beamed, short beamed stems", {410, 100, 111.9f}, true, false},
      {"0.2 from a bar line", {300.2f, 100, 130}, false, true},
      {"0.19 from a bar line", {300.19f, 100, 130}, false, false},
      {"at the staff's left end", {0, 100, 130}, false, false},
      {"six spaces below the staff", {200, 200, 230}, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(stem_is_usable(c.stem, kStaff, beams, bars, c.short_beamed), c.want) << c.name;
}

// A stroke more than six spaces from the staff is a stem only where it starts
// at one of the staff's heads: a note on many ledger lines whose stem points
// away from the staff.
TEST(StaffPreparation, FarStemsAtHeads) {
  const std::vector<StaffSymbol> symbols = {head(200, 210), head(300, 30)};
  struct Case {
    std::string name;
    StemLine stroke;
    bool kept;
  } cases[] = {
      {"down from a head far below", {200, 210, 245}, true},
      {"up from a head far above", {312, 0, 30}, true},
      {"far below, no head at its top", {400, 210, 245}, false},
      {"far below, down from the right of a head", {212, 210, 245}, false},
      {"near the staff, no head", {500, 150, 185}, true},
  };
  for (const Case& c : cases) {
    const std::vector<StemLine> strokes = {c.stroke};
    EXPECT_EQ(filter_stems(strokes, kStaff, {}, {}, false, symbols).size(), c.kept ? 1u : 0u) << c.name;
  }
}

// A beam across the staves that passes close by a head cuts its stem short
// (abcm2ps): a stroke from the head's stem side to the beam is its stem
// however short, down to 0.9 of a space.
TEST(StaffPreparation, StemsCutShortByABeam) {
  // Heads under the staff at x 200 (right edge 212), y 160; a beam at y 172
  // from x 150 to 350, and one at y 148 over x 400 to 450.
  const std::vector<StaffSymbol> symbols = {head(200, 160), head(400, 160)};
  const std::vector<BeamLine> beams = {{150, 172, 350, 172, 2}, {390, 148, 450, 148, 2}};
  struct Case {
    std::string name;
    StemLine stroke;
    bool kept;
  } cases[] = {
      {"down from the head's left edge to the beam", {200, 160, 172}, true},
      {"up from the right edge to the beam", {412, 148, 160}, true},
      {"down to the beam, 0.8 of a space", {200, 164, 172}, false},
      {"down from the right edge", {212, 160, 172}, false},
      {"to the beam, no head at its other end", {300, 160, 172}, false},
      {"from the head, no beam at its other end", {400, 160, 172}, false},
  };
  for (const Case& c : cases) {
    const std::vector<StemLine> strokes = {c.stroke};
    EXPECT_EQ(filter_stems(strokes, kStaff, beams, {}, false, symbols).size(), c.kept ? 1u : 0u) << c.name;
  }
}

TEST(StaffPreparation, SharedHeads) {
  // A head at x 100 (right edge 112), an up stem on its right and a down stem
  // on its left.
  const std::vector<StemLine> stems = {{112, 90, 120}, {100, 120, 150}};
  const auto flag_on_up = at(112, 90, GlyphSymbol::flag(true, 1));
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    bool doubled;
    HeadKind twin = HeadKind::Black;
  } cases[] = {
      {"black", {head(100, 120)}, true},
      {"half, no stem end finished: two halves", {head(100, 120, HeadKind::Half)}, true, HeadKind::Half},
      {"half, one stem flagged", {head(100, 120, HeadKind::Half), flag_on_up}, true},
      {"half, both stems flagged",
       {head(100, 120, HeadKind::Half), flag_on_up, at(100, 150, GlyphSymbol::flag(false, 1))},
       false},
      {"two heads at one place", {head(100, 120), head(100.5f, 120.5f)}, false},
      {"whole", {head(100, 120, HeadKind::Whole)}, false},
  };
  for (const Case& c : cases) {
    const auto out = add_shared_heads(c.symbols, stems, {}, kSpace);
    ASSERT_EQ(out.size(), c.symbols.size() + (c.doubled ? 1 : 0)) << c.name;
    if (!c.doubled) continue;
    EXPECT_EQ(out.back().symbol, GlyphSymbol::head_of(c.twin)) << c.name;
    EXPECT_EQ(out.back().x, c.symbols[0].x) << c.name;
  }
}

// Crossed voices a third apart in one column: the upper head's stem down
// runs by the lower head's left edge, its top end a little over half a space
// above that head, and the lower head's stem goes up from its right edge.
// Each head has its own stem: neither is shared.
TEST(StaffPreparation, CrossedThirdHeadsShareNoStem) {
  const std::vector<StemLine> stems = {{101, 103.5f, 126}, {114, 88, 109}};
  const std::vector<StaffSymbol> symbols = {head(100, 100, HeadKind::Half), head(102, 110)};
  EXPECT_EQ(add_shared_heads(symbols, stems, {}, kSpace).size(), symbols.size());
  // Alone, the lower head takes both stems as its own: a head two voices share.
  EXPECT_EQ(add_shared_heads(std::vector<StaffSymbol>{symbols[1]}, stems, {}, kSpace).size(), 2u);
}

TEST(StaffPreparation, ShortStemsOfSmallNotesOnly) {
  const std::vector<StemLine> strokes = {{212, 108, 120}, {312, 108, 120}};
  const std::vector<StaffSymbol> symbols = {at(200, 120, GlyphSymbol::head_of(HeadKind::Black), 6), head(300, 120)};
  const auto stems = add_short_stems({}, strokes, symbols, kStaff, {}, 10);
  ASSERT_EQ(stems.size(), 1u);
  EXPECT_EQ(stems[0].x, 212);
  // Already usable: not added twice.
  EXPECT_EQ(add_short_stems({strokes[0]}, strokes, symbols, kStaff, {}, 10).size(), 1u);
}

}  // namespace
}  // namespace tolvarine::score_reader
