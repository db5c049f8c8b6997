// The dashboard's people: the strip of recent people (folded past eleven,
// "My activity" first, a green ring for who is in the room), its card
// opening the activity shared with a person, and the invitations card
// answering the service as the banner does; with the account signed in,
// archiving a room and undoing it reach the service in that order.
#include "tolvarine/client/rooms/dashboard_people.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "../frame/frame_rig.hpp"
#include "../ui/widget_rig.hpp"
#include "dashboard_rig.hpp"
#include "room/peers.hpp"
#include "room_teacher.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/dashboard_rooms.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

std::vector<std::string> names(std::size_t n) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back("Player " + std::to_string(i + 1));
  return out;
}

TEST(RecentPeople, PastElevenTheStripFoldsAndItsToggleShowsTheRest) {
  struct Case {
    std::size_t count;
    bool expanded;
    std::size_t hidden;
  };
  for (const Case c :
       {Case{0, false, 0}, Case{11, false, 0}, Case{12, false, 1}, Case{12, true, 0}, Case{20, false, 9}})
    EXPECT_EQ(rooms::hidden_people(c.count, c.expanded), c.hidden) << c.count << " " << c.expanded;

  const std::vector<std::string> people = names(12);
  std::optional<rooms::ChosenPerson> chosen;
  ui::WidgetRig rig([&](toolkit::Context& c) {
    if (auto now = rooms::recent_people_row(c, people, {"player 2"})) chosen = now;
  });
  rig.window_size = {520, 500};
  rig.frame();
  const auto shown = [&] {
    std::vector<std::string> out;
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text.starts_with("Player ")) out.push_back(t.text);
    return out;
  };
  const auto at = [&](std::string_view text) -> std::optional<toolkit::Point> {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return toolkit::Point{t.pos.x + 2, t.pos.y + 2};
    return std::nullopt;
  };
  EXPECT_EQ(shown(), std::vector<std::string>(people.begin(), people.begin() + 11));
  ASSERT_TRUE(at("My activity"));
  ASSERT_TRUE(at("+1 more"));
  // The chips wrap within the width.
  float lowest = 0;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) {
    EXPECT_LE(t.pos.x, 520) << t.text;
    lowest = std::max(lowest, t.pos.y);
  }
  EXPECT_GT(lowest, at("My activity")->y + 30) << "more than one line";
  // Only the person in the room has the green ring around their avatar.
  const auto green = ui::palette(rig.context(), ui::PaletteRow::Green);
  int rings = 0;
  for (const auto& circle : rig.shapes<toolkit::CircleShape>())
    rings += circle.stroke.color == green && circle.radius == 12.5f ? 1 : 0;
  EXPECT_EQ(rings, 1);

  rig.click(*at("+1 more"));
  rig.frame();
  EXPECT_EQ(shown(), people);
  ASSERT_TRUE(at("Show less"));
  EXPECT_FALSE(chosen) << "the toggle chooses nobody";
  rig.click(*at("Player 12"));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (rooms::ChosenPerson{false, "Player 12"}));
  rig.click(*at("My activity"));
  EXPECT_EQ(*chosen, (rooms::ChosenPerson{true, ""}));
  rig.click(*at("Show less"));
  rig.frame();
  EXPECT_EQ(shown().size(), 11u);
}

