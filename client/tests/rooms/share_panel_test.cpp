// The live share panel in headless frames: a local score shared as a room
// with people invited, the room's code copied and more people invited by
// name, a room joined by its code beside a real Yjs member, the members'
// buttons (presenter, report, block), and leaving.
#include "tolvarine/client/rooms/share_panel.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "room/peers.hpp"
#include "room_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/moderation.hpp"
#include "tolvarine/client/rooms/qr_code.hpp"
#include "tolvarine/core/audio_qr/audio_qr.hpp"
#include "tolvarine/core/room/metadata.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "tolvarine/platform/credentials/store.hpp"
#include "tolvarine/platform/links/join_link.hpp"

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
  rooms::InviteForm form;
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

class SharePanel : public ::testing::Test {
 protected:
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
  }
  bool shows(const std::string& text) { return program.shows(text); }
  bool shows_words(const std::string& text) { return program.shows_words(text); }
  // Clicks the text's label (a button's or a row's) once it stays where it
  // is from one frame to the next: what the room's service sends (who is
  // present, the invitations) can move the panel's rows as it arrives.
  void click(const std::string& text) {
    rig.frame();
    auto at = rig.text_at(text);
    for (int i = 0; i < 100; ++i) {
      rig.frame();
      const auto again = rig.text_at(text);
      const bool still = at && again && again->x == at->x && again->y == at->y;
      at = again;
      if (still) break;
    }
    ASSERT_TRUE(at) << text;
    rig.click({at->x + 2, at->y + 4});
  }
  std::vector<std::string> request_paths() {
    std::vector<std::string> out;
    for (const auto& r : api.requests()) out.push_back(platform::testing::text_of(r, "path"));
    return out;
  }
  bool requested(const std::string& path) {
    const auto paths = request_paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  }

  RoomService rooms_service;
  platform::testing::TestService api;
  room_test::ServiceRig program{api};
  frame_test::FrameRig& rig = program.rig;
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
  EXPECT_EQ(s.rooms.share_panel.room_name, "Duet");
  const auto texts = rig.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "usernames, separated by commas"), 2);
  // Before the room exists the names wait for the share.
  s.rooms.share_panel.invite.edit_names_text = "@Ben";
  s.rooms.share_panel.invite.read_only_names_text = "nobody, ben";
  rig.frame();
  EXPECT_TRUE(shows("ben, nobody will be invited when you share.")) << ::testing::PrintToString(rig.texts());
  EXPECT_FALSE(shows("Send invite"));

  click("Share room");
  ASSERT_TRUE(app::is_room(s.document));
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return s.rooms.share_panel.outcome == "Invited 1 person, but not nobody."; }))
      << s.rooms.share_panel.outcome.value_or("(none)");
  EXPECT_TRUE(requested("/api/rooms/" + code + "/invite"));
  // The room is named like the score: the title says only what it is.
  rig.frame();
  EXPECT_TRUE(shows("Co-op Session"));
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
  EXPECT_TRUE(rooms::edit_invitees(s.rooms.share_panel.invite).empty());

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
  rig.frame({frame_test::press(toolkit::Key::Enter)});
  rig.frame();
  EXPECT_TRUE(s.rooms.share_panel.invite.edit_names_text.empty());
  ASSERT_TRUE(rig.frames_until([&] { return s.rooms.share_panel.outcome == "Invited 1 person."; }))
      << s.rooms.share_panel.outcome.value_or("(none)");

  click("Leave Room");
  EXPECT_FALSE(s.rooms.has_connection());
  EXPECT_FALSE(s.rooms.share_panel.open);
}

