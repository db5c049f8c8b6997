// The room's marks on a page in headless frames: the other members'
// pointers with their names, the board's own location flashes, the markers
// of marks that just arrived, and their place among the page's last marks.
#include "tolvarine/client/rooms/room_marks.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "board/board_rig.hpp"
#include "paint/paint_rig.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/toasts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"

namespace tolvarine::client {
namespace rooms {
namespace {

using base::Point;
using paint::all_of;
using paint::expect_near;
using toolkit::CircleShape;
using toolkit::Color;
using toolkit::MeshShape;
using toolkit::TextShape;
using Clock = toolkit::Clock;

// Pointer dots are picked out of the frame by this exact fill, so a new pointer colour must be
// entered here too or the list of dots stays empty.
constexpr Color kPointer{0, 150, 255, 255};

// The page is 400 by 600 at (100, 50).
Point on_page(float x, float y) { return {100 + 400 * x, 50 + 600 * y}; }

// The entries go straight into the live state that the paint reads, without a connection. Of the
// four, cy and ben lead to a dot and a name; dan is on page 1 and eve has no point.
TEST(RoomMarks, OtherMembersPointersStandOnTheirPageWithTheirNames) {
  paint::PaintRig rig;
  auto& seen = app::record_of<room_link::RoomsState>(rig.state).live.remote_viewports;
  seen["cy"] = {0, Point{1.5f, -0.2f}, {}};  // off the page: on its corner
  seen["ben"] = {0, Point{0.25f, 0.75f}, {}};
  seen["dan"] = {1, Point{0.5f, 0.5f}, {}};  // another page
  seen["eve"] = {0, std::nullopt, {}};       // not pointing at a page
  const auto& shapes = rig.paint();
  std::vector<CircleShape> dots;
  for (const CircleShape& c : all_of<CircleShape>(shapes))
    if (c.fill == kPointer) dots.push_back(c);
  const std::vector<TextShape> names = all_of<TextShape>(shapes);
  ASSERT_EQ(dots.size(), 2u);
  ASSERT_EQ(names.size(), 2u);
  // With the page at (100, 50) these are (200, 500) for ben and (500, 50) for cy, whose 1.5 is
  // held to 1 and whose -0.2 is held to 0.
  const Point where[] = {on_page(0.25f, 0.75f), on_page(1, 0)};
  const char* who[] = {"ben", "cy"};  // in the order of the names
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(who[i]);
    expect_near(dots[i].center, where[i]);
    EXPECT_EQ(dots[i].radius, 5.0f);
    EXPECT_EQ(dots[i].stroke.width, 0.0f);
    EXPECT_EQ(names[i].text, who[i]);
    EXPECT_EQ(names[i].size, 14.0f);
    EXPECT_EQ(names[i].color, (Color{0, 0, 0, 255}));
    EXPECT_NEAR(names[i].pos.x, where[i].x + 10, 1e-3);
    // Centred on the dot's height.
    const float height = rig.runner.context().lay_out_text(who[i], 14).layout.height();
    // Without a real height the centring check below would accept a name whose top sits on the
    // dot's centre.
    EXPECT_GT(height, 0);
    EXPECT_NEAR(names[i].pos.y + height / 2, where[i].y, 1e-3);
  }
}

// The red spots of a frame, by their centres and opacity.
struct Spot {
  Point centre;
  std::uint8_t alpha;
  float radius;
};
// A spot is a mesh with its centre at vertex 0 and 96 more vertices, a count that keeps it apart
// from the 49-vertex arrival markers. Opacity is read at the centre and radius as the distance
// from there to vertex 2, which must therefore lie on the rim. Spots come out in paint order.
std::vector<Spot> red_spots(const toolkit::FrameShapes& shapes) {
  std::vector<Spot> out;
  for (const MeshShape& m : all_of<MeshShape>(shapes))
    if (m.vertices.size() == 97 && m.vertices[0].color.r > 0 && m.vertices[0].color.g == 0)
      out.push_back({m.vertices[0].pos, m.vertices[0].color.a,
                     std::hypot(m.vertices[2].pos.x - m.vertices[0].pos.x, m.vertices[2].pos.y - m.vertices[0].pos.y)});
  return out;
}

TEST(RoomMarks, TheBoardsLocationFlashesShowWhileTheyLast) {
  paint::PaintRig rig;
  rig.input.zoom = 2;
  const auto now = Clock::now();
  using std::chrono::milliseconds;
  auto& flashes = app::record_of<records::BoardRecord>(rig.state).page_flashes;
  flashes.push_back({"ana", now - milliseconds(100), 0, {0.25f, 0.5f}, 10, false});
  flashes.push_back({"ana", now - milliseconds(1500), 0, {0.5f, 0.5f}, 10, false});   // over at 1 s
  flashes.push_back({"ana", now - milliseconds(1400), 0, {0.75f, 0.25f}, 10, true});  // its second pulse
  flashes.push_back({"ana", now - milliseconds(100), 1, {0.5f, 0.5f}, 10, false});    // another page
  const auto drawn = red_spots(rig.paint());
  ASSERT_EQ(drawn.size(), 2u);
  expect_near(drawn[0].centre, on_page(0.25f, 0.5f));
  expect_near(drawn[1].centre, on_page(0.75f, 0.25f));
  // A single flash lasts 1000 ms and a repeated one 2300, so a second pulse of the same length
  // begins at 1300 ms. At 1400 ms it is 100 ms old, like the first flash, hence one opacity for
  // both.
  for (const Spot& s : drawn) {
    EXPECT_EQ(s.alpha, 128);
    EXPECT_NEAR(s.radius, 20, 1e-3) << "ten points at twice the size";
  }
}

TEST(RoomMarks, TheBoardDropsItsFlashesOnceTheyAreOver) {
  const auto now = Clock::now();
  using std::chrono::milliseconds;
  // The page number serves as a label for telling the entries apart afterwards. A single flash is
  // over at exactly 1000 ms and still there at 999, a repeated one is over at 2300 and still there
  // at 2299. One that starts 50 ms after now stays as well.
  std::vector<records::PageFlash> flashes{{"ana", now - milliseconds(1000), 0, {}, 10, false},
                                          {"ana", now - milliseconds(999), 1, {}, 10, false},
                                          {"ana", now - milliseconds(2300), 2, {}, 10, true},
                                          {"ana", now - milliseconds(2299), 3, {}, 10, true},
                                          {"ana", now + milliseconds(50), 4, {}, 10, false}};
  EXPECT_TRUE(board::prune_page_flashes(flashes, now));
  std::vector<std::uint64_t> left;
  for (const auto& f : flashes) left.push_back(f.page);
  EXPECT_EQ(left, (std::vector<std::uint64_t>{1, 3, 4}));
  // The result tells whether flashes remain, not whether some were removed: three seconds later
  // pages 1, 3 and 4 all go, and the answer is false.
  EXPECT_FALSE(board::prune_page_flashes(flashes, now + std::chrono::seconds(3)));

  // The board's frames go on while a flash shows, and let it go after.
  board::BoardRig rig;
  rig.pages(2);
  rig.settle();
  app::record_of<records::BoardRecord>(rig.state).page_flashes.push_back(
      {"ana", Clock::now() - milliseconds(2200), 0, {0.5f, 0.5f}, 10, true});
  rig.frame();
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).page_flashes.size(), 1u);
  // The flash was 2200 ms old, 100 short of its end. Moving its start back makes it at least 2400
  // ms old, past the end without a wait.
  app::record_of<records::BoardRecord>(rig.state).page_flashes[0].start -= milliseconds(200);
  rig.frame();
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state).page_flashes.empty());
}

