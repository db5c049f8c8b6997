// Themed frames, the screen pieces on the themed controls and the export
// precision slider.
#include "tolvarine/client/ui/widgets/frames.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/exports/precision_slider.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/screen_pieces.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;

namespace tolvarine::client::ui {

// The dark theme has a wider and stronger shadow than the two light ones; margins, rounding and
// the shadow's offset are the same for all three. The style depends on the theme alone, so no rig
// is needed.
TEST(ThemedFrames, ModalFrameStylePerTheme) {
  struct Case {
    AppTheme theme;
    toolkit::Color outline, fill;
    float blur;
    std::uint8_t shadow;
  };
  const Case cases[] = {
      {AppTheme::DarkRosewood, {0x6E, 0x59, 0x18, 0x3C}, {0x19, 0x17, 0x15, 0xF5}, 24, 150},
      {AppTheme::Spruce, {0x4B, 0x28, 0x07, 0x3C}, {0xF8, 0xF3, 0xEA, 0xFA}, 20, 50},
      {AppTheme::Nocturn, {0x09, 0x33, 0x65, 0x3C}, {0xF6, 0xF9, 0xFD, 0xFA}, 20, 50},
  };
  for (const Case& c : cases) {
    const auto s = ui::modal_frame_style(c.theme);
    EXPECT_EQ(s.outline, (toolkit::Stroke{1, c.outline}));
    EXPECT_EQ(s.fill, c.fill);
    EXPECT_EQ(s.shadow, (toolkit::SoftShadow{{0, 8}, c.blur, 0, {0, 0, 0, c.shadow}}));
    EXPECT_EQ(s.margin_x, 24);
    EXPECT_EQ(s.margin_y, 20);
    EXPECT_EQ(s.rounding, 12);
  }
}

// Draws the popup and the sign-in button in one body, so the shapes come in that order: text 0 is
// the message and text 1 the button's label.
TEST(ThemedFrames, StatusMessageAndProviderButton) {
  ui::Response r;
  std::optional<toolkit::TextureId> icon;
  WidgetRig rig([&](toolkit::Context& c) {
    ui::status_message_popup(c, "Requested to present");
    r = ui::provider_sign_in_button(c, icon, "Sign in with Apple", ui::apple_button_style());
  });
  rig.theme(AppTheme::IvoryWhite);
  rig.frame();
  rig.frame();
  const auto texts = rig.shapes<toolkit::TextShape>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].size, 16);
  EXPECT_EQ(texts[0].color, toolkit::hex_color(0x121214));
  // That is 94 above the middle of the screen: 100 up to the popup's top, then 6 down.
  EXPECT_NEAR(texts[0].pos.y, rig.context().input().screen.height() / 2 - 100 + 6, 0.5);  // inside a 6-point margin
  // Without its icon the text is centred alone.
  EXPECT_NEAR(texts[1].pos.x + ui::text_extent(texts[1].text, 15).x / 2, middle(r.rect).x, 0.01);
  EXPECT_FLOAT_EQ(r.rect.width(), 320);
  EXPECT_FLOAT_EQ(r.rect.height(), 44);
  // Hovered: at most 35 % toward the warm fill and 50 % toward the brass outline.
  rig.move(middle(r.rect));
  // Gives the hover blend time to reach its end, so that the colours below are fixed values and
  // not a stage on the way.
  rig.wait(0.3);
  const auto rects = rig.shapes<toolkit::RectShape>();
  // The button paints its fill and its outline as two rectangles, in this order.
  EXPECT_EQ(rects[0].fill, (toolkit::Color{0x24, 0x1A, 0x11, 255}));
  EXPECT_EQ(rects[1].stroke.color, (toolkit::Color{0x96, 0x75, 0x4A, 255}));
  // With an icon: a 17-point square 10 before the text.
  icon = reinterpret_cast<toolkit::TextureId>(1);
  // The body holds icon by reference, so the next frame draws it. The id is made up: only the
  // mesh's corners are read, never a texture.
  rig.frame();
  const auto mesh = rig.shapes<toolkit::MeshShape>().at(0);
  // Vertices 0 and 1 are the left and right ends of one edge, so their distance is the icon's
  // width. The text then starts at 17 + 10 = 27 from its left.
  EXPECT_FLOAT_EQ(mesh.vertices[1].pos.x - mesh.vertices[0].pos.x, 17);
  EXPECT_FLOAT_EQ(rig.shapes<toolkit::TextShape>()[1].pos.x - mesh.vertices[0].pos.x, 27);
}

