/*
 * Keeps the history's list of rooms in step with the signed-in account. The first step after a
 * sign-in starts a thread that sends the rooms kept here and then fetches the account's list; a
 * later step puts that list in the settings and saves them. Signing out takes the account's rooms
 * off the list.
 */
#include "tolvarine/client/rooms/rooms_account.hpp"

#include <cstdio>
#include <mutex>
#include <thread>

#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/room/recent_rooms.hpp"

namespace tolvarine::client::rooms {
using app::AppState;

// Filled by the sync thread and emptied by take_answer, both under the mutex.
struct RecentRoomsAnswer {
  std::mutex mutex;
  std::optional<tolvarine::Result<std::vector<core::RecentRoom>, std::string>> rooms;
};

namespace {

void save(AppState& state) {
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

// The service's list of the account's rooms, when it came.
void take_answer(AppState& state, room_link::RoomsAccountState& rooms) {
  if (!rooms.answer) return;
  std::optional<tolvarine::Result<std::vector<core::RecentRoom>, std::string>> answer;
  {
    std::lock_guard lock(rooms.answer->mutex);
    answer.swap(rooms.answer->rooms);
  }
  if (!answer) return;
  // One answer for each sync. After a failed fetch synced_account stays set, so the same account
  // is not asked again while it remains signed in.
  rooms.answer.reset();
  if (!*answer) {
    // A service without room sync keeps the rooms of this computer.
    if (answer->error() != core::kRoomsOutOfDate)
      std::fprintf(stderr, "[rooms] the account's rooms could not be fetched: %s\n", answer->error().c_str());
    return;
  }
  core::replace_room_items(state.history.config, **answer);
  save(state);
}

}  // namespace

void rooms_account_step(AppState& state) {
  room_link::RoomsAccountState& rooms = app::record_of<room_link::RoomsState>(state).account;
  const core::SessionReply* session = account::signed_in(state);
  if (!session) {
    if (rooms.synced_account) {
      // Signed out: the rooms of that account leave this computer's list.
      rooms = room_link::RoomsAccountState{};
      core::forget_rooms_account(state.history.config);
      save(state);
    }
    return;
  }
  take_answer(state, rooms);
  const std::string& id = session->email;
  if (rooms.synced_account == id) return;
  std::optional<ServiceAccess> access = service_access(state);
  if (!access) return;
  // Set before the answer comes, so the following steps start no second sync; without access it
  // stays unset and the next step tries again.
  rooms.synced_account = id;
  auto& config = state.history.config;
  // Unless the list was this account's already, `kept` stays empty and no rooms are sent.
  const bool same = core::set_rooms_account(config, id);
  save(state);
  std::vector<core::RecentRoom> kept;
  if (same)
    for (const auto& item : config.items)
      if (item.item_type == core::HistoryItemType::RemoteRoom) kept.push_back(core::room_from_room_item(item));
  auto answer = std::make_shared<RecentRoomsAnswer>();
  rooms.answer = answer;
  std::thread([access = std::move(*access), kept = std::move(kept), answer] {
    const toolkit::WakeWhenDone woken(access.wake);
    // Sent before the fetch, as the fetched list replaces the local one. Only kRoomsOutOfDate ends
    // the sending early.
    for (const auto& room : kept)
      if (auto sent = core::send_recent_room(*access.transport, access.base, access.token, room);
          !sent && sent.error() == core::kRoomsOutOfDate)
        break;
    auto fetched = core::fetch_recent_rooms(*access.transport, access.base, access.token);
    std::lock_guard lock(answer->mutex);
    answer->rooms = std::move(fetched);
  }).detach();
}

}  // namespace tolvarine::client::rooms
