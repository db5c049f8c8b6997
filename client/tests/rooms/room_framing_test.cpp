// The board's part in a live room: the viewfinder a presenter sees in
// headless frames, and the page layout and viewport that reach another
// member through the room test service.
#include "tolvarine/client/rooms/room_framing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../board/board_rig.hpp"
#include "../frame/frame_rig.hpp"
#include "../rooms/room_teacher.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/presenter.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;

// A presenter "ana" in a joined room, on the board alone.
struct PresenterRig : board::BoardRig {
  PresenterRig() {
    state.history.config.username = "ana";
    state.document.source = app::RoomDocument{"FRAME1", std::string("Lesson"), 1};
    app::record_of<room_link::RoomsState>(state).live.link = {core::RoomPhase::Joined, "FRAME1", true, false};
    rooms::put_metadata(*state.document.markup_doc, "active_presenter_id", crdt::Value::text("ana"));
    pages(4);
  }
  void present_to(const std::string& name) {
    auto& names = app::record_of<room_link::RoomsState>(state).live.presence_names;
    names.names = {{"ana", "ana"}, {name, name}};
    names.filled = true;
  }
  // The viewfinder's outline and label painted by the last frame.
  struct Drawn {
    const toolkit::RectShape* outline = nullptr;
    const toolkit::TextShape* label = nullptr;
  };
  Drawn drawn() {
    Drawn out;
    for (const auto& s : runner.context().shapes()) {
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->stroke.width == 2 && r->fill.a == 0 && r->stroke.color.r > r->stroke.color.g)
        out.outline = r;
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text.ends_with("'s view"))
        out.label = t;
    }
    return out;
  }
  void scroll_fast(int frames) {
    for (int i = 0; i < frames; ++i) {
      app::record_of<records::BoardRecord>(state).pending_scroll_viewports = 0.1f;
      frame();
    }
  }
};

TEST(Viewfinder, APresenterScrollingSeesTheViewersRegionWhichFadesAfterFiveSeconds) {
  PresenterRig rig;
  rig.present_to("bob");
  // Bob's screen is much wider than tall: his region is a band across the board.
  app::record_of<room_link::RoomsState>(rig.state).live.remote_screen.pending_size = std::pair{1600.0f, 500.0f};
  // The margin's first frames move the pages; that start fades away.
  for (int i = 0; i < 330; ++i) rig.frame();
  EXPECT_FALSE(rig.drawn().outline);
  const base::Rect view = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
  const auto frame = rooms::viewfinder_frame(rig.state, view);
  ASSERT_TRUE(frame);
  EXPECT_NEAR(frame->rect.width(), view.width(), 0.01f);
  EXPECT_NEAR(frame->rect.height(), view.width() * 500 / 1600, 0.01f);
  EXPECT_NEAR((frame->rect.top + frame->rect.bottom) / 2, (view.top + view.bottom) / 2, 0.01f);
  // The stack keeps the frame's margin above and below, in even points.
  EXPECT_EQ(*app::record_of<records::BoardRecord>(rig.state).viewfinder_margin, 2 * std::round(frame->margin / 2));
  EXPECT_GT(*app::record_of<records::BoardRecord>(rig.state).viewfinder_margin, 100);

  rig.scroll_fast(6);
  const auto drawn = rig.drawn();
  ASSERT_TRUE(drawn.outline);
  ASSERT_TRUE(drawn.label);
  EXPECT_EQ(drawn.label->text, "bob's view");
  EXPECT_EQ(drawn.outline->rect, frame->rect);
  EXPECT_EQ(drawn.label->pos, (base::Point{frame->rect.left + 8, frame->rect.top + 8}));
  EXPECT_EQ(drawn.outline->stroke.color, (toolkit::Color{255, 59, 48, 255}));
  // Held still, it fades and is gone after five seconds.
  for (int i = 0; i < 120; ++i) rig.frame();
  ASSERT_TRUE(rig.drawn().outline);
  EXPECT_LT(rig.drawn().outline->stroke.color.a, 255);
  for (int i = 0; i < 200; ++i) rig.frame();
  EXPECT_FALSE(rig.drawn().outline);

  // Alone in the room there is no audience: no frame, no margin.
  rig.present_to("ana");
  app::record_of<room_link::RoomsState>(rig.state).live.presence_names.names.erase("bob");
  for (int i = 0; i < 330; ++i) rig.frame();
  rig.scroll_fast(6);
  EXPECT_FALSE(rig.drawn().outline);
  EXPECT_EQ(*app::record_of<records::BoardRecord>(rig.state).viewfinder_margin, 0.0f);
}

