// The spots room members point with: their opacity over time, the disc's
// mesh, a spot drawn on its page of the board, the spots gone from the
// room's list once their time is over, and, in a room of the local test
// service beside a real Yjs member, the presenter's double-click that points
// for the room and the member's spot that the score view shows or hides.
#include "tolvarine/client/rooms/room_flashes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/board_rig.hpp"
#include "frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "rooms/room_teacher.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/paint/flash_spots.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/presenter.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

// Each pulse holds at 0.5 and then falls in a straight line to 0. A single spot fades over its
// last 200 ms, so 900 ms gives 0.5 * 100 / 200 = 0.25. A double one fades from 700 to 1000 ms,
// stays dark until 1300 ms and then repeats, so 2299 ms gives 0.5 * 1 / 300 = 1/600. Opacity 0
// therefore doesn't mean that a double spot is over.
TEST(RoomFlashes, ASpotHoldsHalfOpaqueAndFadesInItsLastMoments) {
  struct Case {
    std::uint64_t t;
    bool double_pulse;
    float alpha;
  };
  const Case cases[] = {
      {0, false, 0.5f},   {800, false, 0.5f},  {900, false, 0.25f},      {999, false, 0.0025f}, {1000, false, 0},
      {0, true, 0.5f},    {700, true, 0.5f},   {850, true, 0.25f},       {1000, true, 0},       {1299, true, 0},
      {1300, true, 0.5f}, {2150, true, 0.25f}, {2299, true, 1.0f / 600}, {2300, true, 0},       {100000, true, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(paint::flash_spot_alpha(c.t, c.double_pulse), c.alpha, 1e-5)
        << c.t << " ms" << (c.double_pulse ? ", double" : "");
}

// The 97 vertices are the centre plus two rings of 48. Each of the 48 sectors takes nine indices:
// one triangle for the solid middle and two for the band that fades outwards.
TEST(RoomFlashes, TheDiscIsSolidToTwoThirdsOfItsRadiusAndClearAtItsEdge) {
  const auto spot = paint::flash_spot({100, 50}, 20, 0.5f);
  ASSERT_TRUE(spot);
  ASSERT_EQ(spot->vertices.size(), 97u);
  EXPECT_EQ(spot->indices.size(), 48u * 9);
  // Half of 255 is 127.5, which rounds up to 128. The colours compared here are premultiplied.
  const toolkit::Color solid = toolkit::premultiplied(255, 0, 0, 128);
  EXPECT_EQ(spot->vertices[0].pos, (base::Point{100, 50}));
  EXPECT_EQ(spot->vertices[0].color, solid);
  for (std::size_t i = 1; i < spot->vertices.size(); ++i) {
    const auto& v = spot->vertices[i];
    const float distance = std::hypot(v.pos.x - 100, v.pos.y - 50);
    // The rings are interleaved after the centre: odd indices lie on the solid ring at 13 of the
    // radius 20, even ones on the clear rim.
    if (i % 2 == 1) {
      EXPECT_NEAR(distance, 13, 1e-3);
      EXPECT_EQ(v.color, solid);
    } else {
      EXPECT_NEAR(distance, 20, 1e-3);
      EXPECT_EQ(v.color.a, 0);
    }
  }
  // An index of 97 or more would read past the vertices.
  for (std::uint32_t index : spot->indices) EXPECT_LT(index, 97u);
  EXPECT_EQ(paint::flash_spot({0, 0}, 20, 3)->vertices[0].color.a, 255);  // at most opaque
  // A radius that is zero, negative or not a number gives no mesh at all, and neither does zero
  // opacity, so callers must test the result before using it.
  EXPECT_FALSE(paint::flash_spot({0, 0}, 0, 0.5f));
  EXPECT_FALSE(paint::flash_spot({0, 0}, -4, 0.5f));
  EXPECT_FALSE(paint::flash_spot({0, 0}, 20, 0));
  EXPECT_FALSE(paint::flash_spot({0, 0}, std::nanf(""), 0.5f));
}

// Spots are stamped with the frame clock, in whole milliseconds, so a spot's age advances with the
// rig's frames and not with real time.
std::uint64_t now_ms(toolkit::Context& context) { return static_cast<std::uint64_t>(context.input().time * 1000); }

// The red discs the last frame painted, by their centres.
std::vector<base::Point> spots(const toolkit::FrameShapes& shapes) {
  std::vector<base::Point> out;
  // A disc is known by its 97 vertices and a centre at exactly half opacity. A spot already in its
  // fade doesn't match, so look for it within the first 800 ms of a single spot.
  for (const auto& s : shapes)
    if (const auto* m = std::get_if<toolkit::MeshShape>(&s.shape.kind);
        m && m->vertices.size() == 97 && m->vertices[0].color == toolkit::premultiplied(255, 0, 0, 128))
      out.push_back(m->vertices[0].pos);
  return out;
}

TEST(RoomFlashes, AMembersSpotIsDrawnOnItsPageWhereItPoints) {
  board::BoardRig rig;
  rig.pages(3);
  rig.settle();
  EXPECT_TRUE(spots(rig.runner.context().shapes()).empty());
  const std::uint64_t now = now_ms(rig.runner.context());
  auto& flashes = app::record_of<room_link::RoomsState>(rig.state).live.presenter_flashes;
  flashes.push_back({"ben", now, 0, {{0.25f, 0.5f}, 20}, false});
  // The board has three pages, so index 7 points at none. This spot must be skipped without
  // stopping the valid one beside it.
  flashes.push_back({"ben", now, 7, {{0.5f, 0.5f}, 20}, false});  // no such page
  rig.frame();
  // Read after the frame, so that the rectangle is the one the spot was drawn with. The spot's
  // position is a fraction of it: 0.25 lies a quarter of the width in from the left.
  const base::Rect page = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0);
  const auto drawn = spots(rig.runner.context().shapes());
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].x, page.left + 0.25f * page.width(), 0.01f);
  EXPECT_NEAR(drawn[0].y, page.top + 0.5f * page.height(), 0.01f);
}

