// The room pill and its mute toggles, the room key and the annotation pill,
// in headless frames; what they tell the room reaches a real Yjs member
// through the room test service.
#include "tolvarine/client/rooms/room_pill.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "../frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "room_teacher.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/presenter.hpp"
#include "tolvarine/client/rooms/room_key.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;

// Sets up room state by hand, without a service, for a user named ana; what the pill offers
// depends on comparing that name with the metronome's owner and the presenter. The setters only
// write state, so a frame has to run before their effect can be seen on screen.
struct RoomRig : frame::FrameRig {
  RoomRig() { state().history.config.username = "ana"; }
  // Three places have to agree: the document's source, its room_host flag and the live link. The
  // source's last field is 1 for the host and 2 for a guest.
  void in_room(bool host, const std::string& code = "ROOM42") {
    state().document.source = app::RoomDocument{code, std::string("Tuesday lesson"), std::uint8_t(host ? 1 : 2)};
    state().document.room_host = host;
    app::record_of<room_link::RoomsState>(state()).live.link = {core::RoomPhase::Joined, code, host, false};
  }
  void owner_metronome(const std::string& user, bool running, core::MetronomeAudience audience) {
    auto& m = app::record_of<metronome::MetronomeRuntime>(state()).room.state;
    m.user = user;
    m.running = running;
    m.audience = audience;
  }
  // The presenter is kept in the markup document's metadata, not in the live state, so markup_doc
  // must be set when this is called.
  void presenter(const std::string& name) {
    rooms::put_metadata(*state().document.markup_doc, "active_presenter_id", crdt::Value::text(name));
  }
  // Floating areas size themselves over their first frames.
  void settle() {
    for (int i = 0; i < 3; ++i) frame();
  }
  bool shows(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // A failed assertion leaves just this helper, and the calling test goes on. The click is moved 4
  // right and 4 down so that it falls within the text and not on its corner.
  void click_text(const std::string& text) {
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click({at->x + 4, at->y + 4});
  }
};

// In the flags column the first value is the metronome's mute toggle, the third marks ana as the
// presenter and the fourth lets a host start presenting. The toggle needs a guest and a running,
// shared metronome that belongs to someone else: ben's for Everyone gives it, ben's for JustMe
// does not.
TEST(RoomPill, WhatItOffersFollowsTheRoleTheMetronomeAndThePresenter) {
  using core::MetronomeAudience;
  const struct {
    bool host;
    const char* metronome_owner;  // "" for none
    bool running;
    MetronomeAudience audience;
    const char* presenter;  // "" for none
    rooms::RoomPillFlags flags;
  } cases[] = {
      // A guest hears another member's shared metronome; never "Start Presenting".
      {false, "ben", true, MetronomeAudience::Everyone, "", {true, false, false, false}},
      {false, "ben", true, MetronomeAudience::Viewers, "ben", {true, false, false, false}},
      {false, "ben", false, MetronomeAudience::Everyone, "", {false, false, false, false}},
      {false, "ben", true, MetronomeAudience::JustMe, "", {false, false, false, false}},
      {false, "ana", true, MetronomeAudience::Everyone, "", {false, false, false, false}},
      {false, "", false, MetronomeAudience::Everyone, "ana", {false, false, true, false}},
      // The host never gets the metronome toggle; may present while nobody or another presents.
      {true, "ben", true, MetronomeAudience::Everyone, "", {false, false, false, true}},
      {true, "", false, MetronomeAudience::Everyone, "ben", {false, false, false, true}},
      {true, "", false, MetronomeAudience::Everyone, "ana", {false, false, true, false}},
  };
  for (const auto& c : cases) {
    // A fresh rig per row keeps one row's metronome or presenter out of the next. An empty name
    // skips its setter and leaves the default state.
    RoomRig rig;
    rig.in_room(c.host);
    if (*c.metronome_owner) rig.owner_metronome(c.metronome_owner, c.running, c.audience);
    if (*c.presenter) rig.presenter(c.presenter);
    EXPECT_EQ(rooms::room_pill_flags(rig.state()), c.flags) << c.host << " " << c.metronome_owner << " " << c.presenter;
  }
  // The owner's audition counts only while it runs and plays here.
  RoomRig rig;
  rig.in_room(false);
  // A running audition from ben is not enough by itself: the flag turns true once the slot here
  // holds a player.
  core::RoomAuditionState audition;
  audition.sender = "ben";
  audition.running = true;
  app::record_of<room_link::RoomsState>(rig.state()).audition = audition;
  EXPECT_FALSE(rooms::room_pill_flags(rig.state()).owner_audition);
  app::record_of<room_link::RoomsState>(rig.state()).audition_slot.kind = core::RoomAuditionSlot::Kind::Player;
  EXPECT_TRUE(rooms::room_pill_flags(rig.state()).owner_audition);
}

TEST(RoomPill, ALocalScoreOffersSharingUnderItsName) {
  RoomRig rig;
  auto& s = rig.state();
  s.document.pdf_bytes = page_pdf_test::one_page_pdf("", "0 0 0 rg 100 400 400 4 re f");
  s.document.path = "/scores/Etude in D.pdf";
  rig.settle();
  ASSERT_TRUE(rig.shows("Local"));
  const auto pill = chrome::find_rect(rig.runner.context(), "room_pill");
  ASSERT_TRUE(pill);
  // Bottom right of the board.
  EXPECT_NEAR(pill->right, 800 - 12, 1);
  EXPECT_NEAR(pill->bottom, 600 - 12, 1);
  // The padlock's body (rounded 2) stands before the name, inside the pill.
  const auto label = rig.text_at("Local");
  ASSERT_TRUE(label);
  // An icon leaves no text to search for, so the padlock is found by its shape: corners rounded by
  // 2, a width between 7 and 8.5, and a place between the pill's left edge and the label.
  bool lock = false;
  for (const auto& painted : rig.runner.context().shapes())
    if (const auto* r = std::get_if<toolkit::RectShape>(&painted.shape.kind);
        r && r->rounding == toolkit::CornerRadius{2, 2, 2, 2} && r->rect.right <= label->x &&
        r->rect.left >= pill->left && r->rect.width() > 7 && r->rect.width() < 8.5f)
      lock = true;
  EXPECT_TRUE(lock);
  // The share button is the pill's last item.
  rig.click({pill->right - 20, (pill->top + pill->bottom) / 2});
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).share_panel.open);
  // The suggested room name is the file's name without folder and extension: "/scores/Etude in
  // D.pdf" gives "Etude in D".
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).share_panel.room_name, "Etude in D");
  // Page controls off: nothing for a local score.
  app::record_of<records::ToolbarState>(s).show_bottom_bar = false;
  rig.settle();
  EXPECT_FALSE(rig.shows("Local"));
}

