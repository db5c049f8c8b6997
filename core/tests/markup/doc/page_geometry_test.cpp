// Page geometry of the cropped page, ink boxes and page stepping.

#include <gtest/gtest.h>

#include <cmath>

#include "tolvarine/core/markup/doc/page_geometry.hpp"

using namespace tolvarine::core;

namespace {

TEST(MarkupDocGeometry, AspectAndCorners) {
  EXPECT_FLOAT_EQ(page_aspect_ratio({0, 0, 1, 1, 90}, 612, 792), 792.0f / 612.0f);
  EXPECT_FLOAT_EQ(page_aspect_ratio({0, 0, 1, 1, 0}, 612, 792), 612.0f / 792.0f);
  // Left equals right, so the crop has no width; the ratio falls back to 1 instead of 0.
  EXPECT_FLOAT_EQ(page_aspect_ratio({0.5f, 0, 0.5f, 1, 0}, 612, 792), 1.0f);
  using Q = std::array<Point, 4>;
  EXPECT_EQ(full_page_rect_in_view({0, 0, 1, 1, 0}), (Q{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  // The same four corners in the same cyclic order as at 0 degrees, with the start moved back one
  // place for each quarter turn.
  EXPECT_EQ(full_page_rect_in_view({0, 0, 1, 1, 90}), (Q{{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}));
  EXPECT_EQ(full_page_rect_in_view({0, 0, 1, 1, 180}), (Q{{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}));
  EXPECT_EQ(full_page_rect_in_view({0, 0, 1, 1, 270}), (Q{{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}));
}

struct Image {
  std::size_t w, h;
  std::vector<std::uint8_t> px;
  Image(std::size_t w_, std::size_t h_, std::uint8_t alpha = 255) : w(w_), h(h_), px(w_ * h_ * 4, 255) {
    // Four bytes per pixel with alpha last, hence the start at 3. The colour bytes stay 255, so an
    // image with alpha 0 is white and fully transparent.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = alpha;
  }
  void dark(std::size_t x, std::size_t y) {
    px[(y * w + x) * 4] = px[(y * w + x) * 4 + 1] = px[(y * w + x) * 4 + 2] = 0;
  }
};

TEST(MarkupDocGeometry, ContentBounds) {
  EXPECT_FALSE(page_content_bounds(Image(20, 20, 0).px, 20, 20));
  Image one(20, 20);
  one.dark(5, 5);
  // A single dark pixel counts as a speck, not as content. On the larger page below two are still
  // too few and three are enough.
  EXPECT_FALSE(page_content_bounds(one.px, 20, 20));
  Image three(1000, 1300);
  for (std::size_t x = 10; x < 13; ++x) three.dark(x, 650);
  auto box = page_content_bounds(three.px, 1000, 1300);
  ASSERT_TRUE(box);
  // Right and bottom lie one past the last dark pixel: columns 10 to 12 give 13 / 1000, and row
  // 650 gives 651 / 1300.
  EXPECT_EQ(*box, (CropRect{10 / 1000.0f, 650 / 1300.0f, 13 / 1000.0f, 651 / 1300.0f}));
  Image two(1000, 1300);
  two.dark(10, 650);
  two.dark(11, 650);
  EXPECT_FALSE(page_content_bounds(two.px, 1000, 1300));
  auto cut = three.px;
  // One byte short of width * height * 4, so the buffer no longer fits the stated size and must be
  // refused rather than read past its end.
  cut.pop_back();
  EXPECT_FALSE(page_content_bounds(cut, 1000, 1300));
  // Here width * height * 4 does not fit in size_t, so a size check that multiplies freely would
  // work with a wrapped number.
  EXPECT_FALSE(page_content_bounds({}, SIZE_MAX / 2, 3));
}

TEST(MarkupDocGeometry, SpreadsAndStepping) {
  using S = std::vector<Spread>;
  EXPECT_EQ(two_page_spreads(5, true), (S{{0, {}}, {1, 2}, {3, 4}}));
  EXPECT_EQ(two_page_spreads(5, false), (S{{0, 1}, {2, 3}, {4, {}}}));
  EXPECT_TRUE(two_page_spreads(0, true).empty());
  // A two-page step lands on the first page of the next spread: from 2 in {1, 2} to 3. At the end
  // the current page is kept, so 4 stays 4 and does not drop to 3, the start of its spread. An
  // index past the end is first brought to the last page, so 9 of 5 steps back to 3. With no pages
  // the index comes back unchanged.
  struct Case {
    std::size_t current;
    bool forward;
    std::size_t count;
    bool two, alone;
    std::size_t want;
  } cases[] = {
      {2, true, 5, true, true, 3},    {1, false, 5, true, true, 0},   {4, true, 5, true, true, 4},
      {9, false, 5, false, false, 3}, {0, false, 5, false, false, 0}, {4, true, 5, false, false, 4},
      {7, true, 0, false, false, 7},  {0, true, 5, true, false, 2},   {9, true, 5, true, true, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(step_page_index(c.current, c.forward, c.count, c.two, c.alone), c.want) << c.current << c.forward;
}

}  // namespace

TEST(MarkupDocGeometry, QuarterTurnsOfACrop) {
  struct Case {
    DocumentCrop from, right, left;
  };
  // A right turn makes the new edges 1 - bottom, left, 1 - top, right, so the first crop becomes
  // 0.1, 0.1, 0.8, 0.7. A left turn makes them top, 1 - right, bottom, 1 - left. An angle of 45 is
  // taken as 0 before turning.
  const Case cases[] = {
      {{0.1f, 0.2f, 0.7f, 0.9f, 0}, {0.1f, 0.1f, 0.8f, 0.7f, 90}, {0.2f, 0.3f, 0.9f, 0.9f, 270}},
      {{0, 0, 1, 1, 270}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 180}},
      {{0, 0, 1, 1, 45}, {0, 0, 1, 1, 90}, {0, 0, 1, 1, 270}},
  };
  // Edges pass through 1 - x and pick up rounding, so they get a tolerance; the angle must match
  // exactly.
  auto near = [](const DocumentCrop& a, const DocumentCrop& b) {
    return std::abs(a.left - b.left) < 1e-6f && std::abs(a.top - b.top) < 1e-6f &&
           std::abs(a.right - b.right) < 1e-6f && std::abs(a.bottom - b.bottom) < 1e-6f &&
           a.rotation_degrees == b.rotation_degrees;
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near(rotate_crop_right(c.from), c.right)) << c.from.rotation_degrees;
    EXPECT_TRUE(near(rotate_crop_left(c.from), c.left)) << c.from.rotation_degrees;
  }
  // Four turns either way, or one each way, give the crop back.
  const DocumentCrop start{0.1f, 0.05f, 0.9f, 0.95f, 0};
  DocumentCrop turned = start;
  for (int i = 0; i < 4; ++i) turned = rotate_crop_right(turned);
  EXPECT_TRUE(near(turned, start));
  EXPECT_TRUE(near(rotate_crop_right(rotate_crop_left(start)), start));
  // A NaN edge gives way to its partner.
  const DocumentCrop nan = rotate_crop_right({NAN, 0.2f, 0.8f, 0.9f, 0});
  // The old left and right become the new top and bottom, so with left NaN both end up at 0.8.
  EXPECT_FLOAT_EQ(nan.top, 0.8f);
  EXPECT_FLOAT_EQ(nan.bottom, 0.8f);
}
