#pragma once
// The rooms the service describes to the client: one room of the room
// library (`RoomCard`) with the details of its score (`RoomInfo`), the
// reader of those details from a reply's value tree, and the texts that
// name a room's people on its card.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::core {

struct RoomInfo {
  std::string title;
  bool title_from_score = false;
  std::uint8_t difficulty = 0;  // 0: none
  std::optional<std::string> key_signature;
  std::vector<std::string> composers;
  std::vector<std::string> arrangers;
  std::vector<std::string> genres;
  std::vector<std::string> tags;
  std::optional<std::string> notes;
  std::string score_sha256;  // empty when the room names no score file
  friend bool operator==(const RoomInfo&, const RoomInfo&) = default;
};

struct RoomCard {
  std::string room_code;
  std::optional<std::string> room_name;
  bool hosted = false;  // the signed-in user owns the room
  bool archived = false;
  std::optional<std::string> owner_name;
  std::int64_t created_ms = 0;
  std::int64_t last_joined_ms = 0;
  std::vector<std::string> members;
  RoomInfo info;
  friend bool operator==(const RoomCard&, const RoomCard&) = default;
};

// The details under a card's "info": an object whose keys are all optional
// (unknown ones skipped), or an array of the values in field order. A value
// of the wrong kind fails the whole record with a message such as
// "invalid type: null, expected a string"; a null `key_signature`, `notes`
// or `score_sha256` stands for none.
Result<RoomInfo, std::string> read_room_info_value(base::json::Value value);

// The details as the service takes them: an object of the ten fields, a
// missing key signature, notes or score as null.
void write_room_info(base::json::Writer& w, const RoomInfo& info);

// A card: an object (keys optional, unknown ones skipped) or an array of the
// nine values in field order; a value of the wrong kind fails the card.
Result<RoomCard, std::string> read_room_card_value(base::json::Value value);
// The cards of a room-library reply's "rooms" array: an element that fails
// to read, or whose code is blank, is left out.
std::vector<RoomCard> read_room_cards(const base::json::Value& reply);

// One room of the account's recent rooms, read leniently: only a missing or
// empty `room_code` leaves the element out; any other odd value falls back
// to its field's default.
struct RecentRoom {
  std::string room_code;
  std::string joined_as;
  std::optional<std::string> room_name;  // as sent, when not blank
  bool hosted = false;
  std::int64_t last_joined_ms = 0;
  bool archived = false;
  std::vector<std::string> members;       // trimmed, blanks left out
  std::optional<std::string> owner_name;  // trimmed, when not blank
  std::int64_t created_ms = 0;
  friend bool operator==(const RecentRoom&, const RecentRoom&) = default;
};
std::optional<RecentRoom> read_recent_room(const base::json::Value& value);
// The rooms of a recent-rooms reply's "rooms" array, in its order.
std::vector<RecentRoom> read_recent_rooms(const base::json::Value& reply);
// The body of a room sent to the account's recent rooms.
void write_recent_room(base::json::Writer& w, const RecentRoom& room);

// The people shown for a room: the trimmed owner name first (unless the
// user hosts the room, or the name is blank), then each member not listed
// yet (exact comparison).
std::vector<std::string> room_member_names(const RoomCard& room);
// "Just you", "Ada", "Ada & Ben", or "Ada, Ben +3".
std::string room_member_summary(const RoomCard& room);

}  // namespace tolvarine::core