TEST(RoomPill, TheHostStartsAndStopsPresenting) {
  RoomRig rig;
  rig.in_room(true);
  rig.settle();
  ASSERT_TRUE(rig.shows("Start Presenting"));
  rig.click_text("Start Presenting");
  EXPECT_EQ(rooms::active_presenter(rig.state()), "ana");
  EXPECT_EQ(rig.state().document.status_text, "👑 ana is now the presenter");
  // A host who presents does not follow: starting leaves following_presenter off, and stopping
  // below leaves presence_only set.
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).live.follow.following_presenter);
  rig.settle();
  EXPECT_FALSE(rig.shows("Start Presenting"));
  rig.click_text("Stop Presenting");
  EXPECT_EQ(rooms::active_presenter(rig.state()), std::nullopt);
  EXPECT_EQ(rig.state().document.status_text, "You stopped presenting");
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(rig.state()).live.follow.presence_only);
  // With page controls off only mute toggles show, so nothing here.
  app::record_of<records::ToolbarState>(rig.state()).show_bottom_bar = false;
  rig.settle();
  EXPECT_FALSE(rig.shows("Start Presenting"));
  // With nothing to mute the pill is not drawn at all, so its rectangle is gone too and not just
  // its label.
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "room_pill"));
}

TEST(RoomPill, MutingTheOwnersMetronomeAndAuditionIsThisMembersAloneAndTellsTheRoom) {
  RoomService service;
  rooms::Teacher teacher(service.url(), "MUTE01");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  RoomRig rig;
  rig.state().test_session = true;
  // The service address is read from the environment during this call: the variable is set before
  // it and can be cleared right after it.
  rooms::join_room(rig.state(), rig.runner.context(), "MUTE01");
  ::unsetenv("CRDT_SERVER_URL");
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(rig.state()).connected(); }));
  // ben is there to observe: his status counts the messages of a kind that reached him, which
  // shows what the room was told and not just what changed here.
  YjsMember ben(service.url(), "MUTE01", "ben");

  // The owner's metronome and the Following mode are written into local state, so the mute has
  // something to stop without the teacher sending a metronome.
  rig.owner_metronome("teacher", true, core::MetronomeAudience::Everyone);
  auto& m = app::record_of<metronome::MetronomeRuntime>(rig.state());
  m.mode = core::MetronomeMode::Following;
  rig.settle();
  ASSERT_TRUE(rig.shows(rooms::kMuteMetronome));
  rig.click_text(rooms::kMuteMetronome);
  rig.settle();
  EXPECT_TRUE(m.room.muted);
  EXPECT_EQ(m.mode, core::MetronomeMode::Stopped);
  // The label follows the muted flag, not whether a metronome plays.
  EXPECT_TRUE(rig.shows(rooms::kUnmuteMetronome));
  // The count is cumulative: muting sends the first message and unmuting below sends the second,
  // so both directions are announced.
  EXPECT_TRUE(wait_until([&] { return ben.ask("status", "status").find("\"MetronomeMute\":1") != std::string::npos; }));
  rig.click_text(rooms::kUnmuteMetronome);
  rig.settle();
  EXPECT_FALSE(m.room.muted);
  EXPECT_TRUE(wait_until([&] { return ben.ask("status", "status").find("\"MetronomeMute\":2") != std::string::npos; }));

  // Muting the audition without a player here still sets the flag and tells the room.
  rooms::set_audition_muted(rig.state(), true);
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(rig.state()).audition_muted);
  EXPECT_TRUE(wait_until([&] { return ben.ask("status", "status").find("\"AuditionMute\":1") != std::string::npos; }));

  // With page controls off the pill keeps only the toggles, never faded.
  app::record_of<records::ToolbarState>(rig.state()).show_bottom_bar = false;
  // The owner's metronome still runs for everyone, so there is a toggle left to show; the host's
  // pill, which had none, disappeared in the same situation.
  rig.settle();
  EXPECT_TRUE(rig.shows(rooms::kMuteMetronome));
}

