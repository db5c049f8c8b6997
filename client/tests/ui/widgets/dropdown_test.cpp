/*
 * Drives the themed dropdowns, the bare dropdown button and the multi-pick through a widget rig,
 * feeding raw pointer and key events frame by frame and reading back the shapes that were painted.
 * Nothing asks a widget whether its list is open; the tests infer it from the texts on screen. The
 * bound value, the options and the result live in the test, and the body lambda reads them by
 * reference on each frame, so a change shows only after another frame has run. Most clicks aim at
 * a rectangle or text found in the previous frame's shapes, which is why a frame must come before
 * the first click.
 */
#include "tolvarine/client/ui/widgets/dropdown.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;
using Item = ui::DropdownItem<std::optional<std::string>>;

namespace tolvarine::client::ui {

namespace {

// The pill of the dropdown button among the frame's shapes.
Rect button_rect(WidgetRig& rig) {
  // The corner radius is the only mark used: 17 is half the button's height of 34. The first match
  // wins, and a frame without such a shape gives an empty rectangle.
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (r.rounding.nw == 17) return r.rect;
  return {};
}

// A rig with one bound dropdown over optional strings. The body keeps a pointer to this object, so
// a KeyRig has to stay where it was constructed.
struct KeyRig : WidgetRig {
  std::optional<std::string> value;
  std::vector<Item> items;
  bool changed = false;
  float min_width = 0;
  ui::Response button;
  // The items are filled before the first frame because the body reads them there, and that frame
  // gives button.rect a value before a test aims at it.
  KeyRig() {
    items = {ui::DropdownOption<std::optional<std::string>>{"Any key", std::nullopt}, ui::DropdownHeading{"Major"},
             ui::DropdownOption<std::optional<std::string>>{"C major", "C"},
             ui::DropdownOption<std::optional<std::string>>{"G major", "G"}};
    body = [this](toolkit::Context& c) {
      changed = ui::themed_dropdown_bound(c, "library_key", std::string("Key"), value, items, min_width);
    };
    frame();
  }
  // Looks the button up again after each frame, so a click uses its present place even when a new
  // value has changed its width.
  void frame(std::vector<toolkit::RawEvent> events = {}) {
    WidgetRig::frame(std::move(events));
    button.rect = button_rect(*this);
  }
  // A click and the frame after it (a list opened by it is laid out in
  // that frame and shown in the next, as the repaint it asks for does).
  void click(Point at) {
    frame({toolkit::PointerMoved{at}});
    // Press and release go into separate frames, after one that only moves the pointer there.
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
    frame();
  }
  void key(toolkit::Key k) {
    frame({toolkit::KeyEvent{k, true, false, {}}});
    frame({toolkit::KeyEvent{k, false, false, {}}});
  }
  std::vector<toolkit::TextShape> texts() { return shapes<toolkit::TextShape>(); }
  // A closed button paints at most two texts, the prefix and the chosen label, so a third must
  // come from the list.
  bool list_open() { return texts().size() > 2; }
  // The centre of the list row showing `label`.
  Point row(std::string_view label) {
    // The chosen label also stands on the button itself, so only a text below the button counts as
    // a row. A missing label records a failure and returns an empty point, and the test runs on.
    for (const auto& t : texts())
      if (t.text == label && t.pos.y > button.rect.bottom) return {t.pos.x + 2, t.pos.y + 4};
    ADD_FAILURE() << label;
    return {};
  }
};

}  // namespace

TEST(ThemedDropdown, ChoosingWritesTheBoundValueAndCloses) {
  KeyRig rig;
  rig.value = "Db";  // matches no option: only the prefix and the chevron
  // The constructor's frame was drawn with an empty value, which selects "Any key"; this one draws
  // the unmatched "Db".
  rig.frame();
  ASSERT_EQ(rig.texts().size(), 1u);
  EXPECT_EQ(rig.texts()[0].text, "Key");
  EXPECT_FLOAT_EQ(rig.button.rect.height(), 34);

  rig.click(middle(rig.button.rect));
  ASSERT_TRUE(rig.list_open());
  // No row is ticked; the heading is letter-spaced, its case kept; the list is at least 160 wide.
  EXPECT_TRUE(rig.shapes<toolkit::PathShape>().size() == 1);  // the chevron only
  bool heading = false;
  // The heading is one text with a thin space between its letters, so searching for plain "Major"
  // would find nothing.
  for (const auto& t : rig.texts()) heading |= t.text == "M\u2009a\u2009j\u2009o\u2009r";
  EXPECT_TRUE(heading);
  // Skips the button and looks only at rectangles beneath it. The rig's min_width is 0, so the 160
  // comes from the widget.
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (r.rect.top > rig.button.rect.bottom) {
      EXPECT_GE(r.rect.width(), 160 - 1e-3);
    }

  const Point g = rig.row("G major");
  // The click is spelled out because rig.click ends with a further frame, which would overwrite
  // changed before it is read.
  rig.frame({toolkit::PointerMoved{g}});
  rig.frame({toolkit::PointerButtonEvent{g, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerButtonEvent{g, toolkit::PointerButton::Primary, false, {}}});
  EXPECT_TRUE(rig.changed);
  EXPECT_EQ(rig.value, "G");
  rig.frame();
  EXPECT_FALSE(rig.list_open());
  // The value is painted after the prefix, so it is the last text of a closed button.
  EXPECT_EQ(rig.texts().back().text, "G major");

  // Choosing the option already held closes the list and reports nothing.
  rig.click(middle(rig.button.rect));
  ASSERT_TRUE(rig.list_open());
  EXPECT_EQ(rig.shapes<toolkit::PathShape>().size(), 2u);  // the chevron and the tick
  const Point again = rig.row("G major");
  rig.frame({toolkit::PointerMoved{again}});
  rig.frame({toolkit::PointerButtonEvent{again, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerButtonEvent{again, toolkit::PointerButton::Primary, false, {}}});
  EXPECT_FALSE(rig.changed);
  rig.frame();
  EXPECT_FALSE(rig.list_open());
}

TEST(ThemedDropdown, ButtonAndEscapeToggleTheList) {
  KeyRig rig;
  rig.click(middle(rig.button.rect));
  EXPECT_TRUE(rig.list_open());
  // Open: accent outline and text, chevron pointing up.
  EXPECT_EQ(rig.shapes<toolkit::RectShape>().at(0).stroke.color,
            ui::palette(ui::PaletteRow::Accent, AppTheme::SonataGold));
  rig.click(middle(rig.button.rect));
  rig.frame();
  EXPECT_FALSE(rig.list_open());
  rig.click(middle(rig.button.rect));
  EXPECT_TRUE(rig.list_open());
  rig.key(toolkit::Key::Escape);
  rig.frame();
  EXPECT_FALSE(rig.list_open());
  // Opening and closing twice without choosing a row leaves the value as it was.
  EXPECT_EQ(rig.value, std::nullopt);
}

TEST(ThemedDropdown, ButtonWidth) {
  struct Case {
    std::optional<std::string> prefix;
    std::string text;
    float min_width;
  };
  // Without a prefix the text starts at 16; with one it starts 6 after the prefix. The third case
  // is too short to fill 300, so there the minimum decides the width.
  const Case cases[] = {{std::nullopt, "Sort", 0}, {"Key", "C major", 0}, {"Key", "C", 300}};
  for (const Case& c : cases) {
    ui::Response r;
    WidgetRig rig(
        [&](toolkit::Context& ctx) { r = ui::dropdown_button(ctx, "b", c.prefix, c.text, false, c.min_width); });
    rig.frame();
    const float x0 = c.prefix ? 16 + ui::text_extent(*c.prefix, 11.5f).x + 6 : 16;
    EXPECT_FLOAT_EQ(r.rect.width(), std::max(c.min_width, x0 + ui::text_extent(c.text, 13).x + 38)) << c.text;
    const auto texts = rig.shapes<toolkit::TextShape>();
    // The text keeps its left offset even when the minimum width stretches the button.
    EXPECT_FLOAT_EQ(texts.back().pos.x - r.rect.left, x0);
    EXPECT_FLOAT_EQ(rig.shapes<toolkit::RectShape>().at(0).rounding.nw, 17);
  }
}

TEST(ThemedMultiPick, StaysOpenAfterAChoice) {
  std::vector<ui::PickItem<int>> items = {{"Violin I", 1, true}, {"Cello", 2, false}};
  std::optional<int> picked;
  // The widget only reports the pick; the body flips the flag. As picked is assigned anew on each
  // frame, one click flips it once.
  WidgetRig rig([&](toolkit::Context& c) {
    picked = ui::themed_multi_pick(c, "part_picker", std::string("Part"), "2 parts", items, 150);
    if (picked)
      for (auto& item : items)
        if (item.value == *picked) item.selected = !item.selected;
  });
  rig.frame();
  rig.click(middle(button_rect(rig)));
  rig.frame();
  Point cello;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == "Cello") cello = {t.pos.x + 2, t.pos.y + 4};
  rig.frame({toolkit::PointerMoved{cello}});
  rig.frame({toolkit::PointerButtonEvent{cello, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerButtonEvent{cello, toolkit::PointerButton::Primary, false, {}}});
  EXPECT_TRUE(items[1].selected);
  rig.frame();
  // Prefix, summary and two rows make four texts, where a closed button would show two.
  EXPECT_GT(rig.shapes<toolkit::TextShape>().size(), 3u);  // still open, both rows ticked
  // The chevron and two ticks.
  EXPECT_EQ(rig.shapes<toolkit::PathShape>().size(), 3u);
}

TEST(ThemedDropdown, OpeningASecondClosesTheFirst) {
  using Opt = ui::DropdownOption<int>;
  // Both bound values are 0, which matches neither option, so the buttons show no label and
  // "Alpha" or "Beta" on screen means an open list.
  const std::vector<ui::DropdownItem<int>> first = {Opt{"Alpha", 1}}, second = {Opt{"Beta", 2}};
  int a = 0, b = 0;
  std::vector<Rect> buttons;
  WidgetRig rig([&](toolkit::Context& c) {
    ui::themed_dropdown_bound(c, "first", std::nullopt, a, first, 120);
    // With buttons 120 wide, the gap puts the second one 320 from the first's left edge, well past
    // the list's minimum width of 160.
    ImGui::SameLine(0, 200);
    ui::themed_dropdown_bound(c, "second", std::nullopt, b, second, 120);
  });
  rig.frame();
  // Taken while both lists are closed, when the buttons are the only rectangles.
  for (const auto& r : rig.shapes<toolkit::RectShape>()) buttons.push_back(r.rect);
  ASSERT_EQ(buttons.size(), 2u);
  auto shown = [&](std::string_view label) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == label) return true;
    return false;
  };
  rig.click(middle(buttons[0]));
  rig.frame();
  EXPECT_TRUE(shown("Alpha"));
  // This single click has to close the first list and open the second.
  rig.click(middle(buttons[1]));
  rig.frame();
  EXPECT_FALSE(shown("Alpha"));
  EXPECT_TRUE(shown("Beta"));
}

}  // namespace tolvarine::client::ui
