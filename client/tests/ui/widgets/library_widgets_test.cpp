// The themed widgets the library screens share: captions, hints, list and
// title rows, the enabled pill, the gradient quad and the windows' shadow.
#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;
using ui::PaletteRow;

namespace tolvarine::client::ui {

namespace {

// Smallest rectangle around the mesh's vertices. The start values are inverted, left and top huge
// and right and bottom hugely negative, so the first vertex sets all four sides. A mesh without
// vertices returns that inverted rectangle, so callers check for one first.
Rect bounds_of(const toolkit::MeshShape& mesh) {
  Rect b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const auto& v : mesh.vertices) {
    b.left = std::min(b.left, v.pos.x);
    b.top = std::min(b.top, v.pos.y);
    b.right = std::max(b.right, v.pos.x);
    b.bottom = std::max(b.bottom, v.pos.y);
  }
  return b;
}

}  // namespace

TEST(LetterSpacing, AThinSpaceBetweenEveryTwoCharactersAndTheCaseKept) {
  // The empty and the one-letter text have no gap to fill and come back unchanged. A space counts
  // as a character too, so the word gap in "Major keys" becomes thin space, space, thin space.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"A", "A"},
      {"Major keys", "M\u2009a\u2009j\u2009o\u2009r\u2009 \u2009k\u2009e\u2009y\u2009s"},
      {"\u00c9t\u00e9", "\u00c9\u2009t\u2009\u00e9"},  // characters, not bytes
  };
  for (const auto& [text, spaced] : cases) EXPECT_EQ(ui::letter_spaced(text), spaced) << text;
}

TEST(CaptionChip, IndentedAccentTextAndAPaperPillOnlyInSpruce) {
  for (AppTheme theme : {AppTheme::SonataGold, AppTheme::DarkRosewood, AppTheme::Spruce}) {
    Rect caption;
    WidgetRig rig([&](toolkit::Context& c) { caption = ui::caption_chip(c, "Notes"); });
    rig.theme(theme);
    rig.frame();
    // The whole list is compared, so the caption must be the only text drawn, as one shape holding
    // the spaced letters and not one shape per letter.
    const std::vector<toolkit::TextShape> caption_text = {
        {{caption.left, caption.top}, "N\u2009o\u2009t\u2009e\u2009s", 11, ui::palette(PaletteRow::Accent, theme)}};
    EXPECT_EQ(rig.shapes<toolkit::TextShape>(), caption_text);
    // ImGui::GetStyle reads whichever ImGui context is current, so the rig's own has to be made
    // current before its padding is read.
    rig.context().make_current();
    EXPECT_FLOAT_EQ(caption.left, ImGui::GetStyle().WindowPadding.x + 8);  // the indent
    const auto rects = rig.shapes<toolkit::RectShape>();
    if (theme != AppTheme::Spruce) {
      EXPECT_TRUE(rects.empty()) << static_cast<int>(theme);
      continue;
    }
    // The pill: fill then outline, the caption grown by 8 by 4, never rounder than 12.
    ASSERT_EQ(rects.size(), 2u);
    // The 8 points added on the left equal the caption's indent, so the pill's left edge falls
    // exactly on the window's padding.
    const Rect pill{caption.left - 8, caption.top - 4, caption.right + 8, caption.bottom + 4};
    // A pill 20 points high would get a radius of 10, while from 24 points up the limit of 12
    // holds.
    const float radius = std::min(pill.height() / 2, 12.0f);
    EXPECT_EQ(rects[0].rect, pill);
    EXPECT_FLOAT_EQ(rects[0].rounding.nw, radius);
    EXPECT_EQ(rects[0].fill, (toolkit::Color{250, 245, 237, 255}));
    EXPECT_EQ(rects[1].stroke.color, (toolkit::Color{216, 200, 176, 255}));
    // The outline is a second rectangle with a fully transparent fill, so it does not cover the
    // fill drawn before it.
    EXPECT_EQ(rects[1].fill.a, 0);
    const auto lines = rig.shapes<toolkit::LineShape>();
    ASSERT_FALSE(lines.empty());
    // A line runs one point below the pill's top edge and starts where the rounded corner ends, so
    // it does not stick out past the curve.
    EXPECT_FLOAT_EQ(lines[0].a.y, pill.top + 1);
    EXPECT_FLOAT_EQ(lines[0].a.x, pill.left + radius);
  }
}

