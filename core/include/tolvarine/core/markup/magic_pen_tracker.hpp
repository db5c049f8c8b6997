#pragma once
// The magic pen's hold-to-shape tracker: one per stroke. Holding the pen
// still (within 8 units) for the hold delay, once the stroke has left its
// start by more than 8, runs the shape recogniser once per hold; moving on
// drops the shape again. The recogniser and its shape type belong to the ink
// tool: `Shape` is that type and `recognise` is called as
// recognise(std::span<const Point> points, bool option) -> std::optional<Shape>.

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

struct MagicPenSettings {
  std::uint32_t hold_duration_ms = 220;  // 160, 220 or 300
  bool smoothing = true;
  bool shape_snapping = true;
  friend bool operator==(const MagicPenSettings&, const MagicPenSettings&) = default;
};

// Keeps a hold of 160, 220 or 300 ms; any other becomes 220.
inline MagicPenSettings pack_magic_pen_settings(bool smoothing, bool shape_snapping, std::uint32_t hold_ms) {
  const bool known = hold_ms == 160 || hold_ms == 220 || hold_ms == 300;
  return {known ? hold_ms : 220u, smoothing, shape_snapping};
}

template <class Shape>
struct InkHoldTracker {
  std::optional<Shape> shape;
  std::vector<Point> points;  // in the pointer's screen units
  double hold_delay = 0.22;
  Point start;
  Point anchor;
  double anchor_time = 0;
  float move_tolerance = 8.0f;
  float arm_distance = 8.0f;
  std::uint32_t recognitions = 0;
  bool enabled = true;
  bool recogniser_option = true;
  bool armed = false;
  bool recognised = false;
  bool active = false;

  explicit InkHoldTracker(const MagicPenSettings& s)
      : hold_delay(s.hold_duration_ms / 1000.0), enabled(s.shape_snapping) {}
};

namespace detail {
inline float pen_distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace detail

// The hold check at time t: runs the recogniser once per hold after the delay.
template <class Shape, class Recognise>
std::optional<Shape> smart_ink_recognize_on_hold(InkHoldTracker<Shape>& tr, double t, Recognise&& recognise) {
  if (!tr.active || !tr.armed || !tr.enabled || tr.recognised || !(t >= tr.anchor_time + tr.hold_delay))
    return std::nullopt;
  tr.recognised = true;
  std::optional<Shape> found = recognise(std::span<const Point>(tr.points), tr.recogniser_option);
  if (!found) return std::nullopt;
  tr.shape = *found;
  ++tr.recognitions;
  return found;
}

template <class Shape>
void hold_tracker_begin(InkHoldTracker<Shape>& tr, float x, float y, double t) {
  tr.points.assign(1, Point{x, y});
  tr.shape.reset();
  tr.start = tr.anchor = {x, y};
  tr.anchor_time = t;
  tr.armed = tr.recognised = false;
  tr.active = true;
}

template <class Shape, class Recognise>
void hold_tracker_add_point(InkHoldTracker<Shape>& tr, float x, float y, double t, Recognise&& recognise) {
  if (!tr.active) return;
  const Point p{x, y};
  tr.points.push_back(p);
  if (!tr.armed) {
    if (detail::pen_distance(tr.start, p) > tr.arm_distance) {
      tr.armed = true;
      tr.recognised = false;
      tr.anchor = p;
      tr.anchor_time = t;
    }
    return;
  }
  if (detail::pen_distance(tr.anchor, p) > tr.move_tolerance) {
    tr.anchor = p;
    tr.anchor_time = t;
    tr.recognised = false;
    tr.shape.reset();
  } else {
    smart_ink_recognize_on_hold(tr, t, recognise);
  }
}

// Ends the stroke; the shape to use instead of the ink, if any.
template <class Shape, class Recognise>
std::optional<Shape> hold_tracker_finish(InkHoldTracker<Shape>& tr, std::optional<Point> last, double t,
                                         Recognise&& recognise) {
  if (last) hold_tracker_add_point(tr, last->x, last->y, t, recognise);
  else smart_ink_recognize_on_hold(tr, t, recognise);
  tr.active = false;
  if (tr.shape && tr.enabled) return tr.shape;
  return std::nullopt;
}

}  // namespace tolvarine::core
