// The recent list's rooms follow the account: signing in as another account
// drops its rooms and takes the service's list, signing in again as the same
// account (in another letter case) keeps them and sends them to the
// service, and signing out forgets them with the user's name.
#include "tolvarine/client/rooms/rooms_account.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "room_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

core::HistoryItem item(const std::string& id, core::HistoryItemType type, std::uint64_t when) {
  core::HistoryItem i;
  i.id = id;
  i.item_type = type;
  i.last_accessed = when;
  return i;
}

class RoomsAccount : public ::testing::Test {
 protected:
  void sign_in() {
    auto store = std::make_unique<platform::MemoryCredentialStore>();
    ASSERT_TRUE(store->save({token, "ana@example.test"}));
    rig.state().credentials = std::move(store);
    ASSERT_TRUE(rig.frames_until([&] { return account::signed_in(rig.state()) != nullptr; }));
  }
  bool listed(const std::string& id) {
    const auto& items = rig.state().history.config.items;
    return std::any_of(items.begin(), items.end(), [&](const core::HistoryItem& i) { return i.id == id; });
  }
  std::size_t posts_of_recent_rooms() {
    std::size_t n = 0;
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "method") == "POST" &&
          platform::testing::text_of(r, "path") == "/api/rooms/recent")
        ++n;
    return n;
  }

  platform::testing::TestService api;
  std::string token = api.add_user("ana@example.test", "pw", "ana");
  rooms::ServiceRig program{api};
  frame::FrameRig& rig = program.rig;
  const std::filesystem::path& settings = program.settings;
};

TEST_F(RoomsAccount, AnotherAccountsRoomsMakeWayForTheServiceList) {
  core::RecentRoom theirs;
  theirs.room_code = "SVC1";
  theirs.joined_as = "ana";
  ASSERT_TRUE(core::send_recent_room(api.transport(), api.base_url(), token, theirs));
  const std::size_t posts_before = posts_of_recent_rooms();
  auto& config = rig.state().history.config;
  config.rooms_account = "ben@example.test";
  config.items = {item("/scores/a.pdf", core::HistoryItemType::LocalPdf, 100),
                  item("OLD1", core::HistoryItemType::RemoteRoom, 200)};
  sign_in();
  ASSERT_TRUE(rig.frames_until([&] { return listed("SVC1"); }));
  EXPECT_EQ(config.rooms_account, "ana@example.test");
  EXPECT_FALSE(listed("OLD1"));
  EXPECT_TRUE(listed("/scores/a.pdf"));
  // Nothing of the other account's was sent to this one.
  EXPECT_EQ(posts_of_recent_rooms(), posts_before);
  // The service's room, joined just now, comes first.
  EXPECT_EQ(config.items.front().id, "SVC1");
  // It was saved.
  EXPECT_EQ(core::load_history_config(settings).config.rooms_account, "ana@example.test");

  ASSERT_TRUE(registry::run_command("sign out", rig.state(), rig.runner.context()));
  ASSERT_TRUE(rig.frames_until([&] { return !config.rooms_account.has_value(); }));
  EXPECT_FALSE(listed("SVC1"));
  EXPECT_TRUE(listed("/scores/a.pdf"));
  EXPECT_TRUE(config.username.empty());
}

TEST_F(RoomsAccount, TheSameAccountKeepsItsRoomsAndSendsThem) {
  auto& config = rig.state().history.config;
  config.rooms_account = "ANA@example.test";
  config.items = {item("KEEP1", core::HistoryItemType::RemoteRoom, 300)};
  config.items.front().zoom_factor = 1.5f;
  sign_in();
  ASSERT_TRUE(rig.frames_until([&] {
    return posts_of_recent_rooms() == 1 && app::record_of<room_link::RoomsState>(rig.state()).account.answer == nullptr;
  }));
  rig.frame();
  ASSERT_TRUE(listed("KEEP1"));
  EXPECT_EQ(config.items.front().zoom_factor, 1.5f);  // the local zoom stays
  EXPECT_EQ(config.rooms_account, "ana@example.test");
}

// With no score open, the home screen: the account's rooms come there, and
// a room that waited for the sign-in is entered once it is done.
TEST_F(RoomsAccount, OnTheHomeScreenTheRoomsFollowTheAccountAndAWaitingRoomIsEntered) {
  core::RecentRoom theirs;
  theirs.room_code = "SVC2";
  theirs.joined_as = "ana";
  ASSERT_TRUE(core::send_recent_room(api.transport(), api.base_url(), token, theirs));
  auto& s = rig.state();
  s.document.source = app::NoDocument{};
  // Before the first frame, which takes the stored session.
  rooms::enter_room(s, rig.runner.context(), room_link::JoinRoomRequest{"WAIT1"});
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s).pending_room_request) << "signed out, the room waits";
  sign_in();
  ASSERT_TRUE(rig.frames_until([&] { return listed("SVC2"); }));
  EXPECT_EQ(s.history.config.rooms_account, "ana@example.test");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).pending_room_request);
  const bool entered = app::is_room(s.document) ||
                       (s.document.status_text && s.document.status_text->find("WAIT1") != std::string::npos);
  EXPECT_TRUE(entered) << "the waiting room was joined";
}

}  // namespace
}  // namespace tolvarine::client::rooms
