/*
 * Turns per-frame face readings into discrete actions. detect_face_gesture handles long blinks and
 * lip movements, and HeadTiltDetector handles head pitch. Both ask for a signal to be held for a
 * time, then demand a return to rest before the same gesture can fire again, with a minimum gap
 * between actions. State is carried from frame to frame, so readings must arrive in time order
 * with millisecond timestamps from one clock.
 */
#include "tolvarine/core/hands_free/gestures.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvarine::core::hands_free {
namespace {

// Indexed by sensitivity. No value rises from one row to the next, so later rows react to weaker
// and shorter gestures.
constexpr std::array<GestureThresholds, 5> kThresholds = {{
    {0.65f, 0.20f, 900, 1000, 0.55f, 0.20f, 350},
    {0.50f, 0.20f, 700, 1000, 0.40f, 0.20f, 250},
    {0.35f, 0.15f, 550, 800, 0.25f, 0.15f, 180},
    {0.22f, 0.12f, 450, 700, 0.12f, 0.08f, 120},
    {0.15f, 0.07f, 420, 700, 0.05f, 0.025f, 100},
}};

// Returns 0 if the clock steps back; a plain unsigned subtraction would wrap to a huge duration
// and complete a hold at once.
std::uint64_t since(std::uint64_t now, std::uint64_t start) { return now >= start ? now - start : 0; }

}  // namespace

GestureThresholds gesture_thresholds(GestureSensitivity sensitivity) {
  // An out-of-range sensitivity uses the last row instead of reading past the table.
  return kThresholds[std::min<std::size_t>(static_cast<std::size_t>(sensitivity), kThresholds.size() - 1)];
}

float gesture_scroll_fraction(float scroll_percent) {
  return std::isnan(scroll_percent) ? 0.3f : std::clamp(scroll_percent, 0.05f, 1.0f);
}

// Forgets gesture progress and any cooldown but keeps config and paused, so a reset does not
// resume detection.
void reset_gesture_state(FaceGestureState& s) {
  s.blink_since_ms.reset();
  s.readings = {};
  s.lip_pending = LipSide::None;
  s.lip_since_ms = 0;
  s.cooldown_until_ms = 0;
  s.looking_away = false;
  s.eyes_closed = false;
  s.eyes_armed = true;
  s.lips_armed = true;
}

// Pausing drops half-finished holds, so time spent paused can't complete them. Cooldown and armed
// flags are kept.
void set_gesture_paused(FaceGestureState& s, bool paused) {
  s.paused = paused;
  if (paused) {
    s.blink_since_ms.reset();
    s.lip_pending = LipSide::None;
    s.lip_since_ms = 0;
  }
}

