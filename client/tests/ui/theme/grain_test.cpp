// The Spruce grain's shapes: too small a rectangle gets none, a strength of
// 0 keeps every shape but makes it transparent, and the same input always
// gives the same shapes.
#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/grain.hpp"

using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::ui {

namespace {

std::uint8_t alpha_of(const Shape& shape) {
  if (const auto* p = std::get_if<PathShape>(&shape.kind)) return p->stroke.color.a;
  if (const auto* l = std::get_if<LineShape>(&shape.kind)) return l->stroke.color.a;
  if (const auto* r = std::get_if<RectShape>(&shape.kind)) return r->stroke.color.a;
  return 255;
}

}  // namespace

TEST(Grain, SizesStrengthAndRepeatability) {
  struct Case {
    Rect rect;
    bool empty;
  };
  for (const auto& c : std::vector<Case>{{{0, 0, 20, 100}, true},
                                         {{0, 0, 100, 12}, true},
                                         {{0, 0, 20.5f, 100}, false},
                                         {{0, 0, 100, 12.5f}, false}}) {
    EXPECT_EQ(ui::paint_grain_strokes(c.rect, 0, 0, {}).empty(), c.empty) << c.rect.right << " x " << c.rect.bottom;
  }
  const Rect card{10, 10, 310, 210};
  const auto faint = ui::paint_grain_strokes(card, 12, 1, {0.0f, false, true, false});
  ASSERT_FALSE(faint.empty());
  for (const auto& s : faint) EXPECT_EQ(alpha_of(s), 0);
  const auto a = ui::paint_grain_strokes(card, 12, 1, {1.4f, false, true, false});
  EXPECT_EQ(a, ui::paint_grain_strokes(card, 12, 1, {1.4f, false, true, false}));
  // The inner border adds its three rounded rectangles last.
  ASSERT_GE(a.size(), 3u);
  for (std::size_t i = a.size() - 3; i < a.size(); ++i) EXPECT_TRUE(std::holds_alternative<RectShape>(a[i].kind));
}

}  // namespace tolvarine::client::ui
