// The live share panel in headless frames: a local score shared as a room
// with people invited, the room's code copied and more people invited by
// name, a room joined by its code beside a real Yjs member, the members'
// buttons (presenter, report, block), and leaving.
#include "tolvarine/client/rooms/share_panel.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "../ui/widget_rig.hpp"
#include "cut_texts.hpp"
#include "room/peers.hpp"
#include "room_rig.hpp"
#include "room_teacher.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/lesson.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/moderation.hpp"
#include "tolvarine/client/rooms/qr_code.hpp"
#include "tolvarine/client/rooms/room_window.hpp"
#include "tolvarine/core/account/workshops.hpp"
#include "tolvarine/core/audio_qr/audio_qr.hpp"
#include "tolvarine/core/room/message.hpp"
#include "tolvarine/core/room/metadata.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "tolvarine/platform/credentials/store.hpp"
#include "tolvarine/platform/links/join_link.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;
using Names = std::vector<std::string>;

std::vector<std::uint8_t> score_pdf() {
  return page_pdf_test::one_page_pdf("/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                     "0 0 0 rg 100 400 400 4 re f BT /F1 24 Tf 100 600 Td (Duet) Tj ET");
}

TEST(InviteForm, EachNameIsInvitedOnceWithTheWidestAccess) {
  room_link::InviteForm form;
  form.edit_names_text = "@Ann, bob";
  form.read_only_names_text = "BOB; cy ann dora";
  form.selected_collaborators = {"Eve", "ann", "  "};
  EXPECT_EQ(rooms::edit_invitees(form), (Names{"ann", "bob", "eve"}));
  EXPECT_EQ(rooms::read_only_invitees(form), (Names{"cy", "dora"}));
  rooms::clear_invite_form(form);
  EXPECT_TRUE(rooms::edit_invitees(form).empty());
  EXPECT_TRUE(rooms::read_only_invitees(form).empty());
  const struct {
    std::size_t count;
    const char* label;
  } labels[] = {{0, "Send invite"}, {1, "Send invite"}, {2, "Send 2 invites"}, {3, "Send 3 invites"}};
  for (const auto& l : labels) EXPECT_EQ(rooms::send_invites_label(l.count), l.label);
}

// A recent collaborator already ticked inside a workshop group is said to
// come with the workshop and has no switch; the others keep theirs.
TEST(InviteForm, ACollaboratorTickedInAWorkshopHasNoSwitch) {
  core::WorkshopSharing sharing;
  core::HostedWorkshop workshop;
  workshop.id = "w1";
  workshop.title = "Duets";
  workshop.participants = {{"1", "ben", std::nullopt}};
  sharing.hosted_workshops = {workshop};
  core::toggle_participant(sharing, "w1", core::WorkshopGroup::Confirmed, "ben");
  rooms::SharePanelInput input;
  input.may_invite = true;
  input.recent_collaborators = {"@Ben", "zed"};
  room_link::InviteForm form;
  std::optional<room_link::SharePanelAction> pending;
  ui::WidgetRig rig(
      [&](toolkit::Context& c) { rooms::invite_people_section(c, input, form, pending, true, &sharing); });
  rig.window_size = {600, 900};
  rig.frame();
  std::map<std::string, toolkit::TextShape> texts;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) texts.emplace(t.text, t);
  ASSERT_TRUE(texts.contains("@Ben  \u00B7  Included with workshop"));
  EXPECT_EQ(texts.at("@Ben  \u00B7  Included with workshop").size, 12.5f);
  EXPECT_FALSE(texts.contains("@Ben")) << "no switch of its own";
  ASSERT_TRUE(texts.contains("zed"));
  const auto click_on = [&](const std::string& text) {
    const toolkit::Point at = texts.at(text).pos;
    rig.click({at.x + 2, at.y + 4});
  };
  click_on("@Ben  \u00B7  Included with workshop");
  EXPECT_TRUE(form.selected_collaborators.empty());
  click_on("zed");
  EXPECT_EQ(form.selected_collaborators, (std::vector<std::string>{"zed"}));
  // Ben comes in once, with the workshop's access.
  rig.frame();
  std::vector<std::string> lines;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text.find("will be invited") != std::string::npos) lines.push_back(t.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"zed, ben will be invited when you share."}));
}

TEST(RoomWindow, StandsBesideTheRoomKeyOrInTheScreensCorner) {
  const toolkit::Rect screen{0, 0, 1200, 900};
  const auto beside = rooms::room_window_placement(toolkit::Rect{10, 300, 50, 340}, screen);
  EXPECT_EQ(beside.at, (toolkit::Point{62, 344})) << "its bottom-left corner off the key's bottom-right";
  EXPECT_EQ(beside.pivot, (toolkit::Point{0, 1}));
  const auto corner = rooms::room_window_placement(std::nullopt, screen);
  EXPECT_EQ(corner.at, (toolkit::Point{1180, 850}));
  EXPECT_EQ(corner.pivot, (toolkit::Point{1, 1}));
  // A window too tall for the room above the key comes down to stay on the screen.
  EXPECT_EQ(rooms::room_window_placement(toolkit::Rect{10, 300, 50, 340}, screen, 600).at, (toolkit::Point{62, 616}));
  EXPECT_EQ(rooms::room_window_placement(toolkit::Rect{10, 300, 50, 340}, screen, 2000).at.y, 884)
      << "its foot 16 above the screen's, as its top stands below the screen's";
}

TEST(RoomWindow, ThePeoplePresentAreTheUserAndEveryoneSeenEachOnce) {
  frame::FrameRig rig;
  auto& s = rig.state();
  s.history.config.username = "ana";
  const auto now = std::chrono::steady_clock::now();
  app::record_of<room_link::RoomsState>(s).live.presence_seen = {{"cy", now}, {"ben", now}, {"ana", now}};
  EXPECT_EQ(rooms::present_user_names(s), (std::set<std::string>{"ana", "ben", "cy"}));
  s.history.config.username.clear();
  app::record_of<room_link::RoomsState>(s).live.presence_seen.clear();
  EXPECT_TRUE(rooms::present_user_names(s).empty()) << "an empty name is nobody";

  s.history.config.username = "ana";
  const struct {
    const char* name;
    bool other;
  } names[] = {{"ben", true}, {" @ana ", false}, {"ana", false}, {"@", false}, {"  ", false}, {"@@ana", true}};
  for (const auto& n : names) EXPECT_EQ(rooms::is_other_user(s, n.name), n.other) << n.name;
  rooms::RoomWindowState window;
  rooms::show_profile_card(s, window, "@ana");
  EXPECT_FALSE(window.profile_card_user) << "the user's own name opens no card";
  rooms::show_profile_card(s, window, " Ben ");
  EXPECT_EQ(window.profile_card_user, " Ben ") << "the name as it was given";
}

