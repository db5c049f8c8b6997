// The piano keyboard section in headless frames: its title and chips by tool
// and selection, each chip writing all six remembered settings and the
// target diagram as one undo step (nothing when the diagram already is so),
// the key editor's copy changed instead of the document while it is open,
// and the settings read back after a restart.
#include "tolvarine/client/chrome/tool_settings/pages/keyboard.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/remembered.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::KeyboardHand;
using core::KeyboardLabels;
using core::PianoKeyboardData;

// Exercises the keyboard page by storing a diagram, making it the selection or the settings
// target, drawing a frame and clicking chips found by their present labels. A click is then
// followed to three places: the remembered settings, the saved configuration, and either the
// stored diagram or the open editor's copy. Tests that expect an undo step depend on the history
// being empty when the click comes. The size is fixed at 1.0 here so that the size chip starts at
// "Scale: 100%".
PianoKeyboardData keyboard_of(PanelRig& rig, std::string id, std::uint8_t octaves,
                              std::vector<core::KeyDot> keys = {{0, 1}, {4, 3}, {7, 5}}) {
  return record_of<PianoKeyboardData>(rig, std::move(id), [&](PianoKeyboardData& k) {
    k.octaves = octaves;
    // The keys are moved out of the captured parameter, so this function may run only once; a
    // second run would find them gone.
    k.keys = std::move(keys);
    k.scale = 1.0f;
  });
}

// The six remembered keyboard settings as the settings record holds them.
void expect_settings_saved(const PanelRig& rig, const std::string& name) {
  // This proves agreement between the two records, not particular values, so two untouched
  // defaults would pass as well. Callers check the values they care about themselves.
  const auto& t = app::record_of<records::ToolState>(rig.state).remembered;
  const auto& c = rig.state.history.config;
  EXPECT_EQ(c.last_piano_keyboard_preset, t.piano_keyboard_preset) << name;
  EXPECT_EQ(c.last_piano_keyboard_octaves, t.piano_keyboard_octaves) << name;
  EXPECT_EQ(c.last_piano_keyboard_labels, t.piano_keyboard_labels) << name;
  EXPECT_EQ(c.last_piano_keyboard_hand, t.piano_keyboard_hand) << name;
  EXPECT_EQ(c.last_piano_keyboard_scale, t.piano_keyboard_scale) << name;
  EXPECT_EQ(c.last_piano_keyboard_color, t.piano_keyboard_color) << name;
}

TEST(PianoKeyboardSection, TitleAndChipsByToolAndSelection) {
  struct Case {
    Tool tool;
    bool selected;
    const char* title;  // none: another section
    std::vector<const char*> chips;
  } cases[] = {
      {Tool::PianoKeyboardDiagram,
       false,
       "🎹 Keyboard · 5-finger",
       {"Edit Keys ⏷", "2 oct", "1–5", "RH", "Scale: 100%"}},
      // A selected keyboard's own octaves, labels, hand and size.
      {Tool::PianoKeyboardDiagram, true, "🎹 Keyboard · 5-finger", {"3 oct", "C D E", "LH", "Scale: 150%"}},
      {Tool::Mover, true, "🎹 Keyboard · 5-finger", {"3 oct", "C D E", "LH"}},
      {Tool::Pen, true, nullptr, {}},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    if (c.selected) {
      // A local copy of the stored diagram: the edits below reach the document only through
      // store_placed_record, which puts the record back under the same id.
      PianoKeyboardData k = keyboard_of(rig, "keyboard-1", 3);
      k.labels = KeyboardLabels::Pitches;
      k.hand = KeyboardHand::Left;
      k.scale = 2.5f;  // shown clamped
      tools::store_placed_record(rig.state, k);
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoKeyboard, k.id};
    }
    rig.tool(c.tool);
    rig.show();
    const std::string name(core::tool_variant_name(c.tool));
    // A null title means that the tool's own section wins over the selected keyboard. The loop has
    // to move on here, because a null title cannot be looked up as text.
    if (!c.title) {
      EXPECT_TRUE(rig.has_text("✏ Pen Tool")) << name;
      EXPECT_FALSE(rig.has_text("Edit Keys ⏷")) << name;
      continue;
    }
    EXPECT_TRUE(rig.has_text(c.title)) << name;
    for (const char* chip : c.chips) EXPECT_TRUE(rig.has_text(chip)) << name << ": " << chip;
    if (c.selected) {
      // Selecting the diagram brings its raw size of 2.5 into the remembered settings. The limit
      // of 150% applies to the label, and drawing the page must not write the limited value back.
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.piano_keyboard_scale, 2.5f) << name;
    }
  }
}

