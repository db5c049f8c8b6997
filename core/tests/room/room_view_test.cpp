#include "tolvarine/core/room/room_view.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tolvarine/core/room/arrival_board.hpp"
#include "tolvarine/core/room/arrival_markers.hpp"
#include "tolvarine/core/room/member_view.hpp"

namespace tolvarine::core {
namespace {

TEST(RoomView, ScoreViewFilterAndFlashGeometry) {
  struct Case {
    std::uint8_t filter;
    const char* sender;
    const char* local;
    bool shown;
  } cases[] = {{0, "x", "", true},      {1, "Ana", "", false},    {1, "Ana", "Ana", true}, {1, "ana", "Ana", false},
               {2, "ana", "Ana", true}, {2, "Ana", "Ana", false}, {2, "Ana", " ", true},   {3, "x", "Ana", false}};
  for (const auto& c : cases)
    EXPECT_EQ(score_view_admits(c.filter, c.sender, c.local), c.shown) << +c.filter << c.sender;

  EXPECT_EQ(presenter_flash_geometry(1.4f, -0.2f, 10.0f), (FlashGeometry{{1.0f, 0.0f}, 10.0f}));
  EXPECT_FALSE(presenter_flash_geometry(NAN, 0.5f, 10.0f));
  EXPECT_FALSE(presenter_flash_geometry(0.5f, INFINITY, 10.0f));
  EXPECT_EQ(presenter_flash_geometry(0.5f, 0.5f, 200.0f)->radius_pts, kFlashRadiusMaxPts);
  for (float r : {0.0f, -5.0f, NAN, INFINITY})
    EXPECT_EQ(presenter_flash_geometry(0.5f, 0.5f, r)->radius_pts, kFlashRadiusDefaultPts) << r;

  std::vector<PresenterFlashRecord> flashes{{"a", 0, 0, {}, false}, {"b", 0, 0, {}, true}};
  EXPECT_TRUE(prune_presenter_flashes(flashes, 1000));
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].user, "b");
  EXPECT_FALSE(prune_presenter_flashes(flashes, 2300));
}

TEST(RoomView, PageLayoutsAndTheMembersThatBlockSideBySide) {
  PageLayoutState state;
  record_remote_page_layout(state, "Ben", {true, false, false});
  record_remote_page_layout(state, "BEN", {false, true, true});
  record_remote_page_layout(state, "", {true, true, true});
  ASSERT_EQ(state.layouts.size(), 1u);
  EXPECT_EQ(state.layouts.at("ben"), (PageLayoutReport{false, true, true}));
  // Looked up as typed, in any case; a name with letters beyond ASCII is
  // kept as it is.
  EXPECT_EQ(member_view_lookup(state, "bEn"), (PageLayoutReport{false, true, true}));
  EXPECT_FALSE(member_view_lookup(state, "Benno"));
  record_remote_page_layout(state, "Élodie", {true, true, false});
  EXPECT_TRUE(member_view_lookup(state, "élodie").has_value() == false);
  EXPECT_EQ(member_view_lookup(state, "ÉLODIE"), (PageLayoutReport{true, true, false}));
  state.layouts.erase("Élodie");

  EXPECT_TRUE(update_layout_members(state, {"Ana"}, 100));
  EXPECT_TRUE(update_layout_members(state, {"ana", "Ben"}, 200));
  EXPECT_EQ(state.first_seen.at("ana"), 100u);
  EXPECT_FALSE(update_layout_members(state, {"ana", "Ben"}, 300));
  EXPECT_TRUE(update_layout_members(state, {"ana"}, 400) == false);
  EXPECT_FALSE(state.layouts.count("ben"));  // gone with its member
  EXPECT_TRUE(update_layout_members(state, {"ana", "Ben"}, 500));
  EXPECT_EQ(state.first_seen.at("ben"), 500u);

  PageLayoutState room;
  room.members = {"Ann", "bob", "Cy"};
  room.layouts = {{"ann", {false, false, false}}, {"bob", {true, false, false}}};
  room.first_seen = {{"cy", 1000}};
  auto blockers = side_by_side_blockers(room, "ANN", 3999);
  EXPECT_TRUE(blockers.names.empty());
  EXPECT_TRUE(blockers.pending);  // Cy has not reported for 2,999 ms
  blockers = side_by_side_blockers(room, "ANN", 4000);
  EXPECT_EQ(blockers.names, (std::vector<std::string>{"Cy"}));
  blockers = side_by_side_blockers(room, "bob", 0);
  EXPECT_EQ(blockers.names, (std::vector<std::string>{"Ann"}));
  room.members = {"Ann", "bob"};
  EXPECT_FALSE(side_by_side_blockers(room, "ANN", 0).pending);
  EXPECT_TRUE(side_by_side_blockers(room, "ANN", 0).names.empty());
  EXPECT_EQ(single_page_switch_text("Cy"),
            "Switched to Single Page view because Cy joined on a device that does not support side-by-side view.");
}

