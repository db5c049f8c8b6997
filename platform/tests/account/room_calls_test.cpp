// The account's room calls against the local test service: who may join a
// new room, invitations, the recent rooms, a room's removal, and their
// refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "service/test_service.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/invites.hpp"
#include "tolvarine/core/account/room_calls.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

// Two accounts keep their tokens: ana's, who acts as the rooms' owner, and ben's, who is invited,
// joins or is refused. Cy is only ever invited, so that token is not kept. The calls block and
// return their result directly, so no threads or channels are needed here.
class RoomCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    // The service is shared by the whole suite, so it is reset before the accounts are added;
    // otherwise rooms and invitations of one test would reach the next.
    service_->reset();
    host_ = service_->add_user("ana@example.test", "pw", "ana");
    ben_ = service_->add_user("ben@example.test", "pw", "ben");
    service_->add_user("cy@example.test", "pw", "Cy");
  }
  core::HttpTransport& http() { return service_->transport(); }
  const std::string& base() { return service_->base_url(); }
  static TestService* service_;
  std::string host_, ben_;
};
TestService* RoomCalls::service_ = nullptr;

TEST_F(RoomCalls, CreateInviteAndTheInviteesInvitation) {
  ASSERT_TRUE(core::set_room_access(http(), base(), host_, "ROOM1", true, false, "Etude"));
  // The first list of names may edit the room, the second may not, as can_edit shows further down.
  // The blank name is dropped, so four names give three results, editors first.
  auto invited = core::send_room_invitations(http(), base(), host_, "ROOM1", {"ben", "  "}, {"cy", "nobody"}, "Etude");
  ASSERT_TRUE(invited) << invited.error();
  EXPECT_EQ(*invited,
            (std::vector<core::RoomInviteResult>{{"ben", "invited"}, {"cy", "invited"}, {"nobody", "not_found"}}));
  // Two of the three results are "invited", which gives the count; the one that failed is named.
  EXPECT_EQ(core::invite_result_text(*invited), "Invited 2 people, but not nobody.");
  // Inviting again is no second invitation.
  auto again = core::send_room_invitations(http(), base(), host_, "ROOM1", {"ben"}, {}, "Etude");
  // A repeated name is not an error of the call: the outcome is in the status of its entry, and
  // the list fetched next still holds two invitations.
  EXPECT_EQ(again->at(0).status, "already_invited");
  EXPECT_EQ(core::invite_result_text(*again), "ben: already invited");
  // The room's invitations, and Ben's own list.
  auto list = core::fetch_room_invitations(http(), base(), host_, "ROOM1");
  ASSERT_TRUE(list) << list.error();
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ(list->at(0).username, "ben");
  EXPECT_TRUE(list->at(0).can_edit);
  EXPECT_EQ(list->at(0).status, "pending");
  EXPECT_FALSE(list->at(1).can_edit);
  EXPECT_NE(list->at(0).id, list->at(1).id);
  // Asked with Ben's token, this lists what he has received. The sender is shown by user name and
  // the room by the title sent along with the invitation.
  auto mine = core::fetch_invitations(http(), base(), ben_);
  ASSERT_TRUE(mine) << mine.error();
  ASSERT_EQ(mine->size(), 1u);
  EXPECT_EQ(mine->at(0).room_code, "ROOM1");
  EXPECT_EQ(mine->at(0).from, "ana");
  EXPECT_EQ(mine->at(0).room_name, "Etude");
  // Nobody to invite: no request at all.
  const auto before = service_->requests().size();
  EXPECT_TRUE(core::send_room_invitations(http(), base(), host_, "ROOM1", {" "}, {}, "Etude")->empty());
  EXPECT_EQ(service_->requests().size(), before);
}

TEST_F(RoomCalls, AnInvitationWithdrawnLeavesTheRoomsListAndTheInvitees) {
  // No access was set for this room beforehand. The invitation alone is enough for ana to count as
  // its owner in the calls that follow.
  ASSERT_TRUE(core::send_room_invitations(http(), base(), host_, "ROOM1", {"ben"}, {"cy"}, "Etude"));
  auto list = core::fetch_room_invitations(http(), base(), host_, "ROOM1");
  ASSERT_TRUE(list && list->size() == 2u);
  // The list keeps the order of inviting, so the first entry is Ben's.
  const std::uint64_t ben_invitation = list->at(0).id;
  // Only the owner withdraws one, and only one that exists.
  EXPECT_EQ(core::revoke_room_invitation(http(), base(), ben_, "ROOM1", ben_invitation).error(),
            "Only the room's owner can do that.");
  // Ana is the owner here, so the refusal is about the number, which neither of the two
  // invitations has.
  EXPECT_EQ(core::revoke_room_invitation(http(), base(), host_, "ROOM1", 999).error(), "There is no such invitation.");
  EXPECT_EQ(core::revoke_room_invitation(http(), base(), host_, "ROOM1/../x", ben_invitation).error(),
            "That is not a room code.");
  const auto before = service_->requests().size();
  // The number 0 means no invitation and is refused before anything is sent, whereas 999 above is
  // a number the service has to look up.
  EXPECT_FALSE(core::revoke_room_invitation(http(), base(), host_, "ROOM1", 0));
  EXPECT_EQ(service_->requests().size(), before) << "an invitation without a number is not asked for";
  ASSERT_TRUE(core::revoke_room_invitation(http(), base(), host_, "ROOM1", ben_invitation));
  list = core::fetch_room_invitations(http(), base(), host_, "ROOM1");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  // Invited as "cy", listed as "Cy": names are matched without regard to case and shown as they
  // were registered.
  EXPECT_EQ(list->at(0).username, "Cy");
  EXPECT_TRUE(core::fetch_invitations(http(), base(), ben_)->empty());
}

