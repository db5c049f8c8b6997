// Staves found from the horizontal lines of engraved pages (counted on the
// pages as mutool draws them) and of small drawn pages that sit on the edges
// of the rules: a spacing break, a trimmed ledger-like row, a run opened by
// ledger rows and broken inside its staff, short pieces beside a line,
// tablature asked for as five lines, the tighter gap of the Maestro fonts,
// cue-size rows, a staff set smaller in its system and lines drawn as
// overlapping pieces.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "page/staff_detection.hpp"
#include "page_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::fixture_page;

TEST(FindStaves, EngravedPages) {
  const struct {
    const char* file;
    std::size_t staves, tab_staves;
  } cases[] = {
      {"ly_piano.pdf", 2, 0},  {"ly_piano_disguised.pdf", 2, 0}, {"ly_choir.pdf", 2, 0},  {"ly_guitar.pdf", 1, 1},
      {"ms_piece.pdf", 1, 0},  {"ms_dense.pdf", 4, 0},           {"tex_piece.pdf", 1, 0}, {"abc_tune.pdf", 1, 0},
      {"vrv_piece.pdf", 2, 0}, {"ms_bravura.pdf", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const PagePrimitives page = fixture_page(c.file);
    const float w = std::max(page.page_size[0], 1.0f), h = std::max(page.page_size[1], 1.0f);
    std::vector<StaffLines> unmade;
    const auto staves = find_staves(page, w, h, 5, &unmade);
    const auto tabs = find_staves(page, w, h, 6);
    ASSERT_EQ(staves.size(), c.staves);
    EXPECT_EQ(tabs.size(), c.tab_staves);
    // Both found from rows gathered once, as each is found alone.
    const StavesAndTablature both = find_staves_and_tablature(page, w, h);
    EXPECT_EQ(both.staves, staves);
    EXPECT_EQ(both.unmade, unmade);
    EXPECT_EQ(both.tab_staves, tabs);
    for (std::size_t i = 0; i < staves.size(); ++i) {
      const StaffLines& s = staves[i];
      EXPECT_EQ(s.lines, 5);
      EXPECT_NEAR(s.space, (s.bottom - s.top) / 4, 1e-4);
      EXPECT_GT(s.space, 3.0f);
      EXPECT_LT(s.space, 12.0f);
      EXPECT_GT(s.x1 - s.x0, 0.3f * w);
      if (i > 0) {
        EXPECT_GT(s.top, staves[i - 1].bottom);
      }
    }
  }
}

// A page 600 by 800 points with lines drawn at the given heights (points).
struct Line {
  float y, x0, x1;
};
PagePrimitives drawn(const std::vector<Line>& lines, std::string producer = "", std::string font = "") {
  PagePrimitives p;
  p.page_size = {600, 800};
  for (const Line& l : lines) p.horizontal_lines.push_back({l.y / 800, l.x0 / 600, l.x1 / 600});
  p.producer = std::move(producer);
  p.engraver = EngraverProfile::of(p.producer);
  if (!font.empty()) {
    TextGlyph g;
    g.font = font;
    p.glyphs.push_back(g);
  }
  return p;
}

std::vector<Line> evenly(float top, float gap, int count, float x0 = 50, float x1 = 550) {
  std::vector<Line> out;
  for (int i = 0; i < count; ++i) out.push_back({top + gap * static_cast<float>(i), x0, x1});
  return out;
}

std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A drawn page, the lines of staff asked for and the tops of the staves found.
struct DrawnCase {
  const char* name;
  PagePrimitives page;
  std::uint8_t lines;
  std::vector<float> tops;
};

void expect_staff_tops(std::span<const DrawnCase> cases) {
  for (const DrawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> tops;
    for (const StaffLines& s : find_staves(c.page, 600, 800, c.lines)) tops.push_back(s.top);
    ASSERT_EQ(tops.size(), c.tops.size());
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], c.tops[i], 1e-3);
  }
}

// The page with a vertical line at x from y_from to y_to (points).
PagePrimitives joined(const std::vector<Line>& lines, float x, float y_from, float y_to) {
  PagePrimitives p = drawn(lines);
  p.vertical_lines.push_back({x / 600, y_from / 800, y_to / 800});
  return p;
}

