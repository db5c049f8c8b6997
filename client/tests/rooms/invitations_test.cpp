// Room invitations: the banner's text and looks, which invitations are
// announced, and the banner's answers against the local test service (an
// accepted invitation joins its room on the room test service).
#include "tolvarine/client/rooms/invitations.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <filesystem>

#include "../frame/frame_rig.hpp"
#include "../rig_folder.hpp"
#include "room/peers.hpp"
#include "room_teacher.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using core::InvitationRecord;
// A frame this long after the last asks for the banner's list again.
constexpr double kBannerPoll = rooms::kInvitationBannerPollSeconds + 0.5;

TEST(Invitations, TheTextNamesTheInviterAndTheRoom) {
  EXPECT_EQ(rooms::invitation_text({"ABC", "Ana", std::string("  Duets "), 1}), "Ana invited you to join room Duets");
  EXPECT_EQ(rooms::invitation_text({"ABC", "Ana", std::string("   "), 1}), "Ana invited you to join a room");
  EXPECT_EQ(rooms::invitation_text({"ABC", "Ana", std::nullopt, 1}), "Ana invited you to join a room");
}

TEST(Invitations, OnlyNewOnesAreAnnouncedAndTheFirstListIsOnlyTakenIn) {
  std::set<std::uint64_t> seen;
  const InvitationRecord a{"A", "Ana", std::nullopt, 1}, b{"B", "Ben", std::nullopt, 2}, c{"C", "Cy", std::nullopt, 3};
  EXPECT_TRUE(rooms::new_room_invitations(seen, {a, b}, true).empty());
  EXPECT_EQ(rooms::new_room_invitations(seen, {a, b, c}, false), (std::vector<InvitationRecord>{c}));
  EXPECT_TRUE(rooms::new_room_invitations(seen, {a, b, c}, false).empty());
  // Withdrawn, then sent again: announced again.
  EXPECT_TRUE(rooms::new_room_invitations(seen, {a, b}, false).empty());
  EXPECT_EQ(rooms::new_room_invitations(seen, {a, b, c}, false), (std::vector<InvitationRecord>{c}));
}

// The dashboard's cards: one for each invitation, in order, each in the
// banner's frame, and the answer given on one of them.
TEST(InvitationCards, EachInvitationIsACardAndTheClickedOneIsAnswered) {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 800, 600}};
  const std::vector<InvitationRecord> list{{"A1", "ana", std::string("Duets"), 4}, {"B2", "cy", std::nullopt, 9}};
  std::optional<rooms::BannerAnswer> answer;
  const auto frame = [&](std::vector<toolkit::RawEvent> events = {}) {
    runner.frame_of(
        [&](toolkit::Context& context) {
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(800, 600));
          ImGui::Begin("dashboard", nullptr, ImGuiWindowFlags_NoDecoration);
          answer = rooms::invitation_cards(context, list);
          ImGui::End();
        },
        std::move(events));
  };
  frame();
  std::vector<toolkit::Point> joins;
  std::vector<std::string> lines;
  std::vector<toolkit::RectShape> cards;
  for (const auto& s : runner.context().shapes()) {
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind)) {
      if (t->text == "Join") joins.push_back(t->pos);
      if (t->text.find(" invited you to ") != std::string::npos) lines.push_back(t->text);
    }
    if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind); r && r->rounding.nw == 20) cards.push_back(*r);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"ana invited you to join room Duets", "cy invited you to join a room"}));
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_NEAR(cards[1].rect.top - cards[0].rect.bottom, 4, 0.5f);
  EXPECT_EQ(cards[0].stroke.width, 1);
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_FALSE(answer);
  const toolkit::Point at{joins[1].x + 3, joins[1].y + 3};
  frame({toolkit::PointerMoved{at}});
  frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
  frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, (rooms::BannerAnswer{rooms::BannerAnswer::Kind::Join, 9}));
}

