// Symbols the scene adds to the staves' lists, and two engravers' drawings repaired.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "notation_test_support.hpp"
#include "scene/staff_symbols.hpp"
#include "staff/bar_tally.hpp"
#include "staff/engraved_page.hpp"
#include "test_paths.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(WordSymbols, AnOctaveEightUnderALilyPondClef) {
  // ly_clefs: the first treble_8 clef sets its 8 as text under the staff;
  // the clefs written with \octaveDigit set it in the music font.
  const auto e = testing::engraved_page("ly_clefs.pdf");
  PagePass pass;
  pass.page_size = {e.width, e.height};
  for (const StaffGeometry& g : e.staves) pass.staves.push_back({g.top, g.bottom, g.x0, g.x1, g.space, 5});
  pass.primitives = &e.page;
  for (const PageText& t : e.page.texts)
    pass.words.push_back({std::nullopt, t.text, 0, t.box.left * e.width, t.box.top * e.height, t.box.right * e.width,
                          t.box.bottom * e.height, t.size * e.height, t.box.bottom * e.height, 1, 0});
  StaffSymbolLists lists(pass.staves.size());
  add_word_symbols(pass, pass.words, lists);
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[0][0].symbol, GlyphSymbol::of(SymbolKind::ClefOctave));
  EXPECT_TRUE(lists[1].empty());
}

TEST(WordSymbols, TextDigitsOnTheMeterLinesOfPagesThatSetMetersAsText) {
  struct Case {
    const char* name;
    const char* producer;
    const char* text;
    float baseline;
    float size;
    std::vector<GlyphSymbol> symbols;
  };
  const Case cases[] = {
      {"abcm2ps, on the bottom line",
       "abcm2ps-8.14.14",
       "12",
       120.5f,
       12,
       {GlyphSymbol::digit(1), GlyphSymbol::digit(2)}},
      {"abcm2ps, on the middle line", "abcm2ps-8.14.14", "4", 110, 12, {GlyphSymbol::digit(4)}},
      {"another engraver", "LilyPond 2.24.1", "4", 120, 12, {}},
      {"off the lines", "abcm2ps-8.14.14", "4", 115, 12, {}},
      {"too small", "abcm2ps-8.14.14", "4", 120, 8, {}},
      {"three digits", "abcm2ps-8.14.14", "123", 120, 12, {}},
      {"numerators summed, the plus signs no digits",
       "abcm2ps-8.14.14",
       "2+2+3",
       110,
       12,
       {GlyphSymbol::digit(2), GlyphSymbol::digit(2), GlyphSymbol::digit(3)}},
      {"a plus sign alone at the end is no sum", "abcm2ps-8.14.14", "3+", 110, 12, {}},
      {"an 8 under the staff", "LilyPond 2.24.1", "8", 128, 12, {GlyphSymbol::of(SymbolKind::ClefOctave)}},
      {"an 8 an ottava claims", "LilyPond 2.24.1", "8", 128, 12, {}},
      // Over the staff a small 8 is a clef's (bass^8), a larger one a rest's count.
      {"a small 8 over the staff", "LilyPond 2.24.1", "8", 98, 7, {GlyphSymbol::of(SymbolKind::ClefOctave)}},
      {"a small 8 over the staff of abcm2ps", "abcm2ps-8.14.14", "8", 96, 8, {GlyphSymbol::of(SymbolKind::ClefOctave)}},
      {"a rest's count over the staff", "abcm2ps-8.14.14", "8", 95, 12, {GlyphSymbol::digit(8)}},
      {"a small 8 far over the staff", "LilyPond 2.24.1", "8", 80, 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagePrimitives primitives;
    primitives.producer = c.producer;
    primitives.engraver = EngraverProfile::of(c.producer);
    PagePass pass;
    pass.staves = {{100, 120, 50, 450, 5, 5}};
    pass.page_size = {500, 800};
    pass.primitives = &primitives;
    pass.words = {{std::nullopt, c.text, 0, 60, c.baseline - 9, 68, c.baseline, c.size, c.baseline, 1, 0}};
    if (std::string(c.name) == "an 8 an ottava claims")
      pass.ottavas = {{std::size_t{0}, std::nullopt, 0, 60, 200, false, 2}};
    StaffSymbolLists lists(1);
    add_word_symbols(pass, pass.words, lists);
    std::vector<GlyphSymbol> got;
    for (const StaffSymbol& s : lists[0]) got.push_back(s.symbol);
    EXPECT_EQ(got, c.symbols);
    if (got.size() == 2) {
      EXPECT_FLOAT_EQ(lists[0][1].x, 64);
    }
  }
}

StaffSymbol at(float x, float y, GlyphSymbol s) { return {x, 4, y, 20, 0, s}; }

TEST(EngraverRepairs, StackedHooksBecomeOneRestOrOneFlag) {
  const GlyphSymbol eighth = GlyphSymbol::rest_of(RestKind::Eighth);
  struct Case {
    const char* name;
    std::vector<StaffSymbol> list;
    std::vector<GlyphSymbol> after;
  };
  const Case cases[] = {
      {"two hooks", {at(100, 100, eighth), at(99, 105, eighth)}, {GlyphSymbol::rest_of(RestKind::Sixteenth)}},
      {"three hooks",
       {at(100, 100, eighth), at(99, 105, eighth), at(98, 110, eighth)},
       {GlyphSymbol::rest_of(RestKind::ThirtySecond)}},
      // As the page's list has them, by x: the lowest hook comes first.
      {"three hooks in the order of x",
       {at(98, 110, eighth), at(99, 105, eighth), at(100, 100, eighth)},
       {GlyphSymbol::rest_of(RestKind::ThirtySecond)}},
      {"four hooks in the order of x",
       {at(97, 115, eighth), at(98, 110, eighth), at(99, 105, eighth), at(100, 100, eighth)},
       {GlyphSymbol::rest_of(RestKind::SixtyFourth)}},
      {"hooks too far apart", {at(100, 100, eighth), at(100, 108, eighth)}, {eighth, eighth}},
      {"the lower hook to the right", {at(100, 100, eighth), at(102, 105, eighth)}, {eighth, eighth}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StaffSymbol> list = c.list;
    merge_stacked_rests(list, 5);
    std::vector<GlyphSymbol> got;
    for (const StaffSymbol& s : list) got.push_back(s.symbol);
    EXPECT_EQ(got, c.after);
  }

  const GlyphSymbol up = GlyphSymbol::flag(true, 1), down = GlyphSymbol::flag(false, 1);
  std::vector<StaffSymbol> flags = {at(100, 100, up),    at(100.5f, 103, up), at(100, 106, up),
                                    at(100, 103.5f, up), at(130, 100, up),    at(130, 103, down)};
  merge_stacked_flags(flags, 5);
  std::vector<GlyphSymbol> got;
  for (const StaffSymbol& s : flags) got.push_back(s.symbol);
  // The doubled hook at 103.5 (within 0.2 spaces of 103) stays on its own.
  EXPECT_EQ(got, (std::vector<GlyphSymbol>{GlyphSymbol::flag(true, 3), up, up, down}));

  // Hooks listed out of their stack's order (some came from the next
  // staff's list): the middle hook joins the outer two, and the flag stands
  // at the stem's tip, the lowest hook of a flag down.
  std::vector<StaffSymbol> moved = {at(200, 100, down), at(200, 108, down), at(200, 104, down)};
  merge_stacked_flags(moved, 5);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].symbol, GlyphSymbol::flag(false, 3));
  EXPECT_EQ(moved[0].y, 108);
}

