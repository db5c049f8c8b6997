#pragma once
// What the program keeps for the bar fixer: its session, and the bar's shown
// progress while it plays or after a pause.

#include <utility>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::client::app {

struct BarFixerRecord {
  core::BarFixerSession session = core::new_bar_fixer_session();
  // Position and length of the bar's sound, in seconds.
  std::pair<float, float> bar_progress{0.0f, 0.0f};
  // Where the bar's sound was last sent from; 0 after a note is selected.
  float bar_playback_mark = 0.0f;
};

}  // namespace tolvarine::client::app
