/*
 * Holds the rules for dragging out ranges, tapping tape and editing the notches of a pedal line.
 * Positions are page fractions, and distances are converted to points before they are compared
 * with a minimum, since width and height scale differently. The notch functions leave the guide
 * they get untouched and return a changed copy, or nothing when the edit is refused.
 */
#include "tolvarine/core/markup/ranges.hpp"

#include <algorithm>
#include <cmath>
#include "tolvarine/core/markup/geometry/tape.hpp"

namespace tolvarine::core {
namespace {

float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float points_between(Point a, Point b, float w, float h) { return std::hypot((b.x - a.x) * w, (b.y - a.y) * h); }

}  // namespace

std::optional<Point> drag_range_end(RangeDirection direction, Point start, Point end, float page_width_pt,
                                    float page_height_pt) {
  if (direction == RangeDirection::Horizontal) {
    const Point level{unit(end.x), start.y};
    // A horizontal drag that is too short still gives a range, 0.2 of the page wide and cut at the
    // right edge: a start at 0.9 ends at 1.0. The other direction returns nothing instead.
    if (std::fabs(level.x - start.x) * page_width_pt < kMinRangeDragPt)
      return Point{std::min(start.x + 0.2f, 1.0f), start.y};
    return level;
  }
  return drag_moved_enough(start, end, page_width_pt, page_height_pt);
}

std::optional<Point> drag_moved_enough(Point start, Point end, float page_width_pt, float page_height_pt) {
  const Point clamped{unit(end.x), unit(end.y)};
  // Written as a negated `>=` so that a NaN distance is refused too.
  if (!(points_between(start, clamped, page_width_pt, page_height_pt) >= kMinRangeDragPt)) return std::nullopt;
  return clamped;
}

TapeTapAction masking_tape_flash_rule(std::optional<std::uint32_t> flash_ms, std::uint8_t role) {
  if (role == 2) return TapeTapAction::Nothing;
  return tape_tap_flash(flash_ms, role) ? TapeTapAction::Flash : TapeTapAction::Toggle;
}

float pedal_line_fraction(const PianoGuideData& guide, Point tap, float page_width_pt) {
  const float left = std::min(guide.start.x, guide.end.x), right = std::max(guide.start.x, guide.end.x);
  if (!((right - left) * page_width_pt >= 0.001f)) return 0.5f;
  const float t = (tap.x - left) / (right - left);
  return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.5f;
}

std::optional<PianoGuideData> add_pedal_notch(const PianoGuideData& guide, float t) {
  if (guide.kind != PianoGuideKind::PedalLine || !(t >= 0.05f && t <= 0.95f) ||
      guide.notches.size() >= kMaxPedalNotches)
    return std::nullopt;
  if (std::any_of(guide.notches.begin(), guide.notches.end(), [&](float n) { return std::fabs(n - t) < 0.05f; }))
    return std::nullopt;
  PianoGuideData out = guide;
  // `upper_bound` needs sorted notches and this insert keeps them sorted: 0.4 goes between 0.2 and
  // 0.6, while 0.22 was already refused as too close to 0.2.
  out.notches.insert(std::upper_bound(out.notches.begin(), out.notches.end(), t), t);
  return out;
}

std::optional<PianoGuideData> remove_pedal_notch(const PianoGuideData& guide, std::size_t index) {
  if (index >= guide.notches.size()) return std::nullopt;
  PianoGuideData out = guide;
  out.notches.erase(out.notches.begin() + static_cast<std::ptrdiff_t>(index));
  return out;
}

std::uint8_t clamp_fret_count(std::uint8_t fret) { return std::clamp<std::uint8_t>(fret, 1, 19); }

}  // namespace tolvarine::core