TEST(ArrivalBoard, LabelsPulsesMarkersAndNotices) {
  EXPECT_EQ(arrival_flash_label(std::string(50, 'a')), std::string(40, 'a'));
  EXPECT_EQ(arrival_flash_label("\x01\x02 \t"), "Mark");
  EXPECT_EQ(arrival_flash_label("Fing\u0085er"), "Finger");
  EXPECT_EQ(*build_arrival_flash("ben", 2, 1.5f, -0.2f, "Stroke"),
            (ReceivedArrivalFlash{"ben", "Stroke", 1.0f, 0.0f, 2}));
  EXPECT_FALSE(build_arrival_flash("ben", 2, NAN, 0.5f, "Stroke"));

  const ReceivedArrivalFlash flash{"ben", "Stroke", 0.5f, 0.5f, 1};
  ArrivalFlashBoard off;
  push_arrival_flash(off, flash, true, MarkupArrivalFlashStyle::off, 10);
  EXPECT_TRUE(off.markers.empty());
  EXPECT_FALSE(off.pulse.active);

  ArrivalFlashBoard board;
  const std::uint64_t t = 1000;
  push_arrival_flash(board, flash, true, MarkupArrivalFlashStyle::vibrant, t);
  EXPECT_EQ(board.pulse.end, t + 320);
  push_arrival_flash(board, flash, true, MarkupArrivalFlashStyle::vibrant, t + 100);
  EXPECT_EQ(board.pulse.end, t + 320);
  push_arrival_flash(board, flash, true, MarkupArrivalFlashStyle::vibrant, t + 250);
  EXPECT_EQ(board.pulse.end, t + 450);
  for (int i = 0; i < 9; ++i) push_arrival_flash(board, flash, true, MarkupArrivalFlashStyle::subtle, t + 300 + i);
  ASSERT_EQ(board.markers.size(), kMaxArrivalMarkers);
  EXPECT_EQ(board.markers.front().time, t + 301);

  // A flash 600 ms after a finished pulse starts a new one from nothing.
  ArrivalFlashBoard later;
  push_arrival_flash(later, flash, true, MarkupArrivalFlashStyle::vibrant, 0);
  push_arrival_flash(later, flash, true, MarkupArrivalFlashStyle::vibrant, 320 + 600);
  EXPECT_EQ(later.pulse.start, 920u);
  EXPECT_EQ(later.pulse.base_level, 0.0f);
  EXPECT_FLOAT_EQ(arrival_pulse_level(later.pulse, 920 + 60), 1.0f - 0.125f);
  EXPECT_EQ(arrival_pulse_level(later.pulse, 920 + 320 + 480), 0.0f);

  // Hidden pages: the notice keeps its time for flashes under 300 ms apart.
  ArrivalFlashBoard hidden;
  push_arrival_flash(hidden, flash, false, MarkupArrivalFlashStyle::subtle, 0);
  push_arrival_flash(hidden, flash, false, MarkupArrivalFlashStyle::subtle, 200);
  EXPECT_EQ(hidden.notice->time, 0u);
  push_arrival_flash(hidden, flash, false, MarkupArrivalFlashStyle::subtle, 500);
  EXPECT_EQ(hidden.notice->time, 500u);
  EXPECT_TRUE(current_arrival_notice(hidden, 3999));
  EXPECT_FALSE(arrival_flashes_idle(hidden, 3999));
  EXPECT_FALSE(current_arrival_notice(hidden, 4000));
  EXPECT_TRUE(arrival_flashes_idle(hidden, 4000));
  prune_arrival_flashes(hidden, 4000);
  EXPECT_FALSE(hidden.notice);

  prune_arrival_flashes(board, t + 301 + 1199);
  EXPECT_FALSE(board.markers.empty());
  prune_arrival_flashes(board, t + 308 + 1200);
  EXPECT_TRUE(board.markers.empty());
  EXPECT_FALSE(board.pulse.active);
  EXPECT_TRUE(arrival_flashes_idle(board, t + 308 + 1200));
}