TEST(ScreenPieces, TextsOfTheDialogAndTheBox) {
  EXPECT_EQ(ui::optional_byte_text(true, 0), "0");
  EXPECT_EQ(ui::optional_byte_text(true, 255), "255");
  // The dash replaces the number whenever the flag is false, whatever the byte holds.
  EXPECT_EQ(ui::optional_byte_text(false, 7), "\u2013");
  // The first number picks the wording: 0 and 1 insert, 2 creates. The second is the page count,
  // which decides between "page" and "pages" and does not appear in "Create".
  EXPECT_EQ(ui::blank_page_action_label({2, 5}), "Create");
  EXPECT_EQ(ui::blank_page_action_label({0, 1}), "Insert 1 page");
  EXPECT_EQ(ui::blank_page_action_label({1, 3}), "Insert 3 pages");

  // One page: dragging the number changes nothing and asks for no jump.
  std::uint32_t page = 0;
  std::optional<std::uint32_t> jump;
  bool flag = false;
  WidgetRig rig(
      [&](toolkit::Context& c) { ui::page_number_box(c, page, 1, toolkit::hex_color(0x777777), jump, flag); });
  rig.frame();
  // Just inside the number field: the rig's window has 8-point margins, so this is 4 in and 10
  // down.
  const Point field{12, 18};
  rig.frame({toolkit::PointerMoved{field}});
  rig.frame({toolkit::PointerButtonEvent{field, toolkit::PointerButton::Primary, true, {}}});
  // Ten steps of 10 points, one to a frame, so the widget sees a real drag and not a single leap.
  for (int i = 1; i <= 10; ++i) rig.frame({toolkit::PointerMoved{{field.x + 10.0f * i, field.y}}});
  rig.frame({toolkit::PointerButtonEvent{{field.x + 100, field.y}, toolkit::PointerButton::Primary, false, {}}});
  // Pages count from 0 in the code and from 1 on screen, so page 0 is the only valid one here.
  EXPECT_EQ(page, 0u);
  EXPECT_FALSE(flag);
  EXPECT_EQ(rig.shapes<toolkit::TextShape>().back().text, "/ 1");

  // One click, then typing: the number is taken at once (no double-click).
  {
    std::uint32_t at = 2;
    std::optional<std::uint32_t> asked;
    bool asked_flag = false;
    WidgetRig pages(
        [&](toolkit::Context& c) { ui::page_number_box(c, at, 104, toolkit::hex_color(0x777777), asked, asked_flag); });
    pages.frame();
    pages.click(field);
    pages.frame();
    // Selects the number already in the field, so that "40" replaces it; otherwise the new digits
    // would join the old.
    pages.frame({toolkit::KeyEvent{toolkit::Key::A, true, false, {.ctrl = true}}});
    pages.frame({toolkit::TextEvent{"40"}});
    // Enter completes the entry. The request is read two frames later, so it must outlast the
    // frame that made it.
    pages.frame({toolkit::KeyEvent{toolkit::Key::Enter, true, false, {}}});
    pages.frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
    pages.frame();
    // The typed 40 is the page with index 39.
    EXPECT_EQ(asked, 39u);
    EXPECT_TRUE(asked_flag);
  }

  // The blank-page buttons: Cancel in the theme's style record.
  ui::BlankPageOutcome outcome;
  WidgetRig dialog([&](toolkit::Context& c) { ui::blank_page_dialog_actions(c, {0, 2}, outcome); });
  dialog.theme(AppTheme::Spruce);
  dialog.frame();
  // Cancel is the last rectangle painted by the dialog's buttons.
  const auto cancel = dialog.shapes<toolkit::RectShape>().back();
  EXPECT_EQ(cancel.fill, toolkit::hex_color(0xEADBC0));
  EXPECT_EQ(cancel.stroke.color, toolkit::hex_color(0xC8B69A));
  dialog.click(middle(cancel.rect));
  EXPECT_EQ(outcome.state, ui::BlankPageOutcome::State::Cancelled);
}

