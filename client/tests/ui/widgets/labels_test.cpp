// The small themed text widgets, hover texts and the font lists.
#include <gtest/gtest.h>

#include "tolvarine/client/ui/fonts/fallback.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;

namespace tolvarine::client::ui {

TEST(ChoiceChip, ColoursByStateAndTheme) {
  struct Case {
    // Empty means that the rig's theme is left alone, so that row also pins which colours a chip
    // has by default.
    std::optional<AppTheme> theme;
    bool selected;
    toolkit::Color fill, text, outline;
  };
  const Case cases[] = {
      {std::nullopt, false, toolkit::hex_color(0xFAF5ED), toolkit::hex_color(0x635546),
       toolkit::hex_color(0xD8C8B0)},  // Sonata Gold
      {AppTheme::DarkRosewood, false, toolkit::hex_color(0x141110), toolkit::hex_color(0x968E84),
       toolkit::hex_color(0x5A4A38)},
      {AppTheme::Nocturn, false, toolkit::hex_color(0xF8FBFF), toolkit::hex_color(0x4A5E76),
       toolkit::hex_color(0xCCDAEA)},
      {AppTheme::DarkRosewood, true, toolkit::hex_color(0xD2A05C), toolkit::hex_color(0x261A0E),
       toolkit::hex_color(0xE8B665)},
      {AppTheme::IvoryWhite, true, toolkit::hex_color(0x56565A), toolkit::hex_color(0xFFFFFF),
       toolkit::hex_color(0x76767C)},
  };
  for (const Case& c : cases) {
    ui::Response r;
    WidgetRig rig([&](toolkit::Context& ctx) { r = ui::choice_chip(ctx, "Strings", c.selected); });
    if (c.theme) rig.theme(*c.theme);
    rig.frame();
    // at(0) throws when nothing was drawn, which fails the test instead of reading past the end of
    // an empty list.
    const auto rect = rig.shapes<toolkit::RectShape>().at(0);
    EXPECT_EQ(rect.fill, c.fill);
    EXPECT_EQ(rect.stroke, (toolkit::Stroke{1, c.outline}));
    // 17 is half of the 34-point minimum height checked below, so a chip of exactly that height
    // has fully round ends.
    EXPECT_FLOAT_EQ(rect.rounding.nw, 17);
    const auto text = rig.shapes<toolkit::TextShape>().at(0);
    EXPECT_EQ(text.color, c.text);
    EXPECT_EQ(text.size, 13);
    EXPECT_GE(r.rect.height(), 34);
  }
}

// Runs the same steps for both forms, taking the expected text size and the greatest line width
// from the form itself.
TEST(HoverText, DueAfterTheRestThenWrappedInTheForm) {
  const std::string long_text =
      "Sound an alert if the page is turned before the dwell time, so that a rushed turn is noticed at once.";
  for (const ui::HoverTextForm form : {ui::kSmallHoverText, ui::kWideHoverText}) {
    ui::Response r;
    WidgetRig rig([&](toolkit::Context& ctx) {
      r = ui::add_widget("target", {60, 20}, ui::Sense::Click);
      ui::show_hover_text(ctx, r, long_text, form);
    });
    rig.theme(AppTheme::DarkRosewood);
    rig.frame();
    // The pointer goes to the rect that the frame before filled in, so that frame has to run
    // first. Nothing may show after a wait of 0.2 and the text must show after another 0.2, which
    // puts the delay between the two.
    rig.move(middle(r.rect));
    rig.wait(0.2);
    EXPECT_TRUE(rig.shapes<toolkit::TextShape>().empty());  // the pointer has not rested long enough
    rig.wait(0.2);
    const auto lines = rig.shapes<toolkit::TextShape>();
    // More than one line proves that the text was wrapped; with a single line the width check in
    // the loop would say little about wrapping.
    ASSERT_GT(lines.size(), 1u);
    for (const auto& line : lines) {
      EXPECT_EQ(line.size, form.size);
      EXPECT_EQ(line.color, toolkit::hex_color(0xF2DDB8));
      // The width is measured in the Serif family at the form's size, since another face would
      // give other widths and the limit would mean nothing.
      EXPECT_LE(ui::text_extent(line.text, form.size, rig.context().family("Serif")).x, form.max_width);
    }
    EXPECT_GE(lines[0].pos.y, r.rect.bottom + 4);
    // Leaving the widget hides it.
    rig.move({590, 490});
    EXPECT_TRUE(rig.shapes<toolkit::TextShape>().empty());
  }
}

TEST(HoverText, OpensAboveWhenItDoesNotFitBelow) {
  std::string text;
  for (int i = 0; i < 8; ++i)
    text += "Sound an alert if the page is turned before the dwell time, so that it is noticed. ";
  // The widget is 20 high. At top 20 it ends at 40 and leaves 560 points of a 600-point screen, so
  // the text opens below; at 470 it ends at 490 and leaves only 110, too little for eight wrapped
  // sentences.
  const struct {
    float top;
    bool above;
  } cases[] = {{20, false}, {470, true}};
  for (const auto& c : cases) {
    ui::Response r;
    WidgetRig rig([&](toolkit::Context& ctx) {
      ImGui::SetCursorScreenPos(ImVec2(20, c.top));
      r = ui::add_widget("target", {60, 20}, ui::Sense::Click);
      ui::wide_hover_text(ctx, r, text);
    });
    rig.frame();
    rig.move(middle(r.rect));
    rig.wait(0.5);
    const auto lines = rig.shapes<toolkit::TextShape>();
    ASSERT_GT(lines.size(), 1u) << c.top;
    // A text shape's position is its top, so the last line's height is added to get the bottom of
    // the whole block. That bottom must stay 4 points clear of the widget when the text opens
    // above.
    const float last_bottom = lines.back().pos.y + ui::text_extent(lines.back().text, 12).y;
    if (c.above) EXPECT_LE(last_bottom, r.rect.top - 4) << "on a 600-point screen";
    else EXPECT_GE(lines.front().pos.y, r.rect.bottom + 4);
  }
}

TEST(SerifTextField, HeightOutlineAndSerifFamily) {
  std::string text = "Room";
  ui::Response r;
  WidgetRig rig([&](toolkit::Context& ctx) { r = ui::serif_text_field(ctx, "code", 180, text); });
  rig.theme(AppTheme::Nocturn);
  rig.frame();
  EXPECT_FLOAT_EQ(r.rect.width(), 180);
  EXPECT_FLOAT_EQ(r.rect.height(), 28);
  EXPECT_EQ(rig.shapes<toolkit::RectShape>().at(0).stroke, (toolkit::Stroke{1, toolkit::hex_color(0xCCDAEA)}));
  rig.click(middle(r.rect));
  EXPECT_TRUE(r.focused);
  // After the click the pointer is over the field as well as the focus being in it, so this also
  // shows that the outline of a focused field wins over that of a hovered one.
  EXPECT_EQ(rig.shapes<toolkit::RectShape>().at(0).stroke, (toolkit::Stroke{1, toolkit::hex_color(0x2D82E6)}));
  EXPECT_TRUE(ui::serif_font(rig.context(), 12.5f).serif);
  // Before any fonts: the proportional family (none yet) at the same size.
  toolkit::Context bare;
  // A context that has had no fonts loaded must still return a usable font description: the serif
  // flag is off, but the size asked for is kept.
  const auto fallback = ui::serif_font(bare, 12.5f);
  EXPECT_FALSE(fallback.serif);
  EXPECT_EQ(fallback.size, 12.5f);
}

TEST(FontCandidatePaths, PerPlatformOrder) {
  const auto windows = ui::font_candidate_paths(ui::FontPlatform::Windows);
  // The count is asserted before the entries are read, so a shorter list stops the test here
  // instead of being indexed past its end. The positions matter as well as the contents, because
  // the order of the candidates is part of what is checked.
  ASSERT_EQ(windows.size(), 11u);
  EXPECT_EQ(windows[0].path.string(), "C:\\Windows\\Fonts\\YuGothM.ttc");
  EXPECT_EQ(windows[2].path.string(), "C:\\Windows\\Fonts\\msgothic.ttc");
  EXPECT_EQ(windows[2].script, ui::ScriptClass::Japanese);
  EXPECT_EQ(windows[7].script, ui::ScriptClass::Korean);
  const auto mac = ui::font_candidate_paths(ui::FontPlatform::MacOS);
  ASSERT_EQ(mac.size(), 7u);
  EXPECT_EQ(mac[0].path.string(),
            "/System/Library/Fonts/\u30D2\u30E9\u30AE\u30CE\u89D2\u30B4\u30B7\u30C3\u30AF W3.ttc");
  EXPECT_EQ(ui::font_candidate_paths(ui::FontPlatform::Linux).size(), 33u);
}

TEST(HoverText, TheDisabledFormShowsOnlyOnADisabledWidget) {
  for (bool enabled : {false, true}) {
    ui::Response r;
    WidgetRig rig([&](toolkit::Context& ctx) {
      // BeginDisabled is called in both passes, with false for the enabled one, because ImGui
      // needs each EndDisabled to have its matching begin.
      ImGui::BeginDisabled(!enabled);
      r = ui::add_widget("row", {120, 20}, ui::Sense::Hover);
      ui::disabled_hover_text(ctx, r, enabled, "Only the host can change the part map");
      ImGui::EndDisabled();
    });
    rig.frame();
    rig.move(middle(r.rect));
    rig.wait(0.4);
    const auto texts = rig.shapes<toolkit::TextShape>();
    // The expectation reads both ways: an enabled widget must show no text, a disabled one must
    // show some. For the enabled one the size loop below has nothing to go through.
    EXPECT_EQ(texts.empty(), enabled);
    for (const auto& t : texts) EXPECT_EQ(t.size, 12);  // the wide form
  }
}

}  // namespace tolvarine::client::ui
