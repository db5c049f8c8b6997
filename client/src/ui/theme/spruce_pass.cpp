#include "tolvarine/client/ui/theme/spruce_pass.hpp"

#include <algorithm>

#include "tolvarine/client/ui/theme/grain.hpp"

namespace tolvarine::client::ui {
using namespace toolkit;

std::optional<Shape> grain_rewrite_toned_rect(const RectShape& s) {
  const Color accent{147, 86, 24, 255}, sand{222, 204, 172, 255}, pale{234, 219, 192, 255}, paper{240, 227, 203, 255};
  bool is_accent = s.fill == accent && s.stroke.width > 0;
  if (!is_accent && s.fill != sand && s.fill != pale && s.fill != paper) return std::nullopt;
  float w = s.rect.width(), h = s.rect.height();
  if (h > 72 || w < 12 || h < 12) return std::nullopt;
  float r = s.rounding.nw;
  CompositeShape out;
  out.shapes.push_back({s});
  ui::GrainStyle style = is_accent ? ui::GrainStyle{3.0f, true, false, true} : ui::GrainStyle{2.2f, true, false, false};
  Rect swapped{s.rect.top, s.rect.left, s.rect.bottom, s.rect.right};
  for (auto& g : ui::paint_grain_strokes(swapped, r, 0, style)) out.shapes.push_back(transposed(std::move(g)));
  float e = std::min(r, h / 2);
  float x0 = s.rect.left + e, x1 = s.rect.right - e;
  auto line = [&](float y, float width, Color c) { out.shapes.push_back({LineShape{{x0, y}, {x1, y}, {width, c}}}); };
  if (s.fill == sand) {
    line(s.rect.top + 2.0f, 2.0f, {39, 23, 7, 90});
    line(s.rect.bottom - 1.5f, 1.0f, {90, 90, 90, 90});
  } else {
    line(s.rect.top + 1.5f, 1.0f, {150, 150, 150, 150});
    line(s.rect.bottom - 1.5f, 1.2f, {30, 18, 5, 70});
    line(s.rect.bottom + 0.75f, 1.0f, {13, 8, 3, 40});
  }
  return Shape{std::move(out)};
}

std::optional<Shape> grain_rewrite_light_rect(const RectShape& s) {
  if (s.fill != Color{250, 245, 236, 255} && s.fill != Color{248, 243, 234, 250}) return std::nullopt;
  CompositeShape out;
  out.shapes.push_back({s});
  for (auto& g : ui::paint_grain_strokes(s.rect, s.rounding.nw, 0, {1.0f, false, true, false}))
    out.shapes.push_back(std::move(g));
  return Shape{std::move(out)};
}

std::optional<Shape> spruce_rect_rewrite(const RectShape& shape) {
  if (auto toned = grain_rewrite_toned_rect(shape)) return toned;
  return grain_rewrite_light_rect(shape);
}

void install_theme_frame_pass(Context& context, core::AppTheme theme) {
  if (theme == core::AppTheme::Spruce) context.set_rect_rewrite(spruce_rect_rewrite);
  else context.set_rect_rewrite({});
}

}  // namespace tolvarine::client::ui
