/*
 * Stops an action while an update is pending: it opens the update modal, shows the caller's
 * refusal as status text and returns true.
 */
#include "tolvarine/client/rooms/update_gate.hpp"

#include <string>

#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::rooms {

bool refused_for_update(app::AppState& state, std::string_view refusal) {
  if (!account::update_pending(state)) return false;
  account::updates_state(state).modal_open = true;
  app::set_status_text(state, std::string(refusal));
  return true;
}

}  // namespace tolvarine::client::rooms
