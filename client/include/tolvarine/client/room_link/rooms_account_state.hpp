#pragma once
// The recent rooms' reconciliation with the signed-in account, as the room's
// record keeps it.

#include <memory>
#include <optional>
#include <string>

namespace tolvarine::client::rooms {
struct RecentRoomsAnswer;
}  // namespace tolvarine::client::rooms

namespace tolvarine::client::room_link {

// The account's rooms as the service answered, written by the call's thread.

struct RoomsAccountState {
  // The account the recent rooms were reconciled with in this sign-in.
  std::optional<std::string> synced_account;
  std::shared_ptr<rooms::RecentRoomsAnswer> answer;
};

}  // namespace tolvarine::client::room_link
