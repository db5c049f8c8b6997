// The violin fingerboard section in headless frames: its title and row by
// tool and selection, the preset and instrument lists and the size and
// colour writing the remembered settings and the target fingerboard as one
// undo step (nothing when it already is so), the grid editor's copy changed
// instead of the document while it is open, the fingerboard placed last as
// the target, and the settings read back after a restart.
#include "tolvarine/client/chrome/tool_settings/pages/fingerboard.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/overlays/diagram_editors.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/remembered.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::FingerboardInstrument;
using core::FingerboardPreset;
using core::ViolinFingerboardData;

// Drives the fingerboard page through a PanelRig. A test puts a diagram and its selection or
// settings target into the state, picks the tool, draws a frame, clicks by text or colour, and
// then compares the state with an expected record. The unqualified record_of used here builds and
// stores a diagram in the rig, while app::record_of fetches a part of the application state. State
// set by hand has to be in place before rig.show(), because the clicks look for the chips of the
// drawn page.
ViolinFingerboardData fingerboard_of(PanelRig& rig, std::string id, float scale = 1.0f,
                                     FingerboardInstrument instrument = FingerboardInstrument::Violin) {
  return record_of<ViolinFingerboardData>(rig, std::move(id), [&](ViolinFingerboardData& f) {
    // The preset call returns a whole record that replaces f, so it runs before the size and
    // instrument are set and the caller's values stand.
    f = core::apply_fingerboard_preset(f, FingerboardPreset::FirstHigh2);
    f.scale = scale;
    f.instrument = instrument;
  });
}

TEST(FingerboardSection, TitleAndRowByToolAndSelection) {
  // The chips are a sample that must be present, not the full row. With shown false the piano
  // tool's own section is expected, although a fingerboard is selected: that tool's page wins over
  // the selection, whereas Mover shows the page of the selected diagram.
  struct Case {
    Tool tool;
    bool selected;
    bool shown;
    std::vector<const char*> chips;
  } cases[] = {
      {Tool::ViolinFingerboardDiagram,
       false,
       true,
       {"Edit Grid ⏷", "Preset: 1st Hi 2 ⏷", "Violin ⏷", "Scale: 100%"}},
      // A selected fingerboard's own instrument and size (3.0 shown clamped).
      {Tool::ViolinFingerboardDiagram, true, true, {"Cello ⏷", "Scale: 150%"}},
      {Tool::Mover, true, true, {"Cello ⏷"}},
      {Tool::PianoKeyboardDiagram, true, false, {}},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    if (c.selected) {
      const ViolinFingerboardData f = fingerboard_of(rig, "fingerboard-1", 3.0f, FingerboardInstrument::Cello);
      // The diagram keeps its stored size of 3.0 here, and its chip must still read 150%, the top
      // of the range.
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinFingerboard, f.id};
    }
    rig.tool(c.tool);
    rig.show();
    const std::string name(core::tool_variant_name(c.tool));
    EXPECT_EQ(rig.has_text("🎻 Fingerboard"), c.shown) << name;
    if (!c.shown) {
      EXPECT_TRUE(rig.has_text("🎹 Keyboard · 5-finger")) << name;
    }
    for (const char* chip : c.chips) EXPECT_TRUE(rig.has_text(chip)) << name << ": " << chip;
  }
}

// Opens a list by its chip and clicks one of its options.
void choose(PanelRig& rig, std::string_view chip, std::string_view option) {
  // The chip has to be named by its present label, so a wrong starting value already fails at this
  // lookup. The options carry a longer or shorter text than the chip, such as "Viola (C G D A)"
  // against "Viola ⏷".
  rig.click(rig.text_at(chip));
  // A fatal failure leaves this helper but not the test that called it, so the caller's later
  // checks still run.
  ASSERT_TRUE(rig.has_text(option)) << option;
  rig.click(rig.text_at(option));
  // After the choice the chip holds the option's words within a longer text, as "5th Pos" in
  // "Preset: 5th Pos ⏷". The check therefore relies on has_text matching whole texts and not parts
  // of them.
  EXPECT_FALSE(rig.has_text(option)) << "the list closes";
}