// A lesson's guest, signed out, is present under the student's name the
// room knows, not under the settings user name.
TEST(RoomWindow, AGuestIsPresentUnderTheNameTheRoomKnows) {
  frame::FrameRig rig;
  rig.frame();  // the features are registered with the first frame
  auto& s = rig.state();
  s.history.config.username = "ana";
  s.document.source = app::RoomDocument{"ROOM42", std::nullopt, 1};
  auto& lesson = rooms::lesson_state(s);
  lesson.lesson = rooms::LessonSession{"ROOM42", "tess", std::nullopt};
  lesson.guest = rooms::GuestPass{"Sam", "sam-1", "guest-token"};
  app::record_of<room_link::RoomsState>(s).live.presence_seen = {{"tess", std::chrono::steady_clock::now()}};
  EXPECT_EQ(rooms::room_window_user_name(s), "Sam");
  EXPECT_EQ(rooms::present_user_names(s), (std::set<std::string>{"Sam", "tess"}));
  // Outside the lesson's room the settings name stands again.
  s.document.source = app::RoomDocument{"OTHER1", std::nullopt, 1};
  EXPECT_EQ(rooms::present_user_names(s), (std::set<std::string>{"ana", "tess"}));
}

// The window's title is the room's name unless that is the score's own;
// the score under the window changed, the title follows it.
TEST(RoomWindow, TheTitleFollowsTheScoreTheWindowIsOpenOver) {
  frame::FrameRig rig{{0, 0, 1200, 900}};
  auto& s = rig.state();
  s.document.path = "/scores/Duet.pdf";
  s.document.source = app::RoomDocument{"ROOM42", std::string("Duet"), 1};
  s.document.room_host = true;
  // A text the window painted (the board's title names the score too).
  const auto window_says = [&](const std::string& text) {
    const auto window = chrome::find_rect(rig.runner.context(), rooms::kSharePanelWindowId);
    if (!window) return false;
    for (const auto& shape : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind);
          t && t->text == text && window->contains(t->pos))
        return true;
    return false;
  };
  rooms::open_room_window(s);
  ASSERT_TRUE(rig.frames_until([&] { return window_says("Room code"); }));
  EXPECT_TRUE(window_says("Co-op Session"));
  EXPECT_FALSE(window_says("Duet")) << "named as its score, the room's name is not said again";
  s.document.path = "/scores/Trio.pdf";
  ASSERT_TRUE(rig.frames_until([&] { return window_says("Duet"); }));
  EXPECT_TRUE(window_says("Co-op Session"));
}

// A row that arrives while the window is open (someone comes in) makes it
// taller. Standing from its top, it grows downwards: what stands above
// the row stays where it was in every frame, never off its place for one,
// so that a click aimed at it lands.
TEST(RoomWindow, WhatStandsAboveANewRowStaysPutInEveryFrame) {
  frame::FrameRig rig{{0, 0, 1200, 900}};
  auto& s = rig.state();
  s.document.pdf_bytes = score_pdf();
  s.document.path = "/scores/Duet.pdf";
  s.document.source = app::RoomDocument{"ROOM42", std::string("Duets"), 1};
  s.document.room_host = true;
  const auto now = std::chrono::steady_clock::now();
  app::record_of<room_link::RoomsState>(s).live.presence_seen = {{"ben", now}};
  rooms::open_room_window(s);
  for (int i = 0; i < 6; ++i) rig.frame();
  const auto code = rig.text_at("Room code");
  const auto leave = rig.text_at("Leave Room");
  ASSERT_TRUE(code && leave);
  app::record_of<room_link::RoomsState>(s).live.presence_seen.emplace("cy", now);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    rig.frame();
    EXPECT_EQ(rig.text_at("Room code"), code);
  }
  EXPECT_TRUE(rig.text_at("cy"));
  const auto moved = rig.text_at("Leave Room");
  ASSERT_TRUE(moved);
  EXPECT_GT(moved->y, leave->y) << "the window grew downwards";
}

// Over a local score each opening names the room after the score again;
// in a room the form is left as the user left it.
TEST(RoomWindow, OpeningRenamesALocalScoresFormButKeepsARoomsForm) {
  frame::FrameRig rig;
  auto& s = rig.state();
  s.document.pdf_bytes = score_pdf();
  s.document.path = "/scores/Duet.pdf";
  s.document.source = app::LocalDocument{};
  rooms::open_share_panel(s);
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).share_panel.open);
  app::record_of<room_link::RoomsState>(s).share_panel.room_name = "Typed over";
  app::record_of<room_link::RoomsState>(s).share_panel.invite_only = true;
  app::record_of<room_link::RoomsState>(s).share_panel.outcome = "earlier";
  app::record_of<room_link::RoomsState>(s).share_panel.open = false;
  rooms::open_share_panel(s);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.room_name, "Duet");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.invite_only);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.outcome);

  s.document.source = app::RoomDocument{"ROOM42", std::string("Duets"), 1};
  s.document.room_host = true;
  app::record_of<room_link::RoomsState>(s).share_panel.open = false;
  app::record_of<room_link::RoomsState>(s).share_panel.room_name = "Typed over";
  app::record_of<room_link::RoomsState>(s).share_panel.invite.edit_names_text = "ben";
  app::record_of<room_link::RoomsState>(s).share_panel.outcome = "Invited 1 person.";
  rooms::open_room_window(s);
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).share_panel.open);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.room_name, "Typed over");
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.invite.edit_names_text, "ben");
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.outcome, "Invited 1 person.");
}