TEST(RoomMarks, AnArrivalMarkerIsAWarmSpotAndRingOnItsPage) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    paint::PaintRig rig;
    // Half a second of frames: the board's clock is well past its start.
    for (int i = 0; i < 30; ++i)
      rig.runner.frame_of([&](toolkit::Context& c) {
        ui::store_app_theme(c, dark ? core::AppTheme::DarkRosewood : core::AppTheme::Spruce);
      });
    auto& board = app::record_of<room_link::RoomsState>(rig.state).live.arrival_flashes;
    const std::uint64_t t = rooms::room_flash_ms(rig.runner.context());
    // t is unsigned and one marker below starts at t - 300, so a smaller t would wrap round to a
    // huge start time.
    ASSERT_GE(t, 300u);
    board.markers = {{0.25f, 0.5f, t, 0}, {0.5f, 0.5f, t, 1}, {0.5f, 0.25f, t - 300, 0}};
    const auto& shapes = rig.paint();
    // The looks are computed for the time of the frame just painted, so they can be compared
    // exactly with its shapes. They include the marker on page 1, which is why of_page below picks
    // entries 0 and 2.
    const auto looks = core::arrival_markers_at(board, rooms::room_flash_ms(rig.runner.context()));
    ASSERT_EQ(looks.size(), 3u);
    const Color warm = dark ? Color{251, 191, 36, 255} : Color{245, 158, 11, 255};
    std::vector<MeshShape> marks;
    // 49 vertices are the centre and a rim of 48. The fan over them has 48 triangles, which gives
    // the 144 indices checked below.
    for (const MeshShape& m : all_of<MeshShape>(shapes))
      if (m.vertices.size() == 49) marks.push_back(m);
    std::vector<CircleShape> rings;
    for (const CircleShape& c : all_of<CircleShape>(shapes))
      if (c.stroke.width == 2.0f) rings.push_back(c);
    ASSERT_EQ(marks.size(), 2u) << "the one on another page is not drawn here";
    ASSERT_EQ(rings.size(), 2u);
    const std::size_t of_page[] = {0, 2};
    const Point centres[] = {on_page(0.25f, 0.5f), on_page(0.5f, 0.25f)};
    for (int i = 0; i < 2; ++i) {
      const core::ArrivalMarkerLook& look = looks[of_page[i]];
      // An opacity from 0 to 1 becomes a byte by rounding, for example 0.5 * 255 = 127.5 gives
      // 128. The expected colour is then premultiplied by it.
      const auto a = static_cast<std::uint8_t>(std::lround(look.marker_alpha * 255));
      const auto a2 = static_cast<std::uint8_t>(std::lround(look.ring_alpha * 255));
      expect_near(marks[i].vertices[0].pos, centres[i]);
      EXPECT_EQ(marks[i].vertices[0].color, toolkit::premultiplied(warm.r, warm.g, warm.b, a));
      for (std::size_t v = 1; v < 49; ++v) {
        EXPECT_EQ(marks[i].vertices[v].color.a, 0);
        EXPECT_NEAR(std::hypot(marks[i].vertices[v].pos.x - centres[i].x, marks[i].vertices[v].pos.y - centres[i].y),
                    look.marker_radius, 1e-3);
      }
      ASSERT_EQ(marks[i].indices.size(), 144u);
      EXPECT_EQ((std::vector<std::uint32_t>(marks[i].indices.end() - 3, marks[i].indices.end())),
                (std::vector<std::uint32_t>{0, 48, 1}))
          << "the last triangle closes on the first rim vertex";
      expect_near(rings[i].center, centres[i]);
      EXPECT_EQ(rings[i].radius, look.ring_radius);
      EXPECT_EQ(rings[i].fill.a, 0);
      EXPECT_EQ(rings[i].stroke.color, toolkit::premultiplied(warm.r, warm.g, warm.b, a2));
    }
    EXPECT_GT(looks[2].ring_radius, looks[0].ring_radius) << "the older ring has widened";
  }
}

