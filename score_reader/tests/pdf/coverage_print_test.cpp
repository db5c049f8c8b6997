// The coverage print of a path (8 x 16 cells, set where the cell's centre is
// inside the path by the even-odd rule) against a plain count of every
// cell's crossings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "pdf/path_geometry.hpp"

namespace tolvarine::score_reader {
namespace {

CurrentPath path_of(const std::vector<std::vector<Pt>>& subpaths) {
  CurrentPath path;
  for (const auto& sp : subpaths) {
    path.subpaths.add();
    path.subpaths.add_points(sp);
  }
  return path;
}

// Each cell on its own: the crossings of its row's centre line right of its
// centre, an odd count setting it.
CoveragePrint counted_print(const CurrentPath& path, const Box& box) {
  CoveragePrint print{0, 0};
  const float cw = (box.x1 - box.x0) / 8, ch = (box.y1 - box.y0) / 16;
  for (int i = 0; i < 16; ++i) {
    const float y = box.y1 - (i + 0.5f) * ch;
    for (int j = 0; j < 8; ++j) {
      const float cx = box.x0 + (j + 0.5f) * cw;
      int right = 0;
      for (const auto& sp : path.subpaths)
        for (std::size_t k = 0; k < sp.size(); ++k) {
          const Pt a = sp[k], b = sp[(k + 1) % sp.size()];
          if ((y < a.y) != (y < b.y) && cx < a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y)) ++right;
        }
      if (right & 1) print[static_cast<std::size_t>(i / 8)] |= std::uint64_t{1} << (i % 8 * 8 + j);
    }
  }
  return print;
}

TEST(CoveragePrint, EveryCellAsItsOwnCountHasIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<std::vector<Pt>> subpaths;
    Box box;
  };
  const std::vector<Case> cases = {
      {"a square filling the box", {{{0, 0}, {8, 0}, {8, 16}, {0, 16}}}, {0, 0, 8, 16}},
      {"a triangle", {{{0, 0}, {8, 0}, {4, 16}}}, {0, 0, 8, 16}},
      {"a ring: a square inside a square",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}},
       {0, 0, 10, 10}},
      {"a star crossing itself", {{{5, 0}, {8, 10}, {0, 4}, {10, 4}, {2, 10}}}, {0, 0, 10, 10}},
      {"edges past the box on every side", {{{-5, -5}, {15, 2}, {12, 25}, {-3, 18}}}, {0, 0, 10, 20}},
      {"an edge on a row's centre line and one on a cell's centre",
       {{{0.625f, 0.3125f}, {5, 0.3125f}, {3, 9}}},
       {0, 0, 10, 10}},
      {"a shape far from the box", {{{100, 100}, {110, 100}, {105, 110}}}, {0, 0, 10, 10}},
      {"a point that is not a number", {{{0, 0}, {10, 0}, {nan, 5}, {0, 10}}}, {0, 0, 10, 10}},
      {"a box with no width", {{{0, 0}, {10, 0}, {5, 10}}}, {5, 0, 5, 10}},
      // Its cells' centres fall from left to right.
      {"a triangle in a box running right to left", {{{0, 0}, {10, 0}, {3, 10}}}, {10, 0, 0, 10}},
      {"a star in a box running right to left", {{{5, 0}, {8, 10}, {0, 4}, {10, 4}, {2, 10}}}, {10, 0, 0, 10}},
  };
  for (const Case& c : cases) {
    const CurrentPath path = path_of(c.subpaths);
    EXPECT_EQ(coverage_print(path, c.box), counted_print(path, c.box)) << c.name;
  }
  // A filled square sets every cell, nothing sets none.
  const CoveragePrint all{~std::uint64_t{0}, ~std::uint64_t{0}};
  EXPECT_EQ(coverage_print(path_of({{{0, 0}, {8, 0}, {8, 16}, {0, 16}}}), {0, 0, 8, 16}), all);
  EXPECT_EQ(coverage_print(path_of({}), {0, 0, 8, 16}), (CoveragePrint{0, 0}));
}

}  // namespace
}  // namespace tolvarine::score_reader