// abcm2ps's breves, in points on a staff of 4.5-point spaces: a whole head
// between two short strokes, and the square one of a tune's last note (two
// strokes joined by two thick rules, no head), as abcm2ps draws them.
TEST(EngraverRepairs, AbcBrevesFromAWholeHeadBetweenStrokesOrASquare) {
  const StaffLines staff{75.5f, 93.5f, 50, 545, 4.5f, 5};
  const GlyphSymbol whole = GlyphSymbol::head_of(HeadKind::Whole), breve = GlyphSymbol::head_of(HeadKind::Breve);
  const StaffSymbol head{84.45f, 8.4f, 77.8f, 18, 0, whole};
  const PageStroke left{84.15f, 74.8f, 80.8f}, right{93.15f, 74.8f, 80.8f};
  const PageStroke bar_line{93.15f, 75.5f, 93.5f};
  // The square: strokes 9 points apart, 7.5 long, rules 4.05 apart around their middle.
  const PageStroke square_left{415.6f, 79.8f, 87.3f}, square_right{424.6f, 79.8f, 87.3f};
  const std::vector<HorizontalLine> rules = {{81.6f, 415.6f, 424.6f}, {85.6f, 415.6f, 424.6f}};
  const std::vector<HorizontalLine> close_rules = {{82.9f, 415.6f, 424.6f}, {84.3f, 415.6f, 424.6f}};
  struct Case {
    const char* name;
    std::vector<PageStroke> strokes;
    std::vector<HorizontalLine> rules;
    std::vector<GlyphSymbol> after;
  };
  const Case cases[] = {
      {"a stroke at each side", {left, right}, {}, {breve}},
      {"a stroke at one side only", {left}, {}, {whole}},
      {"a bar line at its right", {left, bar_line}, {}, {whole}},
      {"a square after the head", {left, right, square_left, square_right}, rules, {breve, breve}},
      {"the square's rules too close", {square_left, square_right}, close_rules, {whole}},
      {"strokes without rules", {square_left, square_right}, {}, {whole}},
      // A longa: the square's right side runs on down as its stem (abcm2ps's
      // longa, its right stroke 16 of its 6 units a space long).
      {"a square whose right side runs on down",
       {left, right, square_left, {424.6f, 79.8f, 91.8f}},
       rules,
       {breve, GlyphSymbol::head_of(HeadKind::Longa)}},
      {"a square whose right side runs on up is none", {square_left, {424.6f, 75.3f, 87.3f}}, rules, {whole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StaffSymbol> list = {head};
    read_drawn_breves(list, StrokesByX(c.strokes), c.rules, staff);
    std::vector<GlyphSymbol> got;
    for (const StaffSymbol& s : list) got.push_back(s.symbol);
    EXPECT_EQ(got, c.after);
    if (list.size() == 2) {
      EXPECT_FLOAT_EQ(list[1].x, 415.6f);
      EXPECT_NEAR(list[1].y, 83.55f, 0.01f);
    }
  }
  // A square's sides 1.5 and 2.5 spaces apart, both bounds taken (exact in
  // floats), and just past them.
  const struct {
    float width;
    bool square;
  } widths[] = {{6.75f, true}, {11.25f, true}, {6.7f, false}, {11.3f, false}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.width);
    const float x0 = 416, x1 = x0 + w.width;
    std::vector<StaffSymbol> list;
    const std::vector<PageStroke> strokes = {{x0, 79.8f, 87.3f}, {x1, 79.8f, 87.3f}};
    read_drawn_breves(list, StrokesByX(strokes), {{{81.6f, x0, x1}, {85.6f, x0, x1}}}, staff);
    EXPECT_EQ(list.size(), w.square ? 1u : 0u);
  }
}

// A breve head with a stem is a longa (MuseScore draws one so), at either
// edge, up or down; strokes short of a stem, or off the head's edges, leave
// it a breve. On a staff of 5-point spaces, the head from x 100 to 110 at y 100.
TEST(EngraverRepairs, ABreveHeadWithAStemIsALonga) {
  const GlyphSymbol breve = GlyphSymbol::head_of(HeadKind::Breve), longa = GlyphSymbol::head_of(HeadKind::Longa);
  const struct {
    const char* name;
    PageStroke stroke;
    GlyphSymbol after;
  } cases[] = {
      {"a stem down from the right edge", {110, 100, 117.5f}, longa},
      {"a stem up from the left edge", {100, 82.5f, 100}, longa},
      {"a stroke of a space", {110, 100, 105}, breve},
      {"a stem beside the head", {113, 100, 117.5f}, breve},
      {"a bar line through the head", {110, 80, 120}, breve},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StaffSymbol> list = {{100, 10, 100, 5, 0, breve}};
    const PageStroke strokes[] = {c.stroke};
    read_longas(list, strokes, 5);
    EXPECT_EQ(list[0].symbol, c.after);
  }
}

// abcm2ps's quarter-tone signs by a head at x 209.2 (8 wide) and y 77.8, on
// a staff of 4.5-point spaces, as it draws them: the sharp's upright stroke,
// the flat turned round (its stroke right of its belly, which reads as
// nothing); a plain flat's stroke, a stem and a bar line are none.
TEST(EngraverRepairs, AbcQuarterTonesAreUnknownSigns) {
  const StaffSymbol head{209.2f, 8, 77.8f, 18, 0, GlyphSymbol::head_of(HeadKind::Black)};
  const StaffSymbol flat{204.5f, 4.6f, 76.5f, 18, 0, GlyphSymbol::accidental_of(AccidentalKind::Flat)};
  const StaffSymbol earlier_head{196.4f, 8, 80.0f, 18, 0, GlyphSymbol::head_of(HeadKind::Black)};
  const struct {
    const char* name;
    std::vector<StaffSymbol> others;
    PageStroke stroke;
    bool sign;
  } cases[] = {
      {"a quarter-tone sharp's stroke", {}, {206.4f, 72.1f, 83.7f}, true},
      {"a quarter-tone flat's stroke", {}, {207.5f, 70.4f, 80.4f}, true},
      {"a plain flat's stroke at the flat's edge", {flat}, {204.5f, 70.4f, 80.4f}, false},
      {"the stem of the head before, up from it", {earlier_head}, {204.0f, 68.0f, 80.0f}, false},
      {"a stem over the head itself", {}, {210.6f, 77.8f, 92.8f}, false},
      {"a bar line", {}, {205.0f, 71.1f, 89.1f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StaffSymbol> list = c.others;
    list.push_back(head);
    const PageStroke strokes[] = {c.stroke};
    mark_drawn_quarter_tones(list, StrokesByX(strokes), 4.5f);
    const auto unknown = std::count_if(list.begin(), list.end(),
                                       [](const StaffSymbol& s) { return s.symbol.kind == SymbolKind::Unknown; });
    EXPECT_EQ(unknown, c.sign ? 1 : 0);
    EXPECT_TRUE(
        std::is_sorted(list.begin(), list.end(), [](const StaffSymbol& a, const StaffSymbol& b) { return a.x < b.x; }));
  }
}

// abcm2ps's grace notes (a grace head shape, a stem and a flag no template
// reads), the whole page read and compared with its notes: single graces, two
// beamed ones, and one with a natural right after a flat set close to the
// sixteenth before it, whose stroke is no second stem of that sixteenth.
TEST(EngraverRepairs, AbcGraceNotesReadAsGraces) {
  const auto expected = testing::load_expected_bars(std::string(TOLVARINE_TEST_DATA) + "/src/abc_graces.notes");
  ASSERT_TRUE(expected) << expected.error();
  const std::vector<PageNotation> pages = testing::read_fixture_pages("abc_graces.pdf");
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].staves.size(), 1u);
  testing::ReadStaff staff{1, 1, {}};
  for (const Measure& m : pages[0].measures)
    if (m.music || m.music.error() != Culprit::Empty) staff.measures.push_back(m);
  const testing::BarTally t = testing::tally_bars(*expected, {staff});
  for (const std::string& line : t.failures) ADD_FAILURE() << line;
  EXPECT_EQ(t.right, 4u);
}

TEST(DefaultClefs, StavesDrawnAsPathsWithoutAClefGetAGClef) {
  PagePass pass;
  pass.staves = {{100, 120, 50, 450, 5, 5}, {200, 220, 50, 450, 5, 5}, {300, 320, 50, 450, 5, 5}};
  StaffSymbolLists lists(3);
  add_default_clefs(pass, {true, true, false}, {false, true}, lists);
  ASSERT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[0][0].symbol, GlyphSymbol::clef_of(ClefKind::G));
  EXPECT_FLOAT_EQ(lists[0][0].x, 50);
  EXPECT_FLOAT_EQ(lists[0][0].y, 115);
  EXPECT_TRUE(lists[1].empty());
  EXPECT_TRUE(lists[2].empty());
}