// Collects refusals by the service, by the local check of the room code and by a failed
// connection, and compares the text a user would read.
TEST_F(RoomCalls, RefusalsReadAsTheServiceSaysThem) {
  ASSERT_TRUE(core::set_room_access(http(), base(), host_, "ROOM1", false, true, "Etude"));
  // The calls run while the table is being filled, from top to bottom, so all of them are over
  // before the first check. Ben's refused delete therefore comes before the owner's calls. A null
  // error marks the case where no service answers, which has a text of its own in the loop.
  const struct {
    const char* name;
    Result<void, std::string> outcome;
    const char* error;
  } cases[] = {
      {"another member's room", core::set_room_access(http(), base(), ben_, "ROOM1", true, true, "Mine"),
       "Only the room's owner can do that."},
      {"signed out", core::set_room_access(http(), base(), "stale", "ROOM2", true, true, ""), "Sign in again."},
      {"not the owner's to delete", core::delete_room(http(), base(), ben_, "ROOM1"),
       "Only the room's owner can delete it."},
      {"no such room", core::delete_room(http(), base(), host_, "GONE1"), "There is no such room."},
      // A code that would change the request's path never leaves the program.
      {"a path in the code", core::set_room_access(http(), base(), host_, "../../api/account", true, true, ""),
       "That is not a room code."},
      {"a query in the code", core::delete_room(http(), base(), host_, "ROOM1?x=1"), "That is not a room code."},
      {"no service", core::delete_room(http(), "http://127.0.0.1:9", host_, "ROOM1"), nullptr},
  };
  for (const auto& c : cases) {
    // The assertion has to come first: error() may be read only when the result holds no value.
    ASSERT_FALSE(c.outcome) << c.name;
    if (c.error) EXPECT_EQ(c.outcome.error(), c.error) << c.name;
    else EXPECT_EQ(c.outcome.error(), "Could not reach the rooms service. Try again later.") << c.name;
  }
  // Ana owns the room, so only the scripted answer can make this call fail. Its body is empty, so
  // the message is built from the name of the call and the HTTP status.
  service_->script("POST", "/api/rooms/ROOM1/access", 500, "");
  EXPECT_EQ(core::set_room_access(http(), base(), host_, "ROOM1", true, true, "").error(),
            "room access: HTTP 500 Internal Server Error");
  // The owner deletes the room.
  EXPECT_TRUE(core::delete_room(http(), base(), host_, "ROOM1"));
}