TEST(FindStaves, DrawnEdges) {
  const DrawnCase cases[] = {
      {"nothing", drawn({}), 5, {}},
      {"lines too short", drawn(evenly(100, 8, 5, 50, 130)), 5, {}},
      {"a sixth line 16 % further breaks the run",
       drawn(evenly(100, 8, 5) + std::vector<Line>{{141.28f, 50, 550}}),
       5,
       {100}},
      {"a sixth line 14 % further joins it", drawn(evenly(100, 8, 5) + std::vector<Line>{{141.1f, 50, 550}}), 5, {}},
      {"a short row inside the run is trimmed",
       drawn(evenly(100, 8, 5) + std::vector<Line>{{140, 200, 420}}),
       5,
       {100}},
      {"six lines asked as five", drawn(evenly(100, 8, 6)), 5, {}},
      {"six lines asked as six", drawn(evenly(100, 8, 6)), 6, {100}},
      {"two staves one run apart", drawn(evenly(100, 8, 5) + evenly(140, 8, 5)), 5, {}},
      {"two staves apart", drawn(evenly(100, 8, 5) + evenly(200, 8, 5)), 5, {100, 200}},
      {"1.9-point gaps", drawn(evenly(100, 1.9f, 5)), 5, {}},
      {"1.9-point gaps in Maestro", drawn(evenly(100, 1.9f, 5), "", "Maestro"), 5, {100}},
      {"1.9-point gaps in maestro", drawn(evenly(100, 1.9f, 5), "", "maestro"), 5, {}},
      {"a cue-size staff beside a normal one", drawn(evenly(100, 2.2f, 5) + evenly(200, 8, 5)), 5, {200}},
      {"small staves alone", drawn(evenly(100, 2.2f, 5) + evenly(200, 2.2f, 5)), 5, {100, 200}},
      // A staff set at half size over a normal one, the system's start bar
      // joining them at their common left end.
      {"a half-size staff joined to a normal one",
       joined(evenly(100, 2.25f, 5) + evenly(130, 4.5f, 5), 50, 100, 148),
       5,
       {100, 130}},
      {"a half-size staff with a bar line through it only",
       joined(evenly(100, 2.25f, 5) + evenly(130, 4.5f, 5), 50, 100, 109),
       5,
       {130}},
      {"a half-size staff starting further right",
       joined(evenly(100, 2.25f, 5, 80) + evenly(130, 4.5f, 5), 50, 100, 148),
       5,
       {130}},
      {"a half-size staff joined nowhere", drawn(evenly(100, 2.25f, 5) + evenly(130, 4.5f, 5)), 5, {130}},
      {"a stem's foot 0.39 above the top line",
       drawn(evenly(100, 8, 5) + std::vector<Line>{{99.61f, 300, 305}}),
       5,
       {100}},
      // LilyPond: two flat beams over the staff, their edges rows of their
      // own, and the feet of two stems just above its top line.
      {"flat beams over a staff and stems' feet on its top line",
       drawn(evenly(356.56f, 4.98f, 5) + std::vector<Line>{{348.1f, 212, 320},
                                                           {348.1f, 444, 547},
                                                           {350.09f, 212, 320},
                                                           {350.09f, 444, 547},
                                                           {356.17f, 315, 320.4f},
                                                           {356.17f, 500.7f, 506.1f}}),
       5,
       {356.56f}},
      // LilyPond: flat beams inside the staff, the first beam's edges on
      // either side of its fourth line, the second one's around its third.
      {"flat beams along the staff's third and fourth lines",
       drawn(evenly(387.6f, 4.98f, 5) +
             std::vector<Line>{{396.56f, 260, 462}, {398.56f, 260, 462}, {400.6f, 84, 462}, {402.54f, 84, 462}}),
       5,
       {387.6f}},
      // LilyPond: a flat beam just under the top line, its upper edge a row
      // between the top and second lines, its lower edge along the second.
      {"a flat beam between the top and second lines",
       drawn(evenly(98.719f, 4.981f, 5, 28.6f, 566.7f) +
             std::vector<Line>{{101.758f, 90.2f, 401.6f}, {103.7f, 90.2f, 401.6f}}),
       5,
       {98.719f}},
      // LilyPond: eighths high over the staff, stems down, their flat beams
      // drawn along the middle line; the rows of ledger lines over the staff
      // are shorter than the beams' edges, the lowest one near a staff
      // line's length.
      {"ledger rows over a staff, beams' edges along its middle line",
       drawn(evenly(41.43f, 4.98f, 5, 20.1f, 399.4f) + std::vector<Line>{{26.49f, 85.7f, 223.7f},
                                                                         {31.47f, 85.7f, 283.4f},
                                                                         {36.45f, 74.1f, 306.3f},
                                                                         {50.40f, 75.4f, 227.2f},
                                                                         {52.39f, 75.4f, 227.2f}}),
       5,
       {41.43f}},
  };
  expect_staff_tops(cases);
}

