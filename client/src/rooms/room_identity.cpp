/*
 * Holds one process-wide source for the user's room name in an atomic pointer; until a source is
 * set, the answer is no name.
 */
#include "tolvarine/client/rooms/room_identity.hpp"

#include <atomic>

namespace tolvarine::client::rooms {
namespace {
std::atomic<RoomNameSource> g_source{nullptr};
}  // namespace

void set_room_name_source(RoomNameSource source) { g_source.store(source); }

std::optional<std::string> room_name_for_user(const app::AppState& state) {
  const RoomNameSource source = g_source.load();
  return source ? source(state) : std::nullopt;
}

}  // namespace tolvarine::client::rooms
