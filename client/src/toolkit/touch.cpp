#include "tolvarine/client/toolkit/touch.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <chrono>
#include <cmath>

namespace tolvarine::client::toolkit {
namespace {

// The fingers between frames.
struct TouchState {
  std::vector<TouchInput> queued;        // handed over for the next frame
  std::vector<PinchEvent> pinches;       // this frame's
  std::map<std::uint32_t, Point> down;   // every finger touching, by id
  std::optional<std::uint32_t> pointer;  // the finger that moves the pointer
  Point origin;                          // where that finger came down
  double began = 0;                      // and when, on the input clock
  bool moved = false;                    // it went further than a long touch allows
  bool pressed = false;                  // the pointer's primary button is down for it
  bool lift_next_frame = false;          // that press ends unseen at the next frame
  std::optional<Point> long_touch;       // this frame's long touch
};

TouchState& touch_state(Context& context) {
  static const unsigned id = ImHashStr("toolkit_touch_state");
  return context.memory().data<TouchState>(id);
}

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The pointer's primary press for a finger ends without a click: the pointer
// leaves, and the release happens over nothing.
void lift_unseen(std::vector<RawEvent>& out) {
  constexpr Point kNowhere{-FLT_MAX, -FLT_MAX};
  out.emplace_back(PointerGone{});
  out.emplace_back(PointerButtonEvent{kNowhere, PointerButton::Primary, false, {}});
}

// Two fingers: the pinch the move of one of them makes.
std::optional<PinchEvent> two_finger_pinch(const TouchState& t, std::uint32_t moved, Point to) {
  if (t.down.size() != 2) return std::nullopt;
  auto other = t.down.begin();
  if (other->first == moved) ++other;
  const float before = distance(t.down.at(moved), other->second);
  const float after = distance(to, other->second);
  if (before < 1.0f || after < 1.0f) return std::nullopt;
  return PinchEvent{GesturePhase::Update, {(to.x + other->second.x) / 2, (to.y + other->second.y) / 2}, after / before};
}

void finger(TouchState& t, const TouchEvent& e, double now, std::vector<RawEvent>& out) {
  switch (e.phase) {
    case GesturePhase::Begin:
      if (t.down.empty()) {
        t.pointer = e.id;
        t.origin = e.pos;
        t.began = now;
        t.moved = false;
        t.pressed = true;
        out.emplace_back(PointerMoved{e.pos});
        out.emplace_back(PointerButtonEvent{e.pos, PointerButton::Primary, true, {}});
      } else {
        // A second finger: the first one's press ends, the two pinch.
        if (t.pressed) lift_unseen(out);
        t.pressed = false;
        if (t.down.size() == 1) {
          const Point a = t.down.begin()->second;
          t.pinches.push_back({GesturePhase::Begin, {(a.x + e.pos.x) / 2, (a.y + e.pos.y) / 2}, 1.0f});
        }
      }
      t.down[e.id] = e.pos;
      break;
    case GesturePhase::Update:
      if (!t.down.contains(e.id)) break;
      if (auto pinch = two_finger_pinch(t, e.id, e.pos)) t.pinches.push_back(*pinch);
      t.down[e.id] = e.pos;
      if (t.pointer == e.id) {
        if (distance(e.pos, t.origin) > kLongTouchSlop) t.moved = true;
        if (t.pressed) out.emplace_back(PointerMoved{e.pos});
      }
      break;
    case GesturePhase::End:
      if (!t.down.contains(e.id)) break;
      if (t.down.size() == 2) t.pinches.push_back({GesturePhase::End, e.pos, 1.0f});
      t.down.erase(e.id);
      if (t.pointer == e.id) {
        if (t.pressed) out.emplace_back(PointerButtonEvent{e.pos, PointerButton::Primary, false, {}});
        t.pressed = false;
        t.pointer.reset();
      }
      break;
  }
}

}  // namespace

void queue_touch_input(Context& context, std::vector<TouchInput> events) {
  auto& queued = touch_state(context).queued;
  for (auto& e : events) queued.push_back(std::move(e));
}

void track_touches(Context& context, RawInput& input) {
  TouchState& t = touch_state(context);
  t.long_touch.reset();
  t.pinches.clear();
  std::vector<RawEvent> out;
  if (t.lift_next_frame) {
    lift_unseen(out);
    t.lift_next_frame = false;
  }
  for (const TouchInput& event : std::exchange(t.queued, {})) {
    if (const auto* e = std::get_if<TouchEvent>(&event)) finger(t, *e, input.time, out);
    else t.pinches.push_back(std::get<PinchEvent>(event));
  }
  for (auto& e : out) input.events.push_back(std::move(e));
  if (!t.pointer || !t.pressed || t.moved) return;
  const double held = input.time - t.began;
  if (held >= kLongTouchSeconds) {
    t.long_touch = t.origin;
    t.pressed = false;
    t.lift_next_frame = true;
    context.request_repaint();
  } else {
    context.request_repaint_after(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kLongTouchSeconds - held + 0.001)));
  }
}

std::optional<Pinch> frame_pinch(Context& context) {
  float factor = 1.0f;
  std::optional<Point> centre;
  for (const PinchEvent& p : touch_state(context).pinches) {
    if (std::isfinite(p.scale) && p.scale > 0) factor *= p.scale;
    centre = p.centre;
  }
  if (!centre || !std::isfinite(factor) || factor <= 0 || factor == 1.0f) return std::nullopt;
  return Pinch{factor, *centre};
}

std::optional<Point> frame_long_touch(Context& context) { return touch_state(context).long_touch; }

}  // namespace tolvarine::client::toolkit