TEST_F(RoomCalls, TheOwnerChangesTheRoomsInfo) {
  ASSERT_TRUE(core::set_room_access(http(), base(), host_, "ROOM1", false, false, "Etude"));
  core::RoomInfo info;
  info.title = "Etude in E";
  info.difficulty = 3;
  info.key_signature = "E major";
  info.composers = {"Chopin"};
  // The quotation marks here and the dash in the notes, which is not ASCII, must survive the way
  // to the service and back; the comparison of the whole info below would show any damage.
  info.tags = {"recital", "\"quoted\""};
  info.notes = "Bars 1\u201316 first";
  ASSERT_TRUE(core::update_room_info(http(), base(), host_, "ROOM1", info));
  auto rooms = core::fetch_rooms_library(http(), base(), host_, "");
  ASSERT_TRUE(rooms) << rooms.error();
  ASSERT_EQ(rooms->size(), 1u);
  EXPECT_EQ(rooms->at(0).info, info);
  // The card is dated by the room's making.
  const std::int64_t made = rooms->at(0).created_ms;
  // The bound also checks the unit: a time in seconds would be about a thousand times smaller and
  // fail.
  EXPECT_GT(made, 1'700'000'000'000);
  // As in the table of refusals above, both calls are made while the array is filled, before
  // either is checked.
  const struct {
    const char* name;
    Result<void, std::string> outcome;
    const char* error;
  } refused[] = {
      {"another member", core::update_room_info(http(), base(), ben_, "ROOM1", info), core::kOnlyOwnerChangesInfo},
      {"a path in the code", core::update_room_info(http(), base(), host_, "ROOM1/../x", info),
       "That is not a room code."},
  };
  for (const auto& c : refused) {
    ASSERT_FALSE(c.outcome) << c.name;
    EXPECT_EQ(c.outcome.error(), c.error) << c.name;
  }
  service_->script("POST", "/api/rooms/ROOM1/info", 500, "");
  EXPECT_EQ(core::update_room_info(http(), base(), host_, "ROOM1", info).error(),
            "room info: HTTP 500 Internal Server Error");
  // A new room's details from its score, with the score's digest.
  core::RoomInfo from_score;
  from_score.title = "Air";
  from_score.title_from_score = true;
  // A SHA-256 digest written in hex has 64 digits, so this one has the right length.
  from_score.score_sha256 = std::string(64, 'a');
  from_score.notes = "";  // no notes travel as the empty text
  ASSERT_TRUE(core::send_room_score_info(http(), base(), host_, "ROOM1", from_score));
  rooms = core::fetch_rooms_library(http(), base(), host_, "");
  ASSERT_TRUE(rooms && rooms->size() == 1u);
  // Composers, tags, key and difficulty were not set in from_score, so equality also means that
  // the earlier details were replaced and not merged.
  EXPECT_EQ(rooms->at(0).info, from_score);
  EXPECT_EQ(core::send_room_score_info(http(), base(), ben_, "ROOM1", from_score).error(), core::kOnlyOwnerChangesInfo);
}

TEST_F(RoomCalls, TheAccountsRecentRooms) {
  ASSERT_TRUE(core::set_room_access(http(), base(), host_, "ROOM1", false, false, "Etude"));
  // Only the code, the name joined under and the room's title are sent. The owner's name and both
  // times read back below are filled in by the service.
  core::RecentRoom joined;
  joined.room_code = "ROOM1";
  joined.joined_as = "ben";
  joined.room_name = "Etude";
  ASSERT_TRUE(core::send_recent_room(http(), base(), ben_, joined));
  auto rooms = core::fetch_recent_rooms(http(), base(), ben_);
  ASSERT_TRUE(rooms) << rooms.error();
  ASSERT_EQ(rooms->size(), 1u);
  EXPECT_EQ(rooms->at(0).room_code, "ROOM1");
  EXPECT_EQ(rooms->at(0).owner_name, "ana");
  EXPECT_GT(rooms->at(0).last_joined_ms, 0);
  // Made once: joining again later keeps the day the room was made.
  const std::int64_t made = rooms->at(0).created_ms;
  EXPECT_GT(made, 1'700'000'000'000);
  EXPECT_LE(made, rooms->at(0).last_joined_ms);
  // Times are kept in milliseconds, so without a pause the second join could fall in the same one
  // as the room's making, and the strict comparison below would fail now and then.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(core::send_recent_room(http(), base(), ben_, joined));
  EXPECT_EQ(core::fetch_recent_rooms(http(), base(), ben_)->at(0).created_ms, made);
  EXPECT_GT(core::fetch_recent_rooms(http(), base(), ben_)->at(0).last_joined_ms, made);
  // Ana made the room but never sent a join, so it is not among her recent rooms.
  EXPECT_TRUE(core::fetch_recent_rooms(http(), base(), host_)->empty());
  // Archived on one device, archived on every device; and back.
  ASSERT_TRUE(core::set_room_archived(http(), base(), ben_, "ROOM1", true));
  EXPECT_TRUE(core::fetch_recent_rooms(http(), base(), ben_)->at(0).archived);
  ASSERT_TRUE(core::set_room_archived(http(), base(), ben_, "ROOM1", false));
  EXPECT_FALSE(core::fetch_recent_rooms(http(), base(), ben_)->at(0).archived);
  // Owning the room does not help: archiving needs an entry in the caller's own recent rooms, and
  // ana has none.
  EXPECT_EQ(core::set_room_archived(http(), base(), host_, "ROOM1", true).error(),
            "That room is not among your rooms.");
  EXPECT_EQ(core::set_room_archived(http(), base(), ben_, "../x", true).error(), "That is not a room code.");
  // A service that does not sync rooms says so.
  service_->script("GET", "/api/rooms/recent", 404, "");
  // A 404 for the list as a whole is read as a service without this feature and gets a fixed text,
  // while the 503 below is reported with its status.
  EXPECT_EQ(core::fetch_recent_rooms(http(), base(), ben_).error(), core::kRoomsOutOfDate);
  service_->script("POST", "/api/rooms/recent", 503, "");
  EXPECT_EQ(core::send_recent_room(http(), base(), ben_, joined).error(), "rooms: HTTP 503 Service Unavailable");
}

}  // namespace
}  // namespace tolvarine::platform
