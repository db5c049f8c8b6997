// The Preferences window's pieces: the size of the theme cards on narrow
// and wide windows, their badges, and the order of the joined outline of
// the first-run picker's two circles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tolvarine/client/preferences/preferences.hpp"

namespace preferences_test {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using core::AppTheme;
using toolkit::Point;

TEST(ThemeCards, SizeFollowsTheWidth) {
  struct Case {
    float width, spacing, card_width, card_height;
    bool narrow;
  };
  for (const Case c : {Case{400, 8, 180, 50, true},       // five across would be 73.6
                       Case{150, 8, 90, 50, true},        // two across at least 90
                       Case{632, 8, 120, 80, false},      // exactly 120 each
                       Case{1200, 8, 160, 80, false}}) {  // at most 160
    const auto s = preferences::theme_card_size(c.width, c.spacing);
    EXPECT_FLOAT_EQ(s.width, c.card_width) << c.width;
    EXPECT_FLOAT_EQ(s.height, c.card_height) << c.width;
    EXPECT_EQ(s.narrow, c.narrow) << c.width;
  }
}

TEST(ThemeCards, TheThemeInUseCarriesTheBadge) {
  EXPECT_EQ(preferences::theme_card_badge(AppTheme::SonataGold, AppTheme::SonataGold), "Default");
  EXPECT_EQ(preferences::theme_card_badge(AppTheme::Spruce, AppTheme::Spruce), "Active");
  EXPECT_EQ(preferences::theme_card_badge(AppTheme::SonataGold, AppTheme::Spruce), "");
  EXPECT_EQ(preferences::kThemeCards.size(), 5u);
  EXPECT_EQ(preferences::kPreferencePages[6], "Account & Rooms");
}

TEST(BubbleOutline, PointsGoRoundThePivotAndNaNCannotBreakTheOrder) {
  // Circles of radius 1 at (0,0) and 3 at (4,0): the pivot is (1,0).
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Point> points = {{1, 1}, {0, 0}, {nan, 0}, {1, -1}, {2, 0}, {1, 1}};
  const auto out = preferences::bubble_outline_order(points, {0, 0}, 1, {4, 0}, 3);
  ASSERT_EQ(out.size(), points.size());
  EXPECT_EQ(out[0].x, 1);
  EXPECT_EQ(out[0].y, -1);  // -90 degrees
  EXPECT_EQ(out[1].x, 2);   // 0 degrees
  EXPECT_EQ(out[2].y, 1);   // 90 degrees, both copies in their order
  EXPECT_EQ(out[3].y, 1);
  EXPECT_EQ(out[4].x, 0);  // 180 degrees
  EXPECT_TRUE(std::isnan(out[5].x)) << "not a number last";
}

}  // namespace
}  // namespace preferences_test
