#pragma once
// What the UI shares with the acoustic page turn's listener: the user's pause
// and the pages the score tracker asked for, behind one lock, and the states
// of the status badge.

#include <cstdint>
#include <deque>
#include <mutex>

namespace tolvarine::client::ui {

struct AcousticTurnShared {
  std::mutex lock;
  bool paused = false;                    // the user's pause: blocks go nowhere while set
  std::deque<std::uint64_t> page_events;  // page indexes in arrival order, drained by the UI
};

// Under the lock: flips the pause and drops every queued page event (a page
// asked for before the change is not turned after it).
void toggle_acoustic_pause(AcousticTurnShared& shared);

// The status badge's states, in the order they are chosen.
enum class AcousticBadgeState : std::uint8_t {
  NotSupported,  // the open score has no notation to follow; not clickable
  Paused,
  Following,
  Listening,
};

}  // namespace tolvarine::client::ui