// A stored keyboard of the rig changed by `edit`, before the panel's steps.
void restore(PanelRig& rig, std::string id, const std::function<void(PianoKeyboardData&)>& edit) {
  // Only the id is filled in, which is enough for rig.stored to find the real record, so a
  // keyboard with this id must have been stored before.
  PianoKeyboardData k;
  k.id = std::move(id);
  k = rig.stored(k);
  edit(k);
  tools::store_placed_record(rig.state, k);
  // Storing the edited record must not count as an undo step, or the later checks for exactly one
  // step would be wrong.
  rig.state.document.markup_undo->clear();
}

TEST(PianoKeyboardSection, ChipsWriteTheSettingsAndTheTarget) {
  constexpr core::Color kGraphite{58, 58, 60, 255};
  struct Case {
    const char* name;
    bool selected;  // else the keyboard placed last
    std::uint8_t octaves;
    std::vector<core::KeyDot> keys;
    std::function<void(PanelRig&)> before;  // the tool and the diagram before the click
    const char* chip;                       // none: the swatch
    // Read only when the chip is null; the cases that click a chip leave it empty.
    core::Color swatch;
    std::function<void(PianoKeyboardData&)> expected;  // none: nothing written
  } cases[] = {
      {"three octaves", true, 2, {{0, 1}, {24, 5}}, nullptr, "2 oct", {}, [](auto& k) { k.octaves = 3; }},
      {"keys above two octaves drop",
       false,
       3,
       {{3, 1}, {24, 2}, {25, 3}, {36, 4}},
       [](PanelRig& r) { app::record_of<records::ToolState>(r.state).remembered.piano_keyboard_octaves = 3; },
       "3 oct",
       {},
       [](auto& k) {
         // Two octaves end at key 24, that key included, so 3 and 24 stay while 25 and 36 are
         // dropped. The case sets the remembered octaves to 3 first, since for a diagram that is
         // not selected the chip shows the remembered number and not the diagram's.
         k.octaves = 2;
         k.keys = {{3, 1}, {24, 2}};
       }},
      {"pitch names", true, 2, {{0, 1}}, nullptr, "1–5", {}, [](auto& k) { k.labels = KeyboardLabels::Pitches; }},
      {"left hand", false, 2, {{0, 1}}, nullptr, "RH", {}, [](auto& k) { k.hand = KeyboardHand::Left; }},
      // The diagram was already turned to the left hand elsewhere.
      {"a hand it has",
       false,
       2,
       {{0, 1}},
       [](PanelRig& r) { restore(r, "keyboard-c", [](auto& k) { k.hand = KeyboardHand::Left; }); },
       "RH",
       {},
       nullptr},
      {"next size", true, 2, {{0, 1}}, nullptr, "Scale: 100%", {}, [](auto& k) { k.scale = 1.2f; }},
      {"a size out of range",
       true,
       2,
       {{0, 1}},
       [](PanelRig& r) { restore(r, "keyboard-c", [](auto& k) { k.scale = 4; }); },
       "Scale: 150%",
       {},
       [](auto& k) { k.scale = 0.6f; }},
      {"a colour",
       false,
       2,
       {{0, 1}},
       nullptr,
       nullptr,
       {196, 40, 40, 255},
       [](auto& k) {
         k.color = {196, 40, 40, 255};
       }},
      {"its own colour", true, 2, {{0, 1}}, nullptr, nullptr, kGraphite, nullptr},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    app::record_of<records::ToolState>(rig.state).remembered.piano_keyboard_preset =
        core::KeyboardPreset::Octave;  // saved with every click
    const PianoKeyboardData k = keyboard_of(rig, "keyboard-c", c.octaves, c.keys);
    // A selected diagram hands its own settings to the page, while one that is merely the target
    // leaves the remembered ones showing. That is why the "a hand it has" case still clicks "RH"
    // on a left-hand diagram.
    if (c.selected)
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoKeyboard, k.id};
    else app::record_of<records::ToolState>(rig.state).stamps.keyboard_settings_target = k.id;
    // Has to follow the storing of the diagram, which restore looks up by id, and precede the
    // first frame, which must already show the changed state.
    if (c.before) c.before(rig);
    // Read again after the case's own preparation, because k still holds the diagram as first
    // stored. From here on k serves only to name the record.
    const PianoKeyboardData before = rig.stored(k);
    rig.tool(Tool::PianoKeyboardDiagram);
    rig.show();
    // In the case of a size out of range, the stored 4 is taken as 1.5, the last step, so the
    // click goes round to 0.6.
    rig.click(c.chip ? rig.text_at(c.chip) : rig.swatch(c.swatch));
    expect_settings_saved(rig, c.name);
    // The preset was put straight into the remembered settings and no click here chooses one.
    // Finding it in the configuration shows that a click saves the preset along with the value it
    // changed.
    EXPECT_EQ(rig.state.history.config.last_piano_keyboard_preset, core::KeyboardPreset::Octave) << c.name;
    const bool written = c.expected != nullptr;
    EXPECT_EQ(rig.changed, written) << c.name;
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), written) << c.name;
    if (!written) {
      // For the hand already turned to the left, the click moves the remembered hand from right to
      // left, which is what the diagram has, so the record must be untouched.
      EXPECT_EQ(rig.stored(k), before) << c.name;
      continue;
    }
    PianoKeyboardData expected = before;
    c.expected(expected);
    EXPECT_EQ(rig.stored(k), expected) << c.name;
    ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true)) << c.name;
    // Whole records can be compared because the sizes used here are real numbers. The undo also
    // has to bring back the stored size of 4 as it was, not its limited form, and the keys dropped
    // with the third octave.
    EXPECT_EQ(rig.stored(k), before) << c.name;
    EXPECT_FALSE(rig.state.document.markup_undo->can_undo()) << c.name;
  }
}