class InvitationBanner : public ::testing::Test {
 protected:
  void SetUp() override {
    token = api.add_user("ben@example.test", "pw", "ben");
    invite(R"({"id":7,"room_code":"OLD1","from":"ana","room_name":"Old"})");
    auto& s = rig.state();
    s.headless = true;
    s.test_session = true;
    s.history.path = settings;
    s.document.pdf_bytes = rooms::score_pdf();
    s.document.path = "/scores/Duet.pdf";
    account::ui_state(s).transport = api.shared_transport();
    account::ui_state(s).base_url = [this] { return api.base_url(); };
    platform::MemoryCredentialStore store;
    (void)store.save({token, "ben@example.test"});
    s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
    ::setenv("CRDT_SERVER_URL", rooms.url().c_str(), 1);
    // Signed in, with the invitation that was there before only taken in.
    ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).invitations_primed; }));
    EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).invitation_banner);
  }
  void TearDown() override { ::unsetenv("CRDT_SERVER_URL"); }
  // The account's invitations become these (one JSON object each, after the first).
  void invite(const std::string& more) {
    api.control("POST", "/_test/invitations", R"({"email":"ben@example.test","invitations":[)" + more + "]}");
  }
  platform::AccountClient& client() { return account::account_client(rig.state(), rig.runner.context()); }
  // A new invitation arrives and shows in the banner.
  void arrives(const std::string& all) {
    invite(all);
    client().fetch_invitations();
    ASSERT_TRUE(rig.frames_until(
        [&] { return app::record_of<room_link::RoomsState>(rig.state()).invitation_banner.has_value(); }));
    // The banner sizes itself over its first frames.
    for (int i = 0; i < 3; ++i) rig.frame();
  }
  void click(const std::string& text) {
    const auto at = rig.text_at(text);
    ASSERT_TRUE(at) << text;
    rig.click({at->x + 3, at->y + 3});
  }
  bool asked(const std::string& path) {
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "path") == path) return true;
    return false;
  }

  platform::testing::TestService api;
  platform::testing::RoomService rooms;
  std::string token;
  // Removed after the program, which may still write beside its settings.
  tolvarine::client::test_support::TestFolder folder{"invitation"};
  const std::filesystem::path settings = folder.settings();
  frame::FrameRig rig;
};

TEST_F(InvitationBanner, JoinAcceptsTheInvitationAndJoinsItsRoom) {
  rooms::Teacher teacher(rooms.url(), "DUET9");
  ASSERT_TRUE(platform::testing::wait_until([&] { return teacher.connected(); }));
  arrives(
      R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"DUET9","from":"ana","room_name":" Duets "})");
  EXPECT_EQ(app::record_of<room_link::RoomsState>(rig.state()).invitation_banner->id, 8u);
  ASSERT_TRUE(rig.text_at("ana invited you to join room Duets"));
  click("Join");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).invitation_banner);
  ASSERT_TRUE(rig.frames_until([&] {
    const auto* room = std::get_if<app::RoomDocument>(&rig.state().document.source);
    return room && room->room_code == "DUET9" && app::record_of<room_link::RoomsState>(rig.state()).connected();
  })) << rig.state().document.status_text.value_or("");
  EXPECT_TRUE(asked("/api/invitations/8/accept"));
  const auto& list = client().state().invitations;
  EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const InvitationRecord& i) { return i.id == 8; }));
}

