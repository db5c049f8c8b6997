#pragma once
// The one record the camera thread and the UI thread share for hands-free
// page turning, behind one lock: the gesture detector and its queue of page
// view actions, the head-tilt detector and its queue of steps, the camera
// path's error text for the UI, and the enabled switch the UI mirrors into
// it every frame. Every operation takes the lock for its whole body and
// calls nothing outside while it holds it, except the repaint request, which
// only posts to the UI.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/hands_free/gestures.hpp"

namespace tolvarine::core::hands_free {

class HandsFreeHub {
 public:
  // `clock` gives the hub's milliseconds; by default those since it was made.
  explicit HandsFreeHub(const GestureConfig& config, std::function<std::uint64_t()> clock = {});

  // The camera thread, once per analysed frame: gestures (while enabled) and
  // head tilt, at the hub's present time or at the frame's own (`at_ms`, on
  // the hub's clock); asks for a repaint when something was queued.
  void on_face_result(const FaceMetrics& metrics, float pitch_degrees);
  void on_face_result(const FaceMetrics& metrics, float pitch_degrees, std::uint64_t at_ms);
  // The camera path failed: the UI turns hands-free off with this text.
  void set_status(std::string text);

  // The UI.
  void reset_gesture_state();
  void set_repaint(std::function<void()> repaint);
  void set_enabled_mirror(bool enabled);
  std::optional<std::string> take_error();
  // Flips the pause and returns whether detection now runs.
  bool toggle_paused();
  bool paused() const;
  void set_gesture_config(const GestureConfig& config);
  GestureReadings readings() const;
  std::vector<GestureEvent> drain_gesture_events();
  void set_head_tilt_detection(bool on);
  void set_head_tilt_parameters(const HeadTiltThresholds& parameters);
  std::vector<HeadStep> take_head_tilt_steps();
  float head_deviation() const;
  // The head's tilt from its resting position (degrees, raised positive)
  // while the detector tracks a head; none while it is off or has seen none.
  std::optional<float> head_tilt() const;

  // Whole milliseconds since the hub was made.
  std::uint64_t now_ms() const;
  // A moment of the steady clock as the hub's milliseconds (0 before it was made).
  std::uint64_t ms_at(std::chrono::steady_clock::time_point moment) const;

 private:
  mutable std::mutex mutex_;
  FaceGestureState gestures_;
  std::deque<GestureEvent> events_;
  HeadTiltDetector head_;
  HeadTiltThresholds head_parameters_ = head_tilt_thresholds(Sensitivity::Medium);
  std::deque<HeadStep> head_steps_;
  std::optional<std::string> error_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::function<std::uint64_t()> clock_;
  std::function<void()> repaint_;
  bool enabled_ = false;
};

}  // namespace tolvarine::core::hands_free