class SharePanel : public ::testing::Test {
 protected:
  explicit SharePanel(toolkit::Rect screen = {0, 0, 1200, 900}) : program{api, screen} {}
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", rooms_service.url().c_str(), 1);
    rig.state().document.pdf_bytes = score_pdf();
    rig.state().document.path = "/scores/Duet.pdf";
  }
  void TearDown() override { ::unsetenv("CRDT_SERVER_URL"); }
  void sign_in(const std::string& email, const std::string& name) {
    const std::string token = api.add_user(email, "pw", name);
    auto& s = rig.state();
    s.history.config.username = name;
    platform::MemoryCredentialStore store;
    (void)store.save({token, email});
    s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
    ASSERT_TRUE(rig.frames_until([&] { return account::signed_in(s) != nullptr; }));
    // The account's rooms have replaced the list (the test's own rooms stay).
    ASSERT_TRUE(rig.frames_until([&] {
      const auto& account = app::record_of<room_link::RoomsState>(rig.state()).account;
      return account.synced_account && !account.answer;
    }));
  }
  bool shows(const std::string& text) { return program.shows(text); }
  bool shows_words(const std::string& text) { return program.shows_words(text); }
  // Opens the room's window and lets it settle beside the room key.
  void open_window() {
    rooms::open_room_window(rig.state());
    for (int i = 0; i < 4; ++i) rig.frame();
  }
  // Clicks the text's label (a button's or a row's) once it has stayed
  // where it is for three frames: what the room's service sends (who is
  // present, the invitations) can move the panel's rows as it arrives.
  // A click whose label moved between its press and its release missed
  // it, as it would a user's, and is made again.
  void click(const std::string& text) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      rig.frame();
      auto at = rig.text_at(text);
      for (int i = 0, still = 0; i < 100 && still < 3; ++i) {
        rig.frame();
        const auto again = rig.text_at(text);
        still = at && again && again->x == at->x && again->y == at->y ? still + 1 : 0;
        at = again;
      }
      ASSERT_TRUE(at) << text;
      const toolkit::Point p{at->x + 2, at->y + 4};
      const auto stayed = [&] {
        const auto now = rig.text_at(text);
        return now && now->x == at->x && now->y == at->y;
      };
      rig.frame({toolkit::PointerMoved{p}});
      rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
      const bool pressed_on_it = stayed();
      rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}});
      if (pressed_on_it && stayed()) return;
      if (!rig.text_at(text)) return;  // the click took and the label went with it
    }
    ADD_FAILURE() << text << " kept moving under the pointer";
  }
  std::vector<std::string> request_paths() {
    std::vector<std::string> out;
    for (const auto& r : api.requests()) out.push_back(platform::testing::text_of(r, "path"));
    return out;
  }
  // A request of that method and path reached the service.
  bool sent(const std::string& method, const std::string& path) {
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "method") == method && platform::testing::text_of(r, "path") == path)
        return true;
    return false;
  }
  bool requested(const std::string& path) {
    const auto paths = request_paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  }

  RoomService rooms_service;
  platform::testing::TestService api;
  rooms::ServiceRig program{api};
  frame::FrameRig& rig = program.rig;
};

TEST_F(SharePanel, ALocalScoreIsSharedWithThePeopleNamed) {
  sign_in("ana@example.test", "ana");
  api.add_user("ben@example.test", "pw", "ben");
  auto& s = rig.state();
  ASSERT_TRUE(registry::run_command("share panel", s, rig.runner.context()));
  rig.frame();
  rig.frame();
  for (const char* text : {"Share this score", "Invite people", "Edit access", "Read-only access", "Room name",
                           "Share room", "Join a room", "e.g. KQ7RZT2HNW"})
    EXPECT_TRUE(shows(text)) << text;
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.room_name, "Duet");
  const auto texts = rig.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "usernames, separated by commas"), 2);
  // Before the room exists the names wait for the share.
  app::record_of<room_link::RoomsState>(s).share_panel.invite.edit_names_text = "@Ben";
  app::record_of<room_link::RoomsState>(s).share_panel.invite.read_only_names_text = "nobody, ben";
  rig.frame();
  EXPECT_TRUE(shows("ben, nobody will be invited when you share.")) << ::testing::PrintToString(rig.texts());
  EXPECT_FALSE(shows("Send invite"));

  click("Share room");
  ASSERT_TRUE(app::is_room(s.document));
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).share_panel.outcome == "Invited 1 person, but not nobody.";
  })) << app::record_of<room_link::RoomsState>(s).share_panel.outcome.value_or("(none)");
  EXPECT_TRUE(requested("/api/rooms/" + code + "/invite"));
  // The room is named like the score: the title says only what it is. (The
  // window has moved beside the room key, and grown by the list of the
  // people invited once the service has sent it: its title shows again once
  // it has taken its new height.)
  ASSERT_TRUE(rig.frames_until([&] { return shows("ben \u2014 invited") && shows("Co-op Session"); }))
      << ::testing::PrintToString(rig.texts());
  EXPECT_TRUE(shows("Room code"));
  EXPECT_TRUE(shows(code));
  EXPECT_TRUE(shows("Scan to join from a phone"));
  // Beside the code, the QR code of the room's join link.
  const std::string link = rooms::room_join_link(code);
  EXPECT_EQ(platform::parse_join_link(link), platform::JoinLinkTarget{platform::RoomCode{code}});
  const auto matrix = core::encode_qr_matrix(
      std::span(reinterpret_cast<const std::uint8_t*>(link.data()), link.size()));
  ASSERT_TRUE(matrix);
  std::optional<toolkit::Rect> square;
  std::size_t dark = 0;
  for (const auto& shape : rig.runner.context().shapes())
    if (const auto* r = std::get_if<toolkit::RectShape>(&shape.shape.kind)) {
      const toolkit::Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
      if (r->fill == white && r->rect.width() == 96 && r->rect.height() == 96) square = r->rect;
      else if (square && r->fill == black && r->rect.left >= square->left && r->rect.right <= square->right + 0.01f &&
               r->rect.bottom <= square->bottom + 0.01f)
        ++dark;
    }
  ASSERT_TRUE(square);
  EXPECT_EQ(dark, core::qr_dark_runs(*matrix).size());
  EXPECT_FALSE(shows("Join a room"));
  EXPECT_TRUE(rooms::edit_invitees(app::record_of<room_link::RoomsState>(s).share_panel.invite).empty());

  click("Copy");
  EXPECT_EQ(rig.runner.context().clipboard_text(), code);
  EXPECT_EQ(s.document.status_text, rooms::kRoomCodeCopied);

  // In the room, more people are invited by name: typed, then Enter.
  api.add_user("cy@example.test", "pw", "cy");
  EXPECT_TRUE(shows("Send invite"));
  const auto hint = rig.text_at("usernames, separated by commas");
  ASSERT_TRUE(hint);
  rig.click({hint->x + 4, hint->y + 4});
  rig.frame({toolkit::TextEvent{"Cy"}});
  rig.frame();
  EXPECT_TRUE(shows("Send invite"));
  rig.frame({frame::press(toolkit::Key::Enter)});
  rig.frame();
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).share_panel.invite.edit_names_text.empty());
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).share_panel.outcome == "Invited 1 person.";
  })) << app::record_of<room_link::RoomsState>(s).share_panel.outcome.value_or("(none)");
  // The list of the people invited is asked for again and grows the window.
  ASSERT_TRUE(rig.frames_until([&] { return shows("cy \u2014 invited"); })) << ::testing::PrintToString(rig.texts());

  click("Leave Room");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).has_connection());
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.open);
}