std::optional<GestureEvent> detect_face_gesture(FaceGestureState& s, const FaceMetrics& m, std::uint64_t now) {
  const GestureThresholds blink = gesture_thresholds(s.config.sensitivity.long_blink);
  const GestureThresholds right = gesture_thresholds(s.config.sensitivity.lip_right);
  const GestureThresholds left = gesture_thresholds(s.config.sensitivity.lip_left);
  const GestureActionMapping& map = s.config.mapping;

  // The less closed eye counts, so a wink with 0.9 and 0.1 yields 0.1. If one eye is NaN, the
  // other is used; if both are, e is NaN, neither limit below matches and the previous eye state
  // stays.
  const float e = std::isnan(m.eye_closure_right)  ? m.eye_closure_left
                  : std::isnan(m.eye_closure_left) ? m.eye_closure_right
                                                   : std::min(m.eye_closure_left, m.eye_closure_right);
  const float yaw = std::fabs(m.yaw_degrees);
  // Two limits prevent flicker: looking away starts above 30 degrees and ends at 20 or less, so 25
  // keeps the current state.
  if (!s.looking_away && yaw > 30) {
    s.looking_away = true;
    s.blink_since_ms.reset();
    s.lip_pending = LipSide::None;
  } else if (s.looking_away && yaw <= 20) {
    s.looking_away = false;
  }
  // Values between the open and closed limits change nothing, so a small dip doesn't interrupt a
  // blink. Reaching the open limit also re-arms the blink.
  if (e >= blink.eyes_closed) {
    s.eyes_closed = true;
  } else if (e <= blink.eyes_open) {
    s.eyes_closed = false;
    s.eyes_armed = true;
    s.blink_since_ms.reset();
  }
  // After a lip action, both corners must return to neutral before either side can fire again.
  if (!s.lips_armed && m.mouth_right <= right.lip_neutral && m.mouth_left <= left.lip_neutral) s.lips_armed = true;

  std::optional<NavAction> fired;
  if (s.paused || s.looking_away || now < s.cooldown_until_ms) {
    // The blink timer restarts from zero after a block, so eyes shut during the cooldown still
    // need the full hold afterwards.
    s.blink_since_ms.reset();
  } else {
    if (s.eyes_closed && s.eyes_armed) {
      if (!s.blink_since_ms) s.blink_since_ms = now;
      else if (since(now, *s.blink_since_ms) >= blink.blink_hold_ms) {
        // Stays false until the eyes open, so one long closure fires once however long it lasts.
        s.eyes_armed = false;
        s.blink_since_ms.reset();
        s.lip_pending = LipSide::None;
        s.cooldown_until_ms = now + blink.cooldown_ms;
        fired = map.long_blink;
      }
    }
    // A blink that fires in this frame takes precedence over the lips.
    if (!fired) {
      // Dividing by each side's own trigger makes the sides comparable: 0.3 against 0.25 is 1.2,
      // but against 0.4 only 0.75. A tie goes to the right.
      const float r = m.mouth_right / right.lip_trigger;
      const float l = m.mouth_left / left.lip_trigger;
      if (!s.lips_armed || std::max(r, l) < 1) {
        s.lip_pending = LipSide::None;
      } else {
        const LipSide side = l > r ? LipSide::Left : LipSide::Right;
        const GestureThresholds& t = side == LipSide::Left ? left : right;
        // Changing sides restarts the hold, so time gathered on one side never counts for the
        // other.
        if (side != s.lip_pending) {
          s.lip_pending = side;
          s.lip_since_ms = now;
        } else if (since(now, s.lip_since_ms) >= t.lip_hold_ms) {
          s.lips_armed = false;
          s.blink_since_ms.reset();
          s.lip_pending = LipSide::None;
          s.cooldown_until_ms = now + t.cooldown_ms;
          // The inequality acts as an exclusive or: with invert_lips set, a left movement gives
          // false and selects the lip_right action.
          const bool as_left = (side == LipSide::Left) != map.invert_lips;
          fired = as_left ? map.lip_left : map.lip_right;
        }
      }
    }
  }

  GestureReadings& r = s.readings;
  r.eye_closure = e;
  r.mouth_left = m.mouth_left;
  r.mouth_right = m.mouth_right;
  r.blink_progress = s.blink_since_ms && s.eyes_armed && s.eyes_closed
                         ? std::min(1.0f, static_cast<float>(since(now, *s.blink_since_ms)) /
                                              static_cast<float>(blink.blink_hold_ms))
                         : 0.0f;
  r.eyes_closed_threshold = blink.eyes_closed;
  r.lip_left_threshold = left.lip_trigger;
  r.lip_right_threshold = right.lip_trigger;
  r.looking_away = s.looking_away;
  // A gesture mapped to Disabled returns nothing, yet it has already started the cooldown and used
  // up its armed flag.
  if (!fired || *fired == NavAction::Disabled) return std::nullopt;
  return GestureEvent{*fired, gesture_scroll_fraction(map.scroll_percent)};
}

void HeadTiltDetector::set_on(bool on, const HeadTiltThresholds& parameters) {
  if (!on) {
    mode_ = Mode::Off;
    return;
  }
  // Switching on while already on is ignored, including new parameters; switch off first to apply
  // them. next_allowed_ is not reset, so the refractory time survives an off and on.
  if (mode_ != Mode::Off) return;
  mode_ = Mode::WaitingFirst;
  parameters_ = parameters;
  pending_.reset();
  latched_ = false;
  deviation_ = 0;
}

std::optional<HeadStep> HeadTiltDetector::reading(float pitch, std::uint64_t now) {
  if (!std::isfinite(pitch) || mode_ == Mode::Off) return std::nullopt;
  // The first finite pitch becomes the resting position, so the head should be level at that
  // moment.
  if (mode_ == Mode::WaitingFirst) {
    baseline_ = pitch;
    previous_ = now;
    deviation_ = 0;
    mode_ = Mode::Tracking;
    return std::nullopt;
  }
  const auto dt = static_cast<float>(since(now, previous_));
  previous_ = now;
  deviation_ = pitch - baseline_;
  if (std::fabs(deviation_) < parameters_.neutral_degrees) {
    latched_ = false;
    pending_.reset();
    // The baseline follows slow posture changes, but only inside the neutral zone, so a held tilt
    // isn't absorbed. After 100 ms the factor is about 0.025, so a 2 degree deviation moves it by
    // roughly 0.05. Using the elapsed time makes the drift independent of frame rate.
    baseline_ += deviation_ * (1.0f - std::exp(-dt / 4000.0f));
    return std::nullopt;
  }
  std::optional<HeadStep> direction;
  if (deviation_ >= parameters_.trigger_degrees) direction = HeadStep::Raised;
  else if (deviation_ <= -parameters_.trigger_degrees) direction = HeadStep::Lowered;
  // Between neutral and trigger the hold is lost but the latch stays, so the head must come back
  // to neutral before another step.
  if (!direction) {
    pending_.reset();
    return std::nullopt;
  }
  if (latched_) return std::nullopt;
  if (pending_ != direction) {
    pending_ = direction;
    pending_since_ = now;
    return std::nullopt;
  }
  // A hold that completes during the refractory time stays pending and fires on the first reading
  // after it ends, if the tilt is still held.
  if (since(now, pending_since_) >= parameters_.hold_ms && now >= next_allowed_) {
    latched_ = true;
    pending_.reset();
    next_allowed_ = now + parameters_.refractory_ms;
    return direction;
  }
  return std::nullopt;
}

}  // namespace tolvarine::core::hands_free
