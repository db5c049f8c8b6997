#include "tolvarine/client/ui/theme/gradients.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {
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
  static constexpr Pair kRamps[] = {
      {{{232, 182, 101}, {23, 19, 19}}, {{180, 118, 58}, {30, 42, 34}}},  // Dark Rosewood
      {{{118, 118, 124}, {32, 32, 32}}, {{86, 86, 90}, {32, 32, 34}}},    // Ivory White
      {{{186, 119, 40}, {20, 20, 20}}, {{148, 85, 23}, {38, 34, 17}}},    // Sonata Gold
      {{{186, 119, 40}, {20, 20, 20}}, {{148, 85, 23}, {38, 34, 17}}},    // Spruce
      {{{45, 130, 230}, {25, 20, 10}}, {{28, 105, 196}, {17, 25, 34}}},   // Nocturn
  };
  const float x = std::clamp(t * 0.6f, 0.0f, 1.0f);
  const Pair& p = kRamps[ui::theme_index(theme)];
  return {p.top.at(x), p.bottom.at(x)};
}

void add_gradient_quad(toolkit::MeshShape& mesh, toolkit::Color from, toolkit::Color to, QuadEdge first,
                       QuadEdge second) {
  const auto n = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({first.a, {}, from});
  mesh.vertices.push_back({first.b, {}, from});
  mesh.vertices.push_back({second.b, {}, to});
  mesh.vertices.push_back({second.a, {}, to});
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(n + k);
}

std::vector<toolkit::Shape> gradient_rect_mesh(toolkit::Rect rect, float radius, Color top, Color bottom) {
  const float w = rect.width(), h = rect.height();
  if (!(w > 0 && h > 0)) return {};
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  // Rows evenly spaced down each rounded end, and at most 10 points apart
  // between them; a row closer than 0.01 to the one kept before it is dropped.
  constexpr int kEndSteps = 20;
  std::vector<float> ys;
  ys.reserve(2 * (kEndSteps + 1) + 8);
  for (int i = 0; i <= kEndSteps; ++i) ys.push_back(rect.top + i * r / kEndSteps);
  const float span_top = rect.top + r, span_bottom = rect.bottom - r;
  if (span_bottom > span_top) {
    const int steps = std::max(1, static_cast<int>(std::ceil((span_bottom - span_top) / 10)));
    for (int i = 1; i <= steps; ++i) ys.push_back(span_top + (span_bottom - span_top) * i / steps);
  }
  for (int i = 0; i <= kEndSteps; ++i) ys.push_back(span_bottom + i * r / kEndSteps);
  std::sort(ys.begin(), ys.end());
  toolkit::MeshShape mesh;
  auto blend = [&](float y) {
    const float t = std::clamp((y - rect.top) / h, 0.0f, 1.0f);
    auto ch = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::clamp(std::round(a + (b - a) * t), 0.0f, 255.0f));
    };
    return Color{ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), ch(top.a, bottom.a)};
  };
  std::optional<float> kept;
  for (float y : ys) {
    if (kept && y - *kept < 0.01f) continue;
    kept = y;
    // The corner's arc: the row's inset from the sides.
    const float d = std::min(y - rect.top, rect.bottom - y);
    const float inset = r > 0 && d < r ? r - std::sqrt(std::max(0.0f, r * r - (r - d) * (r - d))) : 0.0f;
    const Color c = blend(y);
    mesh.vertices.push_back({{rect.left + inset, y}, {}, c});
    mesh.vertices.push_back({{rect.right - inset, y}, {}, c});
  }
  const auto rows = static_cast<std::uint32_t>(mesh.vertices.size() / 2);
  for (std::uint32_t k = 1; k < rows; ++k)
    mesh.indices.insert(mesh.indices.end(), {2 * k - 2, 2 * k - 1, 2 * k, 2 * k - 1, 2 * k + 1, 2 * k});
  return {toolkit::Shape{std::move(mesh)}};
}

}  // namespace tolvarine::client::ui
