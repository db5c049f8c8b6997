// The notation toolbar: its list operations, arming a symbol for one stamp,
// and the bar and its picker in headless frames (slots, badge, add, close,
// a new slot growing in over the frames' clock, the glow under the armed
// slot and the add button).
#include "tolvarine/client/chrome/notation_toolbar/toolbar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/notation_toolbar/items.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::NotationSymbol;
using S = NotationSymbol;
using core::Tool;

// These operations take the list itself and no app state, and each returns whether it changed the
// list. A refused call must leave the order untouched.
TEST(NotationToolbarItems, ListOperations) {
  NotationItems items{S::Staccato, S::Natural, S::Sharp, S::Flat};
  EXPECT_EQ(notation_toolbar_items_text(items), "Staccato,Natural,Sharp,Flat");
  // Here to is the index where the symbol ends up, not a gap between symbols: moving 0 to 3 takes
  // Staccato out and leaves it last at index 3. With four symbols the valid indices are 0 to 3, so
  // a target of 4 is refused, and moving 2 to 2 reports no change.
  struct Move {
    std::size_t from, to;
    bool changed;
    NotationItems want;
  } moves[] = {
      {0, 3, true, {S::Natural, S::Sharp, S::Flat, S::Staccato}},
      {2, 2, false, {S::Staccato, S::Natural, S::Sharp, S::Flat}},
      {1, 4, false, {S::Staccato, S::Natural, S::Sharp, S::Flat}},
      {3, 0, true, {S::Flat, S::Staccato, S::Natural, S::Sharp}},
  };
  for (const Move& m : moves) {
    // Each case starts from the same four symbols, so one case's move cannot affect the next.
    NotationItems copy = items;
    EXPECT_EQ(move_notation_toolbar_item(copy, m.from, m.to), m.changed) << m.from << ">" << m.to;
    EXPECT_EQ(copy, m.want) << m.from << ">" << m.to;
  }
  // A symbol may stand in the list once, so a second Sharp is refused. The loop after it fills the
  // list with the enum values 24 to 28, taken from the growing size so that each differs from the
  // last. Its fatal assertion also ends the loop if a push fails, since the size would then stay
  // below nine for good.
  EXPECT_FALSE(push_notation_toolbar_item(items, S::Sharp));
  while (items.size() < 9) ASSERT_TRUE(push_notation_toolbar_item(items, static_cast<S>(20 + items.size())));
  // Nine symbols are the limit, and the push reports the refusal instead of dropping an older
  // symbol.
  EXPECT_FALSE(push_notation_toolbar_item(items, S::Coda));
  EXPECT_TRUE(remove_notation_toolbar_item(items, S::Sharp));
  // Removing a symbol that is no longer there returns false, so callers can tell that nothing
  // changed.
  EXPECT_FALSE(remove_notation_toolbar_item(items, S::Sharp));
}

TEST(NotationToolbarItems, ArmingKeepsTheFirstToolAndRemovalGivesItBack) {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  records::apply_layout_prefs(app::record_of<records::ToolbarState>(state), state.history.config);
  // Both tools start as the pen, so the checks below know which tool has to come back.
  app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
      core::tool_byte(Tool::Pen);
  arm_notation(state, S::Sharp);
  // The second arming happens while the notation stamp is already the active tool. If it saved
  // that tool as the one to return to, the stamp below would give back the notation tool instead
  // of the pen.
  arm_notation(state, S::Flat);
  EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, core::tool_byte(Tool::NotationStamp));
  EXPECT_EQ(armed_notation(state), S::Flat);
  // The stamp gives the pen back, not the notation tool.
  ASSERT_TRUE(tools::stamp_armed_notation(state, 0, {0.5f, 0.5f}));
  EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, core::tool_byte(Tool::Pen));
  EXPECT_FALSE(armed_notation(state));

  // Removing the armed symbol must also disarm it, or the stamp tool would stay active for a
  // symbol the bar no longer shows.
  arm_notation(state, S::Natural);
  toggle_notation_toolbar_item(state, S::Natural);  // taken off the bar while armed
  EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, core::tool_byte(Tool::Pen));
  // The toggle writes the settings text too, so the list in the config stays in step with the bar.
  EXPECT_EQ(state.history.config.notation_toolbar_items, "Staccato,Sharp,Flat");
  // Toggling a symbol that is not on the bar appends it at the end, and the order of the others is
  // kept.
  toggle_notation_toolbar_item(state, S::Coda);
  EXPECT_EQ(state.history.config.notation_toolbar_items, "Staccato,Sharp,Flat,Coda");

  app::record_of<timeline::TimelineState>(state).open = true;  // no arming while the timeline replays
  arm_notation(state, S::Sharp);
  EXPECT_FALSE(armed_notation(state));
}

