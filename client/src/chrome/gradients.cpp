/*
 * Computes theme-dependent colours and a colour-blended shape for the window's chrome.
 * accent_glow_color() turns a theme and a strength into a top and a bottom colour, the pair that
 * gradient_rect_mesh() takes to build a rounded rectangle out of triangles. The mesh gets its
 * gradient from vertex colours alone, so its rows must lie close enough to follow both the corners
 * and the blend. field_style() is independent of these and reads the palette. Nothing here keeps
 * state between calls.
 */
#include "tolvarine/client/chrome/gradients.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::chrome {
namespace {

using toolkit::Color;

std::uint8_t ramp(float base, float slope, float x) {
  return static_cast<std::uint8_t>(std::clamp(std::round(base + slope * x), 0.0f, 255.0f));
}

struct Ramp {
  float base[3], slope[3];
  Color at(float x) const {
    return {ramp(base[0], slope[0], x), ramp(base[1], slope[1], x), ramp(base[2], slope[2], x), 255};
  }
};

}  // namespace

std::pair<Color, Color> accent_glow_color(core::AppTheme theme, float t) {
  struct Pair {
    Ramp top, bottom;
  };
  // Indexed by ui::theme_index(), so the rows must stay in that function's order and there must be
  // one for each index it can return.
  static constexpr Pair kRamps[] = {
      {{{232, 182, 101}, {23, 19, 19}}, {{180, 118, 58}, {30, 42, 34}}},  // Dark Rosewood
      {{{118, 118, 124}, {32, 32, 32}}, {{86, 86, 90}, {32, 32, 34}}},    // Ivory White
      {{{186, 119, 40}, {20, 20, 20}}, {{148, 85, 23}, {38, 34, 17}}},    // Sonata Gold
      {{{186, 119, 40}, {20, 20, 20}}, {{148, 85, 23}, {38, 34, 17}}},    // Spruce
      {{{45, 130, 230}, {25, 20, 10}}, {{28, 105, 196}, {17, 25, 34}}},   // Nocturn
  };
  // A strength of 1 reaches 0.6 of the slope: the first row's top colour goes from (232, 182, 101)
  // at t = 0 to (246, 193, 112) at t = 1. The slope is used in full from t = 1/0.6 on.
  const float x = std::clamp(t * 0.6f, 0.0f, 1.0f);
  const Pair& p = kRamps[ui::theme_index(theme)];
  return {p.top.at(x), p.bottom.at(x)};
}

std::vector<toolkit::Shape> gradient_rect_mesh(toolkit::Rect rect, float radius, Color top, Color bottom) {
  const float w = rect.width(), h = rect.height();
  // Written as a negated test so that a NaN size is refused as well.
  if (!(w > 0 && h > 0)) return {};
  // At most half the shorter side, so that the insets of the two sides cannot cross.
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  // Rows: the edge's inset from the sides at each height.
  std::vector<std::pair<float, float>> rows;  // y, inset
  // Rows closer than 0.01 become one, keeping the first height and the smaller inset. With radius
  // 0 each arc thus shrinks to a single full-width row.
  auto add = [&](float y, float inset) {
    if (!rows.empty() && std::abs(rows.back().first - y) < 0.01f) {
      rows.back().second = std::min(rows.back().second, inset);
      return;
    }
    rows.emplace_back(y, inset);
  };
  constexpr int kArcRows = 21;
  for (int i = 0; i < kArcRows; ++i) {
    const double a = (std::numbers::pi / 2) * i / (kArcRows - 1);
    add(rect.top + r - r * static_cast<float>(std::cos(a)), r - r * static_cast<float>(std::sin(a)));
  }
  const float straight = h - 2 * r;
  // Rows at most 10 apart: a height of 40 with radius 6 leaves 28 straight, so 3 steps and 2 rows
  // between the arcs. The arcs supply the end rows themselves.
  const int steps = std::max(1, static_cast<int>(std::ceil(straight / 10)));
  for (int i = 1; i < steps; ++i) add(rect.top + r + straight * i / steps, 0);
  for (int i = 0; i < kArcRows; ++i) {
    const double a = (std::numbers::pi / 2) * i / (kArcRows - 1);
    add(rect.bottom - r + r * static_cast<float>(std::sin(a)), r - r * static_cast<float>(std::cos(a)));
  }
  toolkit::MeshShape mesh;
  auto blend = [&](float y) {
    const float t = (y - rect.top) / h;
    auto ch = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::clamp(std::round(a + (b - a) * t), 0.0f, 255.0f));
    };
    return Color{ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), ch(top.a, bottom.a)};
  };
  for (auto [y, inset] : rows) {
    const Color c = blend(y);
    mesh.vertices.push_back({{rect.left + inset, y}, {}, c});
    mesh.vertices.push_back({{rect.right - inset, y}, {}, c});
  }
  // Row i owns vertices 2i (left) and 2i + 1 (right), so two triangles join it to the next row.
  for (std::uint32_t i = 0; i + 1 < rows.size(); ++i) {
    const std::uint32_t a = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  return {toolkit::Shape{std::move(mesh)}};
}

FieldStyle field_style(core::AppTheme theme) {
  using ui::PaletteRow;
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  FieldStyle s;
  s.fill = row(PaletteRow::DeepPanel);
  s.idle = {1, row(PaletteRow::Border)};
  s.hovered = {1, row(PaletteRow::Accent)};
  s.focused = {1, row(PaletteRow::AccentHover)};
  s.selection = {1, row(PaletteRow::Accent)};
  s.rounding = 6;
  return s;
}

}  // namespace tolvarine::client::chrome
