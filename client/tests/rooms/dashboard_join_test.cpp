// The dashboard's join-room card: a code typed loosely is cleaned and its
// room entered (signed out, once signed in), a code of punctuation asks for
// nothing, "Create a Room" opens the create-room prompt; and the rooms lead
// the page for somebody signed in who hosts rooms or teaches students.
#include "tolvarine/client/rooms/dashboard_join.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <optional>

#include "dashboard_rig.hpp"
#include "room_rig.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/lessons/roster_calls.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/dashboard_rooms.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

std::optional<std::string> waiting_code(app::AppState& s) {
  const auto& pending = app::record_of<room_link::RoomsState>(s).pending_room_request;
  if (!pending || !std::holds_alternative<room_link::JoinRoomRequest>(*pending)) return std::nullopt;
  return std::get<room_link::JoinRoomRequest>(*pending).code;
}

TEST(DashboardJoin, ACodeIsCleanedAndWaitsForTheSignInAndCreateOpensThePrompt) {
  rooms::DashRig rig;
  rig.settle();
  auto& s = rig.state();
  auto& context = rig.runner.context();
  ASSERT_TRUE(rig.text_at("Rooms"));
  ASSERT_TRUE(rig.text_at("Room code"));
  const auto hint = rig.text_at(rooms::kRoomCodeHint);
  ASSERT_TRUE(hint) << "the empty field shows its example";
  const auto* kept = context.memory().find<toolkit::Rect>(ImHashStr(rooms::kJoinRoomRectId));
  ASSERT_TRUE(kept);
  // The card's heading (the library card's scope tab says "Rooms" too).
  bool heading_inside = false;
  for (const auto& shape : context.shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind); t && t->text == "Rooms")
      heading_inside = heading_inside || kept->contains(t->pos);
  EXPECT_TRUE(heading_inside) << "the card's rectangle is kept";

  // Small letters, a hyphen and a space, then Enter.
  rig.click(frame::nudge(*hint));
  rig.frame({toolkit::TextEvent{"kq7-rz t2hnw"}});
  rig.frame({frame::press(toolkit::Key::Enter)});
  rig.frame();
  EXPECT_EQ(waiting_code(s), "KQ7RZT2HNW");
  EXPECT_TRUE(account::ui_state(s).sign_in_open) << "signed out, the join waits for the sign-in";
  EXPECT_TRUE(context.memory().data<std::string>(ImHashStr(rooms::kJoinRoomCodeId)).empty()) << "the field empties";
  account::ui_state(s).sign_in_open = false;
  app::record_of<room_link::RoomsState>(s).pending_room_request.reset();
  rig.settle();

  // Only punctuation: the button asks for nothing.
  context.memory().data<std::string>(ImHashStr(rooms::kJoinRoomCodeId)) = "-- ;";
  rig.frame();
  ASSERT_TRUE(rig.text_at("Join Room"));
  rig.click(frame::nudge(*rig.text_at("Join Room")));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).pending_room_request);
  EXPECT_FALSE(account::ui_state(s).sign_in_open);

  // Twenty letters: the first sixteen.
  context.memory().data<std::string>(ImHashStr(rooms::kJoinRoomCodeId)) = "abcdefghijklmnopqrst";
  rig.frame();
  rig.click(frame::nudge(*rig.text_at("Join Room")));
  EXPECT_EQ(waiting_code(s), "ABCDEFGHIJKLMNOP");
  account::ui_state(s).sign_in_open = false;
  app::record_of<room_link::RoomsState>(s).pending_room_request.reset();
  rig.settle();

  ASSERT_TRUE(rig.text_at("Create a Room"));
  EXPECT_TRUE(rig.text_at("Open a score and invite people to play it with you"));
  rig.click(frame::nudge(*rig.text_at("Create a Room")));
  rig.frame();
  EXPECT_TRUE(rooms::create_room_prompt_open(context));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).pending_room_request) << "the prompt asks how first";
}

// The page's order: the library's section first, the rooms block (here the
// join-room card) after it, unless somebody signed in hosts a room or has
// students; the recent rooms come after both either way.
core::HistoryItem recent_room(bool hosted) {
  core::HistoryItem room;
  room.id = "DUO7";
  room.item_type = core::HistoryItemType::RemoteRoom;
  room.name = "Duets";
  room.hosted = hosted;
  room.last_accessed = core::unix_seconds_now();
  return room;
}