// The fill of the chip whose text is `label`: the smallest rectangle around it.
toolkit::Color chip_fill(PanelRig& rig, std::string_view label) {
  const base::Point at = rig.text_at(label);
  std::optional<RectShape> best;
  // The panel and the row may lie under the same point, so the narrowest rectangle is taken. Of
  // equally wide ones the first drawn is kept.
  for (const RectShape& r : rig.shapes<RectShape>())
    if (r.rect.contains(at) && (!best || r.rect.width() < best->rect.width())) best = r;
  // Needed besides the fallback below: two chips without a rectangle would both give the default
  // colour and compare as equal.
  EXPECT_TRUE(best) << label;
  return best ? best->fill : toolkit::Color{};
}

TEST(PianoKeyboardSection, EditKeysNeedsADiagramAndOpensTheEditor) {
  PanelRig rig;
  rig.tool(Tool::PianoKeyboardDiagram);
  rig.show();
  // Nothing to edit: the chip takes no click, the others only save settings.
  rig.click(rig.text_at("Edit Keys ⏷"));
  EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor);
  rig.click(rig.text_at("RH"));
  // The click turns the remembered hand to the left with no diagram present, which sets up the
  // check further down that opening the editor takes the hand from the diagram instead.
  EXPECT_EQ(rig.state.history.config.last_piano_keyboard_hand, KeyboardHand::Left);
  EXPECT_FALSE(rig.changed);

  const PianoKeyboardData k = keyboard_of(rig, "keyboard-e", 2);
  app::record_of<records::ToolState>(rig.state).stamps.keyboard_settings_target = k.id;
  // The target was set directly in the state and not by a click, so the page has to be drawn again
  // before its chips are compared.
  rig.show();
  // The octave chip serves as the model of an ordinary chip, which avoids writing theme colours
  // into the test.
  EXPECT_EQ(chip_fill(rig, "Edit Keys ⏷"), chip_fill(rig, "2 oct"));
  rig.click(rig.text_at("Edit Keys ⏷"));
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor);
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor->opened_id, k.id);
  // The editor took the diagram's settings over: the right hand again.
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.piano_keyboard_hand, k.hand);

  // Open: the chip is drawn selected and takes no click; the chips change
  // the editor's copy, not the document.
  rig.show();
  EXPECT_NE(chip_fill(rig, "Edit Keys ⏷"), chip_fill(rig, "2 oct"));
  // Taken by value on purpose: a reference would compare the editor with itself after the click
  // and could never show a change.
  const auto editor = *app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor;
  rig.click(rig.text_at("Edit Keys ⏷"));
  EXPECT_EQ(*app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor, editor);
  rig.click(rig.text_at("2 oct"));
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor->item.octaves, 3);
  rig.click(rig.text_at("Scale: 100%"));
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor->item.scale, 1.2f);
  EXPECT_TRUE(rig.changed);
  // The octaves and the size were changed in the editor's copy, so the stored keyboard must still
  // equal the one put there at the start.
  EXPECT_EQ(rig.stored(k), k);
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
}