TEST(RecentPeople, TheCardShowsFiveAndAChipOpensTheActivitySharedWithThatPerson) {
  rooms::DashRig rig;
  auto& users = rig.state().history.config.connected_users;
  for (const auto& name : names(7)) users.push_back({name, 1'750'000'000, {"ROOM1"}});
  rig.settle();
  EXPECT_TRUE(rig.text_at("Recent people"));
  EXPECT_FALSE(rig.text_at("Invitations")) << "a guest has none";
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(rig.text_at(users[i].username).has_value(), i < rooms::kRecentPeopleShown) << users[i].username;
  // The recent people come before the recent rooms.
  ASSERT_TRUE(rig.text_at("Recent rooms"));
  EXPECT_LT(rig.text_at("Recent people")->y, rig.text_at("Recent rooms")->y);

  auto& lessons = lessons::lessons_state(rig.state());
  rig.click(frame::nudge(*rig.text_at("Player 3")));
  EXPECT_EQ(lessons.feed_person, "Player 3");
  EXPECT_TRUE(lessons.feed_open);
  // The activity page stands in the dashboard's place until its way back.
  rig.settle();
  EXPECT_TRUE(rig.text_at("Activity with Player 3"));
  EXPECT_FALSE(rig.text_at("Recent people"));
  ASSERT_TRUE(rig.text_at("\u2039  Back to Dashboard"));
  rig.click(frame::nudge(*rig.text_at("\u2039  Back to Dashboard")));
  rig.frame();
  EXPECT_FALSE(lessons.feed_open);
  EXPECT_FALSE(lessons.feed_person);
  ASSERT_TRUE(rig.text_at("My activity"));
  lessons.feed_person = "Player 3";
  lessons.feed_room = "ROOM1";
  rig.click(frame::nudge(*rig.text_at("My activity")));
  EXPECT_TRUE(lessons.feed_open);
  EXPECT_FALSE(lessons.feed_person);
  EXPECT_FALSE(lessons.feed_room);
  rig.frame();
  EXPECT_TRUE(rig.text_at("My Activity & Scores"));
}

// Signed in on the local test service, on the home screen.
class SignedInHome : public ::testing::Test {
 protected:
  void SetUp() override {
    token = api.add_user("ben@example.test", "pw", "ben");
    api.control("POST", "/_test/invitations",
                R"({"email":"ben@example.test","invitations":[{"id":7,"room_code":"OLD1","from":"ana",)"
                R"("room_name":"Old"},{"id":8,"room_code":"NEW2","from":"cy"}]})");
    rig = std::make_unique<rooms::DashRig>([this](app::AppState& s) {
      s.headless = true;
      s.test_session = true;
      account::ui_state(s).transport = api.shared_transport();
      account::ui_state(s).base_url = [this] { return api.base_url(); };
      platform::MemoryCredentialStore store;
      (void)store.save({token, "ben@example.test"});
      s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
    });
    ASSERT_TRUE(
        home().frames_until([&] { return app::record_of<room_link::RoomsState>(home().state()).invitations_primed; }));
    // The account's rooms (none) have replaced the list: a room a test puts
    // there stays.
    ASSERT_TRUE(home().frames_until([&] {
      const auto& account = app::record_of<room_link::RoomsState>(home().state()).account;
      return account.synced_account && !account.answer;
    }));
    home().settle();
  }
  rooms::DashRig& home() { return *rig; }
  platform::AccountClient& client() { return account::account_client(rig->state(), rig->runner.context()); }
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    for (const auto& r : api.requests()) out.push_back(platform::testing::text_of(r, "path"));
    return out;
  }
  bool asked(const std::string& path) {
    const auto all = paths();
    return std::find(all.begin(), all.end(), path) != all.end();
  }

  platform::testing::TestService api;
  std::string token;
  std::unique_ptr<rooms::DashRig> rig;
};

TEST_F(SignedInHome, TheInvitationsCardAnswersTheServiceAndLeavesWithTheLastOne) {
  ASSERT_TRUE(rig->text_at("Invitations"));
  ASSERT_TRUE(rig->text_at("ana invited you to join room Old"));
  ASSERT_TRUE(rig->text_at("cy invited you to join a room"));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig->state()).invitation_banner)
      << "taken in at sign-in, shown on the dashboard only";
  // At the dashboard's top: level with the recent people of the column
  // beside it (Ben teaches nobody, so no roster card stands above them).
  EXPECT_LE(rig->text_at("Invitations")->y, rig->text_at("Recent people")->y);
  EXPECT_FALSE(rig->text_at("Students & Roster"));
  // "Dismiss" of the first card: declined on the service, the card goes.
  const auto line = rig->text_at("ana invited you to join room Old");
  std::optional<toolkit::Point> dismiss;
  std::optional<toolkit::Color> dismiss_color, line_color;
  for (const auto& s : rig->runner.context().shapes()) {
    const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
    if (t && t->text == "ana invited you to join room Old") line_color = t->color;
    if (t && t->text == "Dismiss" && t->pos.y > line->y && (!dismiss || t->pos.y < dismiss->y)) {
      dismiss = t->pos;
      dismiss_color = t->color;
    }
  }
  ASSERT_TRUE(dismiss);
  // On the card "Dismiss" is in the line's own colour (the banner mutes it).
  EXPECT_EQ(dismiss_color, line_color);
  rig->click(frame::nudge(*dismiss));
  rig->frame();
  EXPECT_TRUE(platform::testing::wait_until([&] { return asked("/api/invitations/7/decline"); }));
  rig->frame();
  EXPECT_FALSE(rig->text_at("ana invited you to join room Old"));
  EXPECT_TRUE(rig->text_at("cy invited you to join a room"));
  // The last one dismissed, the card is gone.
  rig->click(frame::nudge(*rig->text_at("Dismiss")));
  rig->settle();
  EXPECT_TRUE(platform::testing::wait_until([&] { return asked("/api/invitations/8/decline"); }));
  EXPECT_FALSE(rig->text_at("Invitations"));
  EXPECT_TRUE(client().state().invitations.empty());
}