TEST(SerifHintText, MutedSerifItalicAtTwelveAndAHalf) {
  for (AppTheme theme : {AppTheme::SonataGold, AppTheme::Nocturn}) {
    std::optional<ui::HintText> hint;
    std::string face;
    WidgetRig rig([&](toolkit::Context& c) {
      hint = ui::serif_hint_text(c, "Page");
      // family may return null, and then face stays empty and the comparison below fails without a
      // null being dereferenced. The name is that of the first font source merged into the family.
      if (ImFont* italic = c.family(std::string(ui::kSerifItalic))) face = italic->ConfigData[0].Name;
    });
    rig.theme(theme);
    rig.frame();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(rig.shapes<toolkit::TextShape>().empty());  // it adds nothing
    EXPECT_EQ(hint->text, "Page");
    EXPECT_EQ(hint->size, 12.5f);
    EXPECT_EQ(hint->family, "Serif Italic");
    EXPECT_EQ(face, "Serif Italic EBGaramondItalic");
    EXPECT_EQ(hint->color, ui::palette(PaletteRow::MutedText, theme));
    EXPECT_EQ(hint->at({3, 4}), (toolkit::TextShape{{3, 4}, "Page", 12.5f, hint->color, "Serif Italic"}));
  }
}

TEST(ThemedListRow, ColoursBarAndLabelByStateAndTheme) {
  struct Case {
    AppTheme theme;
    bool selected, hovered;
    std::optional<toolkit::Color> fill;  // none: no background
    toolkit::Color label;
    float label_x;
  };
  // The first fill worked out: red is 0.86 * 250 + 0.14 * 148 = 235.7, so 236; green 0.86 * 245 +
  // 0.14 * 85 = 222.6, so 223; blue 0.86 * 237 + 0.14 * 23 = 207.0, so 207. The Dark Rosewood fill
  // is instead a translucent accent with alpha 45, left to blend with what is behind it.
  const Case cases[] = {
      // 14 % of the accent (#945517) over the card surface (#FAF5ED).
      {AppTheme::SonataGold, true, false, toolkit::Color{236, 223, 207, 255}, toolkit::hex_color(0x945517), 15},
      {AppTheme::DarkRosewood, true, true, toolkit::premultiplied(0xD2, 0xA0, 0x5C, 45), toolkit::hex_color(0xE8B665),
       15},
      {AppTheme::Nocturn, false, true, toolkit::hex_color(0xE8F0F8), toolkit::hex_color(0x0E1A2A), 12},
      {AppTheme::IvoryWhite, false, false, std::nullopt, toolkit::hex_color(0x1C1C1F), 12},
  };
  for (const Case& c : cases) {
    ui::Response r;
    WidgetRig rig([&](toolkit::Context& ctx) { r = ui::themed_list_row(ctx, "Appearance", c.selected); });
    rig.theme(c.theme);
    rig.frame();
    const Point centre = middle(r.rect);
    // The row is 34 high, so its edge is 17 from the centre and a pointer 100 lower is clearly
    // outside it.
    rig.move({centre.x, centre.y + (c.hovered ? 0.0f : 100.0f)});
    EXPECT_FLOAT_EQ(r.rect.height(), 34);
    const auto rects = rig.shapes<toolkit::RectShape>();
    const auto texts = rig.shapes<toolkit::TextShape>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].size, 14);
    EXPECT_EQ(texts[0].color, c.label) << static_cast<int>(c.theme);
    EXPECT_FLOAT_EQ(texts[0].pos.x, r.rect.left + c.label_x);
    if (!c.fill) {
      EXPECT_TRUE(rects.empty());
      continue;
    }
    // A selected row draws its background and then the accent bar; a row that is only hovered
    // draws the background alone. The order matters, since the entries are read by index.
    ASSERT_EQ(rects.size(), c.selected ? 2u : 1u);
    EXPECT_EQ(rects[0].rect, r.rect);
    EXPECT_EQ(rects[0].fill, *c.fill) << static_cast<int>(c.theme);
    EXPECT_FLOAT_EQ(rects[0].rounding.nw, 8);
    EXPECT_EQ(rects[0].stroke.color, ui::palette(c.selected ? PaletteRow::Accent : PaletteRow::Border, c.theme));
    if (c.selected) {
      const float cy = middle(r.rect).y;
      // The bar is 3 wide and 14 high, centred on the row. It ends 7 points in, which leaves 8
      // before a selected label at 15; without the bar the label starts at 12.
      EXPECT_EQ(rects[1].rect, (Rect{r.rect.left + 4, cy - 7, r.rect.left + 7, cy + 7}));
      EXPECT_EQ(rects[1].fill, ui::palette(PaletteRow::Accent, c.theme));
    }
  }
  // A click on the row is its response's.
  bool clicked = false;
  ui::Response r;
  WidgetRig rig([&](toolkit::Context& ctx) {
    r = ui::themed_list_row(ctx, "Audio", false);
    // Each frame overwrites r, so a click reported in one frame would be lost by a later one. The
    // flag gathers it with |= and keeps it.
    clicked |= r.clicked;
  });
  rig.frame();
  rig.click(middle(r.rect));
  EXPECT_TRUE(clicked);
}

