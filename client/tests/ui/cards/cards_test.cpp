/*
 * Checks the two card kinds at two levels. The shape builders are called directly with a
 * rectangle, lift and theme, and their lists are read by position, so the paint order is part of
 * what is tested. The painters run inside a widget rig, where pointer moves and waits drive the
 * lift, and the result is read back from the shapes the context kept. Rectangles and responses
 * captured from a frame supply the pointer positions for the next ones, so a frame must run before
 * anything is measured.
 */
#include "tolvarine/client/ui/cards/cards.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/ui/cards/shapes.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;

namespace tolvarine::client::ui {

namespace {

// Y grows downwards, so the lowest point is the largest y. A mesh without vertices gives -1e9.
float lowest(const toolkit::MeshShape& m) {
  float y = -1e9f;
  for (const auto& v : m.vertices) y = std::max(y, v.pos.y);
  return y;
}

}  // namespace

TEST(RaisedCardShapes, LiftMovesTheShadowAndBlendsTheOutline) {
  const Rect rect{10, 10, 210, 110};
  struct Case {
    AppTheme theme;
    float lift;
    std::uint8_t shadow_alpha;
    float offset, blur;
    toolkit::Color outline;
  };
  // At lift 0.5 each value is midway between rest and full lift: alpha 30 to 50 gives 40, offset 6
  // to 10 gives 8, and red 0xD8 to 0xBA gives 0xC9.
  const Case cases[] = {
      {AppTheme::SonataGold, 0, 30, 6, 18, toolkit::hex_color(0xD8C8B0)},
      {AppTheme::SonataGold, 1, 50, 10, 28, toolkit::hex_color(0xBA7728)},
      {AppTheme::SonataGold, 0.5f, 40, 8, 23, toolkit::hex_color(0xC9A06C)},
      {AppTheme::DarkRosewood, 1, 140, 10, 28, toolkit::hex_color(0xD2A05C)},
      {AppTheme::IvoryWhite, 0, 25, 6, 18, toolkit::hex_color(0xD2D2D7)},
      // Beyond 1: the shadow keeps moving, the outline stays at its end.
      {AppTheme::Nocturn, 2, 65, 14, 38, toolkit::hex_color(0x2D82E6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lift);
    const auto shapes = ui::raised_card_shapes(rect, c.lift, c.theme, 24);
    ASSERT_EQ(shapes.size(), 4u);  // shadow, body, highlight, outline
    const auto& shadow = std::get<toolkit::MeshShape>(shapes[0].kind);
    EXPECT_EQ(shadow.vertices[0].color, (toolkit::Color{0, 0, 0, c.shadow_alpha}));
    // Half the blur reaches past the shadow's shifted edge. At lift 1 that is 110 + 1 + 10 + 28 /
    // 2 = 135.
    EXPECT_NEAR(lowest(shadow), rect.bottom + c.lift + c.offset + c.blur / 2, 1e-3);
    const auto& outline = std::get<toolkit::RectShape>(shapes[3].kind);
    EXPECT_EQ(outline.stroke, (toolkit::Stroke{1, c.outline}));
    EXPECT_EQ(outline.rect, (Rect{rect.left - c.lift, rect.top - c.lift, rect.right + c.lift, rect.bottom + c.lift}));
    const auto& line = std::get<toolkit::LineShape>(shapes[2].kind);
    // The highlight lies one point inside the lifted top edge and starts after the corner, 24
    // being the last argument passed above. At lift 1 it starts at (33, 10).
    EXPECT_FLOAT_EQ(line.a.y, rect.top - c.lift + 1);
    EXPECT_FLOAT_EQ(line.a.x, rect.left - c.lift + 24);
  }
  // The body's gradient runs from the theme's own top to bottom colour.
  const auto nocturn = ui::raised_card_shapes(rect, 0, AppTheme::Nocturn, 24);
  const auto& body = std::get<toolkit::MeshShape>(nocturn[1].kind);
  EXPECT_EQ(body.vertices.front().color, toolkit::hex_color(0xFCFEFF));
  EXPECT_EQ(body.vertices.back().color, toolkit::hex_color(0xF3F8FD));
  // Only Spruce adds grain; an empty card has no body.
  const auto spruce = ui::raised_card_shapes(rect, 0, AppTheme::Spruce, 24);
  EXPECT_GT(spruce.size(), 4u);
  // Grain goes in before the last shape, so counting from the end finds a grain line however many
  // there are.
  EXPECT_EQ(std::get<toolkit::LineShape>(spruce.end()[-2].kind).stroke.color, (toolkit::Color{0x6E, 0x6E, 0x6E, 0x28}));
  // The other three shapes remain, so the fixed positions used above do not hold for an empty
  // card.
  EXPECT_EQ(ui::raised_card_shapes({0, 0, 0, 0}, 0, AppTheme::IvoryWhite, 24).size(), 3u);
}

TEST(InsetCardShapes, FillAndOutlineBrightenWithTheLift) {
  const Rect rect{0, 0, 200, 80};
  // Spruce is left out because its grain would make the list longer than two and move the outline
  // away from index 1.
  for (AppTheme t : {AppTheme::DarkRosewood, AppTheme::IvoryWhite, AppTheme::Nocturn}) {
    const auto rest = ui::inset_card_shapes(rect, 0, t, true);
    const auto lifted = ui::inset_card_shapes(rect, 1, t, true);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(std::get<toolkit::RectShape>(rest[0].kind).fill, ui::palette(ui::PaletteRow::DeepPanel, t));
    EXPECT_EQ(std::get<toolkit::RectShape>(lifted[0].kind).fill, ui::palette(ui::PaletteRow::Panel, t));
    EXPECT_EQ(std::get<toolkit::RectShape>(rest[1].kind).stroke.color, ui::palette(ui::PaletteRow::StrongBorder, t));
    EXPECT_EQ(std::get<toolkit::RectShape>(lifted[1].kind).stroke.color, ui::palette(ui::PaletteRow::Accent, t));
    EXPECT_EQ(std::get<toolkit::RectShape>(lifted[1].kind).rect, rect);  // no growth
  }
  // With the flag off, Spruce gets the same two shapes as the other themes.
  EXPECT_EQ(ui::inset_card_shapes(rect, 0, AppTheme::Spruce, false).size(), 2u);
  const auto grained = ui::inset_card_shapes(rect, 0, AppTheme::Spruce, true);
  EXPECT_GT(grained.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<toolkit::RectShape>(grained.back().kind));  // grain between fill and outline
}

TEST(CardPainters, BehindTheContentAndLiftedOnHover) {
  ui::Response card, button;
  int value = 0;
  WidgetRig rig([&](toolkit::Context& c) {
    ImGui::Dummy(ImVec2(0, 20));
    auto result = ui::raised_card(c, "recent_rooms", [&] {
      button = ui::add_widget("inside", {80, 30}, ui::Sense::Click);
      return 7;
    });
    card = result.response;
    value = result.value;
    ui::inset_card(c, "library_card", true, [&] { ImGui::Dummy(ImVec2(40, 10)); });
  });
  rig.frame();
  EXPECT_EQ(value, 7);
  // Margins 18 by 16 around the content, the card as wide as the area.
  EXPECT_FLOAT_EQ(button.rect.left - card.rect.left, 18);
  EXPECT_FLOAT_EQ(button.rect.top - card.rect.top, 16);
  EXPECT_FLOAT_EQ(card.rect.bottom - button.rect.bottom, 16);
  const auto& kept = rig.context().shapes();
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(std::holds_alternative<toolkit::CompositeShape>(kept[0].shape.kind));  // the card's slot comes first
  // Looks the shape up again on each call, so it shows the latest frame. The outline is the last
  // shape in the card's group.
  auto outline = [&] {
    return std::get<toolkit::RectShape>(
        std::get<toolkit::CompositeShape>(rig.context().shapes()[0].shape.kind).shapes.back().kind);
  };
  EXPECT_EQ(outline().stroke.color, toolkit::hex_color(0xD8C8B0));
  // Over the button inside counts as over the card: the lift is half way after 0.06 s, full after 0.12 s.
  rig.move(middle(button.rect));
  rig.wait(0.05);
  // The outline grows by the lift on both sides, so its width gains 2 at full lift, while the
  // card's own rectangle stays as laid out. Strict bounds on both sides catch a lift that jumps
  // straight to its end.
  EXPECT_GT(outline().rect.width(), card.rect.width());
  EXPECT_LT(outline().rect.width(), card.rect.width() + 2);
  rig.wait(0.1);
  EXPECT_FLOAT_EQ(outline().rect.width(), card.rect.width() + 2);
  EXPECT_EQ(outline().stroke.color, toolkit::hex_color(0xBA7728));
  rig.move({590, 495});
  rig.wait(0.15);
  EXPECT_EQ(outline().stroke.color, toolkit::hex_color(0xD8C8B0));
}

TEST(CardPainters, AWindowAboveTheCardTakesTheHover) {
  ui::Response card;
  WidgetRig rig([&](toolkit::Context& c) {
    card = ui::inset_card(c, "student", true, [&] { ImGui::Dummy(ImVec2(100, 60)); });
    // Closes the rig's window and leaves the new one open for the rig to close, which keeps Begin
    // and End paired.
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(120, 60));
    ImGui::Begin("above", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  });
  rig.frame();
  // Searches for the group instead of taking index 0, and gives a default colour if there is none.
  auto outline = [&] {
    for (const auto& s : rig.context().shapes())
      if (const auto* group = std::get_if<toolkit::CompositeShape>(&s.shape.kind))
        return std::get<toolkit::RectShape>(group->shapes.back().kind).stroke.color;
    return toolkit::Color{};
  };
  const toolkit::Color rest = ui::palette(ui::PaletteRow::StrongBorder, AppTheme::SonataGold);
  EXPECT_EQ(outline(), rest);
  rig.move({30, 30});  // over both: the window above wins
  rig.wait(0.2);
  EXPECT_EQ(outline(), rest);
  // x stays within the upper window's 120 points, so only the move down takes the pointer off it.
  rig.move({30, middle(card.rect).y + 20});  // below the window, still on the card
  rig.wait(0.2);
  EXPECT_EQ(outline(), ui::palette(ui::PaletteRow::Accent, AppTheme::SonataGold));
}

}  // namespace tolvarine::client::ui
