// Who presents and who follows, and a follower's own zoom span: read from
// and written to the room's document, the publish sent to a real Yjs member.
#include <gtest/gtest.h>
#include <unistd.h>

#include "../frame/frame_rig.hpp"
#include "room_teacher.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/presentation.hpp"
#include "tolvarine/client/rooms/presenter.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/room/metadata.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using chrome::PresentationRole;

// A member named "ana" in a room without any connection: the link is set to Joined by hand, with
// the same code as the document's source. The tests compare presenters with that username.
struct PresentRig : frame::FrameRig {
  PresentRig() {
    state().history.config.username = "ana";
    state().document.source = app::RoomDocument{"ROOM42", std::nullopt, 2};
    app::record_of<room_link::RoomsState>(state()).live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
  }
  // Writes the name straight into the room's metadata, past `set_active_presenter`, so the follow
  // flags and the status text stay as they were.
  void presenter(const std::string& name) {
    rooms::put_metadata(*state().document.markup_doc, "active_presenter_id", crdt::Value::text(name));
  }
};

TEST(PresentationRole, TheFollowingFlagDecidesFirstThenThePresenter) {
  {
    PresentRig rig;
    rig.presenter("ana");
    // The metadata still names ana, so only the change of source can take the role away.
    rig.state().document.source = app::LocalDocument{};
    EXPECT_EQ(chrome::presentation_role(rig.state()).kind, PresentationRole::Kind::None);  // outside a room
  }
  {
    PresentRig rig;
    EXPECT_EQ(chrome::presentation_role(rig.state()).kind, PresentationRole::Kind::None);
    rig.presenter("ben");
    // Another member's name alone makes nobody a follower; that takes the `following_presenter`
    // flag, set further down.
    EXPECT_EQ(chrome::presentation_role(rig.state()).kind, PresentationRole::Kind::None);
    rig.presenter("ana");
    auto role = chrome::presentation_role(rig.state());
    EXPECT_EQ(role.kind, PresentationRole::Kind::Presenting);
    EXPECT_FALSE(role.viewers_without_two_pages);
    core::record_remote_page_layout(app::record_of<room_link::RoomsState>(rig.state()).live.page_layout, "Cy",
                                    {false, false, false});
    EXPECT_TRUE(chrome::presentation_role(rig.state()).viewers_without_two_pages);
    // Named as presenter but following: following.
    app::record_of<room_link::RoomsState>(rig.state()).live.follow.following_presenter = true;
    role = chrome::presentation_role(rig.state());
    EXPECT_EQ(role.kind, PresentationRole::Kind::Following);
    // The presenter is still "ana", for whom no layout was recorded; Cy's is not used in its
    // place.
    EXPECT_FALSE(role.presenter_layout);
    // The presenter's shared layout, by its name in any case.
    rig.presenter("Ben");
    core::record_remote_page_layout(app::record_of<room_link::RoomsState>(rig.state()).live.page_layout, "ben",
                                    {true, true, true});
    role = chrome::presentation_role(rig.state());
    ASSERT_TRUE(role.presenter_layout);
    EXPECT_TRUE(role.presenter_layout->two_page);
    EXPECT_TRUE(role.presenter_layout->cover_alone);
  }
}

// One state is carried through all the steps, so each starts from what the one before left. The
// second argument goes into the metadata, the third into the status text.
TEST(RoomPresenter, TakingGivingAndAskingForThePresenterRole) {
  PresentRig rig;
  auto& s = rig.state();
  auto& follow = app::record_of<room_link::RoomsState>(s).live.follow;
  // Set beforehand to show which steps keep the span and which replace it.
  follow.viewer_zoom_span = 0.7f;
  rooms::set_active_presenter(s, "ana", "Ana");
  EXPECT_EQ(rooms::active_presenter(s), "ana");
  EXPECT_EQ(s.document.status_text, "👑 Ana is now the presenter");
  EXPECT_FALSE(follow.following_presenter);
  EXPECT_EQ(follow.viewer_zoom_span, 0.7f);  // the local user's own: unchanged
  // Another member: followed, with the span this member stored (none here).
  rooms::set_active_presenter(s, "ben", "Ben");
  EXPECT_TRUE(follow.following_presenter);
  // Ben's turn drops the 0.7: with nothing stored, the span is emptied and the old one is not
  // kept.
  EXPECT_FALSE(follow.viewer_zoom_span);
  // The key ends in the follower's own name, not the presenter's, so the same 0.4 would be read
  // whoever presents.
  rooms::put_metadata(*s.document.markup_doc, "viewer_zoom_span:ana", crdt::Value::number(0.4));
  rooms::set_active_presenter(s, "cy", "Cy");
  EXPECT_NEAR(follow.viewer_zoom_span.value_or(0), 0.4f, 1e-6);
  // Stopping is only the presenter's.
  rooms::stop_presenting_if_presenter(s);
  // The local user is ana and the presenter cy, so the conditional call changes nothing.
  // `stop_presenting` below makes no such check and clears the role whoever holds it.
  EXPECT_EQ(rooms::active_presenter(s), "cy");
  rooms::stop_presenting(s);
  EXPECT_EQ(rooms::active_presenter(s), std::nullopt);  // an empty text is no presenter
  EXPECT_TRUE(follow.presence_only);
  EXPECT_EQ(s.document.status_text, "You stopped presenting");
  // Without a connection, or as the host, asking sends nothing and says nothing.
  rooms::ask_to_present(s);
  // The text left by the step before shows that asking wrote none of its own.
  EXPECT_EQ(s.document.status_text, "You stopped presenting");
}

