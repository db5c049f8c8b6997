#pragma once
// Face gestures that turn the page hands-free: a long blink, the lips held
// to the right or to the left, each armed again only by a return to neutral
// and spaced by a cool-down; and the head raised or lowered past a
// threshold, one step per tilt, which the metronome's head tempo uses.

#include <cmath>
#include <cstdint>
#include <optional>

#include "tolvarine/core/metronome/tempo.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::core::hands_free {

// One frame's face measures.
struct FaceMetrics {
  float eye_closure_left = 0;
  float eye_closure_right = 0;
  float mouth_right = 0;
  float mouth_left = 0;
  float yaw_degrees = 90.0f;  // 90 when there is no face
};
inline constexpr FaceMetrics kNoFace{};

struct GestureThresholds {
  float eyes_closed, eyes_open;
  std::uint32_t blink_hold_ms, cooldown_ms;
  float lip_trigger, lip_neutral;
  std::uint32_t lip_hold_ms;
};
GestureThresholds gesture_thresholds(GestureSensitivity sensitivity);

// A queued gesture: the NavAction it maps to (never Disabled) and the
// scroll share of the window.
struct GestureEvent {
  NavAction action = NavAction::PageDown;
  float scroll_fraction = 0.3f;
  friend bool operator==(const GestureEvent&, const GestureEvent&) = default;
};

// What the preferences page shows while the camera runs.
struct GestureReadings {
  float eye_closure = 0;
  float mouth_left = 0;
  float mouth_right = 0;
  float blink_progress = 0;
  float eyes_closed_threshold = 0;
  float lip_left_threshold = 0;
  float lip_right_threshold = 0;
  bool looking_away = false;
};

enum class LipSide : std::uint8_t { None, Right, Left };

struct FaceGestureState {
  GestureConfig config;
  std::optional<std::uint64_t> blink_since_ms;  // eyes closed and timed since
  GestureReadings readings;
  LipSide lip_pending = LipSide::None;
  std::uint64_t lip_since_ms = 0;
  std::uint64_t cooldown_until_ms = 0;
  bool paused = false;
  bool looking_away = false;
  bool eyes_closed = false;
  bool eyes_armed = true;
  bool lips_armed = true;
};

// Back to neutral (eyes and lips armed, nothing timed); the configuration
// and the pause are kept.
void reset_gesture_state(FaceGestureState& state);
// Pauses or resumes; a pause drops what is half held.
void set_gesture_paused(FaceGestureState& state, bool paused);

// At most one gesture per frame.
std::optional<GestureEvent> detect_face_gesture(FaceGestureState& state, const FaceMetrics& metrics,
                                                std::uint64_t now_ms);

// The scroll share a gesture carries: 0.05 to 1, 0.3 when not a number.
float gesture_scroll_fraction(float scroll_percent);

enum class HeadStep : std::uint8_t { Raised, Lowered };

// The head's pitch against a baseline that follows it slowly while at rest.
class HeadTiltDetector {
 public:
  enum class Mode : std::uint8_t { WaitingFirst, Tracking, Off };
  Mode mode() const { return mode_; }
  void set_on(bool on, const HeadTiltThresholds& parameters);
  void set_parameters(const HeadTiltThresholds& parameters) { parameters_ = parameters; }
  std::optional<HeadStep> reading(float pitch_degrees, std::uint64_t now_ms);
  float deviation() const { return deviation_; }

 private:
  Mode mode_ = Mode::Off;
  HeadTiltThresholds parameters_ = head_tilt_thresholds(Sensitivity::Medium);
  float baseline_ = 0;
  std::optional<HeadStep> pending_;
  std::uint64_t pending_since_ = 0;
  std::uint64_t next_allowed_ = 0;
  std::uint64_t previous_ = 0;
  float deviation_ = 0;
  bool latched_ = false;
};

}  // namespace tolvarine::core::hands_free
