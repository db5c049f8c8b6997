// The crop suggested from the pages' ink and the drag rule of a crop edge.

#include "tolvarine/core/score_map/crop_box.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace tolvarine::core;

namespace {

using Box = std::optional<NormRect>;
using Size = std::pair<float, float>;

// Compares with a tolerance, since the edges come from float divisions and sums that need not land
// on the decimal written in a case.
void expect_near(const NormRect& a, const NormRect& b) {
  EXPECT_NEAR(a.left, b.left, 1e-6);
  EXPECT_NEAR(a.top, b.top, 1e-6);
  EXPECT_NEAR(a.right, b.right, 1e-6);
  EXPECT_NEAR(a.bottom, b.bottom, 1e-6);
}

TEST(CropBox, TheUnionOfThePagesInkWithItsMargin) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<Box> boxes;
    std::vector<Size> sizes;
    NormRect box;
  };
  // The margin is ten points divided by the page's size, so a 100 by 200 page adds 0.1 at the
  // sides and 0.05 above and below: 0.2 becomes 0.1 and 0.3 becomes 0.25. Each page gets its
  // margin before the union is clamped; in the joined case 0.02 - 0.1 stops at 0 and 0.6 + 0.1
  // gives the bottom 0.7.
  const Case cases[] = {
      {"no page", {}, {}, {0, 0, 1, 1}},
      {"no page has ink", {std::nullopt, std::nullopt}, {{100, 100}, {100, 100}}, {0, 0, 1, 1}},
      {"ten points round the ink", {NormRect{0.2f, 0.3f, 0.6f, 0.7f}}, {{100, 200}}, {0.1f, 0.25f, 0.7f, 0.75f}},
      {"an unknown size is a letter page",
       {NormRect{0.5f, 0.5f, 0.8f, 0.9f}},
       {},
       {0.5f - 10 / 612.0f, 0.5f - 10 / 792.0f, 0.8f + 10 / 612.0f, 0.9f + 10 / 792.0f}},
      {"a page of no size has no margin", {NormRect{0.2f, 0.2f, 0.6f, 0.6f}}, {{0, -5}}, {0.2f, 0.2f, 0.6f, 0.6f}},
      {"two pages joined, clamped to the page",
       {NormRect{0.02f, 0.3f, 0.5f, 0.6f}, std::nullopt, NormRect{0.4f, 0.1f, 0.97f, 0.5f}},
       {{100, 100}, {100, 100}, {100, 100}},
       {0, 0, 1, 0.7f}},
      {"a tiny corner is 0.2 across, from at most 0.8",
       {NormRect{0.95f, 0.95f, 0.96f, 0.96f}},
       {{1000, 1000}},
       {0.8f, 0.8f, 1.0f, 1.0f}},
      {"not a number", {NormRect{nan, nan, nan, nan}}, {{100, 100}}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_near(document_crop_box(c.boxes, c.sizes), c.box);
  }
  // Only the first 30 pages count.
  std::vector<Box> pages(31);
  // Index 30 is the 31st page. Its ink would give a smaller box if it were counted, so the full
  // page shows that it was left out.
  pages[30] = NormRect{0.4f, 0.4f, 0.6f, 0.6f};
  expect_near(document_crop_box(pages, {}), {0, 0, 1, 1});
}

TEST(CropBox, AnEdgeStopsShortOfItsPartner) {
  const NormRect crop{0.1f, 0.1f, 0.9f, 0.9f};
  struct Case {
    std::uint8_t edge;
    float value;
    NormRect moved;
  };
  // Edges 0 to 3 are left, top, right and bottom, and an edge stays 0.2 from its partner: the left
  // one dragged to 0.95 stops at 0.9 - 0.2 = 0.7. A value that is not finite or an unknown edge,
  // such as 7, leaves the crop as it was.
  const Case cases[] = {
      {0, 0.3f, {0.3f, 0.1f, 0.9f, 0.9f}},
      {0, 0.95f, {0.7f, 0.1f, 0.9f, 0.9f}},
      {0, -0.5f, {0, 0.1f, 0.9f, 0.9f}},
      {1, 0.8f, {0.1f, 0.7f, 0.9f, 0.9f}},
      {2, 1.5f, {0.1f, 0.1f, 1, 0.9f}},
      {2, 0.05f, {0.1f, 0.1f, 0.3f, 0.9f}},
      {3, 0.5f, {0.1f, 0.1f, 0.9f, 0.5f}},
      {3, -1, {0.1f, 0.1f, 0.9f, 0.3f}},
      {0, NAN, crop},
      {3, INFINITY, crop},
      {7, 0.5f, crop},
  };
  for (const auto& c : cases) {
    // The edge is cast because a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(testing::Message() << int(c.edge) << " to " << c.value);
    expect_near(clamp_crop_edge(crop, c.edge, c.value), c.moved);
  }
}

}  // namespace