TEST(RoomFlashes, TheRoomsSpotsGoOnceTheirTimeIsOver) {
  frame::FrameRig rig;
  // The room is set up by hand, with no connection behind it. The frame that follows runs before
  // the spots are added, so whatever entering the room does to the live state is already done.
  rig.state().document.source = app::RoomDocument{"SPOTS1", std::string("Lesson"), 1};
  app::record_of<room_link::RoomsState>(rig.state()).live.link = {core::RoomPhase::Joined, "SPOTS1", false, false};
  rig.frame();
  const std::uint64_t now = now_ms(rig.runner.context());
  auto& flashes = app::record_of<room_link::RoomsState>(rig.state()).live.presenter_flashes;
  flashes.push_back({"ben", now, 0, {{0.5f, 0.5f}, 20}, false});
  flashes.push_back({"ana", now, 0, {{0.5f, 0.5f}, 20}, true});
  for (int i = 0; i < 50; ++i) rig.frame();  // 0.83 s
  EXPECT_EQ(flashes.size(), 2u);
  for (int i = 0; i < 20; ++i) rig.frame();  // past 1 s
  // At 70 frames, about 1.17 s, ana's double spot is in the dark gap between its pulses. It must
  // stay in the list all the same: removal goes by the spot's whole lifetime, not by its present
  // opacity.
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].user, "ana");
  for (int i = 0; i < 80; ++i) rig.frame();  // past 2.3 s
  EXPECT_TRUE(flashes.empty());
}

using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;

// The teacher's program hosting a room with one page on the board, and ben,
// a Yjs member of it.
struct PointingRoom : ::testing::Test {
  // Declared first and so destroyed last: ben and the program go away while the service still
  // runs.
  RoomService service;
  frame::FrameRig rig;
  std::string code;
  // Empty until SetUp has the room's code, which exists only once the room has been created.
  std::optional<YjsMember> ben;

