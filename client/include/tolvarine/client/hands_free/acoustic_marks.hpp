#pragma once
// What the score follower hears, over the page: with the bar highlight on,
// the stretches heard around the cursor in each bar and the cursor in the
// bar being played (or a frame round that bar when nothing was heard yet);
// otherwise, while the acoustic page turn is on, a tint and a stripe by the
// system of the last bar matched with enough confidence.

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/listening/tracker.hpp"

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::hands_free {

// A band across `r` from the span's start to its end, fading from the
// colour's 0.24 with the distance from the cursor at each end (to nothing
// half a beat ahead or a beat and a half behind); none under half a point.
std::optional<toolkit::Shape> heard_span_shape(base::Rect r, const core::listening::CursorSpan& span,
                                               toolkit::Color color);
// The cursor at `progress` across `r`: a line and a dot at its top.
std::vector<toolkit::Shape> follow_cursor_shapes(base::Rect r, float progress, toolkit::Color color);

// The layer row of the follow marks.
void paint_acoustic_follow_marks(paint::PaintPass& pass);

}  // namespace tolvarine::client::hands_free