TEST(RoomKey, ThePeopleButtonUnderTheRailOpensAndClosesTheRoomWindow) {
  RoomRig rig;
  rig.in_room(false);
  rig.settle();
  const auto key = chrome::find_rect(rig.runner.context(), "room_key");
  const auto rail = chrome::find_rect(rig.runner.context(), "tool_rail");
  ASSERT_TRUE(key && rail);
  EXPECT_NEAR(key->left, rail->left, 0.5);
  EXPECT_NEAR(key->top, rail->bottom + 6, 0.5);
  // The metronome key follows under the room key.
  if (const auto metronome = chrome::find_rect(rig.runner.context(), "metronome_key")) {
    // The metronome key is checked only when it is on screen; its absence is no failure.
    EXPECT_GE(metronome->top, key->bottom);
  }
  EXPECT_EQ(rooms::room_key_title(rig.state()), "Tuesday lesson");
  // A blank name gives "Room"; a Hebrew one is shown in display order.
  auto& room = std::get<app::RoomDocument>(rig.state().document.source);
  const std::optional<std::string> kept = room.room_name;
  room.room_name = "   ";
  EXPECT_EQ(rooms::room_key_title(rig.state()), "Room");
  room.room_name = " \u05D0\u05D1\u05D2 ";
  // The blanks around the name are dropped and the three letters come out reversed, in the order
  // in which they stand from left to right.
  EXPECT_EQ(rooms::room_key_title(rig.state()), "\u05D2\u05D1\u05D0");
  room.room_name = kept;
  // Both clicks use the same point, so the open window must neither move nor cover the key if the
  // second click is to close it.
  const base::Point centre{(key->left + key->right) / 2, (key->top + key->bottom) / 2};
  rig.click(centre);
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(rig.state()).share_panel.open);
  rig.click(centre);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).share_panel.open);
  // Outside a room there is no key.
  rig.state().document.source = app::LocalDocument{};
  rig.settle();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "room_key"));
}

// The pulse is a function of the seconds since the arrival. It runs from 0 up to but not including
// kArrivalPulseSeconds, and a negative age counts as not running.
TEST(RoomKey, TheDotAlwaysShowsAndPulsesAfterAnArrivalUntilThePulseEnds) {
  EXPECT_FALSE(rooms::arrival_pulse(-0.1).running);
  EXPECT_FALSE(rooms::arrival_pulse(rooms::kArrivalPulseSeconds).running);
  const auto start = rooms::arrival_pulse(0), mid = rooms::arrival_pulse(rooms::kArrivalPulseSeconds / 2);
  EXPECT_TRUE(start.running && mid.running);
  EXPECT_GT(mid.ring_radius, start.ring_radius);
  EXPECT_LT(mid.ring_alpha, start.ring_alpha);
  EXPECT_GT(mid.dot_radius, 3.5f);

  RoomRig rig;
  rig.in_room(false);
  // Counts all circles of the frame, whatever drew them, so the later checks compare with the
  // quiet count and not with a fixed number.
  const auto circles = [&] {
    int n = 0;
    for (const auto& s : rig.runner.context().shapes())
      if (std::holds_alternative<toolkit::CircleShape>(s.shape.kind)) ++n;
    return n;
  };
  rig.settle();
  const int quiet = circles();
  EXPECT_GE(quiet, 1);
  // The mark holds the runner's input time. The three frames of settling have to be shorter than
  // the pulse, or the ring would be gone before it is counted.
  app::record_of<room_link::RoomsState>(rig.state()).arrival_mark = rig.runner.context().input().time;
  rig.settle();
  EXPECT_EQ(circles(), quiet + 1);  // the ring beside the dot
  // The frames themselves clear the mark when the pulse is over, and the circle count then returns
  // to the quiet one.
  EXPECT_TRUE(rig.frames_until([&] { return !app::record_of<room_link::RoomsState>(rig.state()).arrival_mark; }));
  rig.settle();
  EXPECT_EQ(circles(), quiet);
}

