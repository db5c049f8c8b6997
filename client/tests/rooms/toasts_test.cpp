// The participant toast: its phases over time, its repaints, and when it goes.
#include "tolvarine/client/rooms/toasts.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/room_link/state.hpp"

#include <gtest/gtest.h>

#include "../frame/frame_rig.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

// The elapsed seconds run through a 0.2 s fade in, a hold until 3.2 and a fade out that is over by
// 3.6. The rows pin each edge: at 0.1 the toast is half opaque and 3 of its 6 units from its
// place, while at 3.4 it is half opaque again with no offset, so it leaves without sliding. A
// negative time, a notice stamped ahead of the clock, counts as the start.
TEST(ParticipantToast, FadesInHoldsAndFadesOut) {
  const struct {
    double e;
    bool shown;
    float opacity, offset;
  } cases[] = {
      {-1.0, true, 0, 6}, {0.0, true, 0, 6},    {0.1, true, 0.5f, 3}, {0.2, true, 1, 0},
      {3.2, true, 1, 0},  {3.4, true, 0.5f, 0}, {3.6, false, 0, 0},   {10.0, false, 0, 0},
  };
  for (const auto& c : cases) {
    const auto phase = rooms::participant_toast_phase(c.e);
    ASSERT_EQ(phase.has_value(), c.shown) << c.e;
    // A hidden row has no phase to read, so the zeros in its last two columns are never compared.
    if (!phase) continue;
    EXPECT_NEAR(phase->opacity, c.opacity, 1e-4) << c.e;
    EXPECT_NEAR(phase->offset, c.offset, 1e-4) << c.e;
  }
}

TEST(ParticipantToast, AsksForFramesOnlyWhileItFades) {
  using rooms::ToastRepaint;
  EXPECT_EQ(rooms::participant_toast_repaint(0.1).kind, ToastRepaint::NextFrame);
  EXPECT_EQ(rooms::participant_toast_repaint(3.3).kind, ToastRepaint::NextFrame);
  EXPECT_EQ(rooms::participant_toast_repaint(3.6).kind, ToastRepaint::None);
  // During the hold nothing changes, so one delayed repaint is enough: 3.2 - 1.2 = 2.0 s, the
  // moment the fade out begins.
  const auto hold = rooms::participant_toast_repaint(1.2);
  EXPECT_EQ(hold.kind, ToastRepaint::After);
  EXPECT_NEAR(hold.after, 2.0, 1e-9);
}

// Puts the state in a joined room and writes notices straight into the live record, so no room
// service is needed. The phase must stay Joined for a notice to survive a frame.
struct ToastRig : frame::FrameRig {
  ToastRig() {
    state().document.source = app::RoomDocument{"ROOM42", std::nullopt, 2};
    app::record_of<room_link::RoomsState>(state()).live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
  }
  void notice(double shown_at) {
    core::PresenceNotice n;
    n.text = "Ana joined the stand";
    n.kind = core::PresenceNoticeKind::Joined;
    n.shown_at = shown_at;
    app::record_of<room_link::RoomsState>(state()).live.presence_notice = n;
  }
  // The time of the last frame.
  double now() { return runner.context().input().time; }
};

TEST(ParticipantToast, AClickSendsItIntoItsFadeOutAndLeavingRemovesIt) {
  ToastRig rig;
  // A first frame runs before now() is read, so that the notice is stamped with a time from the
  // rig's own clock.
  rig.frame();
  rig.notice(rig.now());
  rig.frame();
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(rig.state()).live.presence_notice);
  rig.frame({toolkit::PointerButtonEvent{{10, 10}, toolkit::PointerButton::Primary, true, {}}});
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(rig.state()).live.presence_notice);
  // The click keeps the notice but moves its start back: shown 3.2 s ago, its elapsed time is
  // where the fade out begins. The tolerance allows for small time differences between frames.
  EXPECT_NEAR(app::record_of<room_link::RoomsState>(rig.state()).live.presence_notice->shown_at, rig.now() - 3.2, 0.05);
  app::record_of<room_link::RoomsState>(rig.state()).live.link.phase = core::RoomPhase::Left;
  rig.frame();
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).live.presence_notice);
}

TEST(ParticipantToast, GoesAfterThreeAndAHalfSeconds) {
  ToastRig rig;
  rig.frame();
  // Backdating the start by 3.7 s puts the notice past its last phase without waiting.
  rig.notice(rig.now() - 3.7);
  rig.frame();
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).live.presence_notice);
}

// Another member's new mark on a page out of view: who added what where,
// with "Jump", for 3.5 s.
TEST(MarkupArrivalToast, SaysWhoAddedWhatAndJumpsToItsPage) {
  ToastRig rig;
  auto& s = rig.state();
  // Three pages, so that the zero-based index 2 exists; the text calls it Page 3.
  s.document.page_sizes = {{600, 800}, {600, 800}, {600, 800}};
  rig.frame();
  core::ArrivalNotice notice;
  notice.sender = "Ben";
  notice.label = "Pencil";
  notice.page_index = 2;
  notice.x = notice.y = 0.5f;
  // This stamp is in milliseconds on the room's flash clock, unlike the participant notice's
  // seconds.
  notice.time = rooms::room_flash_ms(rig.runner.context());
  app::record_of<room_link::RoomsState>(s).live.arrival_flashes.notice = notice;
  EXPECT_EQ(rooms::markup_arrival_text(notice), "Ben added Pencil on Page 3");
  for (int i = 0; i < 3; ++i) rig.frame();  // the card sizes itself over its first frames
  ASSERT_TRUE(rig.text_at("Ben added Pencil on Page 3"));
  const auto jump = rig.text_at("Jump");
  ASSERT_TRUE(jump);
  rig.frame({toolkit::PointerMoved{{jump->x + 3, jump->y + 3}}});
  rig.frame({toolkit::PointerButtonEvent{{jump->x + 3, jump->y + 3}, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerButtonEvent{{jump->x + 3, jump->y + 3}, toolkit::PointerButton::Primary, false, {}}});
  EXPECT_EQ(s.document.current_page, 2u);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.arrival_flashes.notice);
  rig.frame();
  EXPECT_FALSE(rig.text_at("Ben added Pencil on Page 3"));
  // Without a jump the notice is over after 3.5 s.
  notice.time = rooms::room_flash_ms(rig.runner.context());
  // The jump cleared the notice, so it is put back with a fresh stamp.
  app::record_of<room_link::RoomsState>(s).live.arrival_flashes.notice = notice;
  EXPECT_TRUE(rig.frames_until([&] { return !app::record_of<room_link::RoomsState>(s).live.arrival_flashes.notice; }));
  // Only the lower bound is checked: the notice may go late, but not before 3500 ms.
  EXPECT_GE(rooms::room_flash_ms(rig.runner.context()) - notice.time, 3500u);
  rig.frame();
  EXPECT_FALSE(rig.text_at("Ben added Pencil on Page 3"));
}

}  // namespace
}  // namespace tolvarine::client::rooms