TEST_F(SharePanel, WhoMayJoinIsChosenBeforeTheShare) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  rooms::open_share_panel(s);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(shows("Anyone with the code can join, and can annotate the score."));
  click("Allow editing");
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).share_panel.read_only_code);
  rig.frame();
  EXPECT_TRUE(shows("Anyone with the code can join, and can only view."));
  // Switched off, the editing choice is hidden and kept.
  click("Shared with code");
  rig.frame();
  EXPECT_TRUE(shows("No code. Only people you invite can join."));
  EXPECT_FALSE(shows("Allow editing"));
  click("Shared with code");
  rig.frame();
  EXPECT_TRUE(shows("Anyone with the code can join, and can only view."));
  click("Shared with code");
  rig.runner.context().copy_text("before");
  click("Share room");
  ASSERT_TRUE(app::is_room(s.document));
  EXPECT_EQ(rig.runner.context().clipboard_text(), "before");
}

TEST_F(SharePanel, APressAwayFromThePanelClosesItButNotOneOnItOrOnThePill) {
  auto& s = rig.state();
  auto& context = rig.runner.context();
  const auto press = [&](toolkit::Point at) {
    rig.frame({toolkit::PointerMoved{at}});
    rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
    rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
  };
  const auto centre = [](const toolkit::Rect& r) {
    return toolkit::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  rooms::open_share_panel(s);
  rig.frame();
  rig.frame();
  const auto panel = chrome::find_rect(context, rooms::kSharePanelWindowId);
  const auto pill = chrome::find_rect(context, "room_pill");
  ASSERT_TRUE(panel);
  ASSERT_TRUE(pill);
  const auto name = rig.text_at("Room name");
  ASSERT_TRUE(name);
  press({name->x + 2, name->y + 2});
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).share_panel.open) << "a press on the panel";
  press({pill->left + 2, centre(*pill).y});
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).share_panel.open) << "a press on the pill that opens it";
  press({panel->left - 40, centre(*panel).y});
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.open) << "a press on the page";
}

TEST_F(SharePanel, InvitingWithoutSigningInSaysSo) {
  auto& s = rig.state();
  rooms::create_room(s, rig.runner.context(), "Trio");
  ASSERT_TRUE(app::is_room(s.document));
  rooms::open_share_panel(s);
  app::record_of<room_link::RoomsState>(s).share_panel.invite.edit_names_text = "ben, cy; dan";
  rig.frame();
  EXPECT_TRUE(shows("Trio"));
  EXPECT_TRUE(shows("Co-op Session"));
  click("Send 3 invites");
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.outcome, "Sign in to invite people by name.");
}

TEST_F(SharePanel, ReportingWithoutSigningInSaysWhereToWriteAndSendsNothing) {
  auto& s = rig.state();
  rooms::open_person_report(s, "student");
  rig.frame();
  click("Spam or scam");
  click("Send Report");
  rig.frame();
  const std::string text =
      "Sign in to send a report, or email support@tolvarine.app and tell us the room and the name.";
  EXPECT_EQ(rooms::signed_out_report_text(), text);
  // Shown under the note, its lines broken anywhere (the address too).
  const auto no_blanks = [](std::string t) {
    std::erase(t, ' ');
    return t;
  };
  std::string shown;
  for (const auto& t : rig.texts()) shown += t;
  EXPECT_NE(no_blanks(shown).find(no_blanks(text)), std::string::npos) << ::testing::PrintToString(rig.texts());
  ASSERT_TRUE(rooms::report_window_open(s));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).moderation.report->sending);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).moderation.report->sent);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).moderation.report_answer);
  for (int i = 0; i < 5; ++i) rig.frame();
  EXPECT_FALSE(requested("/api/moderation/report"));
  EXPECT_TRUE(shows("Send Report")) << "the form stays for another try";
}

TEST_F(SharePanel, ARoomIsJoinedByItsTypedCode) {
  auto& s = rig.state();
  rooms::open_share_panel(s);
  rig.frame();
  rig.frame();
  // A host's room.
  platform::testing::ProgramMember host("host");
  host.create_room(rooms_service.url(), "JOIN42");
  ASSERT_TRUE(wait_until([&] { return host.connected(); }));
  const auto hint = rig.text_at("e.g. KQ7RZT2HNW");
  ASSERT_TRUE(hint);
  rig.click({hint->x + 4, hint->y + 4});
  rig.frame({toolkit::TextEvent{"join-42"}});
  rig.frame();
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.join_code, "JOIN42");
  // Nobody is signed in: the room waits for the sign-in window.
  click("Join Room");
  EXPECT_FALSE(app::is_room(s.document));
  EXPECT_TRUE(account::ui_state(s).sign_in_open);
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s).pending_room_request);
  EXPECT_EQ(*app::record_of<room_link::RoomsState>(s).pending_room_request,
            room_link::RoomRequest{room_link::JoinRoomRequest{"JOIN42"}});
  // Once signed in, the room is joined without asking again.
  api.add_user("ana@example.test", "long enough", "ana");
  account::account_client(s, rig.runner.context()).sign_in_with_password("ana@example.test", "long enough");
  ASSERT_TRUE(rig.frames_until([&] { return app::is_room(s.document); }));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).pending_room_request);
  EXPECT_EQ(std::get<app::RoomDocument>(s.document.source).room_code, "JOIN42");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.open);
  EXPECT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  // A member who does not host the room has no panel to open.
  rooms::open_share_panel(s);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.open);
}

