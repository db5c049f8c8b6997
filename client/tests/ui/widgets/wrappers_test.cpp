// The small wrappers: the tool settings popover below its button, the chord
// builder's accidental chips and the acoustic page turn's badge.
#include "tolvarine/client/ui/widgets/wrappers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "tolvarine/client/ui/acoustic/badge.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;
using ui::AcousticBadgeState;
using ui::PaletteRow;

namespace tolvarine::client::ui {
namespace {

// Exact float equality is enough here, since the compared colours are either the same stored value
// or come from the same conversion.
bool same(ImVec4 a, ImVec4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A 120 by 24 button at `at` that opens the popup; the content, `size`
// large, notes what it saw and returns 7.
struct PopoverRig : WidgetRig {
  Point at{40, 40};
  Point size{60, 40};
  // Opens the popup without a click. The body takes the flag with std::exchange, which clears it,
  // so the popup is opened once and not again in each later frame.
  bool open_now = false;
  ui::Response anchor;
  // Assigned in each frame: 7 when the content ran, empty when the popover is closed. The tests
  // use it to tell whether the popup is open.
  std::optional<int> result;
  Rect popup;
  ImVec4 fill, outline;
  bool restored = false;  // the area's own look is back after the popover
  ImVec2 margin;
  float text_size = 0;
  int content_clicks = 0;
  PopoverRig() {
    // The body captures this, so a rig must stay where it was built; a copy would keep writing to
    // the first object.
    body = [this](toolkit::Context& c) {
      ImGui::SetCursorScreenPos({at.x, at.y});
      anchor = ui::add_widget("swatch", {120, 24}, ui::Sense::Click);
      // An ImGui id depends on the window and id stack it is made in. It is taken once here and
      // used both for opening and for the popover, so the two name the same popup.
      const unsigned id = ImGui::GetID("colour_popup");
      if (anchor.clicked || std::exchange(open_now, false)) ImGui::OpenPopup(id);
      const ImVec4 before = ImGui::GetStyle().Colors[ImGuiCol_PopupBg];
      result = ui::themed_popover_below(c, id, anchor, [&] {
        // Read while the popover's style is pushed and its window is current, so these are the
        // popup's colours, margin, text size and bounds, and not those of the area around it.
        const ImGuiStyle& s = ImGui::GetStyle();
        fill = s.Colors[ImGuiCol_PopupBg];
        outline = s.Colors[ImGuiCol_Border];
        margin = s.WindowPadding;
        text_size = ImGui::GetFontSize();
        const ImVec2 p = ImGui::GetWindowPos(), q = ImGui::GetWindowSize();
        popup = {p.x, p.y, p.x + q.x, p.y + q.y};
        if (ui::add_widget("well", size, ui::Sense::Click).clicked) ++content_clicks;
        return 7;
      });
      restored = same(before, ImGui::GetStyle().Colors[ImGuiCol_PopupBg]);
    };
    // This first frame fills in the anchor's rectangle, which open needs to know where to click.
    frame();
  }
  void open() {
    click(middle(anchor.rect));
    frame();  // laid out unseen, then shown
  }
};

TEST(ThemedPopoverBelow, OpensBelowTheAnchorInTheThemedFrame) {
  for (AppTheme theme : {AppTheme::SonataGold, AppTheme::DarkRosewood, AppTheme::Nocturn}) {
    PopoverRig rig;
    rig.theme(theme);
    rig.frame();
    EXPECT_FALSE(rig.result);
    rig.open();
    ASSERT_EQ(rig.result, 7) << static_cast<int>(theme);
    EXPECT_FLOAT_EQ(rig.popup.left, rig.anchor.rect.left);
    EXPECT_FLOAT_EQ(rig.popup.top, rig.anchor.rect.bottom);
    // The content is 60 wide and with margins of 12 on both sides would need only 84, so the
    // anchor's 120 decides.
    EXPECT_FLOAT_EQ(rig.popup.width(), 120);  // the anchor's width, the content being narrower
    EXPECT_TRUE(same(rig.fill, ui::style_color(ui::palette(PaletteRow::CardSurface, theme))));
    EXPECT_TRUE(same(rig.outline, ui::style_color(ui::palette(PaletteRow::Border, theme))));
    EXPECT_FLOAT_EQ(rig.margin.x, 12);
    EXPECT_FLOAT_EQ(rig.text_size, 12);
    EXPECT_TRUE(rig.restored);
  }
}

TEST(ThemedPopoverBelow, WideContentAndTheScreenEdges) {
  PopoverRig rig;
  // The anchor ends at 494, which leaves 106 points of a 600-point screen for content 200 high,
  // and a popup starting at 470 and 424 wide would end at 894 on a screen 800 wide. So it has to
  // be moved both up and left, which puts its left edge at 376.
  rig.at = {470, 470};
  rig.size = {400, 200};
  rig.open_now = true;
  rig.frame();
  rig.frame();
  rig.frame();
  ASSERT_EQ(rig.result, 7);
  EXPECT_FLOAT_EQ(rig.popup.width(), 424);  // grows with its content, margins 12
  EXPECT_FLOAT_EQ(rig.popup.right, 800);
  EXPECT_FLOAT_EQ(rig.popup.bottom, 600);
}

TEST(ThemedPopoverBelow, WhatClosesIt) {
  struct Case {
    const char* name;
    std::function<void(PopoverRig&)> act;
    bool stays_open;
    int content_clicks;  // -1: not asked (a drag ends as a click of the toolkit's button)
  };
  // Each event gets a frame of its own, so the toolkit sees the button go down, the pointer move
  // while it is held, and the button come up as separate steps.
  const auto drag = [](PopoverRig& rig, Point from, Point to) {
    rig.frame({toolkit::PointerMoved{from}});
    rig.frame({toolkit::PointerButtonEvent{from, toolkit::PointerButton::Primary, true, {}}});
    rig.frame({toolkit::PointerMoved{to}});
    rig.frame({toolkit::PointerButtonEvent{to, toolkit::PointerButton::Primary, false, {}}});
  };
  // The well spans 52 to 112 across and 76 to 116 down: the anchor's left edge 40 and bottom 64,
  // plus the margin of 12, and a size of 60 by 40. This point and the end of the drag at (90, 95)
  // both lie inside it.
  const Point inside_well{60, 90};  // the content starts 12 below the anchor's bottom at 64
  const Case cases[] = {
      {"Escape", [](PopoverRig& rig) { rig.key(toolkit::Key::Escape); }, false, 0},
      {"a click elsewhere",
       [](PopoverRig& rig) {
         rig.click({500, 400});
       },
       false, 0},
      {"a click inside, after it took effect", [&](PopoverRig& rig) { rig.click(inside_well); }, false, 1},
      {"a drag inside",
       [&](PopoverRig& rig) {
         drag(rig, inside_well, {90, 95});
       },
       true, -1},
      {"the pointer passing over",
       [](PopoverRig& rig) {
         rig.move({500, 400});
       },
       true, 0},
  };
  for (const Case& c : cases) {
    PopoverRig rig;
    rig.open();
    ASSERT_EQ(rig.result, 7);
    c.act(rig);
    // One more frame after the action, so that result tells whether the popup is still open once
    // the input has been dealt with.
    rig.frame();
    EXPECT_EQ(rig.result.has_value(), c.stays_open) << c.name;
    if (c.content_clicks >= 0) {
      EXPECT_EQ(rig.content_clicks, c.content_clicks) << c.name;
    }
  }
}

TEST(ChordAccidentalChip, LabelsSelectionAndTheDisabledFade) {
  struct Case {
    bool enabled, selected;
    std::uint8_t accidental;
    const char* label;
  };
  // The codes 0, 1 and 2 stand for natural, sharp and flat. Selected and disabled are independent
  // of each other, so the last row checks a chip that is both.
  const Case cases[] = {
      {true, false, 0, "\u266E"}, {true, true, 1, "\u266F"}, {false, false, 2, "\u266D"}, {false, true, 1, "\u266F"}};
  constexpr AppTheme theme = AppTheme::Nocturn;
  for (const Case& c : cases) {
    ui::Response r;
    bool clicked = false;
    WidgetRig rig([&](toolkit::Context& ctx) {
      r = ui::chord_accidental_chip(ctx, c.enabled, c.accidental, c.selected);
      clicked |= r.clicked;
    });
    rig.theme(theme);
    rig.frame();
    const auto text = rig.shapes<toolkit::TextShape>().at(0);
    const auto chip = rig.shapes<toolkit::RectShape>().at(0);
    EXPECT_EQ(text.text, c.label);
    EXPECT_EQ(text.size, 15);
    toolkit::Color fill = ui::palette(c.selected ? PaletteRow::Accent : PaletteRow::CardSurface, theme);
    toolkit::Color ink = ui::palette(c.selected ? PaletteRow::OnAccentText : PaletteRow::MutedText, theme);
    // The fade is applied on top of the colours chosen by selection, with an alpha of 102 out of
    // 255, so a disabled chip that is selected still looks different from one that is not.
    if (!c.enabled) {
      fill = ui::with_alpha(fill, 0x66);
      ink = ui::with_alpha(ink, 0x66);
    }
    EXPECT_EQ(chip.fill, fill) << c.label << c.enabled;
    EXPECT_EQ(text.color, ink) << c.label << c.enabled;
    rig.click(middle(r.rect));
    EXPECT_EQ(clicked, c.enabled) << c.label;
  }
  // 3 lies just past the known codes. Such a chip draws no text even when it is enabled.
  WidgetRig none([](toolkit::Context& ctx) { ui::chord_accidental_chip(ctx, true, 3, false); });
  none.frame();
  EXPECT_TRUE(none.shapes<toolkit::TextShape>().empty());
}

TEST(AcousticBadgeButton, WordHoverTextAndWhatAClickDoes) {
  struct Case {
    AcousticBadgeState state;
    const char* word;
    const char* hover;
  };
  const Case cases[] = {
      {AcousticBadgeState::Following, "Following", "Acoustic page turn is following the music. Click to pause."},
      {AcousticBadgeState::Listening, "Listening",
       "Acoustic page turn is listening for the page's last lines. Click to pause."},
      {AcousticBadgeState::Paused, "Paused", "Acoustic page turn is paused. Click to resume."},
      {AcousticBadgeState::NotSupported, "Page turn not supported for this score",
       "Acoustic page turn cannot follow this score: it needs printed notation the app can read, and this document "
       "has none (a scan, or no music). The microphone stays off."},
  };
  const auto without_spaces = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  for (const Case& c : cases) {
    ui::AcousticTurnShared shared;
    shared.paused = c.state == AcousticBadgeState::Paused;
    // Two events are put in beforehand so that the end of the test can tell whether a toggle
    // emptied the list or nothing touched it.
    shared.page_events = {4, 5};
    bool clicked = false;
    // The button only reports the click; the change to the shared state is made by the caller, as
    // it is here.
    WidgetRig rig([&](toolkit::Context& ctx) {
      if (ui::acoustic_badge_button(ctx, c.state)) {
        clicked = true;
        ui::toggle_acoustic_pause(shared);
      }
    });
    rig.frame();
    const Rect badge = rig.shapes<toolkit::RectShape>().at(0).rect;
    const auto shown = rig.shapes<toolkit::TextShape>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::string("\U0001F442 ") + c.word);
    EXPECT_EQ(shown[0].size, 11);
    EXPECT_FLOAT_EQ(rig.shapes<toolkit::RectShape>().at(0).rounding.nw, 10);

    rig.move(middle(badge));
    rig.wait(0.4);
    std::string hover;
    // The hover text is wrapped into several shapes, which are joined again in drawing order.
    // Taking only those below the badge leaves out the badge's own word.
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.pos.y > badge.bottom) hover += t.text;
    // Where a line breaks, the space may belong to neither line, so both sides are compared
    // without spaces and the check does not depend on where the text wraps.
    EXPECT_EQ(without_spaces(hover), without_spaces(c.hover)) << c.word;

    rig.click(middle(badge));
    const bool clickable = c.state != AcousticBadgeState::NotSupported;
    EXPECT_EQ(clicked, clickable) << c.word;
    // The inequality acts as an exclusive or of the starting state and the click. Following starts
    // unpaused and is clicked, giving paused; Paused is clicked and resumes; NotSupported takes no
    // click and stays unpaused.
    EXPECT_EQ(shared.paused, (c.state == AcousticBadgeState::Paused) != clickable) << c.word;
    // A toggle in either direction empties the events, while the badge that takes no click leaves
    // 4 and 5 in place.
    EXPECT_EQ(shared.page_events.empty(), clickable) << c.word;
  }
}

}  // namespace
}  // namespace tolvarine::client::ui
