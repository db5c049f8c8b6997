// The Preferences window's pieces: the size of the theme cards on narrow
// and wide windows, their badges, and the order of the joined outline of
// the first-run picker's two circles; the page body that a disabled window
// or a cleared flag fades and leaves deaf to the pointer.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <limits>
#include <optional>

#include "../ui/widget_rig.hpp"
#include "tolvarine/client/preferences/preferences.hpp"

namespace tolvarine::client::preferences {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using base::Point;
using core::AppTheme;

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

TEST(PreferencesBody, DisabledByItsFlagOrByTheWidgetsAroundItItIgnoresClicksAndKeepsItsLayout) {
  struct Case {
    bool outer_disabled, enabled, takes_clicks;
  };
  std::optional<toolkit::Rect> first;
  for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false}}) {
    int clicks = 0;
    ui::Response button;
    float alpha = 0;
    client::ui::WidgetRig rig([&](toolkit::Context& context) {
      ImGui::Dummy(ImVec2(0, 40));
      ImGui::BeginDisabled(c.outer_disabled);
      preferences::scroll_body(context, c.enabled, [&] {
        ImGui::Dummy(ImVec2(0, 10));
        button = ui::add_widget("switch", {120, 30}, ui::Sense::Click);
        alpha = ImGui::GetStyle().Alpha;
        if (button.clicked) ++clicks;
      });
      ImGui::EndDisabled();
    });
    rig.frame();
    const toolkit::Rect at = button.rect;
    rig.click(client::ui::middle(at));
    EXPECT_EQ(clicks, c.takes_clicks ? 1 : 0) << c.outer_disabled << c.enabled;
    EXPECT_EQ(button.rect, at) << "the layout stays";
    if (!first) first = at;
    EXPECT_EQ(at, *first) << "laid out the same, enabled or not";
    if (c.takes_clicks) EXPECT_FLOAT_EQ(alpha, 1);
    else EXPECT_LT(alpha, 1) << "faded";
  }
}

}  // namespace
}  // namespace tolvarine::client::preferences