// A member who may edit the room is not its host: the window names the host
// its recent item knows, and nobody while it knows none.
TEST_F(SharePanel, AMembersWindowNamesTheHostNotTheMember) {
  auto& s = rig.state();
  s.history.config.username = "sam";
  rooms::Teacher host(rooms_service.url(), "HOSTED1");
  ASSERT_TRUE(wait_until([&] { return host.connected(); }));
  rooms::join_room_with_token(s, rig.runner.context(), "HOSTED1", std::nullopt);
  ASSERT_TRUE(
      rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected() && s.document.pdf_bytes; }));
  ASSERT_FALSE(s.document.room_host);
  ASSERT_EQ(std::get<app::RoomDocument>(s.document.source).role, 2);
  open_window();
  EXPECT_FALSE(shows_words("Hosted by"));
  for (auto& item : s.history.config.items)
    if (item.id == "HOSTED1") item.owner_name = "tess";
  rig.frame();
  EXPECT_TRUE(shows("Hosted by tess"));
  EXPECT_FALSE(shows("Hosted by sam"));
}

// A failure shows the service's own words; and a report sent in the frame
// Escape is pressed is sent while the window closes at once.
TEST_F(SharePanel, AFailedReportSaysWhyAndEscapeWithSendClosesAtOnce) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  const auto open_report = [&] {
    room_link::ReportForm form;
    form.target = {"comment", "ben", "c1", "Play it slower"};
    form.room_code = "ROOM42";
    app::record_of<room_link::RoomsState>(s).moderation.report = std::move(form);
    app::record_of<room_link::RoomsState>(s).moderation.report_answer.reset();
    rig.frame();
  };
  api.script("POST", "/api/moderation/report", 429, R"({"error":"Too many reports today."})");
  open_report();
  EXPECT_TRUE(shows("Report comment by ben"));
  click("Spam or scam");
  click("Send Report");
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).moderation.report &&
           !app::record_of<room_link::RoomsState>(s).moderation.report->sending;
  }));
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).moderation.report->error, "Too many reports today.");
  rig.frame();
  EXPECT_TRUE(shows("Too many reports today."));

  open_report();
  click("Harassment or bullying");
  rig.frame();
  const auto send = rig.text_at("Send Report");
  ASSERT_TRUE(send);
  const toolkit::Point at{send->x + 2, send->y + 4};
  rig.frame({toolkit::PointerMoved{at}});
  rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}},
             frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(rooms::report_window_open(s));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).moderation.report_answer) << "its answer is never read";
  std::size_t reports = 0;
  ASSERT_TRUE(wait_until([&] {
    reports = 0;
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "path") == "/api/moderation/report") {
        ++reports;
        if (reports == 2) {
          const std::string body = platform::testing::text_of(r, "body");
          EXPECT_NE(body.find(R"("target_id":"c1")"), std::string::npos) << body;
          EXPECT_NE(body.find(R"("reason":"harassment")"), std::string::npos) << body;
          EXPECT_NE(body.find(R"("excerpt":"Play it slower")"), std::string::npos) << "the comment's text" << body;
        }
      }
    return reports == 2;
  }));
}

TEST_F(SharePanel, AMembersButtonsSetThePresenterReportAndBlock) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  rooms::create_room(s, rig.runner.context(), "Studio");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  YjsMember student(rooms_service.url(), code, "student");
  rooms::open_share_panel(s);
  // The student's row is there once met; its buttons once the room says
  // the student is present.
  ASSERT_TRUE(rig.frames_until([&] { return shows("student") && shows("Set Presenter"); }))
      << ::testing::PrintToString(rig.texts());
  EXPECT_TRUE(shows("ana"));
  EXPECT_TRUE(shows("(You)"));
  EXPECT_FALSE(shows("Stop Presenting"));  // the user's own row shows nothing while not presenting
  for (const char* text : {"Block", "Report", "Set Presenter"}) EXPECT_TRUE(shows(text)) << text;

  auto count = [&](const std::string& text) {
    const auto t = rig.texts();
    return std::count(t.begin(), t.end(), text);
  };
  const auto setters = count("Set Presenter");
  click("Set Presenter");
  EXPECT_EQ(core::read_active_presenter_id(*s.document.markup_doc), "student");
  EXPECT_TRUE(
      wait_until([&] { return student.keys("room_metadata").find("active_presenter_id") != std::string::npos; }));
  rig.frame();
  EXPECT_EQ(count("Set Presenter"), setters - 1);
  EXPECT_TRUE(shows("\U0001F451 Presenter"));

  click("Report");
  ASSERT_TRUE(rooms::report_window_open(s));
  rig.frame();
  EXPECT_TRUE(shows("Report student"));
  EXPECT_TRUE(shows("What's wrong?"));
  // No reason yet: sending does nothing.
  click("Send Report");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).moderation.report->sending);
  click("Spam or scam");
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).moderation.report->reason, 2);
  app::record_of<room_link::RoomsState>(s).moderation.report->details = std::string(600, 'x');
  rig.frame();
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).moderation.report->details.size(), rooms::kReportDetailsLimit);
  click("Send Report");
  ASSERT_TRUE(rig.frames_until([&] { return shows("Thanks for telling us. We review every report."); }));
  EXPECT_TRUE(requested("/api/moderation/report"));
  click("Done");
  EXPECT_FALSE(rooms::report_window_open(s));

  click("Block");
  ASSERT_TRUE(rooms::block_question_open(s));
  rig.frame();
  EXPECT_TRUE(shows("Block student?"));
  EXPECT_TRUE(shows_words(rooms::block_explanation("student")));
  // The question's own "Block" is the last one drawn.
  rig.frame();
  std::optional<base::Point> last;
  for (const auto& shape : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind); t && t->text == "Block") last = t->pos;
  ASSERT_TRUE(last);
  rig.click({last->x + 2, last->y + 4});
  EXPECT_FALSE(rooms::block_question_open(s));
  const auto& blocked = s.history.config.blocked_users;
  EXPECT_NE(std::find(blocked.begin(), blocked.end(), "student"), blocked.end());
  rig.frame();
  click("Unblock");
  EXPECT_EQ(std::find(s.history.config.blocked_users.begin(), s.history.config.blocked_users.end(), "student"),
            s.history.config.blocked_users.end());
}

