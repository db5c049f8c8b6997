#include "tolvarine/client/toolkit/touch.hpp"

#include <chrono>
#include <cmath>
#include <iterator>

namespace tolvarine::client::toolkit {
namespace {

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The pointer's primary press for a finger ends without a click: the pointer
// leaves first, so the release happens over nothing.
void lift_unseen(std::vector<RawEvent>& out, Point at) {
  out.emplace_back(PointerGone{});
  out.emplace_back(PointerButtonEvent{at, PointerButton::Primary, false, {}});
}

// Two fingers: the pinch their move makes.
std::optional<PinchEvent> two_finger_pinch(const TouchTrack& t, std::uint32_t moved, Point to) {
  if (t.down.size() != 2) return std::nullopt;
  auto other = t.down.begin();
  if (other->first == moved) ++other;
  const Point from = t.down.at(moved);
  const float before = distance(from, other->second);
  const float after = distance(to, other->second);
  if (before < 1.0f || after < 1.0f) return std::nullopt;
  const Point centre{(to.x + other->second.x) / 2, (to.y + other->second.y) / 2};
  return PinchEvent{GesturePhase::Update, centre, after / before};
}

}  // namespace

void track_touches(Context& context, RawInput& input) {
  TouchTrack& t = context.touch;
  t.long_touch.reset();
  std::vector<RawEvent> out;
  out.reserve(input.events.size());
  if (t.lift_next_frame) {
    lift_unseen(out, t.origin);
    t.lift_next_frame = false;
  }
  for (auto& event : input.events) {
    auto* touch = std::get_if<TouchEvent>(&event);
    if (!touch || touch->pointer_done) {
      out.push_back(std::move(event));
      continue;
    }
    touch->pointer_done = true;
    const TouchEvent e = *touch;
    out.push_back(std::move(event));
    switch (e.phase) {
      case GesturePhase::Begin:
        if (t.down.empty()) {
          t.pointer = e.id;
          t.origin = e.pos;
          t.began = input.time;
          t.moved = false;
          t.pressed = true;
          out.emplace_back(PointerMoved{e.pos});
          out.emplace_back(PointerButtonEvent{e.pos, PointerButton::Primary, true, {}});
        } else {
          // A second finger: the first one's press ends, the two pinch.
          if (t.pressed) lift_unseen(out, t.origin);
          t.pressed = false;
          if (t.down.size() == 1) {
            const Point a = t.down.begin()->second;
            out.emplace_back(PinchEvent{GesturePhase::Begin, {(a.x + e.pos.x) / 2, (a.y + e.pos.y) / 2}, 1.0f});
          }
        }
        t.down[e.id] = e.pos;
        break;
      case GesturePhase::Update: {
        if (!t.down.contains(e.id)) break;
        if (auto pinch = two_finger_pinch(t, e.id, e.pos)) out.emplace_back(*pinch);
        t.down[e.id] = e.pos;
        if (t.pointer == e.id) {
          if (distance(e.pos, t.origin) > kLongTouchSlop) t.moved = true;
          if (t.pressed) out.emplace_back(PointerMoved{e.pos});
        }
        break;
      }
      case GesturePhase::End:
        if (!t.down.contains(e.id)) break;
        if (t.down.size() == 2) out.emplace_back(PinchEvent{GesturePhase::End, e.pos, 1.0f});
        t.down.erase(e.id);
        if (t.pointer == e.id) {
          if (t.pressed) out.emplace_back(PointerButtonEvent{e.pos, PointerButton::Primary, false, {}});
          t.pressed = false;
          t.pointer.reset();
        }
        break;
    }
  }
  input.events = std::move(out);
  if (!t.pointer || !t.pressed || t.moved) return;
  const double held = input.time - t.began;
  if (held >= kLongTouchSeconds) {
    t.long_touch = t.origin;
    t.pressed = false;
    t.lift_next_frame = true;
    context.request_repaint();
  } else {
    context.request_repaint_after(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kLongTouchSeconds - held + 0.001)));
  }
}

std::optional<Pinch> frame_pinch(const Context& context) {
  float factor = 1.0f;
  std::optional<Point> centre;
  for (const auto& event : context.input().events) {
    const auto* p = std::get_if<PinchEvent>(&event);
    if (!p) continue;
    if (std::isfinite(p->scale) && p->scale > 0) factor *= p->scale;
    centre = p->centre;
  }
  if (!centre || !std::isfinite(factor) || factor <= 0 || factor == 1.0f) return std::nullopt;
  return Pinch{factor, *centre};
}

std::optional<Point> frame_long_touch(const Context& context) { return context.touch.long_touch; }

}  // namespace tolvarine::client::toolkit
