#pragma once
// The service's calls about rooms, for the signed-in account: who may join a
// new room, the people invited to it, its invitations, the account's recent
// rooms and a room's removal. A room code goes into the path of a request,
// so only a code of letters and digits is sent; any other is refused before
// a request is made.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/room/room_records.hpp"

namespace tolvarine::core {

// True for 1 to 32 ASCII letters and digits.
bool room_code_fits_path(std::string_view code);

// POST "/api/rooms/<code>/access" {"invite_only", "read_only_code", "room_name"}.
Result<void, std::string> set_room_access(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                          std::string_view room_code, bool invite_only, bool read_only_code,
                                          std::string_view room_name);

struct RoomInviteResult {
  std::string username;
  std::string status;  // "invited", "not_found", "already_invited", ...
  friend bool operator==(const RoomInviteResult&, const RoomInviteResult&) = default;
};
// POST "/api/rooms/<code>/invite" {"room_name", "invites": [{"username",
// "can_edit"}]}: the editors with edit rights, the viewers view-only; the
// service's answer for each name. Blank names are left out.
Result<std::vector<RoomInviteResult>, std::string> send_room_invitations(
    HttpTransport& transport, std::string_view base_url, std::string_view token, std::string_view room_code,
    const std::vector<std::string>& editors, const std::vector<std::string>& viewers, std::string_view room_name);

struct RoomInvitation {
  std::string username;
  bool can_edit = false;
  std::string status;
  std::uint64_t id = 0;  // the service's number for it (0 when it gave none)
  friend bool operator==(const RoomInvitation&, const RoomInvitation&) = default;
};
// GET "/api/rooms/<code>/invitations".
Result<std::vector<RoomInvitation>, std::string> fetch_room_invitations(HttpTransport& transport,
                                                                        std::string_view base_url,
                                                                        std::string_view token,
                                                                        std::string_view room_code);
// DELETE "/api/rooms/<code>/invitations/<id>": the invitation withdrawn.
Result<void, std::string> revoke_room_invitation(HttpTransport& transport, std::string_view base_url,
                                                 std::string_view token, std::string_view room_code, std::uint64_t id);

inline constexpr std::string_view kRoomsOutOfDate = "This server is out of date and does not sync rooms yet.";
// GET "/api/rooms/recent": the account's rooms.
Result<std::vector<RecentRoom>, std::string> fetch_recent_rooms(HttpTransport& transport, std::string_view base_url,
                                                                std::string_view token);
// GET "/api/rooms/library", with "?q=" and the text when it is not blank:
// the account's rooms, those that cannot be read left out.
Result<std::vector<RoomCard>, std::string> fetch_rooms_library(HttpTransport& transport, std::string_view base_url,
                                                               std::string_view token, std::string_view search_text);
// POST "/api/rooms/recent" {"room_code", "joined_as", "room_name", "hosted"};
// the account's rooms as the reply lists them (none when it lists none).
Result<std::vector<RecentRoom>, std::string> send_recent_room(HttpTransport& transport, std::string_view base_url,
                                                              std::string_view token, const RecentRoom& room);
// POST "/api/rooms/<code>/info" with the room's details: the owner's
// change of them. A refusal says "Only the room's owner can change its
// info."; another failure "room info: HTTP " and the status.
inline constexpr const char* kOnlyOwnerChangesInfo = "Only the room's owner can change its info.";
Result<void, std::string> update_room_info(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                           std::string_view room_code, const RoomInfo& info);
// POST "/api/rooms/<code>/info/from-score" with the details of the score a
// new room was made from; refusals and failures as for update_room_info.
Result<void, std::string> send_room_score_info(HttpTransport& transport, std::string_view base_url,
                                               std::string_view token, std::string_view room_code,
                                               const RoomInfo& info);
// POST "/api/rooms/<code>/archive" (or ".../unarchive"): the room is kept
// among the account's recent rooms, archived (or not) on every device.
Result<void, std::string> set_room_archived(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                            std::string_view room_code, bool archived);
// DELETE "/api/rooms/<code>".
Result<void, std::string> delete_room(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                      std::string_view room_code);

}  // namespace tolvarine::core
