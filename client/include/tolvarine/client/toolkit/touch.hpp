#pragma once
// Fingers and pinches: the first finger on a touch screen moves the pointer
// and holds its primary button; a finger held still becomes a long touch,
// which ends that press without a click; a second finger ends it as well
// and the two make a pinch. Pinches of a touchpad come as they are. The
// window (or a test) hands a frame's touch events over before the frame.

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::toolkit {

enum class GesturePhase : std::uint8_t { Begin, Update, End };

// Two fingers moving apart or together (a touchpad's pinch, or two fingers
// on a touch screen): `scale` is the change of their distance since the
// previous event of the same pinch (above 1: apart), `centre` the point
// between them.
struct PinchEvent {
  GesturePhase phase = GesturePhase::Update;
  Point centre;
  float scale = 1.0f;
};

// One finger on a touch screen, named by `id` while it touches.
struct TouchEvent {
  std::uint32_t id = 0;
  GesturePhase phase = GesturePhase::Begin;
  Point pos;
};

using TouchInput = std::variant<TouchEvent, PinchEvent>;

// A finger held this long within this distance of where it came down is a
// long touch.
inline constexpr double kLongTouchSeconds = 0.5;
inline constexpr float kLongTouchSlop = 8.0f;

// Events for the next frame, after those handed over before.
void queue_touch_input(Context& context, std::vector<TouchInput> events);

struct Pinch {
  float factor = 1.0f;  // the change of this frame, above 1 when the fingers part
  Point centre;         // between the fingers, at the last event of the frame
};

// This frame's pinch, when its events change the scale.
std::optional<Pinch> frame_pinch(Context& context);

// Where a finger became a long touch this frame.
std::optional<Point> frame_long_touch(Context& context);

// Turns the touch events handed over into the pointer's events at the end
// of this frame's raw events (before the frame splits a press from its
// release), keeps the frame's pinches and finds the long touch. Called by
// the frame.
void track_touches(Context& context, RawInput& input);

}  // namespace tolvarine::client::toolkit