// The pointer, the flash and the arrival share the centre of page 0, where paint order decides
// which of them lies on top.
TEST(RoomMarks, PointersFlashesPartLinesThenArrivalsAreThePagesLastMarks) {
  paint::PaintRig rig;
  app::record_of<room_link::RoomsState>(rig.state).live.remote_viewports["ben"] = {0, Point{0.5f, 0.5f}, {}};
  app::record_of<records::BoardRecord>(rig.state).page_flashes.push_back(
      {"ana", Clock::now(), 0, {0.5f, 0.5f}, 10, false});
  core::ScoreMap map;
  map.page_count = 1;
  map.instruments = {{0, "Flute", "", 1}};
  core::SystemMap system;
  system.bounds = {0.1f, 0.2f, 0.6f, 0.5f};
  system.bands = {{0, 0.2f, 0.5f}};
  map.pages = {{0, {system}}};
  app::record_of<records::BoardRecord>(rig.state).score_map = map;
  rig.paint();  // the frame's time for the marker
  // The start time comes from the first paint, so the marker has hardly begun when the second
  // paint draws it.
  app::record_of<room_link::RoomsState>(rig.state).live.arrival_flashes.markers = {
      {0.5f, 0.5f, rooms::room_flash_ms(rig.runner.context()), 0}};
  // The page's last shapes: the dot and name, the flash, the two part
  // lines, the arrival's spot and ring.
  const std::string kinds = paint::kinds(rig.paint());
  // Just the end of the list is compared, so what the page paints before these marks may change
  // freely.
  EXPECT_TRUE(kinds.ends_with("circle text mesh group group mesh circle")) << kinds;
}

}  // namespace
}  // namespace rooms
}  // namespace tolvarine::client