TEST(LineStartSymbols, ASystemShowingNoClefTakesTheLastOnesShown) {
  PagePass pass;
  pass.staves = {{100, 120, 50, 450, 5, 5}, {200, 220, 50, 450, 5, 5}, {300, 320, 60, 450, 5, 5}};
  StaffSymbolLists lists(3);
  const GlyphSymbol clef = GlyphSymbol::clef_of(ClefKind::G), sharp = GlyphSymbol::accidental_of(AccidentalKind::Sharp);
  const GlyphSymbol head = GlyphSymbol::head_of(HeadKind::Black);
  lists[0] = {{52, 8, 115, 20, 0, clef}, {65, 4, 100, 20, 0, sharp}, {90, 6, 110, 20, 0, head}};
  lists[1] = {{90, 6, 210, 20, 0, head}};  // not drawn as paths
  lists[2] = {{95, 6, 310, 20, 0, head}};
  std::vector<LineStartSymbol> kept;
  carry_line_start_symbols(pass, {true, false, true}, kept, lists);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_FLOAT_EQ(kept[1].dx, 13.0f / 5);
  EXPECT_FLOAT_EQ(kept[0].dy, 3);
  EXPECT_EQ(lists[1].size(), 1u);
  ASSERT_EQ(lists[2].size(), 3u);
  EXPECT_EQ(lists[2][1].symbol, clef);
  EXPECT_FLOAT_EQ(lists[2][1].x, 60 + 0.5f);  // a tenth of a space right of the staff start
  EXPECT_FLOAT_EQ(lists[2][1].y, 315);
  EXPECT_EQ(lists[2][2].symbol, sharp);
  EXPECT_FLOAT_EQ(lists[2][2].x, 60 + 13 + 0.5f);
  EXPECT_FLOAT_EQ(lists[2][2].width, 4);
}

}  // namespace
}  // namespace tolvarine::score_reader