// "In the room" lists those the room says are here, its count with them;
// people met in other rooms, and a member who has left, are no row of it
// (with Block and Report), only the invitations' recent collaborators.
TEST_F(SharePanel, TheWindowListsThePeopleHereAndOpensAMembersCard) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  auto& context = rig.runner.context();
  rooms::create_room(s, context, "Trio");
  ASSERT_TRUE(app::is_room(s.document));
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  const Names met{"ben", "cy", "dan", "eve", "fay", "gus", "hal"};
  s.history.config.connected_users.clear();
  std::uint64_t when = 4'000'000'000;
  for (const auto& name : met) s.history.config.connected_users.push_back({name, when--, {}});
  s.history.config.connected_users[1].shared_rooms = {"ROOMA1", "ROOMB2"};
  auto cy = std::make_unique<YjsMember>(rooms_service.url(), code, "cy");
  YjsMember dan(rooms_service.url(), code, "dan");
  open_window();
  const auto count = [&](const std::string& text) {
    const auto t = rig.texts();
    return std::count(t.begin(), t.end(), text);
  };
  // The header's count stands right after it.
  const auto header_count = [&]() -> std::string {
    const auto t = rig.texts();
    const auto at = std::find(t.begin(), t.end(), "In the room");
    return at != t.end() && at + 1 != t.end() ? *(at + 1) : "";
  };
  ASSERT_TRUE(rig.frames_until([&] { return count("cy") == 2 && count("dan") == 2; }))
      << ::testing::PrintToString(rig.texts());
  // A row each (and a switch among the recent collaborators); those met
  // elsewhere have their switch alone.
  for (const auto& name : met) {
    if (name == "cy" || name == "dan") continue;
    EXPECT_EQ(count(name), 1) << name;
  }
  EXPECT_EQ(header_count(), "3");
  EXPECT_EQ(count("Report"), 2) << "one for each other member here";
  EXPECT_TRUE(shows("ana"));
  EXPECT_TRUE(shows("(You)"));
  EXPECT_TRUE(shows("Hosted by ana"));
  // Beside the room key: its bottom-left corner off the key's bottom-right.
  const auto key = chrome::find_rect(context, "room_key");
  const auto panel = chrome::find_rect(context, rooms::kSharePanelWindowId);
  ASSERT_TRUE(key && panel);
  EXPECT_NEAR(panel->left, key->right + 12, 1);
  EXPECT_GE(panel->bottom, key->bottom + 3);
  // Moved down only as far as a window this tall needs to stay on the screen.
  if (panel->bottom > key->bottom + 5) {
    EXPECT_NEAR(panel->top, 16, 1);
  }
  EXPECT_LE(panel->right - panel->left, rooms::kRoomWindowMaxWidth);
  // A member's name opens their card; the user's own opens none.
  click("ana");
  rig.frame();
  EXPECT_FALSE(rooms::room_window_state(context).profile_card_user);
  click("cy");
  rig.frame();
  EXPECT_EQ(rooms::room_window_state(context).profile_card_user, "cy");
  rig.frame();
  EXPECT_TRUE(shows("In this room now"));
  rooms::room_window_state(context).profile_card_user.reset();
  // Cy leaves: the row goes and the count follows.
  cy.reset();
  ASSERT_TRUE(rig.frames_until([&] { return count("cy") == 1; })) << ::testing::PrintToString(rig.texts());
  EXPECT_EQ(header_count(), "2");
  EXPECT_EQ(count("Report"), 1);
  // Escape closes the window.
  rig.frame({frame::press(toolkit::Key::Escape)});
  rig.frame();
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.open);
}

// Signed out, adding a student from the window sends nothing and says why.
TEST_F(SharePanel, AddingAStudentSignedOutSaysWhy) {
  auto& s = rig.state();
  auto& context = rig.runner.context();
  s.history.config.username = "ana";
  rooms::create_room(s, context, "Trio");
  ASSERT_TRUE(app::is_room(s.document));
  open_window();
  EXPECT_FALSE(shows("Add Student"));
  rooms::room_window_state(context).action = rooms::room_window::AddStudent{
      "Leo", "Piano", std::get<app::RoomDocument>(s.document.source).room_code};
  rig.frame();
  rig.frame();
  EXPECT_TRUE(shows(rooms::kSignInToAddStudents));
  EXPECT_FALSE(sent("POST", "/api/teacher/students"));
}

// A member who joined by the room's code, or by the host's invitation, is
// told who hosts the room: the service names the host when the room is
// added to the member's rooms, and the invitation named them.
TEST_F(SharePanel, AMembersWindowNamesTheHostJoinedByCodeOrByInvitation) {
  sign_in("tess@example.test", "tess");
  auto& host = rig.state();
  rooms::create_room(host, rig.runner.context(), "Studio");
  const std::string code = std::get<app::RoomDocument>(host.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(host).connected(); }));

  for (const bool invited : {false, true}) {
    SCOPED_TRACE(invited ? "by invitation" : "by code");
    rooms::ServiceRig member{api};
    auto& m = member.rig.state();
    const std::string email = invited ? "ivy@example.test" : "sam@example.test";
    const std::string name = invited ? "ivy" : "sam";
    const std::string token = api.add_user(email, "pw", name);
    m.history.config.username = name;
    platform::MemoryCredentialStore store;
    (void)store.save({token, email});
    m.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
    m.document.source = app::NoDocument{};
    ASSERT_TRUE(member.rig.frames_until([&] { return account::signed_in(m) != nullptr; }));
    if (invited) {
      app::record_of<room_link::RoomsState>(host).share_panel.invite.edit_names_text = "ivy";
      rooms::open_room_window(host);
      click("Send invite");
      ASSERT_TRUE(rig.frames_until(
          [&] { return app::record_of<room_link::RoomsState>(host).share_panel.outcome == "Invited 1 person."; }));
      auto& client = account::account_client(m, member.rig.runner.context());
      client.fetch_invitations();
      auto& list = client.state().invitations;
      ASSERT_TRUE(member.rig.frames_until([&] { return !list.empty(); }));
      EXPECT_EQ(list.front().from, "tess");
      app::record_of<room_link::RoomsState>(m).pending_invitation_action = room_link::InvitationAnswer{true,
                                                                                                       list.front().id};
    } else {
      rooms::join_room(m, member.rig.runner.context(), code);
    }
    ASSERT_TRUE(member.rig.frames_until(
        [&] { return app::record_of<room_link::RoomsState>(m).connected() && m.document.pdf_bytes.has_value(); }));
    ASSERT_FALSE(m.document.room_host);
    rooms::open_room_window(m);
    EXPECT_TRUE(member.rig.frames_until([&] { return member.shows("Hosted by tess"); }))
        << ::testing::PrintToString(member.rig.texts());
    EXPECT_FALSE(member.shows_words("Hosted by " + name));
    rooms::leave_room(m);
    account::wait_for_jobs(m);
  }
}

