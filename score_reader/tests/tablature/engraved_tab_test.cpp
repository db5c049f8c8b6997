// Tablature engraved by LilyPond and MuseScore 3 (sources in data/src): the
// fret numbers read as the pitches of the source, column by column, the
// tablature paired with the guitar staff above it, the drop-D annotation
// of a LilyPond page, digits drawn as outlines, and the bars of the staff
// checked against the tablature.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "page/page_pass.hpp"
#include "page/page_test_support.hpp"
#include "tablature/bar_check.hpp"
#include "tablature/tab_reader.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader::tablature {
namespace {

using Columns = std::vector<std::vector<int>>;

// The pitch sets of the columns of a tablature read, left to right.
Columns columns_of(const TabStaffRead& read, float space) {
  std::vector<TabNote> notes = read.notes;
  std::stable_sort(notes.begin(), notes.end(), [](const TabNote& a, const TabNote& b) { return a.x < b.x; });
  Columns out;
  for (const TabColumn& c : tab_columns(notes, 0.5f * space)) {
    std::vector<int> set(c.pitches.begin(), c.pitches.end());
    std::sort(set.begin(), set.end());
    out.push_back(set);
  }
  return out;
}

// The tablature read on the first page of a fixture, with its first staff's space.
struct FixtureTab {
  std::vector<TabStaffRead> reads;
  std::optional<Tuning> tuning;  // what the page leaves
  float space = 0;
  bool has_text = false;
};
FixtureTab fixture_tab(const char* file) {
  const PagePrimitives page = testing::fixture_page(file);
  const PagePass pass = run_page_pass(page);
  FixtureTab out;
  out.has_text = !page.texts.empty();
  if (pass.staves.empty()) return out;
  out.space = pass.staves[0].space;
  out.reads = read_tab_staves({pass.staves, pass.tab_staves, pass.page_size[0], pass.page_size[1], page}, out.tuning);
  return out;
}

// ly_guitar.ly and ly_tab.ly, as sounding pitches.
const Columns kGuitar{{64}, {67}, {71}, {76}, {71}, {67}, {64}, {57}, {60}, {64}, {69}, {64},
                      {60}, {57}, {62}, {66}, {69}, {74}, {72}, {71}, {69}, {67}, {64}};
const Columns kTab{{40}, {45},         {50}, {55}, {59}, {64},        {40, 47, 52},
                   {48}, {43, 50, 55}, {64}, {76}, {45}, {45, 52, 57}};
const Columns kDropD{{38}, {45}, {50}, {57}, {38, 45, 50}};

TEST(EngravedTablature, FretsReadAsTheSourcesPitches) {
  const struct {
    const char* file;
    Columns columns;
    std::optional<Tuning> tuning;  // what the page leaves
  } cases[] = {
      {"ly_guitar.pdf", kGuitar, {}},
      {"ly_tab.pdf", kTab, {}},
      {"ms_tab.pdf", kTab, {}},
      {"ly_tab_dropd.pdf", kDropD, Tuning{64, 59, 55, 50, 45, 38}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const FixtureTab tab = fixture_tab(c.file);
    ASSERT_EQ(tab.reads.size(), 1u);
    EXPECT_EQ(tab.reads[0].staff, 0u);
    EXPECT_EQ(columns_of(tab.reads[0], tab.space), c.columns);
    EXPECT_EQ(tab.tuning, c.tuning);
  }
}

// TuxGuitar's two systems of a staff over a tablature staff (the piece of
// tools/tuxguitar_glyphs.java, standard tuning): every fret as the source
// sets it, and on its staves drawn as outlines the bars read stand with the
// tablature's pitches.
TEST(EngravedTablature, TuxGuitar) {
  const FixtureTab tab = fixture_tab("tuxguitar_piece.pdf");
  ASSERT_EQ(tab.reads.size(), 2u);
  EXPECT_EQ(tab.reads[0].staff, 0u);
  EXPECT_EQ(tab.reads[1].staff, 1u);
  EXPECT_EQ(columns_of(tab.reads[0], tab.space), (Columns{{60}, {60}, {57}, {57}, {66}, {65}, {54}}));
  EXPECT_EQ(columns_of(tab.reads[1], tab.space), (Columns{{58}, {59}, {58}, {59}, {58}, {59}, {60}, {65}, {55}, {60}}));
  const auto bytes = testing::read_fixture("tuxguitar_piece.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading r = read_notation(*score);
  ASSERT_EQ(r.pages.size(), 1u);
  const PageNotation& p = r.pages[0];
  EXPECT_EQ(p.tabs.size(), 2u);
  std::vector<std::vector<int>> read;  // the notes of the bars read with notes
  for (const Measure& m : p.measures) {
    if (!m.music) {
      EXPECT_NE(m.music.error(), Culprit::TabDisagrees) << "bar at " << m.x0;
      EXPECT_NE(m.music.error(), Culprit::NoClef) << "bar at " << m.x0;
    } else if (!m.music->notes.empty()) {
      read.emplace_back();
      for (const NoteEvent& e : m.music->notes) read.back().push_back(e.midi);
    }
  }
  EXPECT_EQ(read, (std::vector<std::vector<int>>{{58, 59, 58, 59, 58, 59}, {60}}));
}

// Ghostscript's copy of ly_tab.pdf with every glyph drawn as an outline:
// the digit templates know LilyPond's 0 and 3, not yet its 1 and 2, and
// what they read is right.
TEST(EngravedTablature, DigitsDrawnAsOutlines) {
  const FixtureTab tab = fixture_tab("ly_tab_outlined.pdf");
  EXPECT_FALSE(tab.has_text);
  ASSERT_EQ(tab.reads.size(), 1u);
  std::vector<int> source;
  for (const auto& column : kTab) source.insert(source.end(), column.begin(), column.end());
  std::vector<int> read;
  for (const TabNote& n : tab.reads[0].notes) read.push_back(n.midi);
  std::sort(source.begin(), source.end());
  std::sort(read.begin(), read.end());
  EXPECT_GE(read.size(), 14u);
  EXPECT_TRUE(std::includes(source.begin(), source.end(), read.begin(), read.end()));
}

// The second page of ly_tab_dropd.pdf names no tuning: its bars agree with
// its tablature only in the drop-D tuning the first page left.
TEST(EngravedTablature, ReadingPairsTheTablatureAndKeepsTheBars) {
  const struct {
    const char* file;
    std::size_t pages;
    std::size_t tabs;  // on each page
    std::size_t bars;  // of the staff on all pages, every one read
  } cases[] = {{"ly_guitar.pdf", 1, 1, 4},
               {"ly_tab.pdf", 1, 1, 3},
               {"ms_tab.pdf", 1, 1, 3},
               {"ly_tab_dropd.pdf", 2, 1, 4},
               {"ly_tab_alone.pdf", 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto bytes = testing::read_fixture(c.file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score);
    const NotationReading r = read_notation(*score);
    ASSERT_EQ(r.pages.size(), c.pages);
    std::size_t bars = 0;
    for (const PageNotation& p : r.pages) {
      ASSERT_EQ(p.tabs.size(), c.tabs);
      bars += p.measures.size();
      if (!c.tabs) continue;
      EXPECT_EQ(p.tabs[0].staff, 0u);
      EXPECT_GT(p.tabs[0].top, p.staves[0].bottom);
      for (const Measure& m : p.measures) {
        EXPECT_TRUE(m.music) << "bar at " << m.x0;
        if (!m.music) {
          EXPECT_NE(m.music.error(), Culprit::TabDisagrees) << "bar at " << m.x0;
        }
      }
    }
    EXPECT_EQ(bars, c.bars);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader::tablature
