// The page pass's selections of symbols in a staff's band, heads at an x,
// accepted points and the nearest marked segment end.

#include "page/item_selections.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_glyph;
using testing::bare_pass;
using testing::staff_at;

// A 600 x 800 page with one staff at 100 (space 10) and symbols placed in
// points.
struct Page {
  PagePrimitives primitives;
  PagePass pass = bare_pass(primitives, {staff_at(100)});
  void add(float x, float y, float width, GlyphSymbol symbol, std::optional<std::size_t> staff = 0) {
    pass.symbols.push_back({staff, std::nullopt, add_glyph(primitives, 0, x, y, width), symbol});
  }
};

const GlyphSymbol kHead = GlyphSymbol::head_of(HeadKind::Black);
const GlyphSymbol kRest = GlyphSymbol::rest_of(RestKind::Quarter);

TEST(StaffBandItems, StrictlyBetweenASpaceBeforeAAndB) {
  Page p;
  p.add(90.5f, 120, 8, kHead);  // just right of a - space
  p.add(89.5f, 120, 8, kRest);  // left of it
  p.add(150, 110, 8, kRest);
  p.add(200.5f, 120, 8, kHead);             // right of b
  p.add(120, 120, 8, kHead, 1);             // another staff
  p.add(130, 120, 8, kHead, std::nullopt);  // on no staff
  const std::vector<BandItem> got = staff_band_items(p.pass, 0, 100, 200);
  const std::vector<BandItem> want = {{90.5f, 98.5f, 120, true}, {150, 158, 110, false}};
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_FLOAT_EQ(got[i].x0, want[i].x0);
    EXPECT_FLOAT_EQ(got[i].x1, want[i].x1);
    EXPECT_FLOAT_EQ(got[i].y, want[i].y);
    EXPECT_EQ(got[i].head, want[i].head);
  }
  EXPECT_TRUE(staff_band_items(p.pass, 3, 100, 200).empty());
}

TEST(HeadsAtX, WidenedExtentYRangeAndTheSecondTest) {
  Page p;
  struct Case {
    const char* name;
    float x, y;
    GlyphSymbol symbol;
    float other_y;
    bool kept;
  };
  // The point 100 with width 10: a head from x 92 to 100 reaches it, one
  // from 102.5 does not (widened by 2 only); y range 110..130 widened by 6.
  const Case cases[] = {
      {"over the point", 95, 120, kHead, 300, true},
      {"reaches it widened", 101.9f, 120, kHead, 300, true},
      {"too far right", 102.5f, 120, kHead, 300, false},
      {"a rest", 95, 120, kRest, 300, false},
      {"above the y range", 95, 103.9f, kHead, 300, false},
      {"inside the widened y range", 95, 135.9f, kHead, 300, true},
      {"second y neither near nor between", 95, 120, kHead, 320, false},
      {"second y between the bounds", 95, 120, kHead, 345, true},
  };
  std::vector<TextGlyph> other;
  for (const Case& c : cases) {
    p.add(c.x, c.y, 8, c.symbol);
    TextGlyph g;
    g.y = c.other_y / 2;  // the other list is read at scale 2
    other.push_back(g);
  }
  p.add(95, 120, 8, kHead);  // its glyph is past the other list
  const HeadWindow window{100, 10, 110, 130, other, 2, 300, 10, 340, 350};
  const std::vector<std::size_t> got = heads_at_x(p.pass, window);
  std::vector<std::size_t> want;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].kept) want.push_back(i);
  EXPECT_EQ(got, want);
}

TEST(ScaledAcceptedPoints, TheTestSeesTheScaledForm) {
  const std::vector<SizedPoint> points = {{0.1f, 0.2f, 0.01f}, {0.5f, 0.5f, 0.02f}, {0.9f, 0.1f, 0.03f}};
  const auto got = scaled_accepted_points(points, 600, 800, [](const SizedPoint& q) { return q.size > 10; });
  const std::vector<SizedPoint> want = {{300, 400, 16}, {540, 80, 24}};
  EXPECT_EQ(got, want);
  EXPECT_TRUE(scaled_accepted_points({}, 1, 1, [](const SizedPoint&) { return true; }).empty());
}

TEST(NearestSegmentEnd, OnlySegmentsWithAFlaggedMarkAtAnEnd) {
  // Space 10, sx 2, sy 4; the reference y is 100.
  const std::vector<VerticalLine> segments = {
      {50, 30, 20},  // x 100, ends 80 and 120: a mark at its top end
      {80, 10, 15},  // x 160, ends 40 and 60: its mark is not flagged
      {90, 26, 27},  // x 180, ends 104 and 108: its mark is too far from x
  };
  const std::vector<EndMark> marks = {{96.5f, 99, 85, true}, {150, 156.5f, 60, false}, {175, 175.5f, 106, true}};
  struct Case {
    float d;
    float want;
  };
  const Case cases[] = {{1000, 20}, {5, 5}};
  for (const Case& c : cases) {
    const auto [d, yr] = nearest_segment_end(segments, marks, 2, 4, 10, 100, c.d);
    EXPECT_FLOAT_EQ(d, c.want);
    EXPECT_FLOAT_EQ(yr, 100);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