// Runs just the notation toolbar in a 900 by 700 headless window. Input goes in as raw events, and
// the results are read from the app state, the registered rectangles and the painted shapes.
struct ToolbarRig {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 900, 700}};
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  ToolbarRig() {
    ui::install_font_definitions(runner.context());
    records::apply_layout_prefs(app::record_of<records::ToolbarState>(state), state.history.config);
    state.document.source = app::LocalDocument{};
    app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
        core::tool_byte(Tool::Pen);
    // These frames lay the bar out before a test asks for a rectangle. They also use up the first
    // showing, so a slot added later counts as new.
    frame();
    frame();
  }
  // One call is one frame. The registry is cleared before the toolbar runs, so rect() answers for
  // the latest frame and a part that was not drawn is not found under its old place.
  void frame(std::vector<toolkit::RawEvent> events = {}) {
    runner.frame_of(
        [&](toolkit::Context& c) {
          clear_registry(c);
          run_notation_toolbar(state, c, {0, 26, 900, 700});
        },
        std::move(events));
  }
  std::optional<base::Rect> rect(const std::string& name) { return find_rect(runner.context(), name); }
  // The fatal assertion leaves this helper but not the calling test, so after a missing name the
  // test runs on without the click having happened.
  void click(const std::string& name) {
    const auto r = rect(name);
    ASSERT_TRUE(r) << name;
    const base::Point at{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    // Move, press and release each get a frame of their own, so the bar sees the pointer arrive
    // before the button goes down. The last, empty frame paints the bar with the state the click
    // left behind, which the callers then inspect.
    frame({toolkit::PointerMoved{at}});
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
    frame();
  }
};

TEST(NotationToolbar, SlotsArmAndDisarm) {
  ToolbarRig rig;
  const auto bar = rig.rect("notation_toolbar");
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->left, 12);  // no rail: in from the corner
  std::vector<float> tops;
  for (const char* key : {"Staccato", "Natural", "Sharp", "Flat"}) {
    const auto r = rig.rect(std::string("notation_toolbar:item:") + key);
    ASSERT_TRUE(r) << key;
    EXPECT_FLOAT_EQ(r->width(), 36);
    tops.push_back(r->top);
  }
  // Sorted tops show that the slots run down the bar in list order.
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  rig.click("notation_toolbar:item:Sharp");
  EXPECT_EQ(armed_notation(rig.state), S::Sharp);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::NotationStamp));
  // A click on the armed slot disarms it and brings back the pen, the tool the rig started with.
  rig.click("notation_toolbar:item:Sharp");
  EXPECT_FALSE(armed_notation(rig.state));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::Pen));
}

TEST(NotationToolbar, BadgeRemovesAndCloseHides) {
  ToolbarRig rig;
  const auto slot = rig.rect("notation_toolbar:item:Natural");
  ASSERT_TRUE(slot);
  // The pointer rests on the slot first. Twenty more frames of 1/60 s give the hover about a third
  // of a second to settle before the badge is clicked.
  rig.frame({toolkit::PointerMoved{{(slot->left + slot->right) / 2, (slot->top + slot->bottom) / 2}}});
  for (int i = 0; i < 20; ++i) rig.frame();
  rig.click("notation_toolbar:remove:Natural");
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state).notation_items,
            (NotationItems{S::Staccato, S::Sharp, S::Flat}));
  EXPECT_EQ(rig.state.history.config.notation_toolbar_items, "Staccato,Sharp,Flat");
  EXPECT_FALSE(armed_notation(rig.state));  // the badge's click is no slot click

  // A symbol is armed before closing, to show that hiding the bar also disarms it and returns the
  // pen.
  rig.click("notation_toolbar:item:Flat");
  rig.click("notation_toolbar:close");
  // The record drives the bar now and the config holds the setting, so closing has to change both.
  EXPECT_FALSE(app::record_of<records::ToolbarState>(rig.state).show_notation_toolbar);
  EXPECT_FALSE(rig.state.history.config.show_notation_toolbar);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::Pen));
  rig.frame();
  EXPECT_FALSE(rig.rect("notation_toolbar"));
}

