// The fixed rules for path-drawn shapes: heads, dots and bars by size and
// contours; rests, flags and the tuplet 3 by fill pattern (the 3 on LilyPond
// and MuseScore pages only); whole and half rests drawn as rectangles.
#include <gtest/gtest.h>

#include "page/page_test_support.hpp"
#include "scene/outline_rules.hpp"

namespace tolvarine::score_reader {
namespace {

using S = GlyphSymbol;

// A shape w by h spaces (space 10 on a 1000-point page) at x 0.3, its top at
// y (page fraction).
ShapeRecord shape(float w, float h, std::uint32_t contours, bool filled = true, CoveragePrint print = {0, 0},
                  float y = 0.12f) {
  ShapeRecord s;
  // Spaces become page fractions: w spaces of 10 points on 1000 points are w / 100. A head 1.3
  // wide runs from 0.3 to 0.313.
  s.box = {0.3f, y, 0.3f + w / 100, y + h / 100};
  s.print = print;
  s.parts = contours;
  // The filled argument sets only the count of curves, so an open shape is one without curves.
  s.curved = filled ? 1 : 0;
  return s;
}

// Contours and width decide together: with one contour, 1.3 spaces is a black head and 1.9 is
// unknown; with two, 1.5 is a half head and 1.8 a whole one.
TEST(OutlineRule, SizeAndContours) {
  const struct {
    const char* name;
    ShapeRecord s;
    GlyphSymbol want;
  } cases[] = {
      {"a one-contour head", shape(1.3f, 1.0f, 1), S::head_of(HeadKind::Black)},
      {"too wide for a black head", shape(1.9f, 1.0f, 1), S::of(SymbolKind::Unknown)},
      {"a two-contour half head", shape(1.5f, 1.0f, 2), S::head_of(HeadKind::Half)},
      {"a two-contour whole head", shape(1.8f, 1.0f, 2), S::head_of(HeadKind::Whole)},
      {"a round blob", shape(0.5f, 0.5f, 1), S::of(SymbolKind::Dot)},
      {"a flat bar", shape(3, 0.5f, 1), S::of(SymbolKind::Ignored)},
      {"an open shape 1 by 3", shape(1, 3, 1, false), S::of(SymbolKind::Ignored)},
  };
  for (const auto& c : cases) EXPECT_EQ(outline_rule(c.s, 1000, 1000, 10, 1.2f, 0.95f), c.want) << c.name;
}

TEST(OutlineRuleEngraver, TemplatesAndProducers) {
  // The default top of 0.12 lies at 120 points, inside this staff. The last case starts at 200,
  // six spaces below the bottom line.
  const StaffLines staff = testing::staff_at(100);  // lines 100 to 140, space 10
  const CoveragePrint three{0x3860c0ccccc44c78, 0x1e32616363406060};
  // The near miss flips the lowest 17 bits of the first word, since 0x1ffff has 17 bits set, and
  // keeps the size, so the print alone turns the flag into an unknown shape.
  const CoveragePrint flag_down{0x40c0808080004000, 0x01010303070e1830};
  const struct {
    const char* name;
    ShapeRecord s;
    const char* producer;
    GlyphSymbol want;
  } cases[] = {
      {"a 3 on a MuseScore page", shape(0.92f, 1.3f, 1, true, three), "MuseScore 3.6.2", S::tuplet_digit(3)},
      {"a 3 on another page", shape(0.92f, 1.3f, 1, true, three), "Finale", S::of(SymbolKind::Ignored)},
      {"a down flag", shape(1.2f, 2.9f, 1, true, flag_down), "", S::flag(false, 1)},
      {"a down flag 17 cells off", shape(1.2f, 2.9f, 1, true, {flag_down[0] ^ 0x1ffff, flag_down[1]}), "",
       S::of(SymbolKind::Unknown)},
      {"far below the staff", shape(1, 1, 1, true, {0, 0}, 0.2f), "", S::of(SymbolKind::Ignored)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(outline_rule_engraver(c.s, 1000, 1000, staff, EngraverProfile::of(c.producer)), c.want) << c.name;
}

TEST(FilledRectangleRest, OnTheLines) {
  // Coordinates grow downwards, with lines at 100, 110 and so on to 140. The whole rest has its
  // top on 110; the half rest ends at 119.7, so 0.3 points off the line at 120 must still pass.
  const StaffLines staff = testing::staff_at(100);
  // The stroke stands on the box's right edge, x 312, and spans its height. The crossed case
  // reuses the box of the whole rest, so only the stroke can make the answer empty.
  const PointStroke stem[] = {{312, 90, 130}};
  const struct {
    const char* name;
    PointBox box;
    bool crossed;
    std::optional<RestKind> want;
  } cases[] = {
      {"hanging from the second line", {300, 110, 312, 115}, false, RestKind::Whole},
      {"sitting on the middle line", {300, 114.7f, 312, 119.7f}, false, RestKind::Half},
      {"crossed by a stem", {300, 110, 312, 115}, true, std::nullopt},
      {"too small", {300, 110, 305, 115}, false, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filled_rectangle_rest(0, c.box, staff,
                                    c.crossed ? std::span<const PointStroke>(stem) : std::span<const PointStroke>()),
              c.want)
        << c.name;
}

}  // namespace
}  // namespace tolvarine::score_reader
