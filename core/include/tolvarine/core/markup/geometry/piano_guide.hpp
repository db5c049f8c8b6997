#pragma once
// Piano guides (pedal lines, finger substitutions, hand distribution marks):
// their drawing and hit test, and the editing rules: the end of a guide being
// drawn, pedal notches and the radial choice of a mark by dragging away from
// the press point.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

inline constexpr std::size_t kMaxPedalNotches = 16;

// Strokes and labels in the units of the page size given (`page_width` by
// `page_height`); the geometry's own lengths (ticks, hooks, the label size
// 11) do not scale with it.
DiagramShapes layout_piano_guide(const PianoGuideData& guide, float page_width, float page_height);

// Part codes, as the drag of a guide part takes them.
inline constexpr std::uint8_t kPianoGuideStart = 0, kPianoGuideEnd = 1, kPianoGuideNotch = 2, kPianoGuideBody = 3;
// Only the first 255 notches can be grabbed.
inline constexpr std::size_t kMaxGrabbedNotches = 255;

struct PianoGuideHit {
  std::uint8_t part = kPianoGuideBody;
  std::uint8_t notch = 0;  // kPianoGuideNotch only
  friend bool operator==(const PianoGuideHit&, const PianoGuideHit&) = default;
};

// The handle or body of the guide under `query` (page units); `t` is one
// drawn unit in page units, 1 when it is not a positive finite number. The
// end handle wins over the start handle where the two meet.
std::optional<PianoGuideHit> piano_guide_hit(const PianoGuideData& guide, float page_width, float page_height,
                                             Point query, float t);

// A pedal line stays level (a click lays one 0.2 of the page wide); the other
// kinds give the clamped pointer once it lies 6 pixels or more from the start.
std::optional<Point> piano_guide_end(PianoGuideKind kind, Point start, Point pointer, float page_width,
                                     float page_height);

}  // namespace tolvarine::core
