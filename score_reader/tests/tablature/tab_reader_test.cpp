// The tablature reader on small drawn pages: pairing a tablature staff with
// the staff above it, fret numbers from text runs and from digits drawn as
// outlines, and the tuning from string names, string annotations, the
// reading's earlier pages or the standard tuning.
#include <gtest/gtest.h>

#include "page/page_test_support.hpp"
#include "tablature/tab_reader.hpp"

namespace tolvarine::score_reader::tablature {
namespace {

using testing::kPageH;
using testing::kPageW;
using testing::staff_at;

// A tablature staff of six lines `space` apart from `top`, points.
StaffLines tab_at(float top, float space = 10) { return {top, top + 5 * space, 50, 550, space, 6}; }

// A text run centred at (cx, cy), points; `size` is the font size.
PageText run(std::string text, float cx, float cy, float width = 6, float size = 8) {
  // The box goes left, top, right, bottom, x over the page's width and y over its height; the font
  // size is a fraction of the height too. Cases can therefore be written in points, while the
  // reader gets the fractions a page holds.
  return {std::move(text),
          {(cx - width / 2) / kPageW, (cy - size / 2) / kPageH, (cx + width / 2) / kPageW, (cy + size / 2) / kPageH},
          size / kPageH};
}

// The staff at 100 (bottom 140) and a tab frame 3 spaces below it.
const std::vector<StaffLines> kStaff{staff_at(100)};
// Its lines stand at 170, 180 and so on to 220, which line_y has to match; a change of top or
// space here must be made there as well.
const std::vector<StaffLines> kTab{tab_at(170)};
float line_y(std::size_t line) { return 170 + 10 * static_cast<float>(line); }

// `tuning` goes both ways: it brings in what earlier pages left and holds what this page leaves,
// so a test sets it before the call and checks it after.
std::vector<TabStaffRead> read(const std::vector<StaffLines>& staves, const std::vector<StaffLines>& tabs,
                               const PagePrimitives& page, std::optional<Tuning>& tuning) {
  return read_tab_staves({staves, tabs, kPageW, kPageH, page}, tuning);
}

// Keeps the reader's own order, without sorting, so the expected lists also pin the order in which
// notes come out.
std::vector<int> midis(const TabStaffRead& r) {
  std::vector<int> out;
  for (const TabNote& n : r.notes) out.push_back(n.midi);
  return out;
}

TEST(ParseNoteName, Names) {
  // The wanted number is a pitch class from 0 to 11, so a sign can wrap round: Cb is 11 and B# is
  // 0. Spaces around the name are ignored, and the sign may be ASCII or Unicode. A lower-case
  // letter, H, a double sharp or an empty text names no note.
  const struct {
    const char* text;
    std::optional<int> want;
  } cases[] = {{"E", 4},       {" A ", 9}, {"C#", 1}, {"Cb", 11},  {"B#", 0},  {"B\u266D", 10},
               {"F\u266F", 6}, {"e", {}},  {"H", {}}, {"C##", {}}, {"Cx", {}}, {"", {}}};
  for (const auto& c : cases) {
    const auto got = parse_note_name(c.text);
    EXPECT_EQ(got ? std::optional<int>(*got) : std::nullopt, c.want) << c.text;
  }
}

TEST(ReadTabStaves, PairsWithTheLowestStaffAboveWithin16Spaces) {
  // The limit is exclusive: the staff at 100 ends at 140, so 159 points below are 15.9 spaces and
  // pair, 160 do not. A staff takes one tablature at most. In the last case the tablature at 210
  // takes staff 1; the one at 280 finds it taken and falls back to staff 0, whose bottom is 140
  // points up, 14 spaces and still within reach.
  const struct {
    const char* name;
    std::vector<StaffLines> staves, tabs;
    std::vector<std::size_t> paired;  // staff of each tablature read
  } cases[] = {
      {"15.9 spaces below", {staff_at(100)}, {tab_at(140 + 159)}, {0}},
      {"16 spaces below", {staff_at(100)}, {tab_at(140 + 160)}, {}},
      {"above the staff", {staff_at(300)}, {tab_at(200)}, {}},
      {"beside it", {staff_at(100, 10, 50, 250)}, {StaffLines{170, 220, 300, 550, 10, 6}}, {}},
      {"two under one staff: the second dropped", {staff_at(100)}, {tab_at(170), tab_at(240)}, {0}},
      {"two under two staves", {staff_at(100), staff_at(160)}, {tab_at(210), tab_at(280)}, {1, 0}},
  };
  for (const auto& c : cases) {
    std::optional<Tuning> tuning;
    std::vector<std::size_t> got;
    // The page is blank, yet a paired tablature still yields a read, so pairing is tested apart
    // from any fret number.
    for (const TabStaffRead& r : read(c.staves, c.tabs, PagePrimitives{}, tuning)) got.push_back(r.staff);
    EXPECT_EQ(got, c.paired) << c.name;
  }
}

TEST(ReadTabStaves, FretNumbersOfTextRuns) {
  // Line 2 is the G string (55) in standard tuning.
  const float half = 0.55f * 8 * 0.5f;  // one character's half width at size 8
  const struct {
    const char* name;
    std::vector<PageText> runs;
    std::vector<int> midi;
    std::vector<float> x;
  } cases[] = {
      {"12", {run("12", 200, line_y(2))}, {67}, {200}},
      {"1 2 at the first and last word", {run("1 2", 200, line_y(2), 20)}, {56, 57}, {190 + half, 210 - half}},
      {"1 2 3: the middle word by its characters",
       {run("1 2 3", 200, line_y(2), 20)},
       {56, 57, 58},
       {190 + half, 200, 210 - half}},
      {"25", {run("25", 200, line_y(2))}, {}, {}},
      {"x", {run("x", 200, line_y(2))}, {}, {}},
      {"1 x: nothing of the run", {run("1 x", 200, line_y(2))}, {}, {}},
      {"(0) <7> 5.",
       {run("(0)", 100, line_y(2)), run("<7>", 200, line_y(2)), run("5.", 300, line_y(2))},
       {55, 62, 60},
       {100, 200, 300}},
      {"between lines", {run("3", 200, line_y(2) + 5)}, {}, {}},
      {"on line 0 and line 5", {run("3", 200, line_y(0)), run("0", 300, line_y(5))}, {67, 40}, {200, 300}},
      {"below the sixth line", {run("3", 200, line_y(6))}, {}, {}},
      {"right of the frame", {run("3", 560, line_y(2))}, {}, {}},
      {"a digit in the left margin", {run("3", 60, line_y(2))}, {}, {}},
      {"1 and 0 close: 10", {run("1", 200, line_y(2), 4), run("0", 204.5f, line_y(2), 4)}, {65}, {202.25f}},
      {"1 and 0 apart", {run("1", 200, line_y(2), 4), run("0", 210, line_y(2), 4)}, {56, 55}, {200, 210}},
      {"1 2 3 touching: 123 dropped",
       {run("1", 200, line_y(2), 4), run("2", 204, line_y(2), 4), run("3", 208, line_y(2), 4)},
       {},
       {}},
  };
  for (const auto& c : cases) {
    PagePrimitives page;
    page.texts = c.runs;
    std::optional<Tuning> tuning;
    const auto reads = read(kStaff, kTab, page, tuning);
    ASSERT_EQ(reads.size(), 1u) << c.name;
    EXPECT_EQ(midis(reads[0]), c.midi) << c.name;
    // Stops the case before the loop below indexes past the notes read.
    ASSERT_EQ(reads[0].notes.size(), c.x.size()) << c.name;
    for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(reads[0].notes[i].x, c.x[i], 0.01) << c.name;
    // The standard tuning gives these pitches but is not recorded, so a later page can still tell
    // that no tuning was named.
    EXPECT_FALSE(tuning) << c.name;
  }
}

// The mask of an outline seven (one contour, aspect 0.65), a space high.
PagePrimitives drawn_seven(float cx, float cy) {
  PagePrimitives page;
  ShapeRecord s;
  // 6.5 by 10 points in page fractions; the height equals the space of kTab, so the shape has the
  // size of a digit on that staff.
  s.box = {(cx - 3.25f) / kPageW, (cy - 5) / kPageH, (cx + 3.25f) / kPageW, (cy + 5) / kPageH};
  s.print = {0x1830307060ffffffull, 0x0c0c0c0c0c1c1818ull};
  s.parts = 1;
  page.shapes.push_back(s);
  return page;
}

TEST(ReadTabStaves, DrawnDigitsOnlyOnPagesWithoutText) {
  std::optional<Tuning> tuning;
  PagePrimitives page = drawn_seven(200, line_y(1));
  auto reads = read(kStaff, kTab, page, tuning);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(midis(reads[0]), std::vector<int>{66});  // B string, fret 7
  // The title stands at y 20, far from the tablature: the mere presence of text on the page turns
  // the outline digits off, wherever that text is.
  page.texts.push_back(run("Title", 300, 20, 40));
  reads = read(kStaff, kTab, page, tuning);
  EXPECT_TRUE(reads[0].notes.empty());
}

TEST(ReadTabStaves, Tuning) {
  // Puts one name on each line from the top, 10 points inside the frame's left edge. With fewer
  // than six names the lowest lines stay unnamed.
  auto letters = [](std::vector<const char*> names) {
    std::vector<PageText> out;
    for (std::size_t k = 0; k < names.size(); ++k) out.push_back(run(names[k], 60, line_y(k)));
    return out;
  };
  // A fret 3 on line 0 and a fret 0 on line 5 show the tuning of those strings
  // (one-digit runs are read line by line).
  const std::vector<PageText> frets{run("0", 300, line_y(5)), run("3", 320, line_y(0))};
  const struct {
    const char* name;
    std::vector<PageText> runs;
    std::optional<Tuning> before;
    std::vector<int> midi;
    std::optional<Tuning> after;
  } cases[] = {
      {"standard", {}, {}, {67, 40}, {}},
      {"letters E B G D A E", letters({"E", "B", "G", "D", "A", "E"}), {}, {67, 40}, Tuning{64, 59, 55, 50, 45, 40}},
      {"letters E B G D A D", letters({"E", "B", "G", "D", "A", "D"}), {}, {67, 38}, Tuning{64, 59, 55, 50, 45, 38}},
      {"letters on five lines", letters({"E", "B", "G", "D", "A"}), {}, {67, 40}, {}},
      {"two letters on one line",
       [&] {
         auto r = letters({"E", "B", "G", "D", "A", "E"});
         r.push_back(run("D", 62, line_y(5)));
         return r;
       }(),
       Tuning{62, 57, 53, 48, 43, 38},
       {65, 38},
       Tuning{62, 57, 53, 48, 43, 38}},
      {"circled six = D", {run("\u2465 = D", 300, 30, 30)}, {}, {67, 38}, Tuning{64, 59, 55, 50, 45, 38}},
      {"6=D over two runs",
       {run("6", 300, 30, 4), run("=D", 306, 30, 8)},
       {},
       {67, 38},
       Tuning{64, 59, 55, 50, 45, 38}},
      {"6 a hair lower than =D",
       {run("=D", 306, 29.999f, 8), run("6", 300, 30, 4)},
       {},
       {67, 38},
       Tuning{64, 59, 55, 50, 45, 38}},
      {"circled three = G#", {run("\u2462=G#", 300, 30, 30)}, {}, {67, 40}, Tuning{64, 59, 56, 50, 45, 40}},
      {"an annotation changes the earlier tuning",
       {run("\u2460=F", 300, 30, 30)},
       Tuning{62, 57, 53, 48, 43, 38},
       {68, 38},
       Tuning{65, 57, 53, 48, 43, 38}},
      {"seven is no string", {run("7=D", 300, 30, 30)}, {}, {67, 40}, {}},
      {"the earlier tuning stays", {}, Tuning{62, 57, 53, 48, 43, 38}, {65, 38}, Tuning{62, 57, 53, 48, 43, 38}},
  };
  for (const auto& c : cases) {
    PagePrimitives page;
    page.texts = c.runs;
    page.texts.insert(page.texts.end(), frets.begin(), frets.end());
    // A copy, since the reader may overwrite it; the case keeps its own starting value.
    std::optional<Tuning> tuning = c.before;
    const auto reads = read(kStaff, kTab, page, tuning);
    ASSERT_EQ(reads.size(), 1u) << c.name;
    EXPECT_EQ(midis(reads[0]), c.midi) << c.name;
    EXPECT_EQ(tuning, c.after) << c.name;
  }
}

TEST(ReadTablature, RecordsInPageFractions) {
  PagePrimitives page;
  std::vector<Measure> measures;
  std::optional<Tuning> tuning;
  // The measures are empty: a tablature paired with a staff is recorded even where there are no
  // bars to check against it.
  const std::vector<TabStaff> tabs = read_tablature({kStaff, kTab, kPageW, kPageH, page}, measures, tuning, {false},
                                                    {true});
  ASSERT_EQ(tabs.size(), 1u);
  // Top, bottom, left and right, then the index of the staff it belongs to. The expected values
  // are the same points divided by the page size.
  EXPECT_EQ(tabs[0], (TabStaff{170 / kPageH, 220 / kPageH, 50 / kPageW, 550 / kPageW, 0}));
}

}  // namespace
}  // namespace tolvarine::score_reader::tablature
