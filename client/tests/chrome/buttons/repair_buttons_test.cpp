// The repair tool button and its step arrows in headless frames: the
// colours by theme and state, the hover darkening, the arrow's strokes and
// note head, and the pitch arrow button's clicks, tooltip and enable rule.

#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ui/widget_rig.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::AppTheme;
using toolkit::LineShape;
using toolkit::PathShape;
using toolkit::RectShape;
using toolkit::TextShape;
using ui::WidgetRig;

struct ButtonRig : WidgetRig {
  bool enabled = true, up = true, octave = false;
  int clicks = 0;
  ButtonRig() {
    body = [this](toolkit::Context& c) {
      ImGui::SetCursorScreenPos({40, 40});
      if (pitch_arrow_button(c, "One step higher", enabled, up, octave).clicked) ++clicks;
    };
    frame();
  }
  std::optional<RectShape> pill() {
    for (const auto& r : shapes<RectShape>())
      if (r.rounding.nw == 11) return r;
    return std::nullopt;
  }
};

TEST(RepairToolButton, ColoursByThemeAndState) {
  struct Case {
    std::optional<AppTheme> theme;
    bool active;
    RepairButtonColors want;
  };
  using toolkit::rgb;
  const Case cases[] = {
      {AppTheme::DarkRosewood, false, {rgb(20, 17, 16), rgb(90, 74, 56), rgb(150, 142, 132)}},
      {AppTheme::DarkRosewood, true, {rgb(210, 160, 92), rgb(232, 182, 101), rgb(38, 26, 14)}},
      {AppTheme::IvoryWhite, true, {rgb(86, 86, 90), rgb(118, 118, 124), rgb(255, 255, 255)}},
      {AppTheme::Spruce, false, {rgb(250, 245, 237), rgb(216, 200, 176), rgb(99, 85, 70)}},
      {AppTheme::Nocturn, false, {rgb(248, 251, 255), rgb(204, 218, 234), rgb(74, 94, 118)}},
      {std::nullopt, true, {rgb(148, 85, 23), rgb(186, 119, 40), rgb(255, 255, 255)}},
  };
  for (const Case& c : cases) EXPECT_EQ(repair_button_colors(c.theme, c.active), c.want);

  // As drawn: a 28 by 22 pill with its outline, Sonata Gold with no theme.
  ButtonRig rig;
  auto pill = rig.pill();
  ASSERT_TRUE(pill);
  EXPECT_EQ(pill->rect.width(), 28);
  EXPECT_EQ(pill->rect.height(), 22);
  EXPECT_EQ(pill->fill, toolkit::rgb(250, 245, 237));
  EXPECT_EQ(pill->stroke, (toolkit::Stroke{1, toolkit::rgb(216, 200, 176)}));
  rig.theme(AppTheme::DarkRosewood);
  rig.frame();
  EXPECT_EQ(rig.pill()->fill, toolkit::rgb(20, 17, 16));
}

TEST(RepairToolButton, HoverDarkensTheFillAndShowsTheTooltip) {
  ButtonRig rig;
  rig.move({50, 50});
  const std::uint8_t part = rig.pill()->fill.r;
  EXPECT_LT(part, 250);
  EXPECT_GT(part, 220);  // still on its way
  rig.wait(0.2);
  EXPECT_EQ(rig.pill()->fill, (toolkit::Color{220, 216, 209, 224}));  // 88 % of each channel
  rig.wait(1.5);
  bool tooltip = false;
  for (const auto& t : rig.shapes<TextShape>()) tooltip |= t.text == "One step higher";
  EXPECT_TRUE(tooltip);
  rig.move({300, 300});
  rig.wait(0.2);
  EXPECT_EQ(rig.pill()->fill, toolkit::rgb(250, 245, 237));
}