  app::AppState& s() { return rig.state(); }
  void SetUp() override {
    auto& state = s();
    state.test_session = true;
    state.headless = true;
    state.history.config.username = "teacher";
    state.document.pdf_bytes = rooms::score_pdf();
    state.document.path = "/scores/Etude.pdf";
    ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
    rooms::create_room(state, rig.runner.context(), "Etude");
    ::unsetenv("CRDT_SERVER_URL");
    ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(state).connected(); }));
    code = std::get<app::RoomDocument>(state.document.source).room_code;
    ben.emplace(service.url(), code, "ben");
    // The tests start only when the program itself lists ben, not merely when ben has been
    // constructed.
    ASSERT_TRUE(rig.frames_until(
        [&] { return app::record_of<room_link::RoomsState>(state).live.presence_names.names.count("ben") > 0; }));
    // The board gets one page of known size, and the page textures are reset to the same count.
    // The wait below lasts until a frame has laid the page out, since on_page reads entry 0 and
    // would throw on an empty list.
    state.document.page_sizes.assign(1, {600, 800});
    state.document.zoom = 0.5f;
    records::reset_page_textures(app::record_of<records::BoardRecord>(state), rig.runner.context().textures(), 1);
    ASSERT_TRUE(rig.frames_until([&] { return !app::record_of<records::BoardRecord>(state).page_rects.empty(); }));
  }
  // The screen point of a place of the whole page as the board shows it.
  base::Point on_page(float x, float y) {
    const base::Rect page = app::record_of<records::BoardRecord>(s()).page_places.at(0);
    return {page.left + x * page.width(), page.top + y * page.height()};
  }
  void double_click(base::Point p) {
    using toolkit::PointerButton;
    using toolkit::PointerButtonEvent;
    rig.frame({toolkit::PointerMoved{p}});
    // Press and release each get their own frame, so both clicks fit in four frames, about 67 ms.
    for (int i = 0; i < 2; ++i) {
      rig.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
      rig.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    }
  }
  // Counts every flash ben has received since joining, so a test waits for a running total and not
  // for a fresh start.
  std::size_t flashes_seen() { return ben->seen("PresenterFlash"); }
  // The last frame drew one spot, at `at`.
  void expect_one_spot_at(base::Point at) {
    // This looks at the last frame only and runs none itself, so call it while the spot is still
    // at its full half opacity.
    const auto drawn = spots(rig.runner.context().shapes());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].x, at.x, 0.5f);
    EXPECT_NEAR(drawn[0].y, at.y, 0.5f);
  }
  base::Point last_flash_pos() {
    // If the text can't be parsed, the point stays at -1, which no place on a page matches, so the
    // comparison fails.
    base::Point p{-1, -1};
    (void)std::sscanf(ben->last_text("PresenterFlash", "pos").c_str(), "%f,%f", &p.x, &p.y);
    return p;
  }
};

TEST_F(PointingRoom, ThePresentersDoubleClickPointsForTheRoomAndHereAsTheRoomStoresThePage) {
  auto& state = s();
  rooms::set_active_presenter(state, "teacher", "teacher");
  for (int i = 0; i < 3; ++i) rig.frame();  // the board as a presenter has it
  // Taken after the frames above, because presenting may move the page on the board.
  const base::Point at = on_page(0.25f, 0.5f);
  double_click(at);
  // This wait runs no frames of the rig, so the frame checked below is still the one that ended
  // the double-click.
  ASSERT_TRUE(wait_until([&] { return flashes_seen() >= 1; }));
  EXPECT_EQ(ben->last_text("PresenterFlash", "room_code"), code);
  EXPECT_EQ(ben->last_text("PresenterFlash", "user"), "teacher");
  EXPECT_EQ(ben->last_text("PresenterFlash", "page_index"), "0");
  EXPECT_NEAR(std::stof(ben->last_text("PresenterFlash", "radius_pts")), core::kFlashRadiusDefaultPts, 1e-4);
  EXPECT_NEAR(last_flash_pos().x, 0.25f, 1e-3);
  EXPECT_NEAR(last_flash_pos().y, 0.5f, 1e-3);
  // Here too, where the pointer was, for its second.
  expect_one_spot_at(at);
  ASSERT_EQ(app::record_of<room_link::RoomsState>(state).live.presenter_flashes.size(), 1u);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(state).live.presenter_flashes[0].long_lived);

  // On a page turned a quarter, the room hears the place on the page as
  // stored, and the spot here stays under the pointer.
  state.document.markup.document_crop = core::DocumentCrop{0, 0, 1, 1, 90};
  core::write_markup_doc(state.document.markup, *state.document.markup_doc);
  // 70 frames are about 1.17 s, longer than the one second a single spot lives. Otherwise two
  // spots would be drawn at the end.
  for (int i = 0; i < 70; ++i) rig.frame();  // the first spot is gone
  ASSERT_EQ(state.document.document_crop_cache.rotation_degrees, 90);
  const base::Point turned = on_page(0.25f, 0.5f);
  double_click(turned);
  ASSERT_TRUE(wait_until([&] { return flashes_seen() >= 2; }));
  // Undoing the quarter turn makes the shown y the stored x, and one minus the shown x the stored
  // y: (0.25, 0.5) becomes (0.5, 1 - 0.25) = (0.5, 0.75).
  EXPECT_NEAR(last_flash_pos().x, 0.5f, 1e-3);
  EXPECT_NEAR(last_flash_pos().y, 0.75f, 1e-3);
  expect_one_spot_at(turned);
}

