#pragma once
// Highlighter ink: thinning a polyline before it is drawn, the shape of one
// highlighter item, the colour a translucent marker leaves on white paper,
// and the smoothing of a hand-drawn voice highlight before it is stored.

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// Drops points nearer than 0.01 to the last kept one and points where the
// path turns back by more than about 150 degrees; up to two points stay as
// they are. The first point is always kept, the last is not forced in.
std::vector<base::Point> simplify_highlighter_path(const std::vector<base::Point>& points);

struct HighlighterDot {
  base::Point center;
  float radius = 0;
  friend bool operator==(const HighlighterDot&, const HighlighterDot&) = default;
};
struct HighlighterLine {
  std::vector<base::Point> points;  // at least two
  float width = 0;
  friend bool operator==(const HighlighterLine&, const HighlighterLine&) = default;
};
using HighlighterItemShape = std::variant<HighlighterDot, HighlighterLine>;

// How an item's size is meant: the full stroke width (ink strokes) or half
// of it (voice highlights, drawn twice their stored size).
enum class HighlighterSize : std::uint8_t { Width, Radius };

// The shape of one item; none for no points or a path that thins to one point.
std::optional<HighlighterItemShape> highlighter_item_shape(const std::vector<base::Point>& points, float size,
                                                           HighlighterSize meaning);

// The opaque colour a straight-alpha colour leaves over white: each channel
// 255 - a/255 * (255 - c), rounded; alpha 255.
Color flatten_over_white(Color color);

// A voice highlight's captured points made a soft curve of at most 96
// points: repeats dropped, long gestures sampled to 24, then two rounds of
// corner cutting with the ends kept.
std::vector<base::Point> smooth_highlight_points(const std::vector<base::Point>& points);
// `count` points at indices i * (n - 1) / (count - 1); count is at least 2.
std::vector<base::Point> sample_evenly(const std::vector<base::Point>& points, std::size_t count);

}  // namespace tolvarine::core
