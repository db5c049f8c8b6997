/*
 * Checks how room lists are read from JSON and then merged into the local history. Each reader
 * gets a parsed tree. The card reader drops an entry with a field it can't read, while the
 * recent-room reader keeps the entry and resets the field. The account tests work on one
 * HistoryConfig whose room items belong to the stored account: a change of account or a sign-out
 * removes them, and a room list from the service replaces them, leaving local PDFs in place.
 */
#include "tolvarine/core/room/recent_rooms.hpp"

#include <gtest/gtest.h>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {
namespace {

// A parse failure is recorded without ending the test, which goes on with a default Value.
base::json::Value tree(std::string_view json) {
  auto t = base::json::read_document<base::json::Value>(json);
  EXPECT_TRUE(t) << json;
  return t ? std::move(*t) : base::json::Value{};
}

TEST(RoomCards, ALibraryReplyKeepsTheCardsThatRead) {
  const auto cards = read_room_cards(tree(R"({"rooms":[
      {"room_code":"  "},
      {"room_code":"A1"},
      {"room_code":"B2","hosted":null},
      {"room_code":"C3","extra":[1,2],"members":["Ana"],"info":{"title":"Air"}},
      ["D4","Duo"],
      ["E5",null,false,false,null,0,0,[],{},"ten"],
      {"room_code":"F6","info":{"difficulty":256}},
      {"room_code":"G7","last_joined_ms":-5},
      {"room_code":"H8","last_joined_ms":18446744073709551615}
  ]})"));
  std::vector<std::string> codes;
  for (const auto& c : cards) codes.push_back(c.room_code);
  // B2 falls to a null hosted, F6 to a difficulty of 256 and H8 to a time above the signed 64-bit
  // range, while G7's negative time is valid. C3's unknown key is ignored, and D4 is read from an
  // array by position.
  EXPECT_EQ(codes, (std::vector<std::string>{"A1", "C3", "D4", "G7"}));
  RoomCard only_code;
  only_code.room_code = "A1";
  // Comparing the whole card shows that absent fields keep their defaults.
  EXPECT_EQ(cards[0], only_code);
  EXPECT_EQ(cards[1].info.title, "Air");
  EXPECT_EQ(cards[2].room_name, "Duo");
  EXPECT_EQ(cards[3].last_joined_ms, -5);
  EXPECT_FALSE(read_room_card_value(tree(R"({"room_code":"B2","hosted":null})")));
}

TEST(RecentRooms, ReadLenientlyWithoutEverFailingTheList) {
  const auto rooms = read_recent_rooms(tree(R"({"rooms":[
      {"room_code":"","hosted":true},
      {"hosted":true},
      "not an object",
      {"room_code":"R1","hosted":"true","created_ms":1.5,"room_name":" Duo ","owner_name":" Ana ",
       "members":[" Ben ","",7,"Cy"],"last_joined_ms":-5},
      {"room_code":"R2","last_joined_ms":18446744073709551615,"room_name":"   ","joined_as":"ana"}
  ]})"));
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].room_code, "R1");
  // The string "true" is no boolean and 1.5 no whole number, so both fields fall back while R1
  // stays.
  EXPECT_FALSE(rooms[0].hosted);
  EXPECT_EQ(rooms[0].created_ms, 0);
  // The room name keeps its outer spaces, unlike the owner and members; only an all-blank one, as
  // in R2, becomes none.
  EXPECT_EQ(rooms[0].room_name, " Duo ");
  EXPECT_EQ(rooms[0].owner_name, "Ana");
  EXPECT_EQ(rooms[0].members, (std::vector<std::string>{"Ben", "Cy"}));
  EXPECT_EQ(rooms[0].last_joined_ms, -5);
  EXPECT_EQ(rooms[1].last_joined_ms, 0);
  EXPECT_FALSE(rooms[1].room_name);
  EXPECT_EQ(rooms[1].joined_as, "ana");
  EXPECT_TRUE(read_recent_rooms(tree(R"({"rooms":7})")).empty());
}

