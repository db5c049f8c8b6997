#pragma once
// Fingers and pinches: the first finger on a touch screen moves the pointer
// and holds its primary button; a finger held still becomes a long touch,
// which ends that press without a click; a second finger ends it as well
// and the two make a pinch. Pinches of a touchpad come as they are.

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::toolkit {

// A finger held this long within this distance of where it came down is a
// long touch.
inline constexpr double kLongTouchSeconds = 0.5;
inline constexpr float kLongTouchSlop = 8.0f;

struct Pinch {
  float factor = 1.0f;  // the change of this frame, above 1 when the fingers part
  Point centre;         // between the fingers, at the last event of the frame
};

// This frame's pinch, when its events change the scale.
std::optional<Pinch> frame_pinch(const Context& context);

// Where a finger became a long touch this frame.
std::optional<Point> frame_long_touch(const Context& context);

// Turns this frame's touch events into the pointer's events (before the
// frame splits a press from its release) and finds the long touch. Called
// by the frame; tests drive it through frames.
void track_touches(Context& context, RawInput& input);

}  // namespace tolvarine::client::toolkit
