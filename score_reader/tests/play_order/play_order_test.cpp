// The play order: bar forms expanded, form marks placed on the bars of a
// reading, and the order of engraved pieces against the order their sources
// were written to be played in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_order/play_order_support.hpp"
#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace tolvarine::score_reader {
namespace {

using play_order_testing::form;
using play_order_testing::read_pages;
using Order = std::vector<std::uint64_t>;

TEST(PlayOrder, FormsExpandInPlayingOrder) {
  struct Case {
    const char* name;
    const char* form;
    Order order;
  };
  const Case cases[] = {
      {"no marks", "- - -", {0, 1, 2}},
      {"a repeat without its start repeats from the first bar", "- :| -", {0, 1, 0, 1, 2}},
      {"a forward repeat", "- |: :| -", {0, 1, 2, 1, 2, 3}},
      {"a second repeat starts after the first", "- :| - :| -", {0, 1, 0, 1, 2, 3, 2, 3, 4}},
      {"a movement start is a repeat's start", "- M - :|", {0, 1, 2, 3, 1, 2, 3}},
      {"first and second endings", "- |: 1+:| 2 -", {0, 1, 2, 1, 3, 4}},
      {"an ending for passes 1 to 3 repeats four times", "|: 1,2,3+:| 4 -", {0, 1, 0, 1, 0, 1, 0, 2, 3}},
      {"the first bar after the endings resets the pass", "|: 1+:| 2 - |: :|", {0, 1, 0, 2, 3, 4, 5, 4, 5}},
      {"a skipped ending still sets the repeat start", "- 2+|: 1+:| -", {0, 2, 1, 3}},
      {"D.C. al Fine ends at the Fine", "- F - DCF -", {0, 1, 2, 3, 0, 1}},
      {"D.C. al Fine goes on with the next movement", "- F DCF M -", {0, 1, 2, 0, 1, 3, 4}},
      {"D.C. al Fine returns to the start of the Fine's movement", "- M F DCF", {0, 1, 2, 3, 1, 2}},
      {"D.C. al Fine without a Fine plays from the start to the end", "- - DCF", {0, 1, 2, 0, 1, 2}},
      {"a plain D.C. goes back to the first bar of the reading", "- M - DC", {0, 1, 2, 3, 0, 1, 2, 3}},
      {"D.S. al Coda", "- S - TC - DSC C -", {0, 1, 2, 3, 4, 5, 1, 2, 3, 6, 7}},
      {"D.S. without a segno goes back to the start", "- - DS -", {0, 1, 2, 0, 1, 2, 3}},
      {"D.S. al Fine without a segno looks for the Fine", "- M F DSF", {0, 1, 2, 3, 1, 2}},
      {"two coda signs without To Coda", "- C - DCC C -", {0, 1, 2, 3, 0, 1, 4, 5}},
      {"repeats are not taken after a jump", "- :| F DCF", {0, 1, 0, 1, 2, 3, 0, 1, 2}},
      {"after a jump only the last ending plays", "|: 1+:| 2 DCF+F", {0, 1, 0, 2, 3, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expand_play_order(form(c.form)), c.order);
  }
}

TEST(PlayOrder, NoFormPlaysForever) {
  // Repeats whose passes start over each time, a repeat end before its start,
  // a D.S. without a segno, a Fine leading back to an earlier movement.
  for (const char* text : {"- 1+:| 2+|: :| -", ":| |: :| |:", "|: :|+DS S :|", "M F - M DCF :|+F M", ":|+DC"}) {
    SCOPED_TRACE(text);
    const std::vector<PlayBar> bars = form(text);
    const Order order = expand_play_order(bars);
    EXPECT_LE(order.size(), 4 * bars.size() + 8);
    for (std::uint64_t i : order) EXPECT_LT(i, bars.size());
  }
  // The first of them does loop: it stops at the bound.
  EXPECT_EQ(expand_play_order(form("- 1+:| 2+|: :| -")).size(), 4u * 5 + 8);
  EXPECT_TRUE(expand_play_order({}).empty());
}

TEST(PlayOrder, HighestPassOfTheEndingsAround) {
  const std::vector<PlayBar> bars = form("- 1,2,3 4 - 1 - 7");
  EXPECT_EQ(highest_volta_pass(bars, 1), 4);
  EXPECT_EQ(highest_volta_pass(bars, 2), 4);
  EXPECT_EQ(highest_volta_pass(bars, 0), 4);  // bar 0 belongs to the run it touches
  EXPECT_EQ(highest_volta_pass(bars, 5), 7);  // bars 4 to 6
  EXPECT_EQ(highest_volta_pass(form("- -"), 0), 1);
  EXPECT_EQ(highest_volta_pass(bars, 99), 1);
}

// A page of one staff (system 0) with bars 0.1 wide from x = 0.1, and a
// second staff on system 1 without bars.
PageNotation page_of_bars(int count) {
  PageNotation p;
  p.staves = {{0.1f, 0.14f, 0.1f, 0.9f, 0, {}}, {0.3f, 0.34f, 0.1f, 0.9f, 1, {}}};
  for (int k = 0; k < count; ++k) {
    Measure m;
    m.x0 = 0.1f + 0.1f * static_cast<float>(k);
    m.x1 = m.x0 + 0.1f;
    m.music = MeasureMusic{};
    p.measures.push_back(m);
  }
  return p;
}

TEST(PlayOrder, FormMarksArePlacedOnTheirBars) {
  using Sign = JumpKind::Sign;
  struct Case {
    const char* name;
    PageForm form;
    const char* bars;
  };
  const Case cases[] = {
      {"repeat lines at bar edges", {{{0, 0.205f, true, false}, {0, 0.395f, false, true}}, {}, {}}, "- |: :| -"},
      {"a repeat line with both flags", {{{0, 0.3f, true, true}}, {}, {}}, "- :| |: -"},
      {"a repeat line too far from every edge", {{{0, 0.25f, true, true}}, {}, {}}, "- - - -"},
      {"a mark on a staff that is not on the page", {{{7, 0.2f, true, false}}, {}, {}}, "- - - -"},
      {"a mark on a system without bars", {{{1, 0.2f, true, false}}, {}, {}}, "- - - -"},
      {"an ending over the bars whose centres it spans", {{}, {{0, 0.2f, 0.4f, {1, 2}, true}}, {}}, "- 1,2 1,2 -"},
      {"segno and coda by their centre",
       {{}, {}, {{0, 0.21f, 0.23f, {Sign::Segno}}, {0, 0.05f, 0.07f, {Sign::Coda}}}},
       "C S - -"},
      {"end words by the nearest right edge",
       {{},
        {},
        {{0, 0.25f, 0.29f, {Sign::Fine}},
         {0, 0.45f, 0.49f, {Sign::DalSegno, JumpEnd::Coda}},
         {0, 0.1f, 0.12f, {Sign::ToCoda}}}},
       "TC F - DSC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PageNotation> pages = {page_of_bars(4)};
    pages[0].form = c.form;
    const auto bars = collect_bars(pages);
    EXPECT_EQ(reading_play_bars(pages, bars), form(c.bars));
  }
}

TEST(PlayOrder, AReadingWhoseMarksWouldLoopForeverStops) {
  // Five bars: a first ending over bar 1 that repeats, a second ending over
  // bar 2 that starts a repeat ending at bar 3. Each time bar 3 is reached
  // the endings lie behind, the pass starts over and its repeat is taken
  // again.
  std::vector<PageNotation> pages = {page_of_bars(5)};
  pages[0].form = {{{0, 0.3f, false, true}, {0, 0.3f, true, false}, {0, 0.5f, false, true}},
                   {{0, 0.2f, 0.3f, {1}, false}, {0, 0.3f, 0.4f, {2}, false}},
                   {}};
  const auto bars = collect_bars(pages);
  EXPECT_EQ(reading_play_bars(pages, bars), form("- 1+:| 2+|: :| -"));
  const Order order = reading_play_order(pages, bars);
  EXPECT_EQ(order.size(), 4u * 5 + 8);
  EXPECT_EQ(Order(order.begin(), order.begin() + 7), (Order{0, 1, 0, 2, 3, 2, 3}));
}

TEST(PlayOrder, BarsOfTheSystemOfAStaff) {
  std::vector<PageNotation> pages = {page_of_bars(2), page_of_bars(3)};
  const auto bars = collect_bars(pages);
  EXPECT_EQ(bars_of_staff_system(pages, bars, 1, 0), (Order{2, 3, 4}));
  EXPECT_TRUE(bars_of_staff_system(pages, bars, 1, 1).empty());
  EXPECT_TRUE(bars_of_staff_system(pages, bars, 1, 2).empty());
  EXPECT_TRUE(bars_of_staff_system(pages, bars, 2, 0).empty());
}

TEST(PlayOrder, EngravedPiecesPlayAsWritten) {
  // The orders written in the sources (tests/data/src/play_order.py), bars
  // counted from 0. MuseScore shows its segno and coda in its text font.
  struct Case {
    const char* file;
    Order order;
  };
  const Case cases[] = {
      {"ly_form_voltas.pdf", {0, 1, 2, 3, 1, 2, 4, 5, 6, 7, 0, 1, 2, 4, 5}},
      {"ms_form_voltas.pdf", {0, 1, 2, 3, 1, 2, 4, 5, 6, 7, 0, 1, 2, 4, 5}},
      {"ly_form_coda.pdf", {0, 1, 2, 3, 4, 5, 1, 2, 3, 6, 7}},
      {"ms_form_coda.pdf", {0, 1, 2, 3, 4, 5, 1, 2, 3, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<PageNotation> pages = read_pages(c.file);
    const std::vector<ReadingBar> bars = collect_bars(pages);
    EXPECT_EQ(bars.size(), 8u);
    EXPECT_EQ(reading_play_order(pages, bars), c.order);
  }
}

// A first ending of two bars broken across a line or a page, whose
// bracket runs on over the next line from after that line's clef and key:
// six sharps or seven flats push its start twelve spaces and more from the
// staff's left end. Both bars close the first pass; the second pass leaves
// them for the second ending.
TEST(PlayOrder, AnEndingRunningOnPastAKeyOfManyAccidentalsIsPlayedWhole) {
  for (const char* pdf : {"mixed/ly_ending_break_six_sharps.pdf", "mixed/ly_ending_page_break_seven_flats.pdf",
                          "mixed/abc_ending_break_six_sharps.pdf", "mixed/ms_ending_break_seven_flats.pdf"}) {
    SCOPED_TRACE(pdf);
    const std::vector<PageNotation> pages = read_pages(pdf);
    const std::vector<ReadingBar> bars = collect_bars(pages);
    ASSERT_EQ(bars.size(), 8u);
    EXPECT_EQ(reading_play_order(pages, bars), (Order{0, 1, 2, 3, 4, 0, 1, 2, 5, 6, 7}));
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