// Whether "Rooms" is drawn above "Score library", both above "Recent rooms".
bool rooms_lead(frame::FrameRig& rig) {
  EXPECT_TRUE(rig.frames_until_settled());
  const auto library = rig.text_at("Score library"), recent = rig.text_at("Recent rooms");
  // The rooms block's heading, not the library's "Rooms" tab on its title
  // line.
  std::optional<toolkit::Point> rooms;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
        t && t->text == "Rooms" && !rooms && library && std::abs(t->pos.y - library->y) > 20)
      rooms = t->pos;
  EXPECT_TRUE(rooms && library && recent);
  if (!rooms || !library || !recent) return false;
  EXPECT_LT(rooms->y, recent->y);
  EXPECT_LT(library->y, recent->y);
  return rooms->y < library->y;
}

TEST(DashboardOrder, SignedOutTheLibraryLeadsEvenWithAHostedRoom) {
  rooms::DashRig rig;
  rig.state().history.config.items = {recent_room(true)};
  EXPECT_FALSE(rooms_lead(rig));
  EXPECT_FALSE(library::rooms_block_first(rig.state()));
}

class DashboardOrderSignedIn : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = rig.state();
    s.document.source = app::NoDocument{};
    rig.runner.next_input().screen = {0, 0, 1200, rooms::kDashboardHeight};
    auto store = std::make_unique<platform::MemoryCredentialStore>();
    ASSERT_TRUE(store->save({token, "ana@example.test"}));
    s.credentials = std::move(store);
    ASSERT_TRUE(rig.frames_until([&] { return account::signed_in(s) != nullptr; }));
    // The account's rooms (none) have replaced the list.
    ASSERT_TRUE(rig.frames_until([&] {
      return app::record_of<room_link::RoomsState>(s).account.synced_account &&
             !app::record_of<room_link::RoomsState>(s).account.answer;
    }));
    if (auto& library = app::record_of<library::LibraryState>(s).controller) {
      library->manifest.scores.clear();
      core::library::mark_library_changed(*library);
    }
  }
  void TearDown() override { account::wait_for_jobs(rig.state()); }

  platform::testing::TestService api;
  std::string token = api.add_user("ana@example.test", "pw", "ana");
  rooms::ServiceRig program{api};
  frame::FrameRig& rig = program.rig;
};

TEST_F(DashboardOrderSignedIn, HostsAndTeachersFindTheRoomsFirst) {
  auto& s = rig.state();
  s.history.config.items = {recent_room(true)};
  EXPECT_TRUE(rooms_lead(rig)) << "a room of one's own";
  s.history.config.items = {recent_room(false)};
  EXPECT_FALSE(rooms_lead(rig)) << "joining others' rooms only";

  // A teacher with students.
  auto& students = lessons::lessons_state(s).roster.students;
  students = std::vector<core::RosterStudent>{};
  EXPECT_FALSE(library::rooms_block_first(s)) << "no students yet";
  students->push_back(core::RosterStudent{});
  EXPECT_TRUE(library::rooms_block_first(s));
}

// The outline of the smallest card painted around `p`.
std::optional<toolkit::Rect> card_around(frame::FrameRig& rig, toolkit::Point p) {
  std::optional<toolkit::Rect> found;
  for (const auto& s : rig.runner.context().shapes()) {
    const auto* group = std::get_if<toolkit::CompositeShape>(&s.shape.kind);
    if (!group || group->shapes.empty()) continue;
    const auto* outline = std::get_if<toolkit::RectShape>(&group->shapes.back().kind);
    if (!outline || !outline->rect.contains(p)) continue;
    if (!found || outline->rect.height() < found->height()) found = outline->rect;
  }
  return found;
}