// The cross archives the room: off the card, so in the settings file, and a
// notice at the bottom offers to undo it for ten seconds.
TEST_F(SignedInHome, ARoomArchivedFromItsCardCanBeBroughtBackUntilTheNoticeGoes) {
  auto& items = rig->state().history.config.items;
  core::HistoryItem room;
  room.id = "ETUDE1";
  room.item_type = core::HistoryItemType::RemoteRoom;
  room.last_accessed = core::unix_seconds_now() - 30;
  room.hosted = true;
  room.name = "Etude";
  items = {room};
  rig->settle();
  const auto archive = [&] {
    const auto label = rig->text_at("Your room \u00b7 Today");
    ASSERT_TRUE(label);
    // The cross stands 39 points left of the card's right edge, on the label's row.
    std::optional<toolkit::Rect> art;
    for (const auto& s : rig->runner.context().shapes())
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->rounding.nw == 4 && r->stroke.width == 1 && std::abs(r->rect.left - label->x) < 0.5f)
        art = r->rect;
    ASSERT_TRUE(art);
    rig->click({art->right - 39, label->y + 5});
  };
  // The card's gesture is carried out once the dashboard is drawn; the
  // notice's window shows its button from its second frame.
  archive();
  rig->frame();
  rig->frame();
  EXPECT_TRUE(items[0].archived);
  EXPECT_TRUE(core::load_history_config(rig->state().history.path).config.items.at(0).archived);
  EXPECT_FALSE(rig->text_at("Your room \u00b7 Today"));
  ASSERT_TRUE(rig->text_at("Archived Etude"));
  const auto undo = rig->text_at("Undo");
  ASSERT_TRUE(undo);
  // At the bottom of the dashboard, in the middle.
  EXPECT_GT(undo->y, rooms::kDashboardHeight - 80);
  EXPECT_NEAR((rig->text_at("Archived Etude")->x + undo->x) / 2, 600, 80);

  rig->click(frame::nudge(*undo));
  rig->settle();
  EXPECT_FALSE(items[0].archived);
  EXPECT_FALSE(core::load_history_config(rig->state().history.path).config.items.at(0).archived);
  EXPECT_FALSE(rig->text_at("Archived Etude"));
  EXPECT_TRUE(rig->text_at("Your room \u00b7 Today"));
  // The account heard both, in the order they were made.
  ASSERT_TRUE(platform::testing::wait_until([&] { return asked("/api/rooms/ETUDE1/unarchive"); }));
  const auto all = paths();
  const auto archived = std::find(all.begin(), all.end(), "/api/rooms/ETUDE1/archive");
  ASSERT_NE(archived, all.end());
  EXPECT_LT(archived - all.begin(), std::find(all.begin(), all.end(), "/api/rooms/ETUDE1/unarchive") - all.begin());

  // Left alone, the notice goes after ten seconds and the room stays archived.
  archive();
  rig->frame();
  rig->frame();
  EXPECT_TRUE(rig->text_at("Undo"));
  rig->runner.frame({}, {}, rooms::kArchivedNoticeSeconds + 0.5);
  rig->frame();
  EXPECT_FALSE(rig->text_at("Undo"));
  EXPECT_TRUE(items[0].archived);
}

