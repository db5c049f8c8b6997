#pragma once
// The recent list's rooms and the signed-in account: once per sign-in the
// room items are bound to the account (another account's rooms are
// dropped), the rooms kept here are sent to the account and the account's
// rooms from the service take their place; at sign-out the room items, the
// account and the user name are forgotten.

#include "tolvarine/client/room_link/rooms_account_state.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// Once per frame, after the account's step.
void rooms_account_step(app::AppState& state);

}  // namespace tolvarine::client::rooms