TEST(FingerboardSection, ChoicesWriteTheSettingsAndTheTarget) {
  struct Case {
    const char* name;
    bool selected;  // else the fingerboard placed last
    float scale;    // stored
    // Runs after the first frame is drawn, so it can look up chips and swatches on the page.
    std::function<void(PanelRig&)> act;
    std::function<void(ViolinFingerboardData&)> expected;  // none: nothing written
  } cases[] = {
      {"third position", true, 1.0f, [](PanelRig& r) { choose(r, "Preset: 1st Hi 2 ⏷", "3rd Pos"); },
       [](auto& f) { f = core::apply_fingerboard_preset(f, FingerboardPreset::Third); }},
      {"the pattern it has", false, 1.0f, [](PanelRig& r) { choose(r, "Preset: 1st Hi 2 ⏷", "1st Hi 2"); }, nullptr},
      {"viola", false, 1.0f, [](PanelRig& r) { choose(r, "Violin ⏷", "Viola (C G D A)"); },
       [](auto& f) { f.instrument = FingerboardInstrument::Viola; }},
      {"the instrument it has", true, 1.0f, [](PanelRig& r) { choose(r, "Violin ⏷", "Violin (G D A E)"); }, nullptr},
      {"next size", true, 1.0f, [](PanelRig& r) { r.click(r.text_at("Scale: 100%")); },
       [](auto& f) { f.scale = 1.2f; }},
      {"a size of 2 stored as 1.5", true, 2.0f, [](PanelRig& r) { r.click(r.swatch(kRed)); },
       [](auto& f) {
         // A click on a colour also writes the size, which is brought into range on the way: 2.0
         // is stored as 1.5 in the same step as the new colour.
         f.scale = 1.5f;
         f.color = kRed;
       }},
      {"a size not a number stored as 1", true, std::numeric_limits<float>::quiet_NaN(),
       [](PanelRig& r) { r.click(r.swatch(kRed)); },
       [](auto& f) {
         // Clamping alone would not settle this case, since comparisons with a value that is not a
         // number are false. The size has to fall back to 1 explicitly.
         f.scale = 1.0f;
         f.color = kRed;
       }},
      {"its own colour", false, 1.0f,
       [](PanelRig& r) {
         // This is the colour the diagram already has, so the click must leave neither a change
         // nor an undo step.
         r.click(r.swatch({58, 58, 60, 255}));
       },
       nullptr},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    const ViolinFingerboardData f = fingerboard_of(rig, "fingerboard-c", c.scale);
    // One of the two ways to the diagram is set in each case, the selection or the remembered
    // target, so neither can stand in for the other.
    if (c.selected)
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinFingerboard, f.id};
    else app::record_of<records::ToolState>(rig.state).stamps.fingerboard_settings_target = f.id;
    rig.tool(Tool::ViolinFingerboardDiagram);
    rig.show();
    c.act(rig);
    const auto& t = app::record_of<records::ToolState>(rig.state).remembered;
    const auto& config = rig.state.history.config;
    // These four checks come before the early continue, so the saved settings must agree with the
    // remembered ones even when the diagram is left alone.
    EXPECT_EQ(config.last_violin_fingerboard_preset, t.violin_fingerboard_preset) << c.name;
    EXPECT_EQ(config.last_violin_fingerboard_instrument, t.violin_fingerboard_instrument) << c.name;
    EXPECT_EQ(config.last_violin_fingerboard_color, t.violin_fingerboard_color) << c.name;
    // Two values that are not numbers would compare unequal, so in that case this also shows that
    // the remembered size was replaced by a real number.
    EXPECT_EQ(config.last_violin_fingerboard_scale, t.violin_fingerboard_scale) << c.name;
    const bool written = c.expected != nullptr;
    EXPECT_EQ(rig.changed, written) << c.name;
    // Expecting false is possible only because storing the diagram in the setup left no undo step
    // behind.
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), written) << c.name;
    const ViolinFingerboardData after = rig.stored(f);
    if (!written) {
      EXPECT_EQ(after, f) << c.name;
      continue;
    }
    // The expected record starts as a copy of the stored one and gets the case's own edits, so a
    // click that disturbs another field fails the comparison.
    ViolinFingerboardData expected = f;
    c.expected(expected);
    EXPECT_EQ(after, expected) << c.name;
    // The same diagram is looked up by its id in the document's markup, which must agree with what
    // rig.stored returns.
    EXPECT_EQ(rig.state.document.markup.violin_fingerboards.at(f.id), expected) << c.name;
    ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true)) << c.name;
    const ViolinFingerboardData undone = rig.stored(f);
    // Fields are compared one by one because the case with a size that is not a number restores
    // that size, and such a value is unequal even to itself. A comparison of whole records could
    // not succeed there.
    EXPECT_EQ(undone.string_dots, f.string_dots) << c.name;
    EXPECT_EQ(undone.instrument, f.instrument) << c.name;
    EXPECT_EQ(undone.color, f.color) << c.name;
    // A single undo has to use up the history, which shows that a click changing both size and
    // colour made one step and not two.
    EXPECT_FALSE(rig.state.document.markup_undo->can_undo()) << c.name;
  }
}

