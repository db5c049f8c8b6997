#include "tolvarine/core/markup/score_position.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tolvarine::core {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ScorePosition, SystemAndBarBoxes) {
  std::vector<ReadingPage> pages(1);
  pages[0].staves = {{100, 140, 50, 500, 0}, {160, 200, 40, 510, 0}, {300, 340, kNaN, 900, 1}, {10, 20, 0, 1, 2}};
  pages[0].staves.push_back({kNaN, 210, 30, kNaN, 0});
  const std::vector<PlayOrderBar> order = {{0, 0, 120, 240}, {0, 0, 240, 240}, {1, 0, 1, 2}, {0, 1, 5, kNaN}};

  EXPECT_EQ(system_box_at_play_position(pages, order, 1), (PageBox{0, {30, 100, 510, 210}}));
  EXPECT_EQ(bar_box_at_play_position(pages, order, 1), (PageBox{0, {120, 100, 240, 210}}));
  EXPECT_EQ(bar_box_at_play_position(pages, order, 2), std::nullopt);  // x0 = x1
  EXPECT_TRUE(system_box_at_play_position(pages, order, 2));
  EXPECT_EQ(system_box_at_play_position(pages, order, 3), std::nullopt);  // page out of range
  EXPECT_EQ(bar_box_at_play_position(pages, order, 4), std::nullopt);     // NaN x1
  for (std::uint64_t b : {0, 5}) {
    EXPECT_EQ(system_box_at_play_position(pages, order, b), std::nullopt) << b;
    EXPECT_EQ(bar_box_at_play_position(pages, order, b), std::nullopt) << b;
  }
}

TEST(ScorePosition, FingeringMasks) {
  using C = ReadingFingeringCategory;
  std::vector<ReadingPage> pages(1);
  pages[0].fingerings = {{C::LeftHand, {1, 1, 2, 2}}, {C::StringNumber, {3, 3, 4, 4}}, {C::StringNumber, {5, 5, 6, 6}}};
  EXPECT_EQ(fingering_mask_rects(pages, 0, {false, false, true}),
            (std::vector<ReadingRect>{{3, 3, 4, 4}, {5, 5, 6, 6}}));
  EXPECT_TRUE(fingering_mask_rects(pages, 0, {}).empty());
  EXPECT_TRUE(fingering_mask_rects(pages, 1, {true, true, true}).empty());
  EXPECT_EQ(fingering_mask_rects(pages, 0, {true, false, false}).size(), 1u);
}

TEST(ScorePosition, SeekAndEntries) {
  // Two systems on page 0; the first bar of system one is played twice (4 s and 20 s).
  const std::vector<PlaybackSpot> spots = {
      {0, 4.0f, 100, 100, 140}, {0, 5.0f, 200, 100, 140},  {0, 8.0f, 100, 300, 340},
      {1, 9.0f, 50, 100, 140},  {0, 20.0f, 100, 100, 140}, {0, 21.0f, 200, 100, 140},
  };
  struct Case {
    float x, y, now;
    std::optional<float> time;
  } cases[] = {
      {10, 120, 0, 4.0f},                          // left of every note: the first column
      {150, 120, 0, 4.0f},                         // between two columns: the left one
      {250, 130, 0, 5.0f}, {100, 120, 18, 20.0f},  // the occurrence nearest to the playback position
      {100, 120, 9, 4.0f}, {100, 120, 12, 4.0f},   // equally near: the first in the list
      {300, 400, 0, 8.0f},                         // below the second system: its band is nearest
  };
  for (const Case& c : cases) EXPECT_EQ(seek_time_at_point(spots, 0, c.x, c.y, c.now), c.time) << c.x << "," << c.y;
  EXPECT_EQ(seek_time_at_point(spots, 7, 0, 0, 0), std::nullopt);

  const std::vector<PlaybackSpot> sorted = {{0, 1, 0, 0, 0}, {0, 2, 0, 0, 0}, {0, 3, 0, 0, 0}};
  EXPECT_EQ(entry_at_time(sorted, 0.5f), std::nullopt);
  EXPECT_EQ(entry_at_time(sorted, 2)->time, 2);
  EXPECT_EQ(entry_at_time(sorted, 2.5f)->time, 2);
  EXPECT_EQ(entry_at_time(sorted, 99)->time, 3);
  EXPECT_EQ(entry_at_time(sorted, kNaN), std::nullopt);
  EXPECT_EQ(entry_at_time({}, 1), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::core