// A room is named after the score's title, as its PDF gives it, not after
// the file ("Duet"): the share form's name and a room shared unnamed.
TEST_F(SharePanel, ARoomIsNamedAfterTheScoresTitle) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  const auto plain = score_pdf();
  std::string titled(plain.begin(), plain.end());
  titled.insert(titled.find("trailer"), "9 0 obj\n<< /Title (Duet for Two Violins) >>\nendobj\n");
  s.document.pdf_bytes = std::vector<std::uint8_t>(titled.begin(), titled.end());
  rooms::open_share_panel(s);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.room_name, "Duet for Two Violins");
  app::record_of<room_link::RoomsState>(s).share_panel.open = false;
  rooms::create_room(s, rig.runner.context(), "  ");
  ASSERT_TRUE(app::is_room(s.document));
  EXPECT_EQ(std::get<app::RoomDocument>(s.document.source).room_name, "Duet for Two Violins");
}

TEST_F(SharePanel, TheHostSeesWhoIsInvitedWithdrawsAnInvitationAndAnswersARequestToPresent) {
  sign_in("ana@example.test", "ana");
  api.add_user("ben@example.test", "pw", "ben");
  api.add_user("cy@example.test", "pw", "cy");
  auto& s = rig.state();
  auto& context = rig.runner.context();
  rooms::create_room(s, context, "Studio");
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  open_window();
  app::record_of<room_link::RoomsState>(s).share_panel.invite.edit_names_text = "ben, cy";
  click("Send 2 invites");
  // The list is asked again once the invitations went out.
  ASSERT_TRUE(rig.frames_until([&] { return shows("ben \u2014 invited") && shows("cy \u2014 invited"); }))
      << ::testing::PrintToString(rig.texts());
  // The line that tells how they went comes with the service's answer, which
  // may follow the list asked for again.
  EXPECT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).share_panel.outcome == std::string("Invited 2 people.");
  })) << app::record_of<room_link::RoomsState>(s).share_panel.outcome.value_or("no line");
  const auto texts = rig.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Revoke"), 2);
  click("Revoke");
  ASSERT_TRUE(rig.frames_until([&] { return !shows("ben \u2014 invited"); }));
  EXPECT_TRUE(shows("cy \u2014 invited"));
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.outcome, "Withdrew the invitation of ben.");
  EXPECT_TRUE(
      sent("DELETE", "/api/rooms/" + std::get<app::RoomDocument>(s.document.source).room_code + "/invitations/1"));

  for (const char* who : {"dan", "eve"})
    app::record_of<room_link::RoomsState>(s).live.present_requests.push_back({std::string("id-") + who, who});
  app::record_of<room_link::RoomsState>(s).live.present_request_pending = true;
  rig.frame();
  EXPECT_TRUE(shows("dan wants to present"));
  click("Deny");
  rig.frame();
  EXPECT_FALSE(shows("dan wants to present"));
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).live.present_request_pending) << "eve still asks";
  click("Approve");
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).live.present_requests.empty());
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.present_request_pending);
  EXPECT_EQ(core::read_active_presenter_id(*s.document.markup_doc), "id-eve");
}

TEST_F(SharePanel, TheRoomsLinkIsCopiedAndTheRecapAndAReportReachedFromTheWindow) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  auto& context = rig.runner.context();
  rooms::create_room(s, context, "Studio");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  open_window();
  click("Copy Link");
  rig.frame();
  EXPECT_EQ(context.clipboard_text(), rooms::room_join_link(code));
  EXPECT_TRUE(shows(rooms::kLinkCopied));
  EXPECT_FALSE(shows("Report Room")) << "the host reports no room of their own";
  // A member's report on the room names it and its code.
  rooms::room_window_state(context).action = rooms::room_window::ReportRoom{"Studio"};
  rig.frame();
  ASSERT_TRUE(rooms::report_window_open(s));
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).moderation.report->target,
            (room_link::ReportTarget{"room", "Studio", code, {}}));
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).moderation.report->room_code, code);
  app::record_of<room_link::RoomsState>(s).moderation.report.reset();
  click("Lesson Recap");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).share_panel.open);
  ASSERT_TRUE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s) &&
              app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->recap);
  EXPECT_FALSE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->recap->close_after_sending);
}

TEST_F(SharePanel, AStudentIsAddedToTheRosterFromTheWindow) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  auto& context = rig.runner.context();
  rooms::create_room(s, context, "Lesson");
  open_window();
  click("Add Student");
  rig.frame();
  click("Add to Roster");
  rig.frame();
  EXPECT_TRUE(shows("Enter the student's name.")) << ::testing::PrintToString(rig.texts());
  EXPECT_FALSE(sent("POST", "/api/teacher/students"));
  rooms::room_window_state(context).student_name = "Leo";
  click("Add to Roster");
  ASSERT_TRUE(rig.frames_until([&] { return sent("POST", "/api/teacher/students"); }));
  // The window waited for the student: Leo's link is copied, the form
  // emptied, and the roster lists Leo without its own form touched.
  ASSERT_TRUE(rig.frames_until([&] { return shows("Link for Leo copied."); })) << ::testing::PrintToString(rig.texts());
  const auto& window = rooms::room_window_state(context);
  EXPECT_TRUE(window.student_name.empty());
  ASSERT_TRUE(window.share_link);
  EXPECT_NE(window.share_link->find("/join/"), std::string::npos) << *window.share_link;
  EXPECT_EQ(context.clipboard_text(), *window.share_link);
  const auto& roster = lessons::lessons_state(s).roster;
  ASSERT_TRUE(roster.students);
  EXPECT_TRUE(std::any_of(roster.students->begin(), roster.students->end(),
                          [](const core::RosterStudent& r) { return r.student_name == "Leo"; }));
  EXPECT_FALSE(roster.status_message);
  // The new link stands in place of the form until it is cleared, with the
  // line that tells of it, to bring the form back.
  rig.frame();
  EXPECT_FALSE(shows("Add to Roster"));
  EXPECT_TRUE(shows("Create another"));
  click("Create another");
  EXPECT_FALSE(window.share_link);
  EXPECT_FALSE(window.share_status);
  rig.frame();
  EXPECT_TRUE(shows("Add to Roster"));
  // A student the service refuses: why, on the window's error line; the
  // name stays in the form.
  api.script("POST", "/api/teacher/students", 409, R"({"message":"Leo is on your roster already."})");
  rooms::room_window_state(context).student_name = "Leo";
  click("Add to Roster");
  ASSERT_TRUE(rig.frames_until([&] {
    return window.share_error && window.share_error->find("Leo is on your roster already.") != std::string::npos;
  })) << ::testing::PrintToString(rig.texts());
  rig.frame();
  EXPECT_TRUE(shows(*window.share_error)) << ::testing::PrintToString(rig.texts());
  EXPECT_FALSE(shows("Link for Leo copied."));
  EXPECT_EQ(window.student_name, "Leo");
  // "Cancel" closes the form and forgets what was typed.
  click("Cancel");
  EXPECT_FALSE(window.add_student_open);
  EXPECT_TRUE(window.student_name.empty());
}

