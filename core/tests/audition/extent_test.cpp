// The passage around a played position and the verdict picture's size.
#include "tolvarine/core/audition/extent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tolvarine::core::audition {
namespace {

TEST(PassageExtent, TheNearestGroupsWholeSpan) {
  const std::vector<GroupedSpan> spans{{1, 0.1f, 0.3f}, {2, 0.2f, 0.5f}, {1, 0.4f, 0.6f}, {2, NAN, 0.9f}};
  const struct {
    float x;
    std::pair<float, float> extent;
  } cases[] = {
      {0.25f, {0.1f, 0.6f}},  // inside group 1's first span and group 2's
      {0.45f, {0.2f, 0.9f}},  // inside spans of both groups: the first of them, of group 2
      {0.95f, {0.1f, 0.6f}},  // past everything: a span with a NaN bound is never the nearest
      {0.05f, {0.1f, 0.6f}},
  };
  for (const auto& c : cases) EXPECT_EQ(nearest_group_extent(spans, c.x), c.extent) << c.x;
  const std::vector<GroupedSpan> one{{7, 0.2f, 0.4f}};
  EXPECT_EQ(nearest_group_extent(one, 0.9f), std::make_pair(0.2f, 0.4f));
  EXPECT_EQ(nearest_group_extent({}, 0.3f), std::make_pair(0.3f, 0.3f));
}

TEST(PassageExtent, TheVerdictPictureIs512OnItsLongerSide) {
  using Size = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(verdict_picture_size(0, 0, 0.5f, 0.5f, 1), Size(512, 512));
  EXPECT_EQ(verdict_picture_size(0, 0, 0.4f, 0.1f, 1), Size(512, 128));
  EXPECT_EQ(verdict_picture_size(0, 0.3f, 0.2f, 0.3f, 1), Size(512, 1));  // no height
  EXPECT_EQ(verdict_picture_size(0, 0, 0.1f, 0.4f, 2), Size(256, 512));
  EXPECT_EQ(verdict_picture_size(0.5f, 0, 0.1f, 0.1f, 1), Size(1, 512));  // reversed: no width
  // The crop boxes of bars, at the page's aspect.
  struct Case {
    float left, top, right, bottom, aspect;
    Size size;
  };
  const Case cases[] = {
      {0.1f, 0.1f, 0.3f, 0.15f, 1.0f, {512, 128}},  // wide
      {0.0f, 0.0f, 0.1f, 0.4f, 1.0f, {128, 512}},   // tall
      {0.0f, 0.0f, 1.0f, 0.5f, 0.5f, {512, 512}},   // square on a narrow page
      {0.4f, 0.2f, 0.4f, 0.3f, 0.7f, {1, 512}},     // a zero-width box keeps one column
      {0.2f, 0.5f, 0.6f, 0.5f, 1.0f, {512, 1}},     // a zero-height box keeps one row
  };
  for (const Case& c : cases)
    EXPECT_EQ(verdict_picture_size(c.left, c.top, c.right, c.bottom, c.aspect), c.size) << c.left << " " << c.top;
}

}  // namespace
}  // namespace tolvarine::core::audition
