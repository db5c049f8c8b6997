#include "tolvarine/core/hands_free/hub.hpp"

#include <utility>

namespace tolvarine::core::hands_free {

HandsFreeHub::HandsFreeHub(const GestureConfig& config, std::function<std::uint64_t()> clock)
    : clock_(std::move(clock)) {
  gestures_.config = config;
}

std::uint64_t HandsFreeHub::now_ms() const {
  if (clock_) return clock_();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

std::uint64_t HandsFreeHub::ms_at(std::chrono::steady_clock::time_point moment) const {
  if (moment <= start_) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(moment - start_).count());
}

void HandsFreeHub::on_face_result(const FaceMetrics& metrics, float pitch_degrees) {
  on_face_result(metrics, pitch_degrees, now_ms());
}

void HandsFreeHub::on_face_result(const FaceMetrics& metrics, float pitch_degrees, std::uint64_t now) {
  std::lock_guard lock(mutex_);
  bool queued = false;
  if (enabled_)
    if (auto event = detect_face_gesture(gestures_, metrics, now)) {
      events_.push_back(*event);
      queued = true;
    }
  if (auto step = head_.reading(pitch_degrees, now)) {
    head_steps_.push_back(*step);
    queued = true;
  }
  if (queued && repaint_) repaint_();
}

void HandsFreeHub::set_status(std::string text) {
  std::lock_guard lock(mutex_);
  error_ = std::move(text);
  if (repaint_) repaint_();
}

void HandsFreeHub::reset_gesture_state() {
  std::lock_guard lock(mutex_);
  hands_free::reset_gesture_state(gestures_);
  events_.clear();
}

void HandsFreeHub::set_repaint(std::function<void()> repaint) {
  std::lock_guard lock(mutex_);
  repaint_ = std::move(repaint);
}

void HandsFreeHub::set_enabled_mirror(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
}

std::optional<std::string> HandsFreeHub::take_error() {
  std::lock_guard lock(mutex_);
  return std::exchange(error_, std::nullopt);
}

bool HandsFreeHub::toggle_paused() {
  std::lock_guard lock(mutex_);
  set_gesture_paused(gestures_, !gestures_.paused);
  return !gestures_.paused;
}

bool HandsFreeHub::paused() const {
  std::lock_guard lock(mutex_);
  return gestures_.paused;
}

void HandsFreeHub::set_gesture_config(const GestureConfig& config) {
  std::lock_guard lock(mutex_);
  gestures_.config = config;
}

GestureReadings HandsFreeHub::readings() const {
  std::lock_guard lock(mutex_);
  return gestures_.readings;
}

std::vector<GestureEvent> HandsFreeHub::drain_gesture_events() {
  std::lock_guard lock(mutex_);
  std::vector<GestureEvent> out(events_.begin(), events_.end());
  events_.clear();
  return out;
}

void HandsFreeHub::set_head_tilt_detection(bool on) {
  std::lock_guard lock(mutex_);
  head_.set_on(on, head_parameters_);
  if (!on) head_steps_.clear();
}

void HandsFreeHub::set_head_tilt_parameters(const HeadTiltThresholds& parameters) {
  std::lock_guard lock(mutex_);
  head_parameters_ = parameters;
  head_.set_parameters(parameters);
}

std::vector<HeadStep> HandsFreeHub::take_head_tilt_steps() {
  std::lock_guard lock(mutex_);
  std::vector<HeadStep> out(head_steps_.begin(), head_steps_.end());
  head_steps_.clear();
  return out;
}

float HandsFreeHub::head_deviation() const {
  std::lock_guard lock(mutex_);
  return head_.deviation();
}

std::optional<float> HandsFreeHub::head_tilt() const {
  std::lock_guard lock(mutex_);
  if (head_.mode() != HeadTiltDetector::Mode::Tracking) return std::nullopt;
  return head_.deviation();
}

}  // namespace tolvarine::core::hands_free
