/*
 * Checks the size, colours and hover animation of the buttons, and the gradient mesh that fills a
 * rounded rectangle. Widgets are drawn in a WidgetRig whose body stores the latest response, so a
 * test needs one frame before it can aim the pointer at the returned rectangle. Animations are
 * followed by letting frames pass and reading the shapes again. The colour and mesh functions are
 * called directly and need no frame.
 */
#include "tolvarine/client/ui/widgets/buttons.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;

namespace tolvarine::client::ui {

namespace {
constexpr AppTheme kThemes[] = {AppTheme::DarkRosewood, AppTheme::IvoryWhite, AppTheme::SonataGold, AppTheme::Spruce,
                                AppTheme::Nocturn};
}

TEST(GlowPillButton, SizeAndRadius) {
  struct Case {
    const char* label;
    Point min_size;
    float font, height, pad;
    // Half the final height, but at most 18: 44 / 2 = 22 is cut to 18, 27 / 2 gives 13.5 and 34 /
    // 2 gives 17.
    float radius;
  };
  const Case cases[] = {
      {"", {0, 0}, 16, 44, 24, 18},         // empty: 2 x pad wide, still a pill
      {"Verify", {0, 34}, 16, 44, 24, 18},  // 44 high: flat ends, radius 18
      {"Save", {0, 0}, 12, 27, 12, 13.5f},  // 27 high: round ends
      {"Done", {132, 34}, 12, 27, 12, 17},  // the minimum size wins
  };
  for (const Case& c : cases) {
    ui::Response r;
    WidgetRig rig(
        [&](toolkit::Context& ctx) { r = ui::glow_pill_button(ctx, c.label, c.min_size, c.font, c.height, c.pad); });
    rig.frame();
    const float text = ui::text_extent(c.label, c.font).x;
    // Width and height are settled separately, each as the larger of the minimum and the content.
    // An empty label with padding 24 is 48 wide.
    EXPECT_FLOAT_EQ(r.rect.width(), std::max(c.min_size.x, text + 2 * c.pad)) << c.label;
    EXPECT_FLOAT_EQ(r.rect.height(), std::max(c.min_size.y, c.height)) << c.label;
    const auto outlines = rig.shapes<toolkit::RectShape>();
    // The outline is the pill's one rectangle; its gradient fill is a mesh and does not count
    // here.
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_FLOAT_EQ(outlines[0].rounding.nw, c.radius) << c.label;
    EXPECT_EQ(rig.shapes<toolkit::TextShape>().size(), std::string_view(c.label).empty() ? 0u : 1u);
  }
}

TEST(GlowPillButton, ColoursPerThemeAndTheGlowOnHover) {
  for (AppTheme t : kThemes) {
    SCOPED_TRACE(ui::theme_texts(t).name);
    ui::Response r;
    WidgetRig rig([&](toolkit::Context& ctx) { r = ui::small_glow_pill(ctx, "Apply"); });
    rig.theme(t);
    rig.frame();
    const bool dark = t == AppTheme::DarkRosewood;
    // At rest: no glow, the gradient from the hover accent, the theme's outline and label.
    EXPECT_TRUE(rig.shapes<toolkit::MeshShape>().size() == 1);
    const auto body = rig.shapes<toolkit::MeshShape>()[0];
    // The vertices run from top to bottom, so the first one carries the gradient's upper colour.
    EXPECT_EQ(body.vertices.front().color, ui::palette(ui::PaletteRow::AccentHover, t));
    EXPECT_EQ(rig.shapes<toolkit::RectShape>()[0].stroke.color,
              (dark ? toolkit::Color{38, 38, 38, 38} : ui::palette(ui::PaletteRow::AccentHover, t)));
    EXPECT_EQ(rig.shapes<toolkit::TextShape>()[0].color, ui::palette(ui::PaletteRow::OnAccentText, t));
    // Hovered for 0.12 s: the glow reaches full blur and alpha 50 (70 dark).
    rig.move(middle(r.rect));
    // 0.2 s is 12 frames at 60 per second, enough to carry the animation past its end.
    rig.wait(0.2);
    const auto meshes = rig.shapes<toolkit::MeshShape>();
    ASSERT_EQ(meshes.size(), 2u);
    // The glow comes first in the list because it is painted beneath the pill.
    const toolkit::Color glow = meshes[0].vertices[0].color;
    EXPECT_EQ(glow.a, dark ? 70 : 50);
    float lowest = 0;
    // Y grows downwards, so the lowest point on screen is the one with the greatest y.
    for (const auto& v : meshes[0].vertices) lowest = std::max(lowest, v.pos.y);
    // The response keeps the unmoved rectangle, while the hovered pill is drawn 2 further down.
    // The glow therefore ends at bottom + 2 + 9.
    EXPECT_NEAR(lowest - r.rect.bottom - 2, 9, 0.01);  // half the blur of 18 below the moved pill
    // Leaving shrinks it back.
    rig.move({590, 490});
    rig.wait(0.2);
    EXPECT_EQ(rig.shapes<toolkit::MeshShape>().size(), 1u);
  }
}

TEST(ColorSwatchButton, ChipAndRingPerTheme) {
  struct Case {
    AppTheme theme;
    bool selected;
    toolkit::Stroke ring;
  };
  const Case cases[] = {
      {AppTheme::DarkRosewood, true, {2, toolkit::hex_color(0xDCBE8C)}},
      {AppTheme::DarkRosewood, false, {1, toolkit::hex_color(0x3C3228)}},
      {AppTheme::Nocturn, true, {2, toolkit::hex_color(0x1C69C4)}},
      {AppTheme::IvoryWhite, false, {1, toolkit::hex_color(0xD2D2D7)}},
  };
  for (const Case& c : cases) {
    ui::Response r;
    // The top byte is the alpha and the lowest byte is red. Premultiplying gives 255 x 128/255 =
    // 128 for red, beside the alpha of 128.
    WidgetRig rig([&](toolkit::Context& ctx) { r = ui::color_swatch_button(ctx, "red", 0x80'0000FFu, c.selected); });
    rig.theme(c.theme);
    rig.frame();
    const auto rects = rig.shapes<toolkit::RectShape>();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(r.rect.width(), 18);
    EXPECT_EQ(rects[0].fill, (toolkit::Color{128, 0, 0, 128}));  // half-transparent red, premultiplied
    // The chip is inset by 2 and the ring by 1, so the ring runs around the chip inside the 18
    // wide button.
    EXPECT_EQ(rects[0].rect.left, r.rect.left + 2);
    EXPECT_EQ(rects[1].stroke, c.ring);
    EXPECT_EQ(rects[1].rect.left, r.rect.left + 1);
  }
  // A transparent colour leaves only the ring.
  WidgetRig rig([&](toolkit::Context& ctx) { ui::color_swatch_button(ctx, "none", 0, false); });
  rig.frame();
  // The chip keeps its place as the first rectangle, only with alpha 0, so the ring's index does
  // not shift.
  EXPECT_EQ(rig.shapes<toolkit::RectShape>()[0].fill.a, 0);
}

TEST(ThemedDialogButton, StyleRecordAndMeasures) {
  const ui::ButtonStyle style{toolkit::hex_color(0x141110), toolkit::hex_color(0xF2DDB8), toolkit::hex_color(0x5A4A38),
                              13, false};
  ui::Response r;
  WidgetRig rig([&](toolkit::Context& ctx) { r = ui::themed_dialog_button("Cancel", style).show(ctx); });
  rig.frame();
  const auto rect = rig.shapes<toolkit::RectShape>().at(0);
  EXPECT_EQ(rect.fill, style.fill);
  EXPECT_EQ(rect.stroke, (toolkit::Stroke{1, style.stroke_color}));
  EXPECT_FLOAT_EQ(rect.rounding.nw, 18);
  EXPECT_FLOAT_EQ(r.rect.height(), 44);
  EXPECT_EQ(rig.shapes<toolkit::TextShape>().at(0).color, style.text_color);

  const auto badge = ui::measure_audition_badge(toolkit::hex_color(0x225438));
  // The width is the two texts plus 17 between them and 8 more. It is built from the measured
  // extents, so it follows the font.
  EXPECT_FLOAT_EQ(badge.width, badge.audition.extent.x + 17 + badge.exp.extent.x + 8);
  // The colour passed in is a different one, so this text has a fixed colour of its own.
  EXPECT_EQ(badge.exp.color, toolkit::hex_color(0x342006));
  EXPECT_EQ(badge.audition.size, 10);
}

TEST(AccentGlowColor, RestAndFullHover) {
  for (AppTheme t : kThemes) {
    const auto [top, bottom] = ui::accent_glow_color(t, 0);
    EXPECT_EQ(top, ui::palette(ui::PaletteRow::AccentHover, t));
    EXPECT_EQ(bottom,
              t == AppTheme::DarkRosewood ? toolkit::hex_color(0xB4763A) : ui::palette(ui::PaletteRow::Accent, t));
  }
  // Hover is scaled by 0.6 and clamped: t = 2 is x = 1.
  EXPECT_EQ(ui::accent_glow_color(AppTheme::Nocturn, 2).first, (toolkit::Color{70, 150, 240, 255}));
  // A hover of 0.5 is scaled to 0.3, which lifts the lower colour from the accent (148, 85, 23) to
  // (159, 95, 28).
  EXPECT_EQ(ui::accent_glow_color(AppTheme::SonataGold, 0.5f).second, (toolkit::Color{159, 95, 28, 255}));
}

TEST(GradientRectMesh, RowsEvenlySpacedDownTheEndsAndAtMostTenApartBetween) {
  struct Case {
    float radius;
    std::vector<float> first_rows;  // the first rows' heights
    std::size_t rows;
  };
  // 100 by 60: radius 10 gives 21 rows on each end, 20 .. 50 between them
  // (40 points in 4 steps), the shared rows at 10 and 50 kept once; radius 0
  // gives plain rows 10 apart.
  const Case cases[] = {{10, {0, 0.5f, 1, 1.5f}, 21 + 4 + 20}, {0, {0, 10, 20, 30}, 7}};
  // With radius 10 the upper end has rows 0, 0.5 up to 10, which are 21. Four more at 20, 30, 40
  // and 50 reach the lower end, whose remaining 20 rows finish the 45.
  for (const Case& c : cases) {
    const auto shapes = ui::gradient_rect_mesh({0, 0, 100, 60}, c.radius, toolkit::rgb(0, 0, 0), toolkit::rgb(0, 0, 0));
    const auto& mesh = std::get<toolkit::MeshShape>(shapes.at(0).kind);
    // Each row has two vertices, the left one at an even index and the right one after it, so row
    // i starts at vertex 2 x i.
    ASSERT_EQ(mesh.vertices.size(), 2 * c.rows) << c.radius;
    for (std::size_t i = 0; i < c.first_rows.size(); ++i)
      EXPECT_NEAR(mesh.vertices[2 * i].pos.y, c.first_rows[i], 1e-4f) << c.radius;
    EXPECT_FLOAT_EQ(mesh.vertices.back().pos.y, 60);
    for (std::size_t i = 2; i < mesh.vertices.size(); i += 2)
      EXPECT_LE(mesh.vertices[i].pos.y - mesh.vertices[i - 2].pos.y, 10.0001f);
    // The triangles of row k: (2k-2, 2k-1, 2k) and (2k-1, 2k+1, 2k).
    ASSERT_GE(mesh.indices.size(), 12u);
    // Each gap between two rows is a quad of two triangles. These twelve indices cover the first
    // two gaps.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 12),
              (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));
  }
  // Inside the corner the row is pulled in along the arc: 5 below the top
  // with radius 10, 10 - sqrt(100 - 25) from each side.
  const auto shapes = ui::gradient_rect_mesh({0, 0, 100, 60}, 10, {}, {});
  const auto& mesh = std::get<toolkit::MeshShape>(shapes.at(0).kind);
  // Vertices 20 and 21 are row 10, at y = 10 x 0.5 = 5. The inset is 10 - 8.66 = 1.34, so the row
  // runs from 1.34 to 98.66.
  EXPECT_NEAR(mesh.vertices[20].pos.x, 10 - std::sqrt(75.0f), 1e-4f);
  EXPECT_NEAR(mesh.vertices[21].pos.x, 100 - (10 - std::sqrt(75.0f)), 1e-4f);
  EXPECT_FLOAT_EQ(mesh.vertices[40].pos.x, 0) << "the arc ends at the side";
}

TEST(GradientRectMesh, RowsBlendFromTopToBottom) {
  // A rectangle with no width yields no shape at all, not an empty mesh.
  EXPECT_TRUE(ui::gradient_rect_mesh({0, 0, 0, 10}, 4, {}, {}).empty());
  const auto shapes = ui::gradient_rect_mesh({0, 0, 100, 40}, 50, toolkit::rgb(0, 0, 0), toolkit::rgb(200, 100, 0));
  ASSERT_EQ(shapes.size(), 1u);
  const auto& mesh = std::get<toolkit::MeshShape>(shapes[0].kind);
  // The radius is limited to half the shorter side: the rows at the top are pulled in by 20.
  EXPECT_FLOAT_EQ(mesh.vertices[0].pos.x, 20);
  EXPECT_EQ(mesh.vertices[0].color, toolkit::rgb(0, 0, 0));
  EXPECT_EQ(mesh.vertices.back().color, toolkit::rgb(200, 100, 0));
  // The two ends meet at y = 20 with nothing between them, so a shared row kept twice would appear
  // here as a gap of 0.
  for (std::size_t i = 2; i < mesh.vertices.size(); i += 2)
    EXPECT_GT(mesh.vertices[i].pos.y - mesh.vertices[i - 2].pos.y, 0.0099f);
  // Six indices for each gap between rows, and there is one gap fewer than there are rows.
  EXPECT_EQ(mesh.indices.size(), (mesh.vertices.size() / 2 - 1) * 6);
}

}  // namespace tolvarine::client::ui