TEST(NotationToolbar, DraggingASlotMovesIt) {
  ToolbarRig rig;
  const auto first = rig.rect("notation_toolbar:item:Staccato");
  const auto last = rig.rect("notation_toolbar:item:Flat");
  ASSERT_TRUE(first && last);
  // The pointer keeps this x for the whole drag, so just the vertical position decides where the
  // slot lands.
  const float x = (first->left + first->right) / 2 - 6;
  const base::Point from{x, (first->top + first->bottom) / 2 + 6};
  rig.frame({toolkit::PointerMoved{from}});
  rig.frame({toolkit::PointerButtonEvent{from, toolkit::PointerButton::Primary, true, {}}});
  // The pointer goes down in steps of 12, one frame each, so the bar can follow the drag as it
  // would a real one. The release comes 10 below the last slot, which drops Staccato at the end,
  // the same result as moving index 0 to 3.
  for (float y = from.y; y < last->bottom + 10; y += 12) rig.frame({toolkit::PointerMoved{{x, y}}});
  rig.frame({toolkit::PointerButtonEvent{{x, last->bottom + 10}, toolkit::PointerButton::Primary, false, {}}});
  rig.frame();
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state).notation_items,
            (NotationItems{S::Natural, S::Sharp, S::Flat, S::Staccato}));
  EXPECT_EQ(rig.state.history.config.notation_toolbar_items, "Natural,Sharp,Flat,Staccato");
  EXPECT_FALSE(armed_notation(rig.state));  // a drag is no click
}

TEST(NotationToolbar, DigitsArmAndEscapeGivesTheToolBack) {
  ToolbarRig rig;
  // The modifiers are set both on the frame's input and on the key event, then cleared so that a
  // held Shift does not leak into the next press. The frame runs the key handling alone, without
  // drawing the bar.
  const auto press = [&](toolkit::Key k, toolkit::Modifiers m = {}) {
    rig.runner.next_input().modifiers = m;
    rig.runner.frame_of([&](toolkit::Context& c) { notation_toolbar_keys(rig.state, c, false); },
                        {toolkit::KeyEvent{k, true, false, m}});
    rig.runner.next_input().modifiers = {};
  };
  // Digits count slots from one, so 3 arms the symbol at index 2, Sharp.
  press(toolkit::Key::Num3);
  EXPECT_EQ(armed_notation(rig.state), S::Sharp);
  press(toolkit::Key::Num3);  // the armed slot's digit keeps it
  EXPECT_EQ(armed_notation(rig.state), S::Sharp);
  // With Shift the digit is ignored; taken as a plain 2 it would have armed Natural.
  press(toolkit::Key::Num2, {.shift = true});
  EXPECT_EQ(armed_notation(rig.state), S::Sharp);
  press(toolkit::Key::Num5);  // no fifth slot
  EXPECT_EQ(armed_notation(rig.state), S::Sharp);
  // Escape disarms and restores the pen, even after two armings in a row.
  press(toolkit::Key::Escape);
  EXPECT_FALSE(armed_notation(rig.state));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::Pen));
}

