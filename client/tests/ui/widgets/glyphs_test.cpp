/*
 * Pins the geometry and colours of the small painted ornaments: person and document glyphs,
 * disclosure triangles, separators and the rosette emblem. Those that need a context are painted
 * in a widget rig and read back as shapes, while the fade mesh and the emblem come from plain
 * functions whose results are examined directly. Many checks pick a shape or vertex by its index,
 * so the order of painting is part of what is tested, and reordering strokes breaks them even if
 * the picture stays the same.
 */
#include "tolvarine/client/ui/widgets/glyphs.hpp"

#include <gtest/gtest.h>

#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;

namespace tolvarine::client::ui {

TEST(Glyphs, StrokesAndExtents) {
  struct Case {
    Rect rect;
    float stroke;
  };
  // The stroke follows the size but not in proportion: 1.6 at 20 would scale to 0.8 at 10 and 2.08
  // at 26, where 1.2 and 1.8 are expected.
  for (const Case& c : {Case{{0, 0, 26, 26}, 1.8f}, Case{{0, 0, 10, 10}, 1.2f}, Case{{0, 0, 20, 20}, 1.6f}}) {
    WidgetRig rig([&](toolkit::Context& ctx) {
      ui::paint_person_glyph(ctx, c.rect, toolkit::rgb(1, 2, 3));
      ui::paint_document_glyph(ctx, c.rect, toolkit::rgb(1, 2, 3));
    });
    rig.frame();
    EXPECT_FLOAT_EQ(rig.shapes<toolkit::CircleShape>().at(0).stroke.width, c.stroke);
    const auto paths = rig.shapes<toolkit::PathShape>();
    // One path for the person, painted first, and two for the document, its page and its fold.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].points.size(), 21u);  // the shoulders' dome
    for (const auto& p : paths) EXPECT_FLOAT_EQ(p.stroke.width, c.stroke);
  }
  // A 20-point document: the page from 3.6 to 16.4, a fold of 0.34 x 12.8.
  WidgetRig rig([&](toolkit::Context& ctx) { ui::paint_document_glyph(ctx, {0, 0, 20, 20}, toolkit::rgb(1, 2, 3)); });
  rig.frame();
  const auto page = rig.shapes<toolkit::PathShape>().at(0);
  EXPECT_TRUE(page.closed);
  EXPECT_FLOAT_EQ(page.points[0].x, 3.6f);
  EXPECT_FLOAT_EQ(page.points[3].y, 16.4f);
  // The page is 16.4 - 3.6 = 12.8 wide and the fold takes 0.34 of that, 4.352. Point 1, where the
  // fold starts on the top edge, is therefore at about 12.05.
  EXPECT_NEAR(page.points[3].x - page.points[1].x, 4.352, 1e-4);

  // Disclosure triangles: 5.6 by 8 collapsed, 8 by 5.6 expanded.
  for (bool expanded : {false, true}) {
    WidgetRig t([&](toolkit::Context& ctx) {
      ui::paint_disclosure_triangle(ctx, {50, 50}, expanded, toolkit::rgb(9, 9, 9));
    });
    t.frame();
    const auto tri = t.shapes<toolkit::PathShape>().at(0);
    // Measures the bounding box, so the order of the corners does not matter. The huge starting
    // values give way to the first point.
    float x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (auto p : tri.points)
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    EXPECT_NEAR(x1 - x0, expanded ? 8 : 5.6, 1e-4);
    EXPECT_NEAR(y1 - y0, expanded ? 5.6 : 8, 1e-4);
    EXPECT_EQ(tri.fill, toolkit::rgb(9, 9, 9));
    // The triangle is fill only; an outline would make it larger than the box measured above.
    EXPECT_EQ(tri.stroke.width, 0);
  }
}

TEST(Glyphs, HairlineAndFadingRule) {
  const struct {
    AppTheme theme;
    toolkit::Color rule;
  } cases[] = {
      {AppTheme::DarkRosewood, {0x45, 0x39, 0x2A, 0x96}},
      {AppTheme::IvoryWhite, {0xA6, 0xA6, 0xAA, 0x96}},
      {AppTheme::Spruce, {0xAA, 0x9E, 0x8A, 0x96}},
      {AppTheme::Nocturn, {0xA1, 0xAC, 0xB9, 0x96}},
  };
  for (const auto& c : cases) {
    Rect hairline, rule;
    WidgetRig rig([&](toolkit::Context& ctx) {
      ImGui::PushItemWidth(300);
      // The child window fixes the available width at 300, which both separators are expected to
      // fill.
      ImGui::BeginChild("column", ImVec2(300, 100));
      hairline = ui::hairline_separator(ctx);
      rule = ui::fading_rule(ctx);
      ImGui::EndChild();
    });
    rig.theme(c.theme);
    rig.frame();
    EXPECT_FLOAT_EQ(hairline.width(), 300);
    EXPECT_FLOAT_EQ(hairline.height(), 1);
    // One colour for all themes, unlike the rule's, which comes from the case.
    EXPECT_EQ(rig.shapes<toolkit::RectShape>().at(0).fill, toolkit::premultiplied(0x5A, 0x49, 0x12, 0x28));
    EXPECT_FLOAT_EQ(rule.height(), 13);
    const auto bands = rig.shapes<toolkit::MeshShape>();
    ASSERT_EQ(bands.size(), 6u);
    // Vertex 0 is the transparent left end and vertex 2 the point where the full colour is
    // reached, 0.18 x 300 = 54 further right.
    EXPECT_EQ(bands[0].vertices[2].color, c.rule);
    EXPECT_EQ(bands[0].vertices[0].color.a, 0);
    // Vertex 1 is the lower left corner, so the last of the six bands ends at 12.6, within the
    // rule's height of 13.
    EXPECT_NEAR(bands[5].vertices[1].pos.y - rule.top, 12.6, 1e-4);
    EXPECT_NEAR(bands[0].vertices[2].pos.x - rule.left, 0.18 * 300, 1e-3);
  }
}

TEST(Glyphs, FadeBandMesh) {
  const auto mesh = ui::fade_band_mesh({0, 0, 100, 2}, toolkit::rgb(10, 20, 30));
  // Four columns of two vertices, the upper one first, at 0, 18, 82 and 100. The six triangles
  // join neighbouring columns, and the middle pair keeps the full colour.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 4, 5, 6, 5, 7, 6}));
  EXPECT_FLOAT_EQ(mesh.vertices[4].pos.x, 82);
  EXPECT_EQ(mesh.vertices[7].color, (toolkit::Color{}));
}

TEST(Glyphs, TheRosetteEmblem) {
  // Three rings, 24 spokes and, from a radius of 22, six strings.
  const struct {
    float radius, opacity;
    AppTheme theme;
    std::size_t shapes;
  } cases[] = {
      {21, 1, AppTheme::SonataGold, 27}, {22, 1, AppTheme::SonataGold, 33},   {100, 0.5f, AppTheme::DarkRosewood, 33},
      {100, 0, AppTheme::Nocturn, 0},    {100, 0.001f, AppTheme::Nocturn, 0},
  };
  // 3 + 24 = 27 shapes, and 33 with the strings; 21 and 22 stand on either side of that limit. An
  // opacity of 0.001 is only about a quarter of one alpha step, so nothing is made at all.
  for (const auto& c : cases)
    EXPECT_EQ(ui::rosette_emblem_shapes({0, 0}, c.radius, c.opacity, c.theme).size(), c.shapes) << c.radius;
  // Colours by theme; each part at its share of the opacity's alpha.
  const auto shapes = ui::rosette_emblem_shapes({50, 60}, 100, 0.5f, AppTheme::DarkRosewood);
  // The list holds the rings at 0 to 2, the spokes at 3 to 26 and the strings from 27. std::get
  // throws if a shape of another kind stands at the index.
  const auto& outer = std::get<toolkit::CircleShape>(shapes[0].kind);
  EXPECT_EQ(outer.center, (Point{50, 60}));
  EXPECT_FLOAT_EQ(outer.radius, 100);
  EXPECT_FLOAT_EQ(outer.stroke.width, 6) << "0.06 r, at most 6";
  // Half of 255 is 127.5, rounded up to 128; the shares below are taken from it.
  EXPECT_EQ(outer.stroke.color, (toolkit::Color{210, 160, 92, 128}));
  const auto& middle = std::get<toolkit::CircleShape>(shapes[1].kind);
  EXPECT_FLOAT_EQ(middle.radius, 80);
  EXPECT_EQ(middle.stroke.color.a, 102) << "0.8 of 128";
  const auto& spoke = std::get<toolkit::LineShape>(shapes[3].kind);
  // The first spoke points right, from 0.56 to 0.78 of the radius, so it stops short of the middle
  // ring at 80.
  EXPECT_FLOAT_EQ(spoke.a.x, 50 + 56);
  EXPECT_FLOAT_EQ(spoke.b.x, 50 + 78);
  const auto& string = std::get<toolkit::LineShape>(shapes[27].kind);
  EXPECT_FLOAT_EQ(string.a.x, 50 - 55);
  // The string starts 5 above the top of the outer ring, whose radius is 100.
  EXPECT_FLOAT_EQ(string.a.y, 60 - 105);
  // 0.03 x 100 would be 3, so here the limit decides.
  EXPECT_FLOAT_EQ(string.stroke.width, 2.2f) << "0.03 r, at most 2.2";
  EXPECT_EQ(string.stroke.color, (toolkit::Color{237, 228, 214, 38}));
  EXPECT_EQ(
      std::get<toolkit::CircleShape>(ui::rosette_emblem_shapes({0, 0}, 10, 1, AppTheme::Nocturn)[0].kind).stroke.color,
      (toolkit::Color{14, 26, 42, 255}));
}

}  // namespace tolvarine::client::ui
