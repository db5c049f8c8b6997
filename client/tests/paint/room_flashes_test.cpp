// The spots room members point with: their opacity over time, the disc's
// mesh, a spot drawn on its page of the board, and the spots gone from the
// room's list once their time is over.
#include "tolvarine/client/paint/room_flashes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/board_rig.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state.hpp"

namespace {

using namespace tolvarine;
using namespace tolvarine::client;

// A single pulse holds 0.5 up to 800 ms, then falls in a straight line to 0 at 1000, so 900 gives
// 0.5 * 100 / 200 = 0.25. A double pulse fades from 700 to 1000, stays dark until 1300 and then
// runs the same curve again: 2150 is 850 ms into the second pulse and gives 0.25 once more.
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

TEST(RoomFlashes, TheDiscIsSolidToTwoThirdsOfItsRadiusAndClearAtItsEdge) {
  const auto spot = paint::flash_spot({100, 50}, 20, 0.5f);
  ASSERT_TRUE(spot);
  // The centre and 48 pairs of ring points make 97 vertices. Each of the 48 sectors takes three
  // triangles, one inside the inner ring and two across the band around it, hence nine indices.
  ASSERT_EQ(spot->vertices.size(), 97u);
  EXPECT_EQ(spot->indices.size(), 48u * 9);
  const toolkit::Color solid = toolkit::premultiplied(255, 0, 0, 128);
  EXPECT_EQ(spot->vertices[0].pos, (base::Point{100, 50}));
  EXPECT_EQ(spot->vertices[0].color, solid);
  for (std::size_t i = 1; i < spot->vertices.size(); ++i) {
    const auto& v = spot->vertices[i];
    const float distance = std::hypot(v.pos.x - 100, v.pos.y - 50);
    // Odd vertices lie on the inner ring, at 13 / 20 = 0.65 of the radius, and even ones on the
    // outer edge with alpha 0, so the colour fades across the band between them.
    if (i % 2 == 1) {
      EXPECT_NEAR(distance, 13, 1e-3);
      EXPECT_EQ(v.color, solid);
    } else {
      EXPECT_NEAR(distance, 20, 1e-3);
      EXPECT_EQ(v.color.a, 0);
    }
  }
  for (std::uint32_t index : spot->indices) EXPECT_LT(index, 97u);
  EXPECT_EQ(paint::flash_spot({0, 0}, 20, 3)->vertices[0].color.a, 255);  // at most opaque
  EXPECT_FALSE(paint::flash_spot({0, 0}, 0, 0.5f));
  EXPECT_FALSE(paint::flash_spot({0, 0}, -4, 0.5f));
  EXPECT_FALSE(paint::flash_spot({0, 0}, 20, 0));
  // NaN compares false with every bound, so a plain test for radius <= 0 would let it through into
  // the mesh.
  EXPECT_FALSE(paint::flash_spot({0, 0}, std::nanf(""), 0.5f));
}

std::uint64_t now_ms(toolkit::Context& context) { return static_cast<std::uint64_t>(context.input().time * 1000); }

// The red discs the last frame painted, by their centres.
std::vector<base::Point> spots(const toolkit::FrameShapes& shapes) {
  std::vector<base::Point> out;
  // The match needs a centre at half opacity, so a spot that has begun to fade is not found.
  for (const auto& s : shapes)
    if (const auto* m = std::get_if<toolkit::MeshShape>(&s.shape.kind);
        m && m->vertices.size() == 97 && m->vertices[0].color == toolkit::premultiplied(255, 0, 0, 128))
      out.push_back(m->vertices[0].pos);
  return out;
}

TEST(RoomFlashes, AMembersSpotIsDrawnOnItsPageWhereItPoints) {
  test::BoardRig rig;
  rig.pages(3);
  rig.settle();
  EXPECT_TRUE(spots(rig.runner.context().shapes()).empty());
  // Stamped with the frames' own clock, the spots are still in their steady part when the next
  // frame paints them.
  const std::uint64_t now = now_ms(rig.runner.context());
  auto& flashes = rig.state.rooms.live.presenter_flashes;
  flashes.push_back({"ben", now, 0, {{0.25f, 0.5f}, 20}, false});
  flashes.push_back({"ben", now, 7, {{0.5f, 0.5f}, 20}, false});  // no such page
  rig.frame();
  const base::Rect page = rig.state.board.page_rects.at(0);
  const auto drawn = spots(rig.runner.context().shapes());
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].x, page.left + 0.25f * page.width(), 0.01f);
  EXPECT_NEAR(drawn[0].y, page.top + 0.5f * page.height(), 0.01f);
}

TEST(RoomFlashes, TheRoomsSpotsGoOnceTheirTimeIsOver) {
  frame_test::FrameRig rig;
  rig.state().document.source = app::RoomDocument{"SPOTS1", std::string("Lesson"), 1};
  rig.state().rooms.live.link = {core::RoomPhase::Joined, "SPOTS1", false, false};
  rig.frame();
  const std::uint64_t now = now_ms(rig.runner.context());
  auto& flashes = rig.state().rooms.live.presenter_flashes;
  flashes.push_back({"ben", now, 0, {{0.5f, 0.5f}, 20}, false});
  flashes.push_back({"ana", now, 0, {{0.5f, 0.5f}, 20}, true});
  for (int i = 0; i < 50; ++i) rig.frame();  // 0.83 s
  EXPECT_EQ(flashes.size(), 2u);
  // 70 frames make about 1.17 s, inside the double pulse's dark gap. Its spot must stay in the
  // list although its opacity is 0 there, so removal goes by the whole 2.3 s.
  for (int i = 0; i < 20; ++i) rig.frame();  // past 1 s
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].user, "ana");
  for (int i = 0; i < 80; ++i) rig.frame();  // past 2.3 s
  EXPECT_TRUE(flashes.empty());
}

}  // namespace