TEST(NotationToolbar, PickerAddsUpToNine) {
  ToolbarRig rig;
  rig.click("notation_toolbar:add");
  ASSERT_TRUE(app::record_of<records::ToolbarState>(rig.state).notation_picker_open);
  ASSERT_TRUE(rig.rect("notation_toolbar_picker"));
  // Looks for the exact text among the shapes of the latest frame. A click ends with an extra
  // frame, so the header is already repainted when this runs.
  const auto painted = [&](const std::string& text) {
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) return true;
    return false;
  };
  // The expected header is built from the list's size: four symbols give "4 of 9", and after
  // Fermata is picked it must read "5 of 9".
  const std::string before = std::to_string(app::record_of<records::ToolbarState>(rig.state).notation_items.size()) +
                             " of 9";
  EXPECT_TRUE(painted(before)) << before;
  rig.click("notation_toolbar:pick:Fermata");
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state).notation_items.back(), S::Fermata);
  const std::string after = std::to_string(app::record_of<records::ToolbarState>(rig.state).notation_items.size()) +
                            " of 9";
  EXPECT_TRUE(painted(after)) << "the header counts the new notation";
  EXPECT_TRUE(app::record_of<records::ToolbarState>(rig.state).notation_picker_open);  // a click inside keeps it
  app::record_of<records::ToolbarState>(rig.state).notation_items = {
      S::Staccato, S::Natural, S::Sharp, S::Flat, S::Fermata, S::Coda, S::Segno, S::Accent, S::Tenuto};
  rig.frame();
  rig.frame();
  EXPECT_FALSE(rig.rect("notation_toolbar:add"));  // full: the add button is gone
  // The picker still lists symbols when the bar is full, but picking a tenth must leave the size
  // at nine.
  rig.click("notation_toolbar:pick:Trill");
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state).notation_items.size(), 9u);
  // A click outside closes the picker.
  rig.frame({toolkit::PointerMoved{{800, 650}}});
  // This point lies far from the bar at the left edge, so the press lands outside both the bar and
  // its picker.
  rig.frame({toolkit::PointerButtonEvent{{800, 650}, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerButtonEvent{{800, 650}, toolkit::PointerButton::Primary, false, {}}});
  EXPECT_FALSE(app::record_of<records::ToolbarState>(rig.state).notation_picker_open);
}

// The painted number of a slot: its text shape.
std::optional<toolkit::TextShape> slot_number(ToolbarRig& rig, const std::string& number) {
  // Returns the first text that equals the number exactly, as a copy that stays valid when later
  // frames replace the shapes.
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == number) return *t;
  return std::nullopt;
}

// The soft glow meshes painted this frame.
std::vector<toolkit::MeshShape> meshes(ToolbarRig& rig) {
  std::vector<toolkit::MeshShape> out;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* m = std::get_if<toolkit::MeshShape>(&s.shape.kind)) out.push_back(*m);
  return out;
}

TEST(NotationToolbar, ANewSlotGrowsInAndTheFirstFrameShowsAllAtOnce) {
  ToolbarRig rig;  // two frames of 1/60 s have run
  const toolkit::Color muted = ui::palette(ui::PaletteRow::MutedText, ui::effective_app_theme(rig.runner.context()));
  // The bar as first shown: every number already in its full colour, at its
  // place in a full-sized body (34 wide about the slot's centre).
  const auto number_offset = [&](const std::string& key, const std::string& number) {
    // Measured from the slot's centre, so the offset shows how large the body is wherever the slot
    // stands. The lambda returns a value, which rules out a fatal assertion; a missing slot or
    // number fails the test and yields 0.
    const auto slot = rig.rect("notation_toolbar:item:" + key);
    const auto text = slot_number(rig, number);
    EXPECT_TRUE(slot && text) << key;
    return slot && text ? text->pos.x - (slot->left + slot->right) / 2 : 0.0f;
  };
  const auto full = slot_number(rig, "4");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->color, muted);
  const float full_offset = number_offset("Flat", "4");
  (void)rig.runner.context().repaint_signal()->take();
  // The pending repaint request was taken just before, so a request found now can come from this
  // frame alone.
  rig.frame();
  EXPECT_FALSE(rig.runner.context().repaint_signal()->take()) << "nothing left to animate";

  // A fifth symbol grows from 0.4 of the slot over 0.22 s, easing out.
  toggle_notation_toolbar_item(rig.state, S::Fermata);
  // The first frame after the toggle is time zero, with appear at 0 and the number 10.8 nearer the
  // centre. At k = 6, w is about 0.45 and appear about 0.84, leaving about 1.75 to go. At k = 13,
  // w is still 0.98; at k = 14 it is capped at 1, so the loop ends on the first finished frame.
  for (int k = 0; k <= 14; ++k) {
    rig.frame();
    const float w = static_cast<float>(std::min(k / 60.0 / 0.22, 1.0));
    const float appear = 1 - (1 - w) * (1 - w) * (1 - w);
    const auto text = slot_number(rig, "5");
    ASSERT_TRUE(text) << k;
    EXPECT_EQ(text->color, scaled_color(muted, appear)) << k;
    // The number sits by the body's right edge: 18 x (0.4 + 0.6 x appear) - 1
    // from the centre where a full body has 17.
    EXPECT_NEAR(number_offset("Fermata", "5"), full_offset - 0.6f * 18 * (1 - appear), 1e-3) << k;
    // The bar must keep asking for frames while the slot grows and stop once it is full. Taking
    // the request each time keeps one frame's answer out of the next.
    EXPECT_EQ(rig.runner.context().repaint_signal()->take().has_value(), w < 1) << k;
  }
  // The old slots never moved back to growing.
  EXPECT_EQ(slot_number(rig, "4")->color, muted);
  EXPECT_NEAR(number_offset("Flat", "4"), full_offset, 1e-3);
  // Taken off and put back, a symbol grows in again.
  toggle_notation_toolbar_item(rig.state, S::Fermata);
  // This frame draws the bar without Fermata. Without it, the two toggles would cancel out and the
  // next frame would find the same list as before.
  rig.frame();
  toggle_notation_toolbar_item(rig.state, S::Fermata);
  rig.frame();
  EXPECT_EQ(slot_number(rig, "5")->color, scaled_color(muted, 0));
}

