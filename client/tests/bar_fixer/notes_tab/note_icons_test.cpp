// The round play/pause icon and the tick, as shapes.
#include "tolvarine/client/bar_fixer/notes_tab/note_icons.hpp"

#include <gtest/gtest.h>

namespace tolvarine::client::bar_fixer {
namespace {

// Calls the icon functions directly and checks the shapes they return, without a frame. The order
// of the shapes matters, because the tests pick the disc at index 0 and the marks on it after
// that.
constexpr toolkit::Color kFill{200, 100, 0, 255}, kNearWhite{251, 247, 238, 255};

// A failed ASSERT_EQ leaves this helper only, before the loop could index past the shorter list.
void expect_points(const std::vector<toolkit::Point>& got, const std::vector<toolkit::Point>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << i;
  }
}

TEST(NoteIcons, PlayShowsATrianglePauseTwoBars) {
  const toolkit::Rect square{0, 0, 20, 20};  // r = 10, centre (10, 10)
  const auto play = play_pause_icon(square, kFill, false);
  ASSERT_EQ(play.size(), 2u);
  EXPECT_EQ(std::get<toolkit::CircleShape>(play[0].kind), (toolkit::CircleShape{{10, 10}, 10, kFill, {}}));
  const auto& triangle = std::get<toolkit::PathShape>(play[1].kind);
  // With r = 10 the corners lie 0.3 r left, 0.5 r right and 0.45 r above and below the centre.
  expect_points(triangle.points, {{7, 5.5f}, {15, 10}, {7, 14.5f}});
  EXPECT_EQ(triangle.fill, kNearWhite);

  const auto pause = play_pause_icon(square, kFill, true);
  ASSERT_EQ(pause.size(), 3u);
  const auto& left = std::get<toolkit::RectShape>(pause[1].kind);
  const auto& right = std::get<toolkit::RectShape>(pause[2].kind);
  EXPECT_NEAR(left.rect.left, 6.6f, 1e-5f);
  EXPECT_NEAR(left.rect.right, 9.0f, 1e-5f);
  // The gap from 9 to 11 is centred on x = 10.
  EXPECT_NEAR(right.rect.left, 11.0f, 1e-5f);
  EXPECT_NEAR(left.rect.height(), 8.0f, 1e-5f);
  EXPECT_EQ(right.fill, kNearWhite);

  const auto tick = tick_icon({0, 0, 100, 50}, kFill);
  ASSERT_EQ(tick.size(), 1u);
  // Unequal sides show that x scales with the width and y with the height: 18 / 100 and 26 / 50.
  expect_points(std::get<toolkit::PathShape>(tick[0].kind).points, {{18, 26}, {42, 38}, {84, 13}});
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
