/*
 * Tests masking tapes from the drag that makes one to the record that goes into an export. Two
 * drag points become a rectangle in page fractions, and a pixel rectangle becomes an ordered list
 * of shapes. Other functions order the tapes and clean one for the PDF. The flash checks share one
 * tracker whose timers carry over from check to check, so their order matters.
 */
#include "tolvarine/core/markup/geometry/tape.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <optional>
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/markup/geometry/sanitized_tape.hpp"

namespace tolvarine::core {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void expect_rect(const NormRect& r, NormRect want) {
  EXPECT_FLOAT_EQ(r.left, want.left);
  EXPECT_FLOAT_EQ(r.top, want.top);
  EXPECT_FLOAT_EQ(r.right, want.right);
  EXPECT_FLOAT_EQ(r.bottom, want.bottom);
}

TEST(TapeGeometry, DragRectangles) {
  // A tap without a drag gives a box 0.2 of the page wide and 48 pixels high, here 48 / 800 =
  // 0.06. It ends at the page's right edge and keeps its full width instead of being cut.
  expect_rect(masking_tape_rect(MaskShape::Box, {0.9f, 0.5f}, {0.9f, 0.5f}, 1000, 800), {0.8f, 0.5f, 1.0f, 0.56f});
  // 30 by 3 pixels: 8 pixels high.
  expect_rect(masking_tape_rect(MaskShape::Box, {0.1f, 0.1f}, {0.13f, 0.103f}, 1000, 1000),
              {0.1f, 0.1f, 0.13f, 0.108f});
  // A strip is level and 14 pixels high wherever the pointer goes.
  expect_rect(masking_tape_rect(MaskShape::Strip, {0.1f, 0.5f}, {0.5f, 0.9f}, 1000, 1000),
              {0.1f, 0.493f, 0.5f, 0.507f});
  expect_rect(masking_tape_rect(MaskShape::Strip, {0.5f, 0.5f}, {0.3f, 0.1f}, 1000, 1000),
              {0.3f, 0.493f, 0.5f, 0.507f});
  // Sideways travel of 5 pixels is too short for a strip, so it gets the width of a tap, 0.2, from
  // the start point: 0.5 to 0.7.
  expect_rect(masking_tape_rect(MaskShape::Strip, {0.5f, 0.5f}, {0.505f, 0.9f}, 1000, 1000),
              {0.5f, 0.493f, 0.7f, 0.507f});
  // NaN counts as 0; a page of 0 pixels as 1 pixel, so the tap box is the page's height.
  expect_rect(masking_tape_rect(MaskShape::Box, {kNaN, 0.5f}, {kNaN, 0.5f}, 0, 0), {0.0f, 0.0f, 0.2f, 1.0f});
}

TEST(TapeGeometry, ShapesFollowCoverAndLift) {
  using K = TapeShapeKind;
  const PixelRect r{10, 20, 110, 34};
  auto kinds = [](const std::vector<TapeShapeItem>& v) {
    std::vector<K> k;
    for (const auto& s : v) k.push_back(s.kind);
    return k;
  };
  const auto full = masking_tape_shapes(TapeStyle::Ivory, r, 1, 0, false);
  ASSERT_EQ(kinds(full), (std::vector<K>{K::Fill, K::Fill, K::Fill, K::Fill, K::Outline}));
  // The first fill is a shadow, the tape's own size moved down by 1 pixel and mostly transparent.
  // The body follows, then a strip 5 pixels wide at each end (105 + 5 = 110, the right edge), then
  // the outline.
  EXPECT_EQ(full[0], (TapeShapeItem{10, 21, 100, 14, 2, 0, {43, 34, 28, 56}, K::Fill}));
  EXPECT_EQ(full[1].color, (Color{245, 238, 220, 255}));
  EXPECT_EQ(full[2], (TapeShapeItem{10, 20, 5, 14, 2, 0, {232, 221, 194, 255}, K::Fill}));
  EXPECT_EQ(full[3], (TapeShapeItem{105, 20, 5, 14, 2, 0, {232, 221, 194, 255}, K::Fill}));
  EXPECT_EQ(full[4], (TapeShapeItem{10, 20, 100, 14, 2, 0.75f, {212, 199, 168, 255}, K::Outline}));

  const auto hovered = masking_tape_shapes(TapeStyle::Graphite, r, 1, 0, true);
  ASSERT_EQ(hovered.size(), 6u);
  EXPECT_EQ(hovered[4], (TapeShapeItem{104, 20, 6, 6, 0, 0, {46, 46, 48, 255}, K::Fill}));

  const auto half = masking_tape_shapes(TapeStyle::White, r, 1, 0.5f, true);
  ASSERT_EQ(kinds(half), (std::vector<K>{K::Fill, K::Fill, K::Fill, K::Outline, K::DashedOutline}));
  // Half lifted, the body has lost its left half: it starts at 10 + 0.5 * 100 = 60 and is 50 wide.
  // The dashed outline still marks the whole tape.
  EXPECT_FLOAT_EQ(half[1].x, 60);
  EXPECT_FLOAT_EQ(half[1].width, 50);
  EXPECT_EQ(half[4], (TapeShapeItem{10, 20, 100, 14, 2, 0.75f, {200, 200, 200, 255}, K::DashedOutline}));

  EXPECT_EQ(kinds(masking_tape_shapes(TapeStyle::Ivory, r, 1, 1, false)), (std::vector<K>{K::DashedOutline}));
  // A cover that is not a number counts as full and such a lift as none.
  const auto nan_cover = masking_tape_shapes(TapeStyle::Ivory, r, kNaN, kNaN, false);
  ASSERT_EQ(nan_cover.size(), 5u);
  EXPECT_EQ(nan_cover[1].color[3], 255);
  const auto faded = masking_tape_shapes(TapeStyle::Ivory, r, 0.5f, 0, true);
  ASSERT_EQ(kinds(faded), (std::vector<K>{K::Fill, K::Fill, K::Fill, K::Fill, K::Outline, K::DashedOutline}));
  // Cover scales the alpha: 56 * 0.5 = 28 for the shadow, and 255 * 0.5 = 127.5, rounded to 128,
  // for the body.
  EXPECT_EQ(faded[0].color[3], 28);
  EXPECT_EQ(faded[1].color[3], 128);
  EXPECT_EQ(masking_tape_print_shapes(TapeStyle::Ivory, r, 1, false), full);
}

TEST(TapeGeometry, Flashes) {
  EXPECT_EQ(valid_mask_flash_ms(1500), 0u);
  EXPECT_EQ(valid_mask_flash_ms(2000), 2000u);
  EXPECT_EQ(tape_tap_flash(2000, 1), 2000u);
  EXPECT_EQ(tape_tap_flash(2000, 2), std::nullopt);
  EXPECT_EQ(tape_tap_flash(1500, 0), std::nullopt);
  EXPECT_EQ(tape_tap_flash(std::nullopt, 0), std::nullopt);

  // The timers the tracker of the markup document keeps for them.
  MaskFlashTracker t;
  // The result is true when a timer starts. A covered tape may run 2000 ms and a revealed one
  // 30000 ms, but a covered one with 30000 ms gets no timer, which leaves two entries.
  EXPECT_TRUE(set_mask_flash_state(t, "a", {MaskState::Covered, 0, 2000}, 0));
  EXPECT_TRUE(set_mask_flash_state(t, "b", {MaskState::Revealed, 0, 30000}, 0));
  EXPECT_FALSE(set_mask_flash_state(t, "c", {MaskState::Covered, 0, 30000}, 0));
  EXPECT_EQ(t.timers.size(), 2u);
  // A flash stays active for 250 ms past its 2000 ms, while the countdown of the revealed tape
  // stops at exactly 30000.
  EXPECT_TRUE(active_mask_flash(t, "a", 2249));
  EXPECT_FALSE(active_mask_flash(t, "a", 2250));
  EXPECT_TRUE(mask_countdown_running(t, "b", 29999));
  EXPECT_FALSE(mask_countdown_running(t, "b", 30000));
  t.timers["future"] = {5000, 1000};
  EXPECT_TRUE(active_mask_flash(t, "future", 100));
  EXPECT_FALSE(set_mask_flash_state(t, "future", {MaskState::Covered, 0, 0}, 0));
  EXPECT_FALSE(t.timers.contains("future"));
}

TEST(TapeGeometry, Order) {
  std::vector<MaskingTapeData> tapes(4);
  tapes[0].id = "ab";
  tapes[0].created_at = 5;
  tapes[1].id = "a";
  tapes[1].created_at = 5;
  tapes[2].id = "z";
  tapes[2].created_at = -1;
  // This id starts with the byte 0xC3, which must compare as unsigned. As a signed char it would
  // be negative and sort before "a".
  tapes[3].id = "\xC3\xA9";
  tapes[3].created_at = 5;
  EXPECT_EQ(tape_order(tapes), (std::vector<std::size_t>{2, 1, 0, 3}));
  tapes.push_back(tapes[1]);  // a full tie keeps the list order
  tapes.insert(tapes.begin(), tapes[1]);
  EXPECT_EQ(tape_order(tapes), (std::vector<std::size_t>{3, 0, 2, 5, 1, 4}));
}

// A tape as the exported PDF draws it: its corners held to the page (a
// corner that is not a number at the page's edge), a flash only of the
// lengths a tape may have; the rest as it was.
TEST(TapeGeometry, SanitizedForTheExport) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  MaskingTapeData t;
  t.id = "mask-1";
  t.author = "ana";
  t.page_index = 3;
  t.shape = MaskShape::Strip;
  t.style = TapeStyle::Ivory;
  t.created_at = 42;
  struct Case {
    Point start, end;
    std::optional<std::uint32_t> flash;
    Point clean_start, clean_end;
    std::optional<std::uint32_t> clean_flash;
  };
  // Finite corners are clamped, so 2.0 becomes 1, but both infinities become 0 just as NaN does.
  const Case cases[] = {
      {{0.2f, 0.3f}, {0.6f, 0.5f}, 2000, {0.2f, 0.3f}, {0.6f, 0.5f}, 2000},
      {{-0.5f, 1.5f}, {2.0f, -1.0f}, 1000, {0, 1}, {1, 0}, 1000},
      {{kNaN, 0.5f}, {kInf, -kInf}, 3000, {0, 0.5f}, {0, 0}, 3000},
      {{0.1f, 0.1f}, {0.2f, 0.2f}, 30000, {0.1f, 0.1f}, {0.2f, 0.2f}, std::nullopt},
      {{0.1f, 0.1f}, {0.2f, 0.2f}, 1500, {0.1f, 0.1f}, {0.2f, 0.2f}, std::nullopt},
      {{0.1f, 0.1f}, {0.2f, 0.2f}, std::nullopt, {0.1f, 0.1f}, {0.2f, 0.2f}, std::nullopt},
  };
  for (const Case& c : cases) {
    t.start = c.start;
    t.end = c.end;
    t.flash_ms = c.flash;
    // Starting from a copy requires the id, author, page, shape, style and time to come through
    // unchanged. The corners are then replaced, so no NaN is left in the expected value to break
    // the comparison.
    MaskingTapeData want = t;
    want.start = c.clean_start;
    want.end = c.clean_end;
    want.flash_ms = c.clean_flash;
    EXPECT_EQ(sanitize_masking_tape(t), want) << c.start.x << "," << c.start.y;
  }
}

}  // namespace
}  // namespace tolvarine::core
