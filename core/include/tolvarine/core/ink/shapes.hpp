#pragma once
// Smart ink: recognising a resting magic pen stroke as a clean shape (a line
// snapped to 45 degrees, a crescendo or decrescendo hairpin, an arc), and the
// polyline helpers the recogniser and the stroke smoothing share. Points are
// logical screen pixels of the displayed page, so the tolerances hold on
// screen at every zoom.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/markup/magic_pen_tracker.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

enum class InkShapeKind : std::uint8_t { Line, Arc, Crescendo, Decrescendo };

// A recognised shape: a line has its two ends, an arc 16 points along the
// curve, a hairpin its mouth point on the start's side, the apex and the
// other mouth point.
struct InkShape {
  InkShapeKind kind = InkShapeKind::Line;
  std::vector<Point> points;
  friend bool operator==(const InkShape&, const InkShape&) = default;
};

using SmartInkTracker = InkHoldTracker<InkShape>;

// The recogniser: the line test, then the hairpin, then the arc; the first
// that accepts decides.
std::optional<InkShape> recognize_ink_shape(std::span<const Point> points, bool snap_to_45);

// Points at equal arc-length spacing along the polyline, ending on its last point.
std::vector<Point> resample_polyline(std::span<const Point> points, float spacing);
// Ascending indices of the turns whose cosine over `window` steps is below
// `threshold` and a local minimum.
std::vector<std::size_t> find_corners(std::span<const Point> points, float threshold, std::size_t window);
// Exactly `count` points at equal arc length, the first and last kept.
std::vector<Point> resample_by_count(std::span<const Point> points, std::size_t count);

// The tracker operations with the recogniser above.
std::optional<InkShape> smart_ink_recognize_on_hold(SmartInkTracker& tracker, double now);
void begin_smart_ink(SmartInkTracker& tracker, float x, float y, double time);
void push_smart_ink_sample(SmartInkTracker& tracker, float x, float y, double time);
std::optional<InkShape> finish_smart_ink(SmartInkTracker& tracker, std::optional<Point> last, double time);

// The final points of a magic pen stroke: the shape when snapping gave one,
// else the smoothed stroke when smoothing is on, else the stroke as drawn.
std::vector<Point> final_stroke_points(std::span<const Point> points, const std::optional<InkShape>& shape,
                                       const MagicPenSettings& settings);
// Corner-keeping smoothing; the first and last points stay where drawn.
std::vector<Point> smooth_ink_stroke(std::span<const Point> points);
// Catmull-Rom spline through the points (centripetal for alpha 0.5);
// `subdivisions` 2 gives 2n - 1 points.
std::vector<Point> catmull_rom_polyline(std::span<const Point> points, float alpha, std::size_t subdivisions);

}  // namespace tolvarine::core
