/*
 * Records a point as fractions of its nearest page and of the viewport, and later computes the
 * shift between where that page spot lies now and where the viewport fractions want it. Fractions
 * let the spot survive a change of page or viewport size.
 */
#include "tolvarine/client/records/view_anchor.hpp"

#include <cmath>
#include <limits>

namespace tolvarine::client::records {
namespace {

// Not clamped: a point outside gives a value below 0 or above 1.
float fraction(float v, float from, float size) { return size > 0 ? (v - from) / size : 0.0f; }

// Zero inside. From (13, 24) to a rectangle ending at (10, 20), dx is 3 and dy is 4, giving 5.
float distance(const base::Rect& r, base::Point p) {
  const float dx = p.x < r.left ? r.left - p.x : (p.x > r.right ? p.x - r.right : 0.0f);
  const float dy = p.y < r.top ? r.top - p.y : (p.y > r.bottom ? p.y - r.bottom : 0.0f);
  return std::hypot(dx, dy);
}

}  // namespace

std::optional<ViewSpot> view_spot(const std::vector<base::Rect>& page_rects, base::Rect viewport, base::Point at) {
  std::optional<std::size_t> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < page_rects.size(); ++i) {
    const base::Rect& r = page_rects[i];
    // The negated form also skips sizes that are NaN.
    if (!(r.width() > 0) || !(r.height() > 0)) continue;
    const float d = distance(r, at);
    // Strict, so the first of equally near pages wins.
    if (d < nearest) {
      nearest = d;
      best = i;
    }
  }
  if (!best || !(viewport.width() > 0) || !(viewport.height() > 0)) return std::nullopt;
  const base::Rect& r = page_rects[*best];
  return ViewSpot{*best, fraction(at.x, r.left, r.width()), fraction(at.y, r.top, r.height()),
                  fraction(at.x, viewport.left, viewport.width()), fraction(at.y, viewport.top, viewport.height())};
}

std::optional<base::Point> view_spot_shift(const ViewSpot& spot, const std::vector<base::Rect>& page_rects,
                                           base::Rect viewport) {
  if (spot.page >= page_rects.size()) return std::nullopt;
  const base::Rect& r = page_rects[spot.page];
  if (!(r.width() > 0) || !(r.height() > 0)) return std::nullopt;
  const base::Point now{r.left + spot.page_x * r.width(), r.top + spot.page_y * r.height()};
  const base::Point wanted{viewport.left + spot.view_x * viewport.width(),
                           viewport.top + spot.view_y * viewport.height()};
  // With the spot now at 500 and wanted at 300, the shift is 200.
  const base::Point shift{now.x - wanted.x, now.y - wanted.y};
  if (!std::isfinite(shift.x) || !std::isfinite(shift.y)) return std::nullopt;
  return shift;
}

}  // namespace tolvarine::client::records