// Every invitation that arrives is told to the desktop too, the one taken
// in at sign-in is not.
TEST_F(InvitationBanner, EachNewInvitationRaisesADesktopNotification) {
  std::vector<std::string> told;
  app::record_of<room_link::RoomsState>(rig.state()).notify_desktop = [&](std::string text) {
    told.push_back(std::move(text));
  };
  arrives(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"A1","from":"ana","room_name":" Duets "},)"
          R"({"id":9,"room_code":"B2","from":"cy","room_name":"  "})");
  EXPECT_EQ(told, (std::vector<std::string>{"ana invited you to join room Duets", "cy invited you to join a room"}));
  for (int i = 0; i < 3; ++i) rig.frame();
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(InvitationBanner, HidingKeepsTheInvitationAndDismissingDeclinesIt) {
  arrives(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"NEW2","from":"ana"})");
  EXPECT_TRUE(rig.text_at("ana invited you to join a room"));
  // The close cross comes 12 points after "Dismiss" in the button row.
  const auto dismiss = rig.text_at("Dismiss");
  ASSERT_TRUE(dismiss);
  const float dismiss_right = dismiss->x + ui::text_extent("Dismiss", 13).x + ImGui::GetStyle().FramePadding.x;
  rig.click({dismiss_right + 12 + 11, dismiss->y + 3});
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).invitation_banner);
  rig.frame();
  EXPECT_FALSE(rig.text_at("ana invited you to join a room"));
  EXPECT_EQ(client().state().invitations.size(), 2u);

  // Sent again as a new invitation: announced, then declined.
  arrives(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":9,"room_code":"NEW2","from":"ana"})");
  click("Dismiss");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).invitation_banner);
  const auto& list = client().state().invitations;
  EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const InvitationRecord& i) { return i.id == 9; }));
  EXPECT_TRUE(platform::testing::wait_until([&] { return asked("/api/invitations/9/decline"); }));
  EXPECT_FALSE(app::is_room(rig.state().document));
}

TEST_F(InvitationBanner, AnInvitationThatLeavesTheListTakesTheBannerWithIt) {
  arrives(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"NEW2","from":"ana"})");
  invite(R"({"id":7,"room_code":"OLD1","from":"ana"})");
  client().fetch_invitations();
  EXPECT_TRUE(rig.frames_until([&] { return !app::record_of<room_link::RoomsState>(rig.state()).invitation_banner; }));
}

// The banner goes once the user is in its room some other way (its code
// typed), and soon after its invitation is withdrawn: while it shows, the
// list is asked for every ten seconds, not every minute.
TEST_F(InvitationBanner, TheBannerGoesInItsRoomAndSoonAfterItIsWithdrawn) {
  rooms::Teacher teacher(rooms.url(), "DUET9");
  ASSERT_TRUE(platform::testing::wait_until([&] { return teacher.connected(); }));
  arrives(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"DUET9","from":"ana"})");
  auto& s = rig.state();
  rooms::join_room(s, rig.runner.context(), "duet9");
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  EXPECT_TRUE(rig.frames_until([&] { return !app::record_of<room_link::RoomsState>(s).invitation_banner; }))
      << "the banner goes in its room";
  rig.frame();
  EXPECT_FALSE(rig.text_at("ana invited you to join a room"));

  arrives(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"DUET9","from":"ana"},)"
          R"({"id":9,"room_code":"NEW2","from":"cy"})");
  ASSERT_EQ(app::record_of<room_link::RoomsState>(s).invitation_banner->id, 9u);
  invite(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"DUET9","from":"ana"})");
  rig.runner.frame({}, {}, kBannerPoll);
  account::wait_for_jobs(s);
  rig.frame();
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).invitation_banner);
}

// A Join the service no longer takes (the invitation was withdrawn before
// the list told of it) says so, and no room is joined.
TEST_F(InvitationBanner, AJoinTheServiceRefusesSaysSo) {
  arrives(R"({"id":7,"room_code":"OLD1","from":"ana"},{"id":8,"room_code":"NEW2","from":"ana"})");
  invite(R"({"id":7,"room_code":"OLD1","from":"ana"})");
  click("Join");
  EXPECT_TRUE(rig.frames_until([&] { return rig.state().document.status_text == std::string(core::kInvitationGone); }));
  EXPECT_FALSE(app::is_room(rig.state().document));
}

}  // namespace
}  // namespace tolvarine::client::rooms