struct ProgramRig : frame::FrameRig {
  ProgramRig() : frame::FrameRig({0, 0, 1000, 700}) { state().history.config.username = "ana"; }
};

// The program's layout and viewport reach another member, a presenter in
// two pages drops them when that member says its device cannot show them,
// and the page layout is sent again when someone arrives.
TEST(RoomFraming, TheLayoutAndViewportReachTheRoomAndABlockedMemberEndsTwoPages) {
  RoomService service;
  rooms::Teacher teacher(service.url(), "FRAME2");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  ProgramRig rig;
  auto& s = rig.state();
  s.test_session = true;
  app::record_of<records::ToolbarState>(s).page_view_mode = core::PageViewMode::TwoPage;
  rooms::join_room(s, rig.runner.context(), "FRAME2");
  ::unsetenv("CRDT_SERVER_URL");
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).connected() &&
           !app::record_of<records::BoardRecord>(s).page_textures.empty() &&
           app::record_of<room_link::RoomsState>(s).live.presence_names.names.count("teacher") > 0;
  }));
  // The teacher's device shows two pages; ana presents.
  teacher.connection.commands.send(core::msg::PageLayout{"FRAME2", "teacher", true, false, false});
  ASSERT_TRUE(rig.frames_until(
      [&] { return app::record_of<room_link::RoomsState>(s).live.page_layout.layouts.count("teacher") > 0; }));
  rooms::set_active_presenter(s, "ana", "ana");
  rig.frame();
  EXPECT_EQ(board::effective_layout(s).mode, core::PageViewMode::TwoPage);
  EXPECT_TRUE(rooms::shares_real_framing(s));
  // The teacher follows and receives what the board sends.
  teacher.room.follow.following_presenter = true;
  ASSERT_TRUE(rig.frames_until([&] {
    teacher.frame();
    const auto layout = teacher.room.page_layout.layouts.find("ana");
    return layout != teacher.room.page_layout.layouts.end() && layout->second.is_two_page &&
           teacher.room.follow.presenter_viewport.presenter == "ana" && teacher.room.remote_screen.pending_size;
  }));
  EXPECT_TRUE(teacher.room.page_layout.layouts.at("ana").two_page_supported);
  const auto& seen = teacher.room.follow.presenter_viewport;
  ASSERT_TRUE(seen.span);
  EXPECT_GT(seen.span->x, 0);
  EXPECT_EQ(seen.page, 0u);
  // The board's own size reaches the teacher (with the next send, at the
  // latest the two-second heartbeat).
  EXPECT_TRUE(rig.frames_until([&] {
    teacher.frame();
    const base::Rect view = *app::record_of<records::BoardRecord>(s).board_viewport;
    const auto& size = teacher.room.remote_screen.pending_size;
    return size && std::abs(size->first - view.width()) < 1 && std::abs(size->second - view.height()) < 1;
  }));

  // Now the teacher says its device cannot: the presenter goes to single pages.
  teacher.connection.commands.send(core::msg::PageLayout{"FRAME2", "teacher", false, false, false});
  ASSERT_TRUE(rig.frames_until([&] { return board::effective_layout(s).mode == core::PageViewMode::Single; }));
  EXPECT_EQ(s.document.status_text,
            "Switched to Single Page view because teacher joined on a device that does not support side-by-side view.");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).presenter_two_page);
  ASSERT_TRUE(rig.frames_until([&] {
    teacher.frame();
    return !teacher.room.page_layout.layouts.at("ana").is_two_page;
  }));
}

}  // namespace
}  // namespace tolvarine::client::rooms