TEST_F(SharePanel, AServiceThatAsksForAnUpdateHandsTheRoomToTheUpdateWindow) {
  auto& s = rig.state();
  auto& context = rig.runner.context();
  account::updates_state(s).feed_url = api.base_url() + "/api/client/version?os=linux";
  api.control("POST", "/_test/release", R"({"version":"9.9.9","package_base64":"cGtn"})");
  rooms::create_room(s, context, "Trio");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  const core::Bytes message = core::encode_message_payload(
      core::msg::UpdateRequired{"9.9.9", "https://example.test/get", "Please update."});
  std::string hex;
  for (const auto byte : message) {
    static const char* digits = "0123456789abcdef";
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  // Sent again until the service has the program among the room's members.
  const auto told = [&] { return s.document.status_text == "Update Required: Please update."; };
  for (int attempt = 0; attempt < 50 && !told(); ++attempt) {
    (void)rooms_service.command("raw " + code + " " + hex);
    for (int i = 0; i < 10 && !told(); ++i) {
      rig.frame();
      ::usleep(10'000);
    }
  }
  ASSERT_TRUE(told()) << s.document.status_text.value_or("(none)");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.show_update_dialog);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.update_notice);
  // The check started then finds the release and opens the window.
  ASSERT_TRUE(rig.frames_until([&] { return account::updates_state(s).modal_open; }));
  account::wait_for_update_jobs();
}

// The room window on a screen of 800 x 600.
class CutTextsRoomWindow : public SharePanel {
 protected:
  CutTextsRoomWindow() : SharePanel({0, 0, 800, 600}) {}
};

// The host's window with members of short and long names present, before
// and after one of them is made the presenter: every label of a member's
// row, its buttons' among them, is painted whole and within the window (the
// window scrolls: its foot is a line on its way in).
TEST_F(CutTextsRoomWindow, AMembersRowFitsItsNameAndItsButtons) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  rooms::create_room(s, rig.runner.context(), "Studio");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  const std::string long_name = "maximilian_lindqvist_andersson_berg";
  YjsMember short_member(rooms_service.url(), code, "cy");
  YjsMember long_member(rooms_service.url(), code, long_name);
  rooms::open_share_panel(s);
  auto count = [&](const std::string& text) {
    const auto t = rig.texts();
    return std::count(t.begin(), t.end(), text);
  };
  auto cut_sideways = [&] {
    EXPECT_TRUE(rig.frames_until_settled());
    auto cut = client::test::cut_texts(rig.runner.context());
    std::erase_if(cut, [](const client::test::CutText& c) {
      return c.ink.left >= c.clip.left - 1 && c.ink.right <= c.clip.right + 1;
    });
    return cut;
  };
  ASSERT_TRUE(rig.frames_until([&] { return shows(long_name) && count("Set Presenter") == 2; }))
      << ::testing::PrintToString(rig.texts());
  auto cut = cut_sideways();
  EXPECT_TRUE(cut.empty()) << client::test::describe(cut);
  // One of them made the presenter: the badge joins that row.
  click("Set Presenter");
  ASSERT_TRUE(rig.frames_until([&] { return shows("\U0001F451 Presenter"); }));
  EXPECT_EQ(count("Set Presenter"), 1);
  cut = cut_sideways();
  EXPECT_TRUE(cut.empty()) << client::test::describe(cut);
}

// The host's window with two members present, scrolled by the wheel from
// its top to its foot: every line of it comes whole into view, none cut by
// the window's foot or the screen's once the wheel has brought it in.
TEST_F(CutTextsRoomWindow, EveryLineComesWholeIntoViewAsTheWindowScrolls) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  rooms::create_room(s, rig.runner.context(), "Studio");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  YjsMember cy(rooms_service.url(), code, "cy");
  YjsMember dora(rooms_service.url(), code, "dora");
  rooms::open_share_panel(s);
  ASSERT_TRUE(rig.frames_until([&] { return shows("cy") && shows("dora"); })) << ::testing::PrintToString(rig.texts());
  ASSERT_TRUE(rig.frames_until_settled());
  rig.runner.context().make_current();
  const ImGuiWindow* window = ImGui::FindWindowByName(rooms::kSharePanelWindowId);
  ASSERT_TRUE(window);
  EXPECT_GE(window->Pos.y, 0.0f) << "its top on the screen";
  EXPECT_LE(window->Pos.y + window->Size.y, 600.0f) << "its foot on the screen";
  const toolkit::Point over{window->Pos.x + window->Size.x / 2, window->Pos.y + window->Size.y / 2};
  rig.frame({toolkit::PointerMoved{over}});
  std::vector<client::test::CutText> cut;
  for (int step = 0; step < 12; ++step) {
    ASSERT_TRUE(rig.frames_until_settled());
    for (auto& c : client::test::cut_texts(rig.runner.context())) cut.push_back(std::move(c));
    rig.frame({toolkit::ScrollEvent{{0, -120}}});
  }
  EXPECT_TRUE(shows("Leave Room"));
  EXPECT_TRUE(cut.empty()) << client::test::describe(cut);
}

}  // namespace
}  // namespace tolvarine::client::rooms
