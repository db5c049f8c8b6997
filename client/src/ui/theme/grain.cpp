#include "tolvarine/client/ui/theme/grain.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvarine::client::ui {
using namespace toolkit;
namespace {

float frac(float x) { return x - std::trunc(x); }

std::uint8_t alpha_of(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Color colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { return premultiplied(r, g, b, a); }

std::optional<Shape> grain_line_shape(const Rect& R, float r, float m, float N, float x, int k, float w, Color c) {
  float h = w / 2;
  if (x - h - m < R.left + 1 || x + h + m > R.right - 1) return std::nullopt;
  float e = m + h, o = 0;
  if (x - e < R.left + r) o = (R.left + r) - (x - e);
  else if (x + e > R.right - r) o = (x + e) - (R.right - r);
  float oo = std::min(o, r);
  float v = r - std::sqrt(std::max(r * r - oo * oo, 0.0f));
  float top = R.top + v + 0.5f + h, bottom = R.bottom - v - 0.5f - h;
  if (bottom - top <= 4) return std::nullopt;
  PathShape path;
  path.points.reserve(15);
  for (int i = 0; i < 15; ++i) {
    float y = top + (bottom - top) * static_cast<float>(i) / 14.0f;
    float q = y - R.top;
    float fk = static_cast<float>(k);
    path.points.push_back(
        {x + (1.6f * std::sin(0.21f * fk + q / 58.0f) + 0.4f * std::sin(q / 21.0f + 1.7f * fk)) * N, y});
  }
  path.stroke = {w, c};
  return Shape{std::move(path)};
}

}  // namespace

std::vector<Shape> paint_grain_strokes(Rect rect, float radius, float d, GrainStyle style) {
  Rect R{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
  float H = R.height(), W = R.width();
  std::vector<Shape> out;
  if (H <= 8 || W <= 16) return out;
  float s = style.strength;
  float r = std::min({std::max(radius - 2, 0.0f), W / 2, H / 2});
  float N = std::clamp(W / 60.0f, 0.45f, 1.0f);
  if (style.fine_grain) N *= 0.6f;
  float m = 2 * N;
  std::vector<std::pair<float, int>> lines;
  for (float x = R.left + 5 * N; x < R.right - 5 * N;) {
    int k = static_cast<int>(lines.size());
    lines.emplace_back(x, k);
    x += ((frac(static_cast<float>(k) * 0.618034f) * 9) + 4) * N;
  }
  out.reserve(3 * lines.size() + 24);
  struct Palette {
    std::uint8_t band[3], line[3], fleck[3];
  };
  Palette p = style.alternate_palette ? Palette{{100, 56, 14}, {70, 38, 8}, {80, 44, 10}}
                                      : Palette{{190, 136, 70}, {150, 96, 40}, {170, 112, 50}};
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    auto [x1, k] = lines[i];
    float x2 = lines[i + 1].first;
    float fk = static_cast<float>(k);
    if (frac(fk * 0.754878f + 0.31f) > 0.5f) {
      auto a = alpha_of((frac(fk * 0.56984f + 0.67f) * 6 + 5) * s);
      if (auto shape = grain_line_shape(R, r, m, N, (x1 + x2) / 2, k, 0.8f * (x2 - x1),
                                        colour(p.band[0], p.band[1], p.band[2], a)))
        out.push_back(std::move(*shape));
    }
  }
  for (auto [x, k] : lines) {
    float fk = static_cast<float>(k);
    float w = std::max(N, 0.7f) * (frac(fk * 0.754878f + 0.31f) * 1.3f + 0.7f);
    float t = (frac(fk * 0.56984f + 0.67f) * 10 + 11) * s;
    if (auto halo = grain_line_shape(R, r, m, N, x, k, 3 * w,
                                     colour(p.line[0], p.line[1], p.line[2], alpha_of(t * 0.25f))))
      out.push_back(std::move(*halo));
    if (auto core = grain_line_shape(R, r, m, N, x, k, w, colour(p.line[0], p.line[1], p.line[2], alpha_of(t))))
      out.push_back(std::move(*core));
  }
  if (!style.fine_grain) {
    auto a1 = alpha_of(9 * s), a2 = alpha_of(110 * s);
    int n = static_cast<int>(std::floor((H - 1) / 22));
    if (n < 3) n = 2;
    n = std::min(n, 10);
    for (int j = 0; j < n; ++j) {
      float fj = static_cast<float>(j);
      float y = R.top + 0.5f + (fj + 0.5f) * (H - 1) / static_cast<float>(n);
      float L = (frac(fj * 0.618034f + 0.42f) * 30 + 14) * N;
      float lo = R.left + 10 * N, hi = R.right - 10 * N - L;
      if (R.top + r > y - 1.5f || y + 1.5f > R.bottom - r) {
        lo = std::max(lo, R.left + r);
        hi = std::min(hi, R.right - r - L);
      }
      if (lo > hi) continue;
      float x0 = lo + frac(fj * 0.754878f + 0.13f) * (hi - lo);
      out.push_back({LineShape{{x0, y}, {x0 + L, y}, {2.2f * N, colour(p.fleck[0], p.fleck[1], p.fleck[2], a1)}}});
      if (!style.alternate_palette)
        out.push_back(
            {LineShape{{x0 + 2 * N, y - 1.2f * N}, {x0 + L - 2 * N, y - 1.2f * N}, {0.6f, Color{a2, a2, a2, a2}}}});
    }
  }
  if (style.rim_outline) {
    const struct {
      float inset, radius, width, alpha;
    } rims[] = {{0.75f, std::max(r - 0.75f, 0.0f), 1.5f, (10 * d + 22) * s},
                {3, std::max(r - 3, 0.0f), 3, (4 * d + 8) * s},
                {6.5f, std::max(r - 6.5f, 0.0f), 4, 4 * s}};
    for (const auto& rim : rims) {
      RectShape shape;
      shape.rect = {R.left + rim.inset, R.top + rim.inset, R.right - rim.inset, R.bottom - rim.inset};
      shape.rounding = {rim.radius, rim.radius, rim.radius, rim.radius};
      shape.stroke = {rim.width, colour(150, 90, 30, alpha_of(rim.alpha))};
      out.push_back({std::move(shape)});
    }
  }
  return out;
}

}  // namespace tolvarine::client::ui