// The span is the part of the page's width that fits the board: viewport width / (zoom * page
// width). A board 600 wide at zoom 2 over a page 600 wide gives 0.5.
TEST(OwnZoomSpan, AZoomChangeWhileFollowingBecomesTheSpanAndIsPublishedOnce) {
  platform::testing::RoomService service;
  rooms::Teacher teacher(service.url(), "ZOOM7");
  ASSERT_TRUE(platform::testing::wait_until([&] { return teacher.connected(); }));
  PresentRig rig;
  auto& s = rig.state();
  s.test_session = true;
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  // The server's variable is set just around this call and is gone before the first frame runs.
  rooms::join_room(s, rig.runner.context(), "ZOOM7");
  ::unsetenv("CRDT_SERVER_URL");
  // Being connected is not enough: the width of page 0 is read further down, so the page sizes
  // must have arrived too.
  ASSERT_TRUE(rig.frames_until(
      [&] { return app::record_of<room_link::RoomsState>(s).connected() && !s.document.page_sizes.empty(); }));
  platform::testing::YjsMember ben(service.url(), "ZOOM7", "ben");

  // Not following: a zoom changes nothing here.
  app::record_of<records::BoardRecord>(s).viewport_size = std::pair{600.0f, 400.0f};
  s.document.zoom = 1;
  rooms::update_own_zoom_span(s);
  // Viewport and zoom are both usable here, so only the missing following flag holds the span
  // back.
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.follow.viewer_zoom_span);
  app::record_of<room_link::RoomsState>(s).live.follow.following_presenter = true;
  // A board not laid out yet, or a zoom of 0, leaves it unchanged.
  app::record_of<records::BoardRecord>(s).viewport_size = std::pair{0.0f, 400.0f};
  rooms::update_own_zoom_span(s);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.follow.viewer_zoom_span);
  // The width is put back so that the zoom of 0, which would be a divisor, is the only obstacle
  // left.
  app::record_of<records::BoardRecord>(s).viewport_size = std::pair{600.0f, 400.0f};
  s.document.zoom = 0;
  rooms::update_own_zoom_span(s);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.follow.viewer_zoom_span);
  s.document.zoom = 2;
  rooms::update_own_zoom_span(s);
  const float width = s.document.page_sizes[0].first;
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s).live.follow.viewer_zoom_span);
  EXPECT_NEAR(*app::record_of<room_link::RoomsState>(s).live.follow.viewer_zoom_span, 600 / (2 * width), 1e-5);
  // The moment of the change is what the publishing delay is counted from.
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s).zoom_span_changed_at);

  // Not yet due; then due: written in the document and sent to the room.
  rooms::publish_own_zoom_span_when_due(
      s, *app::record_of<room_link::RoomsState>(s).zoom_span_changed_at + std::chrono::milliseconds(400));
  // The time is passed in, so no real waiting is needed. Nothing is written at 400 ms and the span
  // is at 600 ms, so the delay lies between them. The second call reads the stamp again, which
  // relies on the early call leaving it set.
  EXPECT_FALSE(core::has_viewer_zoom_span(*s.document.markup_doc, "ana"));
  rooms::publish_own_zoom_span_when_due(
      s, *app::record_of<room_link::RoomsState>(s).zoom_span_changed_at + std::chrono::milliseconds(600));
  // Clearing the stamp marks the change as published, so it is not due again until another change
  // sets it.
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).zoom_span_changed_at);
  EXPECT_NEAR(core::has_viewer_zoom_span(*s.document.markup_doc, "ana").value_or(0), 600 / (2 * width), 1e-5);
  // Ben's copy is fed over the service, so its arrival is polled for and not expected at once.
  EXPECT_TRUE(platform::testing::wait_until(
      [&] { return ben.keys("room_metadata").find("viewer_zoom_span:ana") != std::string::npos; }));
  // The answer starts with "get " and the number follows, so four characters are skipped: "get
  // 0.5" is read as 0.5.
  const std::string value = ben.ask("get room_metadata viewer_zoom_span:ana", "get");
  EXPECT_NEAR(std::stod(value.substr(4)), 600 / (2 * width), 1e-5) << value;
}

}  // namespace
}  // namespace tolvarine::client::rooms
