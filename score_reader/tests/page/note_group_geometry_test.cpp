// The geometric tests of a note group's drawing and of a measure's left edge.

#include "page/note_group_geometry.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tolvarine::score_reader {
namespace {

TEST(StaffStartLines, AtTheLeftEdgeAndReachingIntoTheStaff) {
  // Staff lines 100 to 140 (space 10) from x 50; glyph units scaled by 2.
  const StaffLines staff{100, 140, 50, 550, 10, 5};
  const std::vector<StemLine> lines = {
      {25, 50, 70},     // middle 120, at the edge
      {27.4f, 50, 70},  // 4.8 right of the edge
      {27.6f, 50, 70},  // 5.2 right of it
      {20, 40, 44},     // middle 84: more than a space above
      {20, 44, 48},     // middle 92: within a space
  };
  EXPECT_EQ(staff_start_lines(lines, 2, 2, staff),
            (std::vector<StemLine>{{25, 50, 70}, {27.4f, 50, 70}, {20, 44, 48}}));
}

TEST(FlatSegmentTest, SetsAsideWhatIsNoFlatBeamOfTheGroup) {
  // Reference x 100, width 10, space 10: g = 3; levels a 50, b 80, c 120.
  const std::vector<base::Point> none;
  const std::vector<base::Point> under = {{105, 100}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    PageSegment s;
    const std::vector<base::Point>* points;
    bool aside;
  };
  const Case cases[] = {
      {"sloped", {90, 70, 110, 71}, &none, true},
      {"NaN", {90, nan, 110, nan}, &none, true},
      {"misses the reference x", {101, 70, 110, 70}, &none, true},
      {"longer than four widths", {50, 70, 141, 70}, &none, true},
      {"above the group's middle", {90, 70, 110, 70}, &none, false},
      {"above, with a point within six spaces below it", {90, 70, 110, 70}, &under, true},
      {"between b and c", {90, 100, 110, 100}, &none, false},
      {"below c", {90, 130, 110, 130}, &none, true},
      {"level with a", {90, 50, 110, 50}, &none, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flat_segment_test(c.s, {100, 10, 10, 50, 80, 120, *c.points}), c.aside);
  }
}

TEST(PointsApart, FirstAndThenThePointsNearNoReference) {
  const std::vector<base::Point> points = {{10, 10}, {10, 13}, {30, 10}, {50, 50}};
  const std::vector<base::Point> extra = {{50, 51}};
  // h 8, k 1: near is |dy| < 2 and |dx| < 8.
  EXPECT_EQ(points_apart({0, 0}, points, {12, 10}, extra, 8, 1),
            (std::vector<base::Point>{{0, 0}, {10, 13}, {30, 10}}));
}

TEST(SidePoints, ByDistanceInUnitsAndHeight) {
  const std::vector<base::Point> points = {{101, 50}, {102, 50}, {110, 50}, {111, 50}, {105, 25}, {105, 75}};
  // rx 100, unit 10: 0.2 to 1 units is 2 to 10 away; heights 30 - 4 .. 70 + 4.
  EXPECT_EQ(side_point_ys(points, 100, 10, 30, 70, 10), (std::vector<float>{50, 50}));
  const std::vector<PageSegment> segments = {
      {105, 0, 105, 10}, {106, 0, 107, 10}, {120, 0, 120, 10}, {101, 0, 101, 10}};
  // xa 104 and xb 130 with width 10: 2 away from both.
  EXPECT_EQ(side_vertical_lines(segments, 104, 130, 10, 100, 10), (std::vector<PageSegment>{}));
  EXPECT_EQ(side_vertical_lines(segments, 90, 130, 10, 100, 10), (std::vector<PageSegment>{{105, 0, 105, 10}}));
}

TEST(SegmentYsAt, TheHeightAtAnXNearTheReference) {
  // Space 10, reference y 100, range 90 .. 110 widened by 6.
  struct Case {
    const char* name;
    PageSegment s;
    float xt;
    std::vector<float> ys;
  };
  const Case cases[] = {
      {"sloped, read at xe", {0, 90, 100, 110}, 50, {105}},
      {"upright: the middle", {50, 80, 50, 120}, 50.4f, {100}},
      {"xt past the end", {0, 90, 40, 90}, 41, {}},
      {"out of the range", {0, 120, 100, 120}, 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(segment_ys_at(std::vector<PageSegment>{c.s}, c.xt, 75, 100, 10, 90, 110), c.ys);
  }
}

TEST(AcceptedLineXs, ScaledWithTheirEndsInOrder) {
  const std::vector<StemLine> lines = {{10, 30, 20}, {20, 5, 6}};
  std::vector<StemLine> seen;
  const auto xs = accepted_line_xs(lines, 2, 3, [&](const StemLine& l) {
    seen.push_back(l);
    return l.bottom - l.top > 10;
  });
  EXPECT_EQ(xs, (std::vector<float>{20}));
  EXPECT_EQ(seen, (std::vector<StemLine>{{20, 60, 90}, {40, 15, 18}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
