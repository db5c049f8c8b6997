#pragma once
// Rules of the marks dragged out between two ends: where a dragged range
// ends, when a tap on a tape flashes it, the notches of a pedal line and the
// starting fret of a new fretboard diagram. Lengths are in PDF points of the
// page, so none of them changes with the zoom.

#include <cstdint>
#include <optional>

#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// The shortest drag that makes a guide, in points.
inline constexpr float kMinRangeDragPt = 6;

enum class RangeDirection : std::uint8_t { Free, Horizontal };

// The end of a range dragged from `start` to `end` on a page of the given
// size in points. Horizontal: the end's x clamped to 0..1 at the start's
// height, or 0.2 of the page right of the start (at most 1) when that lies
// under 6 points from the start. Free: the end clamped to 0..1, none when it
// lies under 6 points from the start.
std::optional<Point> drag_range_end(RangeDirection direction, Point start, Point end, float page_width_pt,
                                    float page_height_pt);

// The end clamped to 0..1 when it lies at least 6 points from the start.
std::optional<Point> drag_moved_enough(Point start, Point end, float page_width_pt, float page_height_pt);

// Who taps a tape: 0 outside a room, 1 the room's host, 2 a guest.
enum class TapeTapAction : std::uint8_t { Nothing, Flash, Toggle };

// What a tap on a tape with the given flash time does. Writing the tape's
// shared state needs the right to flash tapes, so a guest's tap does nothing
// at all: a flash refused to a guest is never turned into a toggle.
TapeTapAction masking_tape_flash_rule(std::optional<std::uint32_t> flash_ms, std::uint8_t role);

// The tap's x as a fraction of the line's horizontal extent, clamped to 0..1;
// 0.5 for a line shorter than 0.001 points.
float pedal_line_fraction(const PianoGuideData& guide, Point tap, float page_width_pt);

// The guide with a notch at `t` among its notches in ascending order; none
// when the guide is not a pedal line, t lies outside 0.05..0.95 (or is not a
// number), the line has 16 notches already, or a notch lies within 0.05 of t.
std::optional<PianoGuideData> add_pedal_notch(const PianoGuideData& guide, float t);
// The guide without its notch `index`; none for an index it does not have.
std::optional<PianoGuideData> remove_pedal_notch(const PianoGuideData& guide, std::size_t index);

// A fretboard diagram starts at fret 1 to 19 (0 counts as 1).
std::uint8_t clamp_fret_count(std::uint8_t fret);

}  // namespace tolvarine::core
