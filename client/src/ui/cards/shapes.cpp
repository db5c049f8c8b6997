/*
 * Builds the shape lists for raised and inset cards in painting order, from back to front. Lift
 * drives the look: a raised card grows and its shadow deepens, while an inset card keeps its
 * rectangle and shifts its colours. Theme decides the colours and whether grain is added.
 */
#include "tolvarine/client/ui/cards/shapes.hpp"

#include <algorithm>

#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/grain.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {
namespace {

using toolkit::Color;
using toolkit::Rect;

constexpr Color opaque(std::uint32_t v) { return detail::opaque(v); }
constexpr Color stored(std::uint32_t v) { return detail::stored(v); }

// Shadow opacity is shadow_a1 * lift + shadow_a0, so the second number is the value at rest and
// the first what a full lift adds; 50 and 90 run from 90 to 140.
struct RaisedLook {
  float shadow_a1, shadow_a0;
  Color body_top, body_bottom, highlight, outline_rest, outline_lifted;
};
// Indexed by theme_index, so the rows must keep its order and a new theme needs a row here.
constexpr RaisedLook kRaised[] = {
    {50, 90, opaque(0x241F1A), opaque(0x1C1815), stored(0x47474710), opaque(0x5A4A38), opaque(0xD2A05C)},
    {20, 25, opaque(0xFFFFFF), opaque(0xF8F8FA), stored(0x63636320), opaque(0xD2D2D7), opaque(0x76767C)},
    {20, 30, opaque(0xFCF8F1), opaque(0xF6F0E6), stored(0x63636320), opaque(0xD8C8B0), opaque(0xBA7728)},
    {20, 30, opaque(0xFBF6EE), opaque(0xF4EDE2), stored(0x6E6E6E28), opaque(0xD8C8B0), opaque(0xBA7728)},
    {20, 25, opaque(0xFCFEFF), opaque(0xF3F8FD), stored(0x63636320), opaque(0xCCDAEA), opaque(0x2D82E6)},
};

toolkit::CornerRadius round_all(float r) { return {r, r, r, r}; }

void append(std::vector<toolkit::Shape>& out, std::vector<toolkit::Shape> more) {
  for (auto& s : more) out.push_back(std::move(s));
}

}  // namespace

std::vector<toolkit::Shape> raised_card_shapes(Rect rect, float lift, core::AppTheme theme, float radius) {
  const RaisedLook& look = kRaised[theme_index(theme)];
  // Colour mixing uses the clamped t, while geometry and shadow follow lift as given.
  const float t = std::clamp(lift, 0.0f, 1.0f);
  const Rect r{rect.left - lift, rect.top - lift, rect.right + lift, rect.bottom + lift};
  std::vector<toolkit::Shape> shapes;
  shapes.reserve(5);
  // Clamped before the cast, because converting a float outside the byte range is undefined.
  const auto alpha = static_cast<std::uint8_t>(std::clamp(look.shadow_a1 * lift + look.shadow_a0, 0.0f, 255.0f));
  // From rest to full lift the shadow's drop grows from 6 to 10 and its spread from 18 to 28.
  shapes.push_back({toolkit::soft_shadow_mesh(r, radius, {{0, 6 + 4 * lift}, 18 + 10 * lift, 0, {0, 0, 0, alpha}})});
  append(shapes, ui::gradient_rect_mesh(r, radius, look.body_top, look.body_bottom));
  // Grain goes over the body but under highlight and outline, which stay crisp.
  if (theme == core::AppTheme::Spruce)
    append(shapes, ui::paint_grain_strokes(r, radius, lift, {1.0f, false, false, false}));
  // Held back by the radius at both ends, so the line stays on the straight part of the top edge
  // and off the rounded corners.
  shapes.push_back(
      {toolkit::LineShape{{r.left + radius, r.top + 1}, {r.right - radius, r.top + 1}, {1, look.highlight}}});
  // Last and without a fill, so it covers nothing but the edge.
  shapes.push_back(
      {toolkit::RectShape{r, round_all(radius), {}, {1, mix_opaque(look.outline_rest, look.outline_lifted, t)}}});
  return shapes;
}

std::vector<toolkit::Shape> inset_card_shapes(Rect rect, float lift, core::AppTheme theme, bool textured) {
  const float t = std::clamp(lift, 0.0f, 1.0f);
  const auto row = [theme](PaletteRow r) { return palette(r, theme); };
  constexpr float kRadius = 14;
  std::vector<toolkit::Shape> shapes;
  // The fill moves from DeepPanel at rest to Panel at full lift, and the border below from
  // StrongBorder to Accent.
  shapes.push_back({toolkit::RectShape{
      rect, round_all(kRadius), mix_opaque(row(PaletteRow::DeepPanel), row(PaletteRow::Panel), t), {}}});
  if (theme == core::AppTheme::Spruce && textured)
    append(shapes, ui::paint_grain_strokes(rect, kRadius, lift, {1.4f, false, false, false}));
  shapes.push_back({toolkit::RectShape{
      rect, round_all(kRadius), {}, {1, mix_opaque(row(PaletteRow::StrongBorder), row(PaletteRow::Accent), t)}}});
  return shapes;
}

}  // namespace tolvarine::client::ui