TEST(PianoKeyboardSection, AnyColourGoesIntoTheDiagram) {
  PanelRig rig;
  const PianoKeyboardData k = keyboard_of(rig, "keyboard-a", 2);
  app::record_of<records::ToolState>(rig.state).stamps.keyboard_settings_target = k.id;
  rig.tool(Tool::PianoKeyboardDiagram);
  rig.show();
  // The button shows the colour inset 2 points in its 26 by 18.
  std::optional<base::Rect> button;
  // The width of 22 is the button's 26 less 2 points on either side. It tells the button from a
  // palette swatch of the same colour, which is 14 wide.
  for (const RectShape& r : rig.shapes<RectShape>())
    if (r.fill == toolkit::Color{58, 58, 60, 255} && r.rect.width() == 22) button = r.rect;
  ASSERT_TRUE(button);
  rig.click({button->left + 4, button->top + 4});
  ASSERT_TRUE(rig.has_text("CUSTOM COLOUR"));
  // A press in the picker's square, below the popup's heading.
  rig.click({button->left + 60, button->bottom + 80});
  // The exact colour under the press depends on the picker's layout, so it is read back and the
  // other places are compared with it.
  const core::Color picked = app::record_of<records::ToolState>(rig.state).remembered.piano_keyboard_color;
  // Guards the checks below: had the press missed the picker, the colour would be unchanged and
  // they would hold without proving anything.
  EXPECT_NE(picked, k.color);
  EXPECT_EQ(rig.state.history.config.last_piano_keyboard_color, picked);
  EXPECT_EQ(rig.stored(k).color, picked);
  EXPECT_TRUE(rig.changed);
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  // One undo has to restore the whole keyboard, so the picked colour must have been written as a
  // single step.
  EXPECT_EQ(rig.stored(k), k);
}

TEST(PianoKeyboardSection, SettingsSurviveARestart) {
  const SettingsFile file("keyboard");
  {
    PanelRig rig;
    rig.state.history = core::load_history_config(file.path);
    rig.tool(Tool::PianoKeyboardDiagram);
    rig.show();
    // Each chip is clicked once and moves one step: 2 octaves to 3, finger numbers to pitch names,
    // right hand to left, 1.0 to 1.2. These labels are the starting defaults, so the file must
    // hold no earlier settings.
    for (const char* chip : {"2 oct", "1–5", "RH", "Scale: 100%"}) rig.click(rig.text_at(chip));
    rig.click(rig.swatch({200, 120, 0, 255}));
    EXPECT_FALSE(rig.state.document.status_text) << *rig.state.document.status_text;
  }
  // Builds a new state from the file alone; t below refers into it, so it has to stay alive
  // through the checks.
  const app::AppState again = app::construct_app_state(core::load_history_config(file.path));
  const records::RememberedTools& t = app::record_of<records::ToolState>(again).remembered;
  EXPECT_EQ(t.piano_keyboard_octaves, 3);
  EXPECT_EQ(t.piano_keyboard_labels, KeyboardLabels::Pitches);
  EXPECT_EQ(t.piano_keyboard_hand, KeyboardHand::Left);
  EXPECT_EQ(t.piano_keyboard_scale, 1.2f);
  EXPECT_EQ(t.piano_keyboard_color, (core::Color{200, 120, 0, 255}));
}

}  // namespace
}  // namespace tolvarine::client::chrome
