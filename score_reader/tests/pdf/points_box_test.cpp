// The box of a list of points against the plain walk with std::min and
// std::max it stands for: the same to the bit, a coordinate that is not a
// number passed over and the first of two equal zeros kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "pdf/path_geometry.hpp"

namespace tolvarine::score_reader {
namespace {

Box walked_box(const std::vector<Pt>& points) {
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Pt p : points)
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  return b;
}

std::vector<std::uint32_t> bits(const Box& b) {
  return {std::bit_cast<std::uint32_t>(b.x0), std::bit_cast<std::uint32_t>(b.y0), std::bit_cast<std::uint32_t>(b.x1),
          std::bit_cast<std::uint32_t>(b.y1)};
}

TEST(PointsBox, SameToTheBitAsTheWalk) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Pt> points;
  };
  const std::vector<Case> cases = {
      {"no points", {}},
      {"one point", {{3, -2}}},
      {"a curve's quarters", {{10, 5}, {12.5f, 7}, {14, 4.25f}, {11, 2}, {9.75f, 6}}},
      {"a first point that is not a number", {{nan, nan}, {1, 2}, {-3, 4}}},
      {"a point not a number among others", {{1, 2}, {nan, 7}, {5, nan}, {-1, -2}}},
      {"every point not a number", {{nan, nan}, {nan, nan}}},
      {"a zero then its negative", {{0.0f, 0.0f}, {-0.0f, -0.0f}, {1, 1}}},
      {"a negative zero then a zero", {{-0.0f, -0.0f}, {0.0f, 0.0f}, {-1, -1}}},
      {"infinities", {{INFINITY, -INFINITY}, {2, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(bits(points_box(c.points)), bits(walked_box(c.points))) << c.name;
}

}  // namespace
}  // namespace tolvarine::score_reader
