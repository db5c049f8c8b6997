/*
 * Prepares highlighter strokes for drawing. One path thins the points and picks a dot or a line; a
 * separate one smooths the points by cutting corners, after sampling long strokes down. A further
 * helper turns a translucent colour into the opaque one it makes on white.
 */
#include "tolvarine/core/markup/geometry/highlighter.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {

std::vector<base::Point> simplify_highlighter_path(const std::vector<base::Point>& points) {
  if (points.size() <= 2) return points;
  std::vector<base::Point> out;
  out.reserve(points.size());
  out.push_back(points.front());
  std::optional<base::Point> direction;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Measured from the last kept point, not the previous input, so that many tiny steps add up
    // instead of all being dropped.
    const base::Point d{points[i].x - out.back().x, points[i].y - out.back().y};
    const float length = std::hypot(d.x, d.y);
    if (length < 0.01f) continue;
    const base::Point u = length > 0 ? base::Point{d.x / length, d.y / length} : d;
    // A cosine below -0.87 is a turn of more than about 150 degrees. The point is skipped and the
    // direction kept, so a brief backward jerk leaves no fold.
    if (direction && u.x * direction->x + u.y * direction->y < -0.87f) continue;
    out.push_back(points[i]);
    direction = u;
  }
  return out;
}

std::optional<HighlighterItemShape> highlighter_item_shape(const std::vector<base::Point>& points, float size,
                                                           HighlighterSize meaning) {
  const bool radius = meaning == HighlighterSize::Radius;
  if (points.empty()) return std::nullopt;
  if (points.size() == 1) return HighlighterDot{points.front(), radius ? size : size * 0.5f};
  auto thinned = simplify_highlighter_path(points);
  // Three or more points all within 0.01 of the first thin down to one and give no shape; two
  // points are not thinned.
  if (thinned.size() < 2) return std::nullopt;
  return HighlighterLine{std::move(thinned), radius ? size * 2.0f : size};
}

Color flatten_over_white(Color color) {
  const float a = color[3] / 255.0f;
  auto flat = [a](std::uint8_t c) {
    // Black at alpha 128 becomes 127 in each channel.
    return static_cast<std::uint8_t>(std::clamp(std::lround(255.0f - a * (255.0f - c)), 0L, 255L));
  };
  return {flat(color[0]), flat(color[1]), flat(color[2]), 255};
}

std::vector<base::Point> sample_evenly(const std::vector<base::Point>& points, std::size_t count) {
  std::vector<base::Point> out;
  out.reserve(count);
  const std::size_t n = points.size();
  // Needs at least one point and a count of 2 or more, as count - 1 is the divisor. Both ends are
  // kept: 47 points sampled to 24 take every second one.
  for (std::size_t i = 0; i < count; ++i) out.push_back(points.at(i * (n - 1) / (count - 1)));
  return out;
}

std::vector<base::Point> smooth_highlight_points(const std::vector<base::Point>& points) {
  std::vector<base::Point> kept;
  kept.reserve(points.size());
  for (auto p : points)
    if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) >= 1e-6f) kept.push_back(p);
  if (kept.size() < 3) return kept;
  if (kept.size() > 24) {
    kept = sample_evenly(kept, 24);
    if (kept.size() < 3) return kept;
  }
  // Each pass replaces the inner corners by points a quarter and three quarters along each segment
  // and keeps both ends, doubling the count. The limit of 24 above thus bounds the result at 96.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<base::Point> cut;
    cut.reserve(kept.size() * 2);
    cut.push_back(kept.front());
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
      const base::Point a = kept[i], b = kept[i + 1];
      cut.push_back({a.x + 0.25f * (b.x - a.x), a.y + 0.25f * (b.y - a.y)});
      cut.push_back({a.x + 0.75f * (b.x - a.x), a.y + 0.75f * (b.y - a.y)});
    }
    cut.push_back(kept.back());
    kept = std::move(cut);
  }
  return kept;
}

}  // namespace tolvarine::core