TEST(RepairToolButton, StepArrows) {
  const toolkit::Rect square{0, 0, 16, 16};
  const toolkit::Color ink = toolkit::rgb(1, 2, 3);
  struct Case {
    bool up, octave;
    std::size_t lines;
    float tip_y, head_y;
  };
  const Case cases[] = {
      {true, false, 3, 8 - 0.42f * 16, 8 - 0.22f * 16},
      {false, false, 3, 8 + 0.42f * 16, 8 + 0.22f * 16},
      {true, true, 5, 8 - 0.42f * 16, 8 - 0.22f * 16},
      {false, true, 5, 8 + 0.42f * 16, 8 + 0.22f * 16},
  };
  for (const Case& c : cases) {
    const auto shapes = step_arrow_icon(square, ink, c.up, c.octave);
    std::vector<LineShape> lines;
    std::optional<PathShape> head;
    for (const auto& s : shapes) {
      if (const auto* l = std::get_if<LineShape>(&s.kind)) lines.push_back(*l);
      if (const auto* p = std::get_if<PathShape>(&s.kind)) head = *p;
    }
    ASSERT_EQ(lines.size(), c.lines);
    // The shaft at 0.32 of the width up to the tip, 0.84 of the height
    // long, 1.6 wide.
    EXPECT_FLOAT_EQ(lines[0].a.x, 0.32f * 16);
    EXPECT_FLOAT_EQ(lines[0].b.y, c.tip_y);
    EXPECT_FLOAT_EQ(std::abs(lines[0].b.y - lines[0].a.y), 0.84f * 16);
    EXPECT_EQ(lines[0].stroke, (toolkit::Stroke{1.6f, ink}));
    // Every head stroke leaves the shaft going back from the tip.
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_FLOAT_EQ(lines[i].a.x, 0.32f * 16);
      EXPECT_FLOAT_EQ(std::abs(lines[i].b.x - lines[i].a.x), 0.2f * 16);
      EXPECT_EQ(lines[i].b.y > lines[i].a.y, c.up);
    }
    if (c.octave) {
      EXPECT_FLOAT_EQ(std::abs(lines[3].a.y - lines[1].a.y), 1.1f * 0.2f * 16);
    }
    // The filled note head towards the tip.
    ASSERT_TRUE(head);
    EXPECT_EQ(head->fill, ink);
    float top = 99, bottom = -99, left = 99, right = -99;
    for (const auto& p : head->points) {
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      left = std::min(left, p.x), right = std::max(right, p.x);
    }
    EXPECT_NEAR((top + bottom) / 2, c.head_y, 1e-3);
    EXPECT_NEAR((left + right) / 2, 0.76f * 16, 1e-3);
    EXPECT_NEAR(right - left, 2 * 0.17f * 16, 1e-3);
    EXPECT_NEAR(bottom - top, 2 * 0.12f * 16, 1e-3);
  }
}

TEST(PitchArrowButton, ClicksOnlyWhileEnabled) {
  for (bool enabled : {true, false}) {
    ButtonRig rig;
    rig.enabled = enabled;
    rig.frame();
    const auto rect = remembered_button_rect(rig.context(), "One step higher");
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, rig.pill()->rect);
    // A disabled button is drawn faded; an enabled one opaque.
    EXPECT_EQ(rig.pill()->fill.a == 255, enabled);
    rig.click(ui::middle(*rect));
    EXPECT_EQ(rig.clicks, enabled ? 1 : 0);
    // The icon is drawn inside the 16-point square in the middle.
    for (const auto& l : rig.shapes<LineShape>()) {
      EXPECT_GE(l.a.x, rect->left + 6);
      EXPECT_LE(l.a.x, rect->right - 6);
    }
  }
  // A button not drawn in this frame has no rectangle.
  ButtonRig rig;
  rig.body = {};
  rig.frame();
  EXPECT_FALSE(remembered_button_rect(rig.context(), "One step higher"));
}

}  // namespace
}  // namespace tolvarine::client::chrome
