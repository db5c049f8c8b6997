#pragma once
// What the program keeps for turning pages without hands: the pedal's held
// keys, its learn mode and its page-turn indicator, the setlist's advance,
// and the face-gesture switch with its hub, its camera and its pause notice.
// Not saved; the pedal's and the gestures' settings live in the settings file.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/hands_free/acoustic_step.hpp"
#include "tolvarine/core/hands_free/acoustic_turn.hpp"
#include "tolvarine/core/hands_free/hub.hpp"
#include "tolvarine/core/hands_free/notices.hpp"
#include "tolvarine/core/hands_free/page_turn.hpp"
#include "tolvarine/core/settings/pedal_keys.hpp"

namespace tolvarine::platform::listening {
class AcousticListener;
}
namespace tolvarine::score_reader {
struct Carried;
}

namespace tolvarine::client::hands_free {

using core::hands_free::HandsFreeToast;
using core::hands_free::PedalIndicator;
using core::hands_free::TurnDirection;

// A running camera worker; stop() asks it to end before its next picture.
class CameraRun {
 public:
  virtual ~CameraRun() = default;
  virtual void stop() = 0;
};
using CameraStarter = std::function<std::unique_ptr<CameraRun>(std::shared_ptr<core::hands_free::HandsFreeHub>)>;

// The microphone's listener for the shared state; it runs until dropped.
using ListenerStarter = std::function<std::shared_ptr<platform::listening::AcousticListener>(
    std::shared_ptr<core::hands_free::AcousticTurnShared>)>;

// What the anchors last handed to the tracker were made for.
struct AcousticAnchorsKey {
  std::uint64_t page = 0;
  const score_reader::Carried* reading = nullptr;
  std::uint8_t octave_flag = 0;
  bool capable = false;
  friend bool operator==(const AcousticAnchorsKey&, const AcousticAnchorsKey&) = default;
};

// A count-in under way: when it started (UI seconds), its beat, and the
// clicks while they sound.
struct CountInRun {
  double start = 0;
  double beat = 0;
  std::shared_ptr<void> player;
};

// The bar a count-in starts from (1-based), for the reading it was chosen in.
struct CountInStartBar {
  const score_reader::Carried* reading = nullptr;
  std::uint64_t bar = 1;
};

// What the follow model last handed to the tracker was made for.
struct FollowModelKey {
  std::vector<std::size_t> pages;
  const score_reader::Carried* reading = nullptr;
  std::uint8_t octave_flag = 0;
  friend bool operator==(const FollowModelKey&, const FollowModelKey&) = default;
};

// The acoustic page turn and the bar highlight that shares its tracker: the
// two switches (memory only, off at every start), the state the listener
// shares, the listener while the microphone is open, the count-in, and what
// was worked out for the open score.
struct AcousticTurnRecord {
  bool switched_on = false;
  bool highlight_bar_on = false;
  std::shared_ptr<core::hands_free::AcousticTurnShared> shared;
  ListenerStarter listener_starter;
  std::shared_ptr<platform::listening::AcousticListener> listener;
  // Whether the score read can be followed, for that reading.
  std::shared_ptr<const score_reader::Carried> support_for;
  core::hands_free::AcousticSupport support;
  std::optional<AcousticAnchorsKey> anchors_for;
  // What the piece's notes handed to the tracker were made for (its page 0).
  std::optional<AcousticAnchorsKey> piece_for;
  // Where each bar of the reading `support_for` lies (bar keys are 1 + the index).
  std::vector<core::hands_free::FollowBarBox> bar_boxes;
  // The follow model handed over: never, none (nullopt inside), or for a key.
  bool follow_model_sent = false;
  std::optional<FollowModelKey> follow_model_for;
  std::optional<CountInRun> count_in;
  std::optional<CountInStartBar> start_bar;
  // Following has begun (the tracker's start, or the badge turning to
  // following): the badge and the count-in controls hide until the score is
  // clicked, a count-in starts, Stop is chosen or following is reset.
  bool follow_view = false;
  bool following = false;  // the frame before
  // Set by the preferences page each frame it shows the sound check, taken
  // by the frame step: a check runs only while its page is open.
  bool sound_check_page_open = false;
};

// The highest face readings seen while the preferences window is open.
struct ReadingMaxima {
  float eye_closure = 0;
  float mouth_right = 0;
  float mouth_left = 0;
};

// The reminder to stay on a page a comment asks to be held: where the
// reader arrived and when, and whether the coming page change is judged.
struct PageHoldTrap {
  std::optional<std::string> document;  // the open document when it was reset
  std::size_t page_count = 0;
  std::optional<core::hands_free::TurnTracker> tracker;
  bool turned_by_command = false;  // the last page change came from a page turn
  bool navigating = false;         // a jump no page turn caused is under way
  std::uint32_t hits = 0;
  std::shared_ptr<void> alert;  // the tap sound while it plays
};

struct HandsFreeState {
  // The pedal.
  core::PedalPressState pedal_keys;
  bool pedal_learning = false;
  std::optional<core::StandardPedalKey> last_learned_pedal_key;
  PedalIndicator pedal_indicator;
  // The page of a two-page spread the last half-page action moved to.
  std::optional<std::uint64_t> half_page_target;

  // A forward turn at the last page of a score of the setlist being played
  // (the library's play queue) asks for its next score; taken each frame.
  bool setlist_advance_requested = false;

  // Face gestures (switched by the settings' hands-free `enabled`, which
  // lives in memory only): the hub the camera thread shares, the starter
  // (replaceable by tests) and the worker while it runs.
  std::shared_ptr<core::hands_free::HandsFreeHub> hub;
  CameraStarter camera_starter;
  std::unique_ptr<CameraRun> camera;
  std::optional<HandsFreeToast> toast;
  ReadingMaxima reading_maxima;
  // The highest head tilts up and down (degrees) the metronome page's gauge
  // has shown; that page raises them and never lowers them.
  float highest_tilt_up = 0;
  float highest_tilt_down = 0;
  // The metronome page showed its head-tilt gauge in the last frame: the
  // camera and the head-tilt detector run for it while a score is open.
  bool tilt_gauge_shown = false;
  bool preferences_seen_open = false;  // the preferences window was open last frame

  AcousticTurnRecord acoustic;
  PageHoldTrap holds;
};

}  // namespace tolvarine::client::hands_free