// A teacher's wide page whose left column is made the taller by a card
// 600 points high below the join card: the students card takes the
// difference, so the recent people below it end level with the left column.
TEST_F(DashboardOrderSignedIn, OnAWidePageTheStudentsCardTakesTheShorterColumnsExtraHeight) {
  // Ana teaches: a student of hers is on the service's roster.
  ASSERT_TRUE(core::create_student(api.transport(), api.base_url(), token, "Leo", "", "ROOM42"));
  auto& roster = lessons::lessons_state(rig.state()).roster;
  lessons::request_roster(rig.state(), true);
  // The list asked for now has come and holds Leo. The one the dashboard
  // asked for as it first showed (before Leo was added) may come back later
  // and changes nothing.
  ASSERT_TRUE(rig.frames_until([&] {
    return roster.lists.oldest_wanted == roster.lists.asked && roster.students && !roster.students->empty();
  }));
  const auto measure = [&] {
    // The columns' heights follow those of the frame before.
    EXPECT_TRUE(rig.frames_until_settled());
    const auto students = rig.text_at("Students & Roster"), people = rig.text_at("Recent people");
    EXPECT_TRUE(students) << "the students card";
    EXPECT_TRUE(people) << "the recent people";
    std::optional<toolkit::Rect> s, p;
    if (students && people) s = card_around(rig, *students), p = card_around(rig, *people);
    EXPECT_TRUE(s && p);
    return std::pair{s.value_or(toolkit::Rect{}), p.value_or(toolkit::Rect{})};
  };
  const auto [students, people] = measure();
  EXPECT_NEAR(people.top - students.bottom, 16, 1) << "16 points between the column's cards";

  auto& cards = library::dashboard_cards();
  frame::Row tall(cards, library::DashboardCard{
                             "tall_card", [](app::AppState&, toolkit::Context&) { ImGui::Dummy(ImVec2(10, 600)); }, 1});
  const auto [grown, below] = measure();
  const toolkit::Rect join = *rig.runner.context().memory().find<toolkit::Rect>(ImHashStr(rooms::kJoinRoomRectId));
  const float left_bottom = join.bottom + 16 + 600;
  EXPECT_NEAR(below.bottom, left_bottom, 2) << "both columns end level";
  EXPECT_GT(grown.height(), students.height() + 100) << "the students card took the difference";
  EXPECT_NEAR(below.height(), people.height(), 1) << "not the recent people";
  EXPECT_NEAR(below.top - grown.bottom, 16, 1);
}

}  // namespace
}  // namespace tolvarine::client::rooms

namespace tolvarine::client::rooms {
namespace {

// On a wide page the join-room card and the recent people stand side by
// side, as tall as each other; on a narrower one they are stacked.
TEST(DashboardBand, TheRoomsStandSideBySideOnAWidePageAndStackedOtherwise) {
  rooms::DashRig rig;
  rig.settle();
  auto& context = rig.runner.context();
  const auto join = [&] { return *context.memory().find<toolkit::Rect>(ImHashStr(rooms::kJoinRoomRectId)); };
  const auto wide_people = rig.text_at("Recent people");
  ASSERT_TRUE(wide_people);
  const toolkit::Rect wide = join();
  EXPECT_LT(wide_people->y, wide.bottom) << "both at the top of the band";
  EXPECT_GT(wide.width(), 500) << "about half the page";
  EXPECT_LT(wide.width(), 580);

  rig.runner.next_input().screen = {0, 0, 900, rooms::kDashboardHeight};
  rig.settle();
  const auto people = rig.text_at("Recent people");
  ASSERT_TRUE(people);
  const toolkit::Rect stacked = join();
  EXPECT_GT(people->y, stacked.bottom) << "the people below the join card";
  EXPECT_NEAR(stacked.width(), 760, 1) << "the medium page's column";
  // The heading sits as far into its card in both layouts, so the wide
  // page's people card starts 24 points right of the join card.
  EXPECT_NEAR(wide_people->x - (wide.right + 24), people->x - stacked.left, 1);
  EXPECT_LE(stacked.height(), wide.height()) << "no extra height in the stack";
}

// Signed out, the band holds the join card on the left and the recent
// people on the right; the shorter of the two grows to the other's bottom.
// Stacked, the cards stand 16 points apart.
TEST(DashboardBand, TheShorterCardGrowsToTheOthersBottomAndTheStackKeeps16PointsBetween) {
  rooms::DashRig rig;
  rig.settle();
  auto& context = rig.runner.context();
  const auto join = [&] { return *context.memory().find<toolkit::Rect>(ImHashStr(rooms::kJoinRoomRectId)); };
  const auto people = [&] {
    const auto heading = rig.text_at("Recent people");
    EXPECT_TRUE(heading);
    return card_around(rig, heading.value_or(toolkit::Point{})).value_or(toolkit::Rect{});
  };
  const toolkit::Rect wide_join = join(), wide_people = people();
  EXPECT_NEAR(wide_people.top, wide_join.top, 1);
  EXPECT_NEAR(wide_people.bottom, wide_join.bottom, 1) << "level at the bottom";

  rig.runner.next_input().screen = {0, 0, 900, rooms::kDashboardHeight};
  rig.settle();
  const toolkit::Rect stacked_join = join(), stacked_people = people();
  EXPECT_NEAR(stacked_people.top - stacked_join.bottom, 16, 1);
  EXPECT_LT(stacked_people.height(), wide_people.height()) << "the people's card grew on the wide page";
}

}  // namespace
}  // namespace tolvarine::client::rooms