TEST_F(SharePanel, WhoMayJoinIsChosenBeforeTheShare) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  rooms::open_share_panel(s);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(shows("Anyone with the code can join, and can annotate the score."));
  click("Allow editing");
  EXPECT_TRUE(s.rooms.share_panel.read_only_code);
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
  const auto panel = chrome::find_chrome_rect(context, rooms::kSharePanelWindowId);
  const auto pill = chrome::find_chrome_rect(context, "room_pill");
  ASSERT_TRUE(panel);
  ASSERT_TRUE(pill);
  const auto name = rig.text_at("Room name");
  ASSERT_TRUE(name);
  press({name->x + 2, name->y + 2});
  EXPECT_TRUE(s.rooms.share_panel.open) << "a press on the panel";
  press({pill->left + 2, centre(*pill).y});
  EXPECT_TRUE(s.rooms.share_panel.open) << "a press on the pill that opens it";
  press({panel->left - 40, centre(*panel).y});
  EXPECT_FALSE(s.rooms.share_panel.open) << "a press on the page";
}

TEST_F(SharePanel, InvitingWithoutSigningInSaysSo) {
  auto& s = rig.state();
  rooms::create_room(s, rig.runner.context(), "Trio");
  ASSERT_TRUE(app::is_room(s.document));
  rooms::open_share_panel(s);
  s.rooms.share_panel.invite.edit_names_text = "ben, cy; dan";
  rig.frame();
  EXPECT_TRUE(shows("Trio"));
  EXPECT_TRUE(shows("Co-op Session"));
  click("Send 3 invites");
  EXPECT_EQ(s.rooms.share_panel.outcome, "Sign in to invite people by name.");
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
  EXPECT_EQ(s.rooms.share_panel.join_code, "JOIN42");
  // Nobody is signed in: the room waits for the sign-in window.
  click("Join Room");
  EXPECT_FALSE(app::is_room(s.document));
  EXPECT_TRUE(account::ui_state(s).sign_in_open);
  ASSERT_TRUE(s.rooms.pending_room_request);
  EXPECT_EQ(*s.rooms.pending_room_request, rooms::RoomRequest{rooms::JoinRoomRequest{"JOIN42"}});
  // Once signed in, the room is joined without asking again.
  api.add_user("ana@example.test", "long enough", "ana");
  account::account_client(s, rig.runner.context()).sign_in_with_password("ana@example.test", "long enough");
  ASSERT_TRUE(rig.frames_until([&] { return app::is_room(s.document); }));
  EXPECT_FALSE(s.rooms.pending_room_request);
  EXPECT_EQ(std::get<app::RoomDocument>(s.document.source).room_code, "JOIN42");
  EXPECT_FALSE(s.rooms.share_panel.open);
  EXPECT_TRUE(rig.frames_until([&] { return s.rooms.connected(); }));
  // A member who does not host the room has no panel to open.
  rooms::open_share_panel(s);
  EXPECT_FALSE(s.rooms.share_panel.open);
}

TEST_F(SharePanel, AMembersButtonsSetThePresenterReportAndBlock) {
  sign_in("ana@example.test", "ana");
  auto& s = rig.state();
  rooms::create_room(s, rig.runner.context(), "Studio");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  ASSERT_TRUE(rig.frames_until([&] { return s.rooms.connected(); }));
  YjsMember student(rooms_service.url(), code, "student");
  rooms::open_share_panel(s);
  ASSERT_TRUE(rig.frames_until([&] { return shows("student"); })) << ::testing::PrintToString(rig.texts());
  EXPECT_TRUE(shows("ana (You)"));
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
  EXPECT_TRUE(shows("student  \u00b7  Presenting"));

  click("Report");
  ASSERT_TRUE(rooms::report_window_open(s));
  rig.frame();
  EXPECT_TRUE(shows("Report student"));
  EXPECT_TRUE(shows("What's wrong?"));
  // No reason yet: sending does nothing.
  click("Send Report");
  EXPECT_FALSE(s.rooms.moderation.report->sending);
  click("Spam or scam");
  EXPECT_EQ(s.rooms.moderation.report->reason, 2);
  s.rooms.moderation.report->details = std::string(600, 'x');
  rig.frame();
  EXPECT_EQ(s.rooms.moderation.report->details.size(), rooms::kReportDetailsLimit);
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

}  // namespace