TEST(FingerboardSection, WithoutAFingerboardOnlyTheSettingsChange) {
  PanelRig rig;
  rig.tool(Tool::ViolinFingerboardDiagram);
  rig.show();
  rig.click(rig.text_at("Edit Grid ⏷"));
  // With nothing selected and no target there is no diagram to open, so the click must not create
  // an editor.
  EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor);
  choose(rig, "Preset: 1st Hi 2 ⏷", "5th Pos");
  choose(rig, "Violin ⏷", "Cello (C G D A)");
  rig.click(rig.text_at("Scale: 100%"));
  const auto& config = rig.state.history.config;
  EXPECT_EQ(config.last_violin_fingerboard_preset, FingerboardPreset::Fifth);
  EXPECT_EQ(config.last_violin_fingerboard_instrument, FingerboardInstrument::Cello);
  EXPECT_EQ(config.last_violin_fingerboard_scale, 1.2f);
  // The labels come from the remembered settings when there is no diagram, so they have to follow
  // the choices just made.
  EXPECT_TRUE(rig.has_text("Preset: 5th Pos ⏷"));
  EXPECT_TRUE(rig.has_text("Cello ⏷"));
  EXPECT_FALSE(rig.changed);
}

TEST(FingerboardSection, TheGridEditorsCopyIsEditedNotTheDocument) {
  PanelRig rig;
  const ViolinFingerboardData f = fingerboard_of(rig, "fingerboard-e", 0.8f, FingerboardInstrument::Viola);
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinFingerboard, f.id};
  rig.tool(Tool::ViolinFingerboardDiagram);
  rig.show();
  rig.click(rig.text_at("Edit Grid ⏷"));
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor);
  // This refers into the optional held by the overlay state and is valid only while the editor
  // stays open. The later checks fetch the editor again.
  const auto& editor = *app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor;
  EXPECT_EQ(editor.opened_id, f.id);
  EXPECT_EQ(editor.item, f);
  // Open: the chip takes no click.
  rig.click(rig.text_at("Edit Grid ⏷"));
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor->item, f);

  choose(rig, "Preset: 1st Hi 2 ⏷", "1st Lo 1");
  // Two clicks step the copy from 0.8 to 1.0 and then to 1.2. The second finds its label only if
  // the first already changed what the page shows.
  rig.click(rig.text_at("Scale: 80%"));
  rig.click(rig.text_at("Scale: 100%"));  // the page follows the copy, not the stored diagram
  choose(rig, "Viola ⏷", "Cello (C G D A)");
  ViolinFingerboardData expected = core::apply_fingerboard_preset(f, FingerboardPreset::FirstLow1);
  expected.scale = 1.2f;
  expected.instrument = FingerboardInstrument::Cello;
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor->item, expected);
  // An edit of the open copy counts as a change for the panel although the document and its undo
  // history stay as they were.
  EXPECT_TRUE(rig.changed);
  EXPECT_EQ(rig.stored(f), f);
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());

  // Closing the editor writes the copy as one step.
  ASSERT_TRUE(overlays::commit_violin_fingerboard_editor(rig.state));
  EXPECT_EQ(rig.stored(f), expected);
  // One undo must take back the pattern, both size steps and the instrument together, since they
  // reached the document in a single commit.
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  EXPECT_EQ(rig.stored(f), f);
}