TEST(CardTitleRow, TheIconGetsItsSquareAndThePaletteThenTheTitle) {
  std::optional<Rect> square;
  ui::PaletteColours given{};
  ui::Response after;
  WidgetRig rig([&](toolkit::Context& c) {
    ui::card_title_row(c, "Invitations", [&](toolkit::Context&, Rect at, const ui::PaletteColours& colours) {
      square = at;
      given = colours;
    });
    // A widget placed straight after the row shows where the layout cursor was left, which is how
    // the space under the row is measured.
    after = ui::add_widget("after", {10, 10}, ui::Sense::Hover);
  });
  rig.theme(AppTheme::Nocturn);
  rig.frame();
  ASSERT_TRUE(square);
  EXPECT_FLOAT_EQ(square->width(), 26);
  EXPECT_FLOAT_EQ(square->height(), 26);
  // The palette is indexed by the numeric value of the row, so the callback can pick any colour of
  // the theme without looking the theme up.
  EXPECT_EQ(given[static_cast<std::size_t>(PaletteRow::Accent)], toolkit::hex_color(0x1C69C4));
  EXPECT_EQ(given[static_cast<std::size_t>(PaletteRow::Field)], toolkit::hex_color(0xE2ECF6));
  const auto texts = rig.shapes<toolkit::TextShape>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].size, 17);
  EXPECT_EQ(texts[0].color, toolkit::hex_color(0x0E1A2A));
  EXPECT_FLOAT_EQ(texts[0].pos.x, square->right + 8);
  // 4 points of space under the row.
  EXPECT_GE(after.rect.top, square->bottom + 4);
}

TEST(EnabledPillButton, ADisabledPillIsFadedAndReportsNoClick) {
  for (bool enabled : {true, false}) {
    ui::Response r;
    bool clicked = false;
    WidgetRig rig([&](toolkit::Context& c) {
      r = ui::enabled_pill_button(c, enabled, "Save");
      clicked |= r.clicked;
    });
    rig.frame();
    EXPECT_FLOAT_EQ(r.rect.height(), 27);
    // The pill is as wide as its label at size 12 plus 24 points. With the tolerance of 0.01 the
    // padding is checked without asking for exact float equality.
    EXPECT_NEAR(r.rect.width(), ui::text_extent("Save", 12).x + 24, 0.01);
    rig.click(middle(r.rect));
    EXPECT_EQ(clicked, enabled);
    const auto texts = rig.shapes<toolkit::TextShape>();
    ASSERT_EQ(texts.size(), 1u);
    // Compares two truths: an enabled label must be fully opaque, and a disabled one may have any
    // alpha below 255.
    EXPECT_EQ(texts[0].color.a == 255, enabled);
  }
}

