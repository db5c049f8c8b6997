/*
 * Checks the pass that gives the staves of a line one common pattern of bar lines, first on
 * hand-built pages, then inside the whole preparation and on engraved scores. The hand-built pages
 * put staves with a settled pattern beside one that departs from it, and compare bar edges before
 * and after. The pass returns an empty optional when it changes nothing, so the tests check the
 * result before they look into it. `prepare_pages_basic` serves as the counterpart without the
 * pass, which shows which step made a change.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "export_parts/export_test_support.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::page_of_systems;
using export_fixtures::read_bar;
using export_fixtures::unread_bar;

// Staves 0 and 1 read in two bars 0.1-0.4-0.7 (the second unread when
// `second_read` is false); staff 2 as given.
PageNotation three_staves(std::vector<Measure> third, bool second_read = true) {
  PageNotation page = page_of_systems({0, 0, 0});
  for (std::uint64_t s = 0; s < 2; ++s) {
    page.measures.push_back(read_bar(s, 0.1f, 0.4f));
    page.measures.push_back(second_read ? read_bar(s, 0.4f, 0.7f) : unread_bar(s, 0.4f, 0.7f, Culprit::Tuplet));
  }
  page.measures.insert(page.measures.end(), third.begin(), third.end());
  return page;
}

// What the tests compare of a bar: its edges, whether it was read, and why not. The floats are
// compared exactly, so an expected edge must be the very value of the bar line the pass took over.
struct Edge {
  float x0, x1;
  bool read;
  Culprit culprit;
  friend bool operator==(const Edge&, const Edge&) = default;
};

// Found by GoogleTest through argument lookup, so a failed comparison prints edges and culprits
// instead of raw bytes.
void PrintTo(const Edge& e, std::ostream* os) {
  *os << e.x0 << "-" << e.x1 << (e.read ? " read" : " unread ") << (e.read ? 0 : int(e.culprit));
}

// Keeps the order of the page's measures, so a change in order within a staff fails a comparison
// too. A read bar has no culprit and gets Empty as a filler, which is why the expected lists below
// pair `true` with Empty.
std::vector<Edge> staff_edges(const PageNotation& page, std::uint64_t staff) {
  std::vector<Edge> out;
  for (const Measure& m : page.measures)
    if (m.staff == staff) out.push_back({m.x0, m.x1, m.music.has_value(), m.music ? Culprit::Empty : m.music.error()});
  return out;
}

TEST(BarlinePass, LinesThatCannotAgreeOnOnePatternStayAsTheyAre) {
  Measure whole = read_bar(2, 0.1f, 0.7f);
  struct Case {
    std::string what;
    PageNotation page;
  };
  // Both staves have four bars, but the lines lie up to 0.02 apart: the first bar is 0.1-0.3 on
  // staff 0 and 0.12-0.31 on staff 1. Equal counts alone are no reason to move a line.
  PageNotation four = page_of_systems({0, 0});
  for (int k = 0; k < 4; ++k) {
    four.measures.push_back(read_bar(0, 0.1f + 0.2f * k, 0.3f + 0.2f * k));
    four.measures.push_back(read_bar(1, 0.12f + 0.2f * k, 0.31f + 0.2f * k));
  }
  // Staff 0 starts with an empty bar at 0.1-0.4 where staff 1 has a read one, so the two staves
  // already share the pattern 0.1-0.4-0.7 and nothing is left to change.
  PageNotation edge = page_of_systems({0, 0});
  edge.measures = {unread_bar(0, 0.1f, 0.4f), read_bar(0, 0.4f, 0.7f), read_bar(1, 0.1f, 0.4f),
                   read_bar(1, 0.4f, 0.7f)};
  const std::vector<Case> cases = {
      {"the same count of bars on every staff, bar lines apart", four},
      {"the bar the pattern needs is unread on every staff that has it", three_staves({whole}, false)},
      {"bar lines 0.006 apart are different bar lines", three_staves({read_bar(2, 0.106f, 0.706f)})},
      {"an empty first bar at the staff's edge counts when a bar of another staff lies over it", edge},
      {"two staves, each with its own pattern",
       [] {
         PageNotation p = page_of_systems({0, 0});
         p.measures = {read_bar(0, 0.1f, 0.4f), read_bar(0, 0.4f, 0.7f), read_bar(1, 0.1f, 0.25f),
                       read_bar(1, 0.25f, 0.5f), read_bar(1, 0.5f, 0.7f)};
         return p;
       }()},
  };
  // Every page goes in alone, so an empty result speaks for that page and not for a neighbour.
  for (const Case& c : cases) EXPECT_FALSE(barline_pass({c.page})) << c.what;
}

TEST(BarlinePass, AStaffThatMissedABarLineGetsTheBarsOfTheOthers) {
  struct Case {
    std::string what;
    std::vector<Measure> third;
    std::vector<Edge> after;
  };
  Measure whole = read_bar(2, 0.1f, 0.7f);
  whole.clef = Clef::F;
  whole.expected = Frac{3, 4};
  // In the last case the bits are 0.15 and 0.05 wide, so the new bar takes Ambiguous from the
  // wider one. It also runs on to 0.7, although the bits stop at 0.6. The bar 0.1-0.4 already fits
  // and stays read.
  const std::vector<Case> cases = {
      {"one read measure over two bars",
       {whole},
       {{0.1f, 0.4f, false, Culprit::DoesNotFill}, {0.4f, 0.7f, false, Culprit::DoesNotFill}}},
      {"bar lines 0.004 apart are one bar line",
       {read_bar(2, 0.104f, 0.704f)},
       {{0.1f, 0.4f, false, Culprit::DoesNotFill}, {0.4f, 0.7f, false, Culprit::DoesNotFill}}},
      {"bits of a bar give way to one bar with the culprit of the largest",
       {read_bar(2, 0.1f, 0.4f), unread_bar(2, 0.4f, 0.55f, Culprit::Ambiguous),
        unread_bar(2, 0.55f, 0.6f, Culprit::UnknownGlyph)},
       {{0.1f, 0.4f, true, Culprit::Empty}, {0.4f, 0.7f, false, Culprit::Ambiguous}}},
  };
  for (const Case& c : cases) {
    // The one-staff page in front has nothing to align. It must come back equal and in its place,
    // since the result holds the whole reading and not just the changed pages.
    const std::vector<PageNotation> pages = {page_of_systems({0}), three_staves(c.third)};
    const auto aligned = barline_pass(pages);
    ASSERT_TRUE(aligned) << c.what;
    ASSERT_EQ(aligned->size(), 2u);
    EXPECT_EQ((*aligned)[0], pages[0]) << c.what;
    const PageNotation& page = (*aligned)[1];
    EXPECT_EQ(staff_edges(page, 2), c.after) << c.what;
    for (std::uint64_t s = 0; s < 2; ++s) EXPECT_EQ(staff_edges(page, s), staff_edges(pages[1], s)) << c.what;
  }
  // `staff_edges` does not show the clef, the expected length or the partial notes. The bars made
  // from `whole` must inherit its clef and expected length, but no partial notes and no culprit
  // position.
  const auto aligned = barline_pass({three_staves({whole})});
  ASSERT_TRUE(aligned);
  for (const Measure& m : (*aligned)[0].measures) {
    if (m.staff != 2) continue;
    EXPECT_EQ(m.clef, Clef::F);
    EXPECT_EQ(m.expected, (Frac{3, 4}));
    EXPECT_FALSE(m.partial);
    EXPECT_FALSE(m.culprit_x);
  }
}

TEST(BarlinePass, PreparationRunsThePassAfterTheRests) {
  // Two whole notes of rest in a meter of 1/1 make two bars. Halving 0.1-0.7 puts the new line at
  // 0.4, just where the other staves have theirs.
  Measure whole = read_bar(2, 0.1f, 0.7f, {2, 1});
  whole.music->written.meter = WrittenMeter{{1, 1}, {}, false};
  const std::vector<PageNotation> pages = {three_staves({whole})};
  const PreparedPages basic = prepare_pages_basic(pages);
  ASSERT_TRUE(basic.changed);
  const std::vector<Edge> split = staff_edges((*basic.changed)[0], 2);
  ASSERT_EQ(split.size(), 2u);
  // Bars split from a rest are read bars. Had the bar line pass cut the measure first, both would
  // be unread with DoesNotFill, as in the cases above; hence the order of the steps matters.
  EXPECT_TRUE(split[0].read && split[1].read);
  // The rest split into the line's two bars: nothing left to align.
  EXPECT_EQ(prepare_pages(pages).changed, basic.changed);
  // Without a rest to expand, the basic preparation leaves this page alone, so the two bars can
  // come only from the bar line pass.
  const std::vector<PageNotation> unsplit = {three_staves({read_bar(2, 0.1f, 0.7f)})};
  const PreparedPages aligned = prepare_pages(unsplit);
  ASSERT_TRUE(aligned.changed);
  EXPECT_EQ(staff_edges((*aligned.changed)[0], 2).size(), 2u);
  EXPECT_FALSE(prepare_pages_basic(unsplit).changed);
}

// Engraved readings: the preparation loses no read bar, adds no line whose
// staves disagree, and leaves the lines of the clean piano pieces (four bars
// to a line on both staves) as they were read.
TEST(BarlinePass, EngravedReadingsKeepTheirReadBars) {
  // Counts the lines in which some staff has another number of bars than the line's first staff.
  // It compares counts, not the places of the bar lines.
  auto disagreeing = [](const std::vector<PageNotation>& pages) {
    std::size_t lines = 0;
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (const auto& line : page_lines(pages[p])) {
        const auto bars = line_staff_bars(pages[p], p, line);
        lines += std::any_of(bars.begin(), bars.end(), [&](const auto& b) { return b.size() != bars[0].size(); });
      }
    return lines;
  };
  for (const char* file : {"long/ly_long.pdf", "long/ms_long.pdf", "ly_piano.pdf", "ms_piece.pdf", "ly_repeats.pdf",
                           "ms_repeats.pdf", "bars/ly_mmrests.pdf", "bars/ms_pickup.pdf"}) {
    SCOPED_TRACE(file);
    const auto bytes = testing::read_fixture(file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score);
    const NotationReading reading = read_notation(*score);
    ASSERT_TRUE(reading.complete());
    const PreparedPages prepared = prepare_pages(reading.pages);
    const auto& pages = prepared.pages_or(reading.pages);
    ASSERT_EQ(pages.size(), reading.pages.size());
    // The count may fall, as aligning lines is the purpose of the pass, but it must not rise.
    EXPECT_LE(disagreeing(pages), disagreeing(reading.pages));
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const auto& before = reading.pages[p].measures;
      for (const Measure& m : before) {
        // Bars without notes are left out of the check because the preparation may rightly split
        // or drop them.
        if (!m.music || m.music->notes.empty()) continue;
        // Whole measures are compared, edges included, so a bar with notes may neither vanish nor
        // be moved or rewritten.
        EXPECT_TRUE(std::any_of(pages[p].measures.begin(), pages[p].measures.end(),
                                [&](const Measure& kept) { return kept == m; }))
            << "page " << p << " staff " << m.staff << " at " << m.x0;
      }
    }
    if (std::string(file).starts_with("long/")) {
      EXPECT_FALSE(prepared.changed);
    }
  }
}

// After the bar lines, lines that hide resting staves are laid out on the
// full layout: the quartet engraved by LilyPond with a line of violins only.
TEST(BarlinePass, LinesWithHiddenStavesComeOutOnTheFullLayout) {
  const auto bytes = testing::read_fixture("parts/ly_quartet.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading reading = read_notation(*score);
  ASSERT_EQ(staff_count_census(reading.pages).size(), 2u);
  const auto passed = barline_pass(reading.pages);
  ASSERT_TRUE(passed);
  // A single key, 4, is left of the two staff counts found before the pass.
  EXPECT_EQ(staff_count_census(*passed), (std::map<std::size_t, std::size_t>{{4, 48}}));
  const PreparedPages prepared = prepare_pages(reading.pages);
  ASSERT_TRUE(prepared.changed);
  EXPECT_EQ(*prepared.changed, *passed);
  // The basic preparation does not touch this reading, so the hidden staves are filled in by the
  // bar line pass and not by an earlier step.
  EXPECT_FALSE(prepare_pages_basic(reading.pages).changed);
}

}  // namespace
}  // namespace tolvarine::score_reader
