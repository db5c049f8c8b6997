/*
 * Sets the connection's stop flag when the rooms state is destroyed, without waiting.
 */
#include "tolvarine/client/room_link/state.hpp"

namespace tolvarine::client::room_link {

RoomsState::~RoomsState() {
  if (connection.handles) connection.handles->stop_requested.store(true);
}

}  // namespace tolvarine::client::room_link