TEST(AnnotationPill, AmberWhileDownloadingThenGreenUntilItFades) {
  RoomRig rig;
  rig.in_room(false);
  auto& live = app::record_of<room_link::RoomsState>(rig.state()).live;
  live.awaiting_room_markups = true;
  rig.settle();
  EXPECT_TRUE(rig.shows(frame::kAnnotationsDownloading));
  live.awaiting_room_markups = false;
  // The green text needs the waiting flag off and a recent adoption time, taken from the runner's
  // input time and not from the system clock.
  live.markups_adopted_at = rig.runner.context().input().time;
  rig.settle();
  EXPECT_TRUE(rig.shows(frame::kAnnotationsUpToDate));
  EXPECT_FALSE(rig.shows(frame::kAnnotationsDownloading));
  // Backdating by two seconds puts the pill past its fade without a wait, so the green text must
  // last less than that.
  live.markups_adopted_at = rig.runner.context().input().time - 2;
  rig.settle();
  EXPECT_FALSE(rig.shows(frame::kAnnotationsUpToDate));
}

// A follower's board goes where the presenter's view is, with the
// presenter's span, and a page the score does not have is not taken.
TEST(RoomFollowing, TheBoardGoesToThePresentersPageAndPlace) {
  RoomService service;
  rooms::Teacher teacher(service.url(), "FOLLOW1");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  RoomRig rig;
  auto& s = rig.state();
  s.test_session = true;
  rooms::join_room(s, rig.runner.context(), "FOLLOW1");
  ::unsetenv("CRDT_SERVER_URL");
  // The page sizes must be there before a view is sent: fitted reads the first of them, and the
  // expected zoom cannot be worked out without it.
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).connected() && !s.document.page_sizes.empty() &&
           !app::record_of<room_link::RoomsState>(s).live.presence_names.names.empty();
  }));
  app::record_of<room_link::RoomsState>(s).live.follow.following_presenter = true;
  core::msg::ViewportUpdate view;
  view.room_code = "FOLLOW1";
  view.user = "teacher";
  view.viewport_page = 0;
  view.viewport_center = core::Point{0.25f, 0.75f};
  view.viewport_span = core::Point{0.5f, 0.4f};
  // The board fits the presenter's span: half the page's width fills it.
  const auto fitted = [&] {
    if (!app::record_of<records::BoardRecord>(s).viewport_size) return false;
    // The span has to fill the board's width: a viewport 750 wide and a page 600 wide give 750 /
    // (0.5 * 600) = 2.5. The result is held between 0.25 and 5.
    const float expected = app::record_of<records::BoardRecord>(s).viewport_size->first /
                           (0.5f * s.document.page_sizes[0].first);
    return std::abs(s.document.zoom - std::clamp(expected, 0.25f, 5.0f)) < 1e-3f;
  };
  // Starts away from the expected zoom, so that fitted does not hold before the presenter's view
  // has been followed.
  s.document.zoom = 0.3f;
  teacher.connection.commands.send(view);
  ASSERT_TRUE(rig.frames_until(fitted)) << s.document.zoom;
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.follow.follow_target);  // taken
  // The member's own zoom span wins over the presenter's.
  app::record_of<room_link::RoomsState>(s).live.follow.viewer_zoom_span = 1.0f;
  view.viewport_center = core::Point{0.5f, 0.5f};
  teacher.connection.commands.send(view);
  // The view still carries a span of 0.5, but the viewer's span of 1 asks for the whole page
  // width: 750 / 600 = 1.25 with the sizes above.
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<records::BoardRecord>(s).viewport_size &&
           std::abs(s.document.zoom - std::clamp(app::record_of<records::BoardRecord>(s).viewport_size->first /
                                                     s.document.page_sizes[0].first,
                                                 0.25f, 5.0f)) < 1e-3f;
  })) << s.document.zoom;
  // A page past the end of the score is not gone to.
  view.viewport_page = 7;
  teacher.connection.commands.send(view);
  // follow_page records the page that was asked for even when the board does not go there. Waiting
  // for 7 proves that the message has arrived; without it the check for page 0 could pass before
  // anything had happened.
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).live.follow.follow_page == 7u; }));
  rig.settle();
  EXPECT_EQ(s.document.current_page, 0u);
}

}  // namespace
}  // namespace tolvarine::client::rooms