HistoryItem item(std::string id, HistoryItemType type, std::uint64_t at) {
  HistoryItem i;
  i.id = std::move(id);
  i.item_type = type;
  i.last_accessed = at;
  return i;
}

TEST(RoomsAccount, RoomItemsBelongToOneAccount) {
  HistoryConfig config;
  config.items = {item("a.pdf", HistoryItemType::LocalPdf, 5), item("R1", HistoryItemType::RemoteRoom, 4)};
  // The first account ever stored keeps the room items.
  EXPECT_TRUE(set_rooms_account(config, "User-1"));
  EXPECT_EQ(config.items.size(), 2u);
  // Letter case doesn't make another account, but the newest spelling is stored.
  EXPECT_TRUE(set_rooms_account(config, "user-1"));
  EXPECT_EQ(config.items.size(), 2u);
  EXPECT_EQ(config.rooms_account, "user-1");
  config.connected_users = {{"ben", 20, {"R1"}}};
  // False tells the caller that the account changed and the room items were dropped.
  EXPECT_FALSE(set_rooms_account(config, "user-2"));
  ASSERT_EQ(config.items.size(), 1u);
  EXPECT_EQ(config.items[0].id, "a.pdf");
  EXPECT_TRUE(config.connected_users.empty()) << "the people met were the other account's";
  config.items.push_back(item("R2", HistoryItemType::RemoteRoom, 1));
  config.username = "ana";
  config.connected_users = {{"cy", 30, {"R2"}}};
  forget_rooms_account(config);
  EXPECT_EQ(config.items.size(), 1u);
  EXPECT_FALSE(config.rooms_account);
  EXPECT_EQ(config.username, "");
  EXPECT_TRUE(config.connected_users.empty()) << "nobody met under the account stays after its sign-out";
}

TEST(RoomsAccount, TheServicesRoomsReplaceTheRoomItemsKeepingTheirZoom) {
  HistoryConfig config;
  HistoryItem known = item("R1", HistoryItemType::RemoteRoom, 1);
  known.zoom_factor = 1.5f;
  config.items = {item("new.pdf", HistoryItemType::LocalPdf, 30), known, item("old.pdf", HistoryItemType::LocalPdf, 2)};
  RecentRoom r1{"R1", "ana", std::string("  "), true, 20'000, false, {"Ben"}, std::string("Ana"), 7};
  RecentRoom r2{"R2", "", std::string("Duo"), false, 1'500, true, {}, std::nullopt, 0};
  RecentRoom r3{"R3", "", std::nullopt, false, -40, false, {}, std::nullopt, 0};
  replace_room_items(config, {r1, r2, r3});
  std::vector<std::string> ids;
  for (const auto& i : config.items) ids.push_back(i.id);
  // Newest first, by seconds: 30, 20, 2, 1, 0.
  EXPECT_EQ(ids, (std::vector<std::string>{"new.pdf", "R1", "old.pdf", "R2", "R3"}));
  EXPECT_EQ(config.items[1].zoom_factor, 1.5f);
  EXPECT_FALSE(config.items[1].name);  // a blank name is none
  // Taken from joined_as, not from the owner name "Ana".
  EXPECT_EQ(config.items[1].owner, "ana");
  // Milliseconds become whole seconds: 20'000 gives 20, 1'500 is cut to 1, and the negative -40
  // becomes 0.
  EXPECT_EQ(config.items[1].last_accessed, 20u);
  EXPECT_EQ(config.items[3].last_accessed, 1u);
  EXPECT_FALSE(config.items[3].zoom_factor);
  EXPECT_FALSE(config.items[3].owner);  // an empty owner is none
  EXPECT_EQ(config.items[4].last_accessed, 0u);
  // And back, for the push of the local rooms.
  const RecentRoom back = room_from_room_item(config.items[1]);
  EXPECT_EQ(back.room_code, "R1");
  EXPECT_EQ(back.joined_as, "ana");
  // Exact only because 20'000 was whole seconds; R2's half second is already lost.
  EXPECT_EQ(back.last_joined_ms, 20'000);
  EXPECT_TRUE(back.hosted);
}

}  // namespace
}  // namespace tolvarine::core