// A short last system: its lines cover under 15 % of the page's width, and it
// is a staff only where it stands between bar lines across it, its start on a
// line of its own or at the start of a staff above, and is ten spaces long.
TEST(FindStaves, ShortSystems) {
  struct Bar {
    float x, y0, y1;
  };
  const auto with_bars = [](PagePrimitives p, const std::vector<Bar>& bars) {
    for (const Bar& b : bars) p.vertical_lines.push_back({b.x / 600, b.y0 / 800, b.y1 / 800});
    return p;
  };
  const DrawnCase cases[] = {
      {"two staves between a start line and end lines",
       with_bars(drawn(evenly(100, 4.5f, 5, 50, 133) + evenly(150, 4.5f, 5, 50, 133)),
                 {{50.4f, 100, 168}, {131.9f, 100, 118}, {131.9f, 150, 168}}),
       5,
       {100, 150}},
      {"no line at the end", with_bars(drawn(evenly(100, 4.5f, 5, 50, 133)), {{50.4f, 100, 118}}), 5, {}},
      {"no line at the start, alone on the page",
       with_bars(drawn(evenly(100, 4.5f, 5, 50, 133)), {{131.9f, 100, 118}}),
       5,
       {}},
      {"an end line short of the bottom line",
       with_bars(drawn(evenly(100, 4.5f, 5, 50, 133)), {{50.4f, 100, 118}, {131.9f, 100, 115}}),
       5,
       {}},
      {"at the start of a staff above",
       with_bars(drawn(evenly(100, 4.5f, 5) + evenly(200, 4.5f, 5, 50, 130)), {{129, 200, 218}}),
       5,
       {100, 200}},
      {"at another start than the staff above",
       with_bars(drawn(evenly(100, 4.5f, 5) + evenly(200, 4.5f, 5, 80, 160)), {{159, 200, 218}}),
       5,
       {100}},
      {"under ten spaces long",
       with_bars(drawn(evenly(100, 8, 5, 50, 120)), {{50.4f, 100, 132}, {119, 100, 132}}),
       5,
       {}},
      {"six lines asked as five",
       with_bars(drawn(evenly(100, 4.5f, 6, 50, 133)), {{50.4f, 100, 122.5f}, {131.9f, 100, 122.5f}}),
       5,
       {}},
  };
  expect_staff_tops(cases);
}

// A line drawn as three pieces over the same 60 points covers 60 points when
// the iText engraver draws it (too short for a staff line on a 600-point
// page), 180 otherwise.
TEST(FindStaves, OverlappingPieces) {
  std::vector<Line> lines;
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 3; ++k) lines.push_back({100 + 8.0f * static_cast<float>(i), 50, 110});
  EXPECT_EQ(find_staves(drawn(lines, "Acme"), 600, 800, 5).size(), 1u);
  EXPECT_TRUE(find_staves(drawn(lines, "iText 2.1.7"), 600, 800, 5).empty());
}

// Runs of evenly spaced rows no staff is made of are told lost where they
// stand clear of every staff and tablature staff, spaced as a staff of the
// page and half its length at least; on a page without staves, of four rows.
TEST(FindStaves, LostStaves) {
  const struct {
    const char* name;
    PagePrimitives page;
    std::vector<float> lost;  // their tops
  } cases[] = {
      {"every staff read", drawn(evenly(100, 8, 5) + evenly(200, 8, 5)), {}},
      {"four lines of a staff's spacing", drawn(evenly(100, 8, 5) + evenly(200, 8, 4)), {200}},
      {"three of them", drawn(evenly(100, 8, 5) + evenly(200, 8, 3)), {200}},
      {"two are none", drawn(evenly(100, 8, 5) + evenly(200, 8, 2)), {}},
      {"a figure laid just over the bottom line, on the lines' spacing",
       drawn(evenly(100, 8, 5) + evenly(200, 8, 5) + std::vector<Line>{{231.0f, 200, 420}}),
       {200}},
      {"another spacing", drawn(evenly(100, 8, 5) + evenly(200, 5, 4)), {}},
      {"under half the staff's length", drawn(evenly(100, 8, 5) + evenly(200, 8, 4, 50, 280)), {}},
      {"a tablature staff", drawn(evenly(100, 8, 5) + evenly(200, 8, 6)), {}},
      {"four rows on a page without staves", drawn(evenly(200, 8, 4)), {200}},
      {"three rows there", drawn(evenly(200, 8, 3)), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StaffLines> unmade;
    const std::vector<StaffLines> staves = find_staves(c.page, 600, 800, 5, &unmade);
    const std::vector<StaffLines> tabs = find_staves(c.page, 600, 800, 6);
    std::vector<float> tops;
    for (const StaffLines& l : lost_staves(unmade, staves, tabs)) tops.push_back(l.top);
    ASSERT_EQ(tops.size(), c.lost.size());
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], c.lost[i], 1e-3);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