// "Sign out" of the dashboard's account cluster signs out and resets what
// the rooms' screens showed of the account (the rest of the reset is the
// application action's test): the rooms its search found and the text.
TEST_F(SignedInHome, SigningOutResetsTheRoomsScreens) {
  auto& r = app::record_of<room_link::RoomsState>(rig->state());
  r.screens.search = room_link::RoomSearchState{};
  r.screens.search_text = "old";
  rig->frame();
  const auto sign_out = rig->text_at("Sign out");
  ASSERT_TRUE(sign_out);
  rig->click(frame::nudge(*sign_out));
  ASSERT_TRUE(rig->frames_until([&] { return account::signed_in(rig->state()) == nullptr; }));
  EXPECT_FALSE(r.screens.search);
  EXPECT_EQ(r.screens.search_text, "");
}

}  // namespace
}  // namespace tolvarine::client::rooms

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

// The room of an invitation joined by its code: the invitation is taken up
// at the service and its card is gone from the home screen (it stayed,
// offering a room the user was already in).
TEST_F(SignedInHome, AnInvitationsCardGoesOnceItsRoomIsJoinedByCode) {
  platform::testing::RoomService rooms_service;
  rooms::Teacher teacher(rooms_service.url(), "NEW2");
  ASSERT_TRUE(platform::testing::wait_until([&] { return teacher.connected(); }));
  ASSERT_TRUE(rig->text_at("cy invited you to join a room"));
  auto& s = rig->state();
  ::setenv("CRDT_SERVER_URL", rooms_service.url().c_str(), 1);
  rooms::join_room(s, rig->runner.context(), "NEW2");
  ::unsetenv("CRDT_SERVER_URL");
  ASSERT_TRUE(rig->frames_until([&] { return s.document.pdf_bytes.has_value(); }));
  ASSERT_TRUE(rig->frames_until([&] { return asked("/api/invitations/8/accept"); }));
  rooms::leave_room(s);
  app::close_document(s);
  rig->settle();
  EXPECT_TRUE(rig->text_at("ana invited you to join room Old")) << "the other room's stays";
  EXPECT_FALSE(rig->text_at("cy invited you to join a room"));
  // Nor does the service's next list bring it back.
  client().fetch_invitations();
  account::wait_for_jobs(s);
  rig->settle();
  EXPECT_FALSE(rig->text_at("cy invited you to join a room"));
}

// The people met in rooms under an account are that account's: after its
// sign-out the home screen's recent people no longer list them.
TEST_F(SignedInHome, TheRecentPeopleGoWithTheAccountThatMetThem) {
  auto& s = rig->state();
  s.history.config.connected_users = {{"dora", 1'750'000'000, {"ROOM1"}}, {"eli", 1'750'000'000, {"ROOM1"}}};
  rig->settle();
  ASSERT_TRUE(rig->text_at("dora"));
  account::ui_state(s).sign_out_requested = true;
  ASSERT_TRUE(rig->frames_until([&] { return account::signed_in(s) == nullptr; }));
  rig->settle();
  EXPECT_TRUE(rig->text_at("Recent people"));
  EXPECT_FALSE(rig->text_at("dora"));
  EXPECT_FALSE(rig->text_at("eli"));
  EXPECT_TRUE(s.history.config.connected_users.empty());
}

}  // namespace
}  // namespace tolvarine::client::rooms