TEST_F(PointingRoom, OnlyThePresentersDoubleClickWithNoToolPoints) {
  auto& state = s();
  const base::Point at = on_page(0.5f, 0.5f);
  // Half a second apart, no two gestures make one.
  const auto pause = [&] {
    for (int i = 0; i < 30; ++i) rig.frame();
  };
  double_click(at);  // nobody presents
  pause();
  rooms::set_active_presenter(state, "teacher", "teacher");
  rig.click(at);  // a single click
  pause();
  // With the pen active the same double-click belongs to the tool. Setting the value back to 0
  // below means no tool again.
  app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::Pen);
  double_click(at);
  app::record_of<records::ToolState>(state).active_tool = 0;
  pause();
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(state).live.presenter_flashes.empty());
  // The room's messages keep their order: only this one was sent.
  double_click(at);
  ASSERT_TRUE(wait_until([&] { return flashes_seen() >= 1; }));
  for (int i = 0; i < 5; ++i) rig.frame();
  // The total covers the whole test, so exactly one also proves that none of the three earlier
  // gestures sent anything. The five frames before it give a duplicate time to show up.
  EXPECT_EQ(flashes_seen(), 1u);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(state).live.presenter_flashes.size(), 1u);
}

TEST_F(PointingRoom, AMembersSpotIsDrawnWhereItPointsUnlessTheScoreViewHidesIt) {
  auto& state = s();
  const auto flash = [&] {
    ben->ask("send PresenterFlash {\"room_code\":\"" + code +
                 "\",\"user\":\"ben\",\"page_index\":0,\"pos\":[0.5,0.25],\"radius_pts\":20}",
             "ok");
    // A layout report behind it tells when the flash has been taken.
    ben->ask("send PageLayout {\"room_code\":\"" + code +
                 "\",\"user\":\"ben\",\"two_page_supported\":true,\"is_two_page\":false,"
                 "\"two_page_cover\":false}",
             "ok");
    EXPECT_TRUE(rig.frames_until(
        [&] { return app::record_of<room_link::RoomsState>(state).live.page_layout.layouts.count("ben") > 0; }));
    // Cleared so that the next round waits for its own report; an entry left over would end that
    // wait at once, before the new flash was in.
    app::record_of<room_link::RoomsState>(state).live.page_layout.layouts.clear();
    // One more frame, so that the spot just taken is also painted.
    rig.frame();
  };
  const struct {
    core::ScoreViewScope scope;
    bool shown;
  } cases[] = {
      {core::ScoreViewScope::All, true},
      {core::ScoreViewScope::Others, true},
      {core::ScoreViewScope::Mine, false},
      {core::ScoreViewScope::Clean, false},
  };
  for (const auto& c : cases) {
    app::record_of<records::PaintState>(state).view_scope = c.scope;
    // Spots outlive a round of this loop, so one left from a scope that shows them would still be
    // there in the next round and upset its count.
    app::record_of<room_link::RoomsState>(state).live.presenter_flashes.clear();
    flash();
    SCOPED_TRACE(core::score_view_scope_text(c.scope));
    // A member's spot counts as someone else's content: it shows under All and Others and is
    // hidden under Mine and Clean.
    if (c.shown) expect_one_spot_at(on_page(0.5f, 0.25f));
    else EXPECT_TRUE(spots(rig.runner.context().shapes()).empty());
  }
}

}  // namespace
}  // namespace tolvarine::client::rooms
