#pragma once
// What the acoustic page turn's listener and the UI share, behind one lock:
// the score tracker (present while the microphone is open), the pages it
// asked for, its last position and status, the anchors, the follow
// sections and the piece's notes kept for the next tracker, the tracker's settings, the user's
// pause, the microphone's error for the UI, and the sound check.
//
// The listener's worker feeds every microphone block through process_block;
// the device callback itself never takes this lock (it hands blocks to the
// worker through a lock-free queue). The UI calls the rest, once a frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/listening/sound_check.hpp"
#include "tolvarine/core/listening/tracker.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::core::hands_free {

// The newest status of the tracker (its last position output).
struct AcousticStatus {
  std::uint64_t page = 0;
  std::uint64_t matched_key = 0;  // 0 when nothing matched
  float confidence = 0;
  bool last_bar = false;
  friend bool operator==(const AcousticStatus&, const AcousticStatus&) = default;
};

class AcousticTurnShared {
 public:
  // A new tracker for the rate with the kept settings, anchors and follow
  // sections; following and the queued pages are dropped.
  void start_tracker(std::uint32_t sample_rate);
  // Restarts the tracker when any of the values changed (a NaN counts as
  // changed); unchanged settings change nothing.
  void update_settings(const AcousticPageTurnConfig& settings);
  void set_anchors(std::vector<listening::Section> sections, std::uint64_t page);
  void set_follow_sections(std::optional<std::vector<listening::Section>> sections);
  // The whole piece's notes, which the tracker follows without a count-in
  // for the page turn (none: it turns by the page-end aligner alone).
  void set_piece(std::optional<listening::CuedNotes> notes);
  // Starts cued following `lead_seconds` from now; false without a tracker.
  bool cue(listening::CuedNotes notes, double lead_seconds, double beat_seconds);
  void reset_following();
  bool still_on_page() const;
  // A tracker runs, following was cued and not stopped, and it has begun.
  bool following_started() const;
  std::vector<std::uint64_t> take_page_events();
  void clear_tracker();
  void set_error(std::string text);
  std::optional<std::string> take_error();
  void set_repaint(std::function<void()> repaint);
  // Flips the pause and drops the queued pages.
  void toggle_paused();
  void clear_pause();
  bool paused() const;
  bool has_tracker() const;
  bool following() const;
  std::optional<AcousticStatus> last_status() const;
  listening::TrackerPosition position() const;
  // The stretches of bars around the cued cursor to highlight (empty when
  // the position does not come from the cursor).
  std::vector<listening::CursorSpan> cursor_spans(double look_behind, double look_ahead) const;
  AcousticPageTurnConfig settings() const;

  void start_sound_check();
  void stop_sound_check();
  bool sound_check_running() const;
  std::optional<listening::SoundCheckSnapshot> sound_check_snapshot() const;

  // The listener's worker: one mono block of microphone signal.
  void process_block(std::span<const float> block);

 private:
  void start_tracker_locked(std::uint32_t sample_rate);

  mutable std::mutex mutex_;
  std::optional<listening::AudioTracker> tracker_;
  std::uint32_t sample_rate_ = 0;
  bool following_ = false;
  std::optional<listening::TrackerPosition> position_;
  std::deque<std::uint64_t> page_events_;
  std::optional<AcousticStatus> last_status_;
  std::optional<std::pair<std::vector<listening::Section>, std::uint64_t>> anchors_;
  std::optional<std::vector<listening::Section>> follow_sections_;
  std::optional<listening::CuedNotes> piece_;
  AcousticPageTurnConfig settings_;
  bool paused_ = false;
  std::optional<std::string> error_;
  std::optional<listening::SoundCheck> sound_check_;
  std::function<void()> repaint_;
  std::vector<listening::TrackerOutput> outputs_;
};

}  // namespace tolvarine::core::hands_free