// The pulse that lights the room glow, at the edges of its curve.
TEST(ArrivalBoard, ThePulseRisesShimmersAndFadesAtItsEdges) {
  // Lit at 1 s from 0.2, held until 2.12 s: the shimmer is back at 1 there.
  const ArrivalPulseState pulse{true, 1000, 2120, 0.2f};
  struct Case {
    std::uint64_t t;
    float level;
  };
  const Case cases[] = {
      {0, 0.2f},       {1000, 0.2f},                  // the base level until the start
      {1060, 0.9f},                                   // halfway up: 1 - 0.5^3 of the way
      {1120, 1.0f},    {1170, 1.05f}, {1270, 0.95f},  // risen; the top and bottom of the shimmer
      {2119, 1.0f},    {2120, 1.0f},                  // the end
      {2240, 0.5625f},                                // a quarter into the fade: (3/4)^2
      {2599, 0.0f},    {2600, 0.0f},  {100000, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(arrival_pulse_level(pulse, c.t), c.level, 2e-3) << "at " << c.t << " ms";
  // An inactive pulse is dark whatever its times say.
  EXPECT_EQ(arrival_pulse_level({false, 1000, 2120, 0.2f}, 1500), 0.0f);
  // An end within the rise fades from the shimmer's start.
  EXPECT_NEAR(arrival_pulse_level({true, 0, 60, 0}, 59), 0.8686f, 1e-3);  // 1 - (61/120)^3
  EXPECT_NEAR(arrival_pulse_level({true, 0, 60, 0}, 300), 0.25f, 1e-3);
}

// A marker on the page: the spot swells in its first 120 ms and fades with
// the ring, which widens until the marker goes at 1.2 s.
TEST(ArrivalBoard, AMarkersSpotSwellsAndFadesWhileItsRingWidens) {
  ArrivalFlashBoard board;
  board.markers = {{0.25f, 0.75f, 1000, 3}, {0.5f, 0.5f, 1600, 0}};
  struct Case {
    std::uint64_t t;
    ArrivalMarkerLook first;
  };
  const Case cases[] = {
      {900, {12, 0, 10, 0.9f, 0.25f, 0.75f, 3}},   // before its time: as it begins
      {1000, {12, 0, 10, 0.9f, 0.25f, 0.75f, 3}},  // it begins unseen, the ring at its brightest
      {1060, {16, 0.3f * 0.9025f, 11.3f, 0.855f, 0.25f, 0.75f, 3}},
      {1120, {20, 0.6f * 0.81f, 12.6f, 0.81f, 0.25f, 0.75f, 3}},
      {1600, {20, 0.6f * 0.25f, 23, 0.45f, 0.25f, 0.75f, 3}},
      {2199, {20, 0.6f / (1200.0f * 1200.0f), 35.978f, 0.00075f, 0.25f, 0.75f, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " ms");
    const auto looks = arrival_markers_at(board, c.t);
    ASSERT_FALSE(looks.empty());
    const ArrivalMarkerLook& got = looks.front();
    EXPECT_NEAR(got.marker_radius, c.first.marker_radius, 1e-3);
    EXPECT_NEAR(got.marker_alpha, c.first.marker_alpha, 1e-4);
    EXPECT_NEAR(got.ring_radius, c.first.ring_radius, 1e-3);
    EXPECT_NEAR(got.ring_alpha, c.first.ring_alpha, 1e-4);
    EXPECT_EQ(got.x, c.first.x);
    EXPECT_EQ(got.y, c.first.y);
    EXPECT_EQ(got.page_index, c.first.page_index);
  }
  // Gone at 1.2 s, before the board is pruned; the newer one stays.
  const auto later = arrival_markers_at(board, 2200);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].page_index, 0);
  EXPECT_TRUE(arrival_markers_at(board, 2800).empty());
}

}  // namespace
}  // namespace tolvarine::core
