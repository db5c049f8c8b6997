// The geometric tests of a note group's drawing.

#include "page/note_group_geometry.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tolvarine::score_reader {
namespace {

TEST(FlatSegmentTest, SetsAsideWhatIsNoFlatBeamOfTheGroup) {
  // Reference x 100, width 10, space 10: g = 3; levels a 50, b 80, c 120.
  const std::vector<base::Point> none;
  // Lies 30 below a segment at height 70, inside the 60 that six spaces make; it alone turns the
  // kept case into one set aside.
  const std::vector<base::Point> under = {{105, 100}};
  // Ordered comparisons with NaN are false, so a bare check for too steep a slope would let such a
  // segment pass.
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

TEST(SidePoints, ByDistanceInUnitsAndHeight) {
  // x 101 is too near and 111 too far; 102 and 110 sit on the limits and count, so 50 comes twice.
  // Heights 25 and 75 each miss the range by 1.
  const std::vector<base::Point> points = {{101, 50}, {102, 50}, {110, 50}, {111, 50}, {105, 25}, {105, 75}};
  // rx 100, unit 10: 0.2 to 1 units is 2 to 10 away; heights 30 - 4 .. 70 + 4.
  EXPECT_EQ(side_point_ys(points, 100, 10, 30, 70, 10), (std::vector<float>{50, 50}));
  const std::vector<PageSegment> segments = {
      {105, 0, 105, 10}, {106, 0, 107, 10}, {120, 0, 120, 10}, {101, 0, 101, 10}};
  // xa 104 and xb 130 with width 10: 2 away from both.
  EXPECT_EQ(side_vertical_lines(segments, 104, 130, 10, 100, 10), (std::vector<PageSegment>{}));
  // With xa at 90 the line at 105 is 15 clear of it, where 104 was only 1 away. Those at 101 and
  // 120 stay out, 1 and 20 from x 100, and the one from 106 to 107 leans.
  EXPECT_EQ(side_vertical_lines(segments, 90, 130, 10, 100, 10), (std::vector<PageSegment>{{105, 0, 105, 10}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