TEST(FingerboardSection, ANewFingerboardIsTheTargetOnceWritten) {
  PanelRig rig;
  // Built by hand and not with fingerboard_of, because the diagram must not be in the document
  // before the editor is committed.
  ViolinFingerboardData f;
  f.id = "fingerboard-new";
  f.author = "me";
  f.pos = {0.2f, 0.2f};
  f.scale = 1.0f;
  f.color = {58, 58, 60, 255};
  // The id, author and position set above have to survive the preset, as the record it returns
  // takes the place of f.
  f = core::apply_fingerboard_preset(f, FingerboardPreset::FirstHigh2);
  // The empty optional marks a diagram that was not opened from the document, which is what makes
  // the commit record it as the settings target.
  app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor = records::ViolinFingerboardEditorState{
      f, std::nullopt, 0};
  ASSERT_TRUE(overlays::commit_violin_fingerboard_editor(rig.state));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.fingerboard_settings_target, f.id);
  // Without a selection the colour click below can reach the diagram only through the target that
  // the commit set.
  app::record_of<records::ToolState>(rig.state).selection.reset();
  rig.state.document.markup_undo->clear();
  rig.tool(Tool::ViolinFingerboardDiagram);
  rig.show();
  rig.click(rig.swatch({27, 138, 58, 255}));
  EXPECT_EQ(rig.stored(f).color, (core::Color{27, 138, 58, 255}));
  EXPECT_TRUE(rig.changed);

  // A stored fingerboard opened and closed again is not one the tool placed.
  app::record_of<records::ToolState>(rig.state).stamps.fingerboard_settings_target.reset();
  ASSERT_TRUE(tools::open_violin_fingerboard_editor(rig.state, f.id));
  // Changing the copy gives the commit a real difference to write, so the empty target afterwards
  // is not due to an idle commit.
  app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor->item.scale = 0.6f;
  ASSERT_TRUE(overlays::commit_violin_fingerboard_editor(rig.state));
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).stamps.fingerboard_settings_target);
}

TEST(FingerboardSection, SettingsSurviveARestart) {
  // Declared outside the block so that the file outlives the first rig and can be read again after
  // it.
  const SettingsFile file("fingerboard");
  {
    PanelRig rig;
    // The history must come from this file before the clicks, since they save through it.
    rig.state.history = core::load_history_config(file.path);
    rig.tool(Tool::ViolinFingerboardDiagram);
    rig.show();
    choose(rig, "Preset: 1st Hi 2 ⏷", "1st Hi 3");
    choose(rig, "Violin ⏷", "Viola (C G D A)");
    rig.click(rig.text_at("Scale: 100%"));
    rig.click(rig.swatch({184, 134, 11, 255}));
    // The message is evaluated only when the check fails, that is when a status text exists, so
    // the dereference does not touch an empty optional.
    EXPECT_FALSE(rig.state.document.status_text) << *rig.state.document.status_text;
  }
  // The first rig is gone by now, so these values can have come only from the file.
  const app::AppState again = app::construct_app_state(core::load_history_config(file.path));
  const records::RememberedTools& t = app::record_of<records::ToolState>(again).remembered;
  EXPECT_EQ(t.violin_fingerboard_preset, FingerboardPreset::FirstHigh3);
  EXPECT_EQ(t.violin_fingerboard_instrument, FingerboardInstrument::Viola);
  // An exact comparison, so writing 1.2 to the file and reading it back has to give the same
  // float.
  EXPECT_EQ(t.violin_fingerboard_scale, 1.2f);
  EXPECT_EQ(t.violin_fingerboard_color, (core::Color{184, 134, 11, 255}));
}

}  // namespace
}  // namespace tolvarine::client::chrome
