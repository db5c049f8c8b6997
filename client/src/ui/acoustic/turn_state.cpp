/*
 * Flips the acoustic pause and drops the collected page events in one step under the lock.
 */
#include "tolvarine/client/ui/acoustic/turn_state.hpp"

namespace tolvarine::client::ui {

void toggle_acoustic_pause(AcousticTurnShared& shared) {
  const std::lock_guard held(shared.lock);
  shared.paused = !shared.paused;
  shared.page_events.clear();
}

}  // namespace tolvarine::client::ui