// The slider covers 80 to 100. Each drag goes beyond an end to show that the value stops there
// instead of running on or wrapping in its eight bits.
TEST(ExportPrecisionSlider, EndsChangesAndLook) {
  EXPECT_EQ(exports::precision_slider_look(AppTheme::DarkRosewood).idle, toolkit::hex_color(0x3A3127));
  EXPECT_EQ(exports::precision_slider_look(AppTheme::DarkRosewood).label, toolkit::hex_color(0xE8B665));
  EXPECT_EQ(exports::precision_slider_look(AppTheme::IvoryWhite).idle, toolkit::hex_color(0xDEDEE3));
  EXPECT_EQ(exports::precision_slider_look(AppTheme::Nocturn).label, toolkit::hex_color(0x1C69C4));

  std::uint8_t working = 92, kept = 92;
  bool changed = false, enabled = true;
  ui::Response r;
  // working and kept are separate variables: the first follows the slider, the second receives the
  // value to be remembered.
  WidgetRig rig([&](toolkit::Context& c) { r = exports::export_precision_slider(c, working, enabled, kept, changed); });
  rig.frame();
  EXPECT_FLOAT_EQ(r.rect.width(), 376);
  // The percentage is painted last.
  EXPECT_EQ(rig.shapes<toolkit::TextShape>().back().text, "92%");
  // Dragged past the right end: 100, kept and reported.
  const Point start = middle(r.rect);
  rig.frame({toolkit::PointerMoved{start}});
  rig.frame({toolkit::PointerButtonEvent{start, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerMoved{{r.rect.right + 50, start.y}}});
  rig.frame({toolkit::PointerButtonEvent{{r.rect.right + 50, start.y}, toolkit::PointerButton::Primary, false, {}}});
  EXPECT_EQ(working, 100);
  EXPECT_EQ(kept, 100);
  EXPECT_TRUE(changed);
  rig.frame({toolkit::PointerMoved{{r.rect.left - 50, start.y}}});
  // The press lands 1 inside the left end, because a press outside the slider would not take hold
  // of it; the drag then leaves by 50.
  rig.frame({toolkit::PointerButtonEvent{{r.rect.left + 1, start.y}, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerMoved{{r.rect.left - 50, start.y}}});
  rig.frame({toolkit::PointerButtonEvent{{r.rect.left - 50, start.y}, toolkit::PointerButton::Primary, false, {}}});
  EXPECT_EQ(working, 80);
  // Disabled: no label.
  enabled = false;
  // The body reads enabled afresh on each frame, so the same rig now draws the disabled slider.
  rig.frame();
  EXPECT_TRUE(rig.shapes<toolkit::TextShape>().empty());
}

// Checks the header's look in a dark and a light theme, then that one click on the cross is
// reported once.
TEST(ThemedFrames, ModalHeaderTitleAndCloseButton) {
  bool closed = false;
  int closes = 0;
  WidgetRig rig([&](toolkit::Context& ctx) {
    closed = ui::themed_modal_frame(ctx, "About Tolvarine");
    // closed is overwritten on each frame and a click spans several, so the count is what catches
    // the single true.
    closes += closed ? 1 : 0;
  });
  for (AppTheme theme : {AppTheme::DarkRosewood, AppTheme::Nocturn}) {
    rig.theme(theme);
    rig.frame();
    const auto texts = rig.shapes<toolkit::TextShape>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "About Tolvarine");
    EXPECT_EQ(texts[0].size, 24);
    EXPECT_EQ(texts[0].family, "Serif");
    EXPECT_EQ(texts[0].color, ui::palette(ui::PaletteRow::StrongText, theme));
    // The close button: a circle 34 across at the row's right end (the
    // rig's window is 600 wide inside 8-point margins), its cross inset
    // 0.32 of the icon square in the muted text.
    const auto circles = rig.shapes<toolkit::CircleShape>();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_FLOAT_EQ(circles[0].radius, 17);
    // The centre plus the radius of 17 is the circle's right edge, expected at 592.
    EXPECT_NEAR(circles[0].center.x + 17, 600 - 8, 0.5f);
    const auto lines = rig.shapes<toolkit::LineShape>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].stroke, (toolkit::Stroke{1.4f, ui::palette(ui::PaletteRow::MutedText, theme)}));
    const float icon = 0.58f * 34;
    // The icon square is 0.58 x 34 = 19.72 wide. Half of it less the inset of 6.31 puts the
    // cross's first end about 3.55 left of the centre.
    EXPECT_NEAR(lines[0].a.x, circles[0].center.x - icon / 2 + 0.32f * icon, 1e-3f);
  }
  EXPECT_FALSE(closed);
  rig.frame();
  // The circle's centre from the frame just drawn serves as the click target.
  rig.click(rig.shapes<toolkit::CircleShape>().at(0).center);
  EXPECT_EQ(closes, 1) << "true in the one frame of the click";
}

}  // namespace tolvarine::client::ui