TEST(AddGradientQuad, AppendsFourVerticesAndTwoTrianglesAfterWhatIsThere) {
  toolkit::MeshShape mesh;
  const toolkit::Color a{200, 100, 0, 200}, b{};
  ui::add_gradient_quad(mesh, a, b, {{0, 0}, {10, 0}}, {{2, 5}, {8, 5}});
  ui::add_gradient_quad(mesh, b, a, {{0, 9}, {1, 9}}, {{0, 10}, {1, 10}});
  ASSERT_EQ(mesh.vertices.size(), 8u);
  // Each quad uses the pattern 0, 1, 2, 0, 2, 3 shifted by the number of vertices already there.
  // The second starts at 4 and so gives 4, 5, 6, 4, 6, 7; without the shift it would draw the
  // first quad again.
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  // p0, p1 in the first colour, then q1, q0 in the second.
  EXPECT_EQ(mesh.vertices[0], (toolkit::MeshVertex{{0, 0}, {}, a}));
  EXPECT_EQ(mesh.vertices[1], (toolkit::MeshVertex{{10, 0}, {}, a}));
  // The second edge is passed from left to right but stored from right to left, so the four
  // corners run around the outline: (0, 0), (10, 0), (8, 5), (2, 5). Stored as passed, the two
  // triangles would cross instead of filling the quad.
  EXPECT_EQ(mesh.vertices[2], (toolkit::MeshVertex{{8, 5}, {}, b}));
  EXPECT_EQ(mesh.vertices[3], (toolkit::MeshVertex{{2, 5}, {}, b}));
}

TEST(WindowShadow, AFramedWindowCastsItsThemesShadowFromJustBehindIt) {
  for (AppTheme theme : {AppTheme::DarkRosewood, AppTheme::IvoryWhite}) {
    Rect window;
    WidgetRig rig([&](toolkit::Context& c) {
      if (frame::begin_modal(c, "shadowed_modal", theme, 200)) {
        ui::space(100);
        // Read inside the modal, while it is the current window, and rewritten in each frame, so
        // the checks below use the geometry of the last one.
        const ImGuiWindow* w = ImGui::GetCurrentWindow();
        window = {w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
      }
      frame::end_modal();
    });
    rig.theme(theme);
    // ImGui sizes a window to its content from what the frame before measured, so several frames
    // are run to let the size and the shadow settle.
    for (int i = 0; i < 3; ++i) rig.frame();
    const frame::ModalFrameStyle style = frame::modal_frame_style(theme);
    // The shadow is known by its reach: it is a mesh that extends below the window's bottom edge.
    // If there is none, the optional stays empty and the ASSERT stops the test.
    std::optional<toolkit::MeshShape> shadow;
    for (const auto& m : rig.shapes<toolkit::MeshShape>())
      if (!m.vertices.empty() && bounds_of(m).bottom > window.bottom) shadow = m;
    ASSERT_TRUE(shadow) << static_cast<int>(theme);
    // Moved 8 down and fading out over the blur around the window.
    const Rect b = bounds_of(*shadow);
    // Half the blur lies outside the moved edge. With a blur of 40 the shadow would start 12 above
    // the window, end 28 below it and reach 20 out to the left, since only the vertical direction
    // is moved.
    EXPECT_NEAR(b.top, window.top + 8 - style.shadow_blur / 2, 1);
    EXPECT_NEAR(b.bottom, window.bottom + 8 + style.shadow_blur / 2, 1);
    EXPECT_NEAR(b.left, window.left - style.shadow_blur / 2, 1);
    std::uint8_t darkest = 0;
    for (const auto& v : shadow->vertices) darkest = std::max(darkest, v.color.a);
    // Somewhere in the mesh the shadow must reach the full alpha of the style, so the fade goes
    // down from that value and never above it.
    EXPECT_EQ(darkest, style.shadow.a);
    // Its window stands right behind the modal's and takes no input.
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    // ImGui keeps its windows in display order from back to front, so the entry before the modal's
    // is the one drawn right behind it.
    int modal = -1;
    for (int i = 0; i < g.Windows.Size; ++i)
      if (std::string_view(g.Windows[i]->Name) == "shadowed_modal") modal = i;
    // Covers two cases: -1 means that the modal was not found, and 0 that nothing is behind it,
    // where modal - 1 would index before the list.
    ASSERT_GT(modal, 0);
    EXPECT_TRUE(std::string_view(g.Windows[modal - 1]->Name).starts_with("##window_shadow_"));
    EXPECT_TRUE(g.Windows[modal - 1]->Flags & ImGuiWindowFlags_NoInputs);
  }
}

}  // namespace tolvarine::client::ui