TEST(NotationToolbar, TheArmedSlotAndTheEmptyBarsAddButtonGlow) {
  ToolbarRig rig;
  const core::AppTheme theme = ui::effective_app_theme(rig.runner.context());
  const bool dark = ui::is_dark(theme);
  const toolkit::Color tint = dark ? toolkit::rgb(255, 201, 120) : ui::palette(ui::PaletteRow::AccentHover, theme);
  // Builds the mesh the toolbar is expected to paint. Strength scales the opacity: 0.55 gives
  // 38.5, rounded to 39, on a dark theme and 27.5, rounded to 28, on a light one.
  const auto glow = [&](base::Rect rect, float radius, float blur, float strength) {
    const float alpha = strength * (dark ? 70.0f : 50.0f);
    return toolkit::soft_shadow_mesh(
        rect, radius, {{0, 1}, blur, 0, ui::with_alpha(tint, static_cast<std::uint8_t>(std::lround(alpha)))});
  };
  // Meshes are compared for equality, so a small difference in place, blur or colour already
  // counts as no glow.
  const auto has = [&](const toolkit::MeshShape& mesh) {
    const auto all = meshes(rig);
    return std::find(all.begin(), all.end(), mesh) != all.end();
  };
  const auto slot = rig.rect("notation_toolbar:item:Sharp");
  ASSERT_TRUE(slot);
  const base::Point c{(slot->left + slot->right) / 2, (slot->top + slot->bottom) / 2};
  // The glow follows the slot's 34 wide body, not the 36 wide slot rectangle.
  const base::Rect body{c.x - 17, c.y - 17, c.x + 17, c.y + 17};
  EXPECT_FALSE(has(glow(body, 10, 8, 0.55f)));
  rig.click("notation_toolbar:item:Sharp");
  ASSERT_EQ(armed_notation(rig.state), S::Sharp);
  // The pointer leaves the slot; the armed look settles unhovered.
  rig.frame({toolkit::PointerMoved{{800, 650}}});
  for (int i = 0; i < 20; ++i) rig.frame();
  EXPECT_TRUE(has(glow(body, 10, 8, 0.55f)));

  // The add button of an empty bar breathes: the glow follows the pulse of
  // the input clock, (sin 2.2 t / 2 + 1/2) x 0.6.
  app::record_of<records::ToolbarState>(rig.state).notation_items.clear();
  rig.frame();
  const auto add = rig.rect("notation_toolbar:add");
  ASSERT_TRUE(add);
  const base::Point m{(add->left + add->right) / 2, (add->top + add->bottom) / 2};
  const base::Rect disc{m.x - 12, m.y - 12, m.x + 12, m.y + 12};
  // The time is read after the frame that painted the button and before another runs, so both
  // sides use the same clock value. The pulse d runs from 0 to 0.6, which moves the blur between 6
  // and 10.8 and the strength between 0.5 and 0.8.
  const double t = rig.runner.context().input().time;
  const float d = static_cast<float>((std::sin(2.2 * t) * 0.5 + 0.5) * 0.6);
  EXPECT_TRUE(has(glow(disc, 12, 6 + 8 * d, 0.5f * d + 0.5f))) << t;
}

}  // namespace
}  // namespace tolvarine::client::chrome
