// The tool settings panel in headless frames: the section shown for each
// tool and selection, its heading and divider, when the panel is hidden,
// and what a click on a control stores (the remembered settings, the
// selected or last placed record as one undo step).
#include "tolvarine/client/chrome/tool_settings/panel.hpp"

#include <gtest/gtest.h>

#include "panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/fretboard.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/strokes.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::chrome {
namespace {

// Every tool gets a fresh rig with nothing selected, so what shows is the tool's own section. A
// null header stands for no panel, and the remaining checks are then skipped.
TEST(ToolSettingsPanel, SectionOfEachTool) {
  struct Case {
    Tool tool;
    const char* header;  // none: no panel
    bool divider;
    const char* body_text;
  } cases[] = {
      {Tool::None, nullptr, false, nullptr},
      {Tool::Eraser, nullptr, false, nullptr},
      {Tool::Mover, nullptr, false, nullptr},
      {Tool::BarFixer, nullptr, false, nullptr},
      {Tool::Pen, "✏ Pen Tool", true, "Straight Line"},
      {Tool::Highlighter, "✒ Highlighter Tool", true, "Straight Line"},
      {Tool::Barre, "β Barre Tool", true, "⅔"},
      {Tool::Ligado, "~ Ligado Tool", true, "None"},
      {Tool::VoiceHighlighter, "♪ Voice Highlighter", true, "Bass"},
      {Tool::Text, "T Text Tool", true, "ℹ Click anywhere on canvas to insert text"},
      {Tool::Comment, "💬 Comment Tool", true, nullptr},
      {Tool::Audio, "🔊 Voice Note Tool", true, "ℹ Click on the canvas to start recording a voice note"},
      {Tool::LhStamp, "🎸 LH Fingering Tool", true,
       "ℹ Hold stationary for visual menu, or flick directionally for instant stamp (1-4, 0)"},
      {Tool::NotationStamp, "𝄐 Notation Tool", true, "Recent"},
      {Tool::Staff, "Staff", true, nullptr},
      {Tool::MetricRuler, "♩ Metric Ruler", true, "Hemiola"},
      {Tool::MaskingTape, "Masking Tape", true, "Peek All"},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    rig.tool(c.tool);
    rig.show();
    const auto pill = rig.pill();
    ASSERT_EQ(pill.has_value(), c.header != nullptr) << core::tool_variant_name(c.tool);
    if (!pill) continue;
    // The panel sits 12 in from the board's corner, and the board begins at 26 from the top.
    EXPECT_FLOAT_EQ(pill->left, 12);
    EXPECT_FLOAT_EQ(pill->top, 26 + 12);
    const auto texts = rig.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(rig.has_text(c.header)) << c.header;
    if (c.body_text) {
      EXPECT_TRUE(rig.has_text(c.body_text)) << c.header << ": " << c.body_text;
    }
    // Any line in the frame counts as the divider, so this also fails when a page without one
    // draws a line of another kind.
    const bool divider = !rig.shapes<LineShape>().empty();
    EXPECT_EQ(divider, c.divider) << c.header;
  }
  // The comment tool's line wraps in the panel's width: it is more than one text.
  PanelRig rig;
  rig.tool(Tool::Comment);
  // A board 300 wide instead of 900 forces the wrap.
  rig.board = {0, 26, 300, 600};
  rig.show();
  EXPECT_FALSE(rig.has_text("ℹ Click anywhere on the score to leave a comment, or click your own pin to edit it"));
  // Three is the heading and at least two pieces of the hint.
  EXPECT_GE(rig.texts().size(), 3u);
}

// The pen has a section of its own, as the test above shows, so a missing panel can only come from
// the one state each case sets.
TEST(ToolSettingsPanel, HiddenBySwitchFullScreenAndLock) {
  struct Case {
    const char* name;
    std::function<void(app::AppState&)> set;
  } cases[] = {
      {"switch off", [](app::AppState& s) { app::record_of<records::ToolbarState>(s).show_tool_settings = false; }},
      {"full screen", [](app::AppState& s) { s.shell.fullscreen = true; }},
      {"timeline replay", [](app::AppState& s) { app::record_of<timeline::TimelineState>(s).open = true; }},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    rig.tool(Tool::Pen);
    c.set(rig.state);
    rig.show();
    EXPECT_FALSE(rig.pill()) << c.name;
  }
}

TEST(ToolSettingsPanel, StartsRightOfARailThatReachesItsRow) {
  struct Case {
    // Given as left, top, right, bottom. The first rail ends at 40 and moves the panel to 46, a
    // gap of 6; the other two leave it at its usual 12. Rails starting at 60 and 80 differ in
    // nothing else, so the end of the panel's row must lie between them.
    base::Rect rail;
    float left;
  } cases[] = {
      {{4, 60, 40, 500}, 46},     // at the board's edge, up into the row
      {{4, 80, 40, 500}, 12},     // below the row
      {{300, 40, 340, 500}, 12},  // away from the edge
  };
  for (const Case& c : cases) {
    PanelRig rig;
    rig.tool(Tool::Pen);
    rig.rail = c.rail;
    rig.show();
    ASSERT_TRUE(rig.pill());
    EXPECT_FLOAT_EQ(rig.pill()->left, c.left) << c.rail.top;
  }
}

// The heading depends on tool and selection together. Eraser and Mover have no panel while nothing
// is selected, yet here they show one: the item's heading where the tool can edit it, otherwise
// the tool's own.
TEST(ToolSettingsPanel, SelectedItemUnderItsTools) {
  struct Case {
    Tool tool;
    MarkupVariant variant;
    const char* header;
  } cases[] = {
      {Tool::Pen, MarkupVariant::Stroke, "Customizing Stroke"},
      {Tool::Mover, MarkupVariant::Stroke, "Customizing Stroke"},
      {Tool::Text, MarkupVariant::Stroke, "T Text Tool"},  // not the text tool's item: its own section
      {Tool::Mover, MarkupVariant::AccidentalStamp, "Accidental • ♭"},
      {Tool::Eraser, MarkupVariant::AccidentalStamp, "✂ Eraser Tool"},
      {Tool::LhStamp, MarkupVariant::LhStamp, "LH Fingering • 0"},
      {Tool::Mover, MarkupVariant::ZelkStamp, "ZELK Stamp • a"},
      {Tool::Ligado, MarkupVariant::LigadoBow, "⌒ Customizing Ligado"},
      {Tool::Mover, MarkupVariant::Comment, "↖ Select & Move"},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    // The same records are stored in every case, so only the tool and the selection can make the
    // heading differ.
    placed<core::StrokeData>(rig, "s1");
    auto acc = placed<core::AccidentalStampData>(rig, "stamp-1");
    (void)acc;
    // Storing again under the same id replaces the record. The accidental and the two fingers are
    // set because the headings name them: ♭, 0 and a.
    core::AccidentalStampData flat = rig.stored(acc);
    flat.accidental = core::AccidentalKind::Flat;
    tools::store_placed_record(rig.state, flat);
    auto lh = placed<core::LhStampData>(rig, "lh-1");
    lh.finger = core::LeftHandFinger::F0;
    tools::store_placed_record(rig.state, lh);
    auto zelk = placed<core::ZelkStampData>(rig, "zelk-1");
    zelk.finger = core::RightHandFinger::A;
    tools::store_placed_record(rig.state, zelk);
    placed<core::LigadoData>(rig, "lig-1");
    // The comment case falls through to c1, an id under which nothing was stored, so its selection
    // has no record behind it.
    const char* id = c.variant == MarkupVariant::Stroke            ? "s1"
                     : c.variant == MarkupVariant::AccidentalStamp ? "stamp-1"
                     : c.variant == MarkupVariant::LhStamp         ? "lh-1"
                     : c.variant == MarkupVariant::ZelkStamp       ? "zelk-1"
                     : c.variant == MarkupVariant::LigadoBow       ? "lig-1"
                                                                   : "c1";
    rig.tool(c.tool);
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{c.variant, id};
    rig.show();
    EXPECT_TRUE(rig.has_text(c.header)) << c.header;
  }
  // A selection whose record is gone falls back to the tool's section.
  PanelRig rig;
  rig.tool(Tool::Pen);
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::Stroke, "gone"};
  rig.show();
  EXPECT_TRUE(rig.has_text("✏ Pen Tool"));
  EXPECT_FALSE(rig.has_text("Customizing Stroke"));
}

TEST(ToolSettingsPanel, SelectedNotationStampShowsRecentUnderTheNotationTool) {
  for (const Tool tool : {Tool::NotationStamp, Tool::Mover}) {
    PanelRig rig;
    // The symbol stays at the type's default, and the expected title is worked out from it instead
    // of being spelled out.
    auto stamp = placed<core::NotationStampData>(rig, "notation-1");
    rig.tool(tool);
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::NotationStamp, stamp.id};
    rig.show();
    EXPECT_TRUE(rig.has_text(core::notation_settings_title(stamp.symbol)));
    EXPECT_EQ(rig.has_text("Recent"), tool == Tool::NotationStamp);
    // The Recent buttons belong to the notation tool's page, so the mover has none to click.
    if (tool != Tool::NotationStamp) continue;
    // A Recent button holds its symbol and lets the selection go.
    const auto button = find_rect(rig.runner.context(), "notation_tool:recent:Sharp");
    // The rectangle is dereferenced on the next line, so it has to exist.
    ASSERT_TRUE(button);
    rig.click({(button->left + button->right) / 2, (button->top + button->bottom) / 2});
    EXPECT_EQ(tools::held_notation(rig.state), core::NotationSymbol::Sharp);
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).selection);
  }
}

// One click on a colour is followed into three places: the remembered style, the saved settings
// and the last stamp. The flags say which saved settings a tool's page writes; StringStamp, for
// example, writes the string colour and leaves the other two.
TEST(ToolSettingsPanel, StampPagesStoreTheirFieldsAndRestyleTheLastStamp) {
  struct Case {
    Tool tool;
    bool zelk_colour, lh_colour, string_colour, lh_size;
  } cases[] = {
      {Tool::ZelkStamp, true, true, true, false},
      {Tool::LhStamp, false, true, false, true},
      {Tool::StringStamp, false, false, true, false},
      {Tool::NotationStamp, true, true, true, false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    // A reference, so the checks after the click read the new values.
    auto& config = rig.state.history.config;
    // 33 is saved and 44 remembered, so the saved size shows whether the page wrote it: only the
    // LH tool turns 33 into 44.
    config.last_lh_size = 33;
    // Copied before the click. It is compared with the LH and string colours too, so the test
    // needs all three to start out equal.
    const core::Color before = config.last_zelk_color;
    auto last = placed<core::LhStampData>(rig, "lh-last");
    // Names the last placed stamp without selecting it. It is an LH stamp under every tool, so the
    // restyle must not depend on the tool matching the stamp's kind.
    app::record_of<records::ToolState>(rig.state).stamps.settings_target = MarkupKind{MarkupVariant::LhStamp, last.id};
    // The size and colour remembered under the zelk names serve all four pages: the last stamp
    // takes them whichever tool is active.
    app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 44;
    rig.tool(c.tool);
    rig.show();
    rig.click(rig.swatch(kRed));
    const char* name = core::tool_variant_name(c.tool).data();
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.zelk_color, kRed) << name;
    EXPECT_EQ(config.last_zelk_color, c.zelk_colour ? kRed : before) << name;
    EXPECT_EQ(config.last_lh_color, c.lh_colour ? kRed : before) << name;
    EXPECT_EQ(config.last_string_color, c.string_colour ? kRed : before) << name;
    EXPECT_EQ(config.last_lh_size, c.lh_size ? 44 : 33) << name;
    const auto restyled = rig.stored(last);
    EXPECT_EQ(restyled.color, kRed) << name;
    // Only a colour was clicked, yet the size follows as well, because the whole remembered style
    // is applied.
    EXPECT_EQ(restyled.size, 44) << name;
    EXPECT_TRUE(rig.changed) << name;
  }
}

// Under the mover the change goes to the selected stamp, and its style becomes the saved one for
// all three stamp settings, though it is an accidental.
TEST(ToolSettingsPanel, SelectedStampChangesAsOneUndoStep) {
  PanelRig rig;
  auto stamp = placed<core::AccidentalStampData>(rig, "stamp-acc");
  rig.tool(Tool::Mover);
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::AccidentalStamp, stamp.id};
  rig.show();
  rig.click(rig.swatch(kGreen));
  EXPECT_EQ(rig.stored(stamp).color, kGreen);
  const auto& config = rig.state.history.config;
  for (const core::Color& c : {config.last_zelk_color, config.last_lh_color, config.last_string_color})
    EXPECT_EQ(c, kGreen);
  for (const float s : {config.last_zelk_size, config.last_lh_size, config.last_string_size}) EXPECT_EQ(s, stamp.size);
  // The stored record and the markup held in memory must agree after the change.
  EXPECT_EQ(rig.state.document.markup.accidental_stamps.at(stamp.id).color, kGreen);
  EXPECT_TRUE(rig.changed);
  // A single undo has to lead from green back to the black that placed gives; a click recorded as
  // several steps could stop in between.
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  EXPECT_EQ(rig.stored(stamp).color, (core::Color{0, 0, 0, 255}));
}

// The stroke is 9 thick and the pen 3. Recolouring the stroke must neither thin it to 3 nor make
// the pen's saved thickness 9.
TEST(ToolSettingsPanel, SelectedStrokeUnderThePenKeepsThePensThickness) {
  for (const Tool tool : {Tool::Pen, Tool::Mover}) {
    PanelRig rig;
    auto stroke = placed<core::StrokeData>(rig, "stroke-1");
    stroke.thickness = 9;
    tools::store_placed_record(rig.state, stroke);
    app::record_of<records::ToolState>(rig.state).remembered.pen_thickness = 3;
    // Taken by value, as the click may change the original.
    const core::Color pen_before = app::record_of<records::ToolState>(rig.state).remembered.pen_color;
    rig.tool(tool);
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::Stroke, stroke.id};
    rig.show();
    rig.click(rig.swatch(kGreen));
    EXPECT_EQ(rig.stored(stroke).color, kGreen);
    EXPECT_EQ(rig.stored(stroke).thickness, 9);
    const auto& config = rig.state.history.config;
    // With the pen active its colour follows the stroke's and is saved; with the mover the pen's
    // style is left alone.
    if (tool == Tool::Pen) {
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.pen_color, kGreen);
      EXPECT_EQ(config.last_pen_color, kGreen);
      EXPECT_EQ(config.last_pen_thickness, 3);
    } else {
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.pen_color, pen_before);
      // Works only while the default pen colour is not kGreen.
      EXPECT_NE(config.last_pen_color, kGreen);
    }
  }
}

TEST(ToolSettingsPanel, ToolPagesChangeOnlyTheToolsStyle) {
  // The text page keeps the new colour for new text boxes and writes no
  // setting; the barre page remembers all four barre fields.
  PanelRig rig;
  rig.tool(Tool::Text);
  // A copy of the saved colour, to show that the click leaves it alone.
  const core::Color saved = rig.state.history.config.last_text_color;
  rig.show();
  rig.click(rig.swatch(kGreen));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.text_color, kGreen);
  EXPECT_EQ(rig.state.history.config.last_text_color, saved);

  rig.tool(Tool::Barre);
  // Set before the click on a colour: the thickness and prefix can reach the settings only if that
  // click saves the whole barre style, not just the colour.
  app::record_of<records::ToolState>(rig.state).remembered.barre_thickness = 7;
  app::record_of<records::ToolState>(rig.state).remembered.barre_prefix = "B";
  rig.show();
  rig.click(rig.swatch(kGreen));
  const auto& config = rig.state.history.config;
  EXPECT_EQ(config.last_barre_color, kGreen);
  EXPECT_EQ(config.last_barre_thickness, 7);
  EXPECT_EQ(config.last_barre_prefix, "B");
  EXPECT_EQ(config.last_barre_fraction, "");
}

// Surrounding spaces are cut and unknown values replaced: ¼ becomes no fraction and prefix D
// becomes C. Letter case counts here, so a small h is dropped, while restyle_markup below turns it
// into H.
TEST(ToolSettingsPanel, RememberedStylesAreNormalised) {
  struct Case {
    const char* fraction;
    const char* prefix;
    const char* articulation;
    const char* want_fraction;
    const char* want_prefix;
    const char* want_articulation;
  } cases[] = {
      {" ⅓ ", " B ", "S", "⅓", "B", "S"},
      {"¼", "D", "h", "", "C", ""},
      {"", "", " P ", "", "C", "P"},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, so a value from the one before cannot pass for a result.
    core::LoadedSettings settings;
    records::RememberedTools t;
    t.barre_fraction = c.fraction;
    t.barre_prefix = c.prefix;
    t.ligado_articulation = c.articulation;
    (void)records::remember_tool_style(settings, t, records::ToolStyle::Barre | records::ToolStyle::Ligado);
    EXPECT_EQ(settings.config.last_barre_fraction, c.want_fraction);
    EXPECT_EQ(settings.config.last_barre_prefix, c.want_prefix);
    EXPECT_EQ(settings.config.last_ligado_articulation, c.want_articulation) << c.articulation;
  }
}

TEST(ToolSettingsPanel, BarreLabelTakesTheBarreStyle) {
  struct Case {
    const char* fraction;
    const char* label;
    const char* want;
  } cases[] = {
      {"⅓", "C.VII", "⅓B.VII"}, {"¼", "½C.XV", "B.XV"}, {"⅓", "½C.XIX", "½C.XIX"}, {"⅓", "Barre 7", "Barre 7"}};
  for (const Case& c : cases) {
    PanelRig rig;
    auto barre = placed<core::BarreData>(rig, "barre-1");
    barre.label = c.label;
    tools::store_placed_record(rig.state, barre);
    // The barre is selected by its end; the label changed is still that of the whole record with
    // this id.
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::BarreEnd, barre.id};
    app::record_of<records::ToolState>(rig.state).remembered.barre_fraction = c.fraction;
    app::record_of<records::ToolState>(rig.state).remembered.barre_prefix = "B";
    (void)restyle_barre_label(rig.state);
    EXPECT_EQ(rig.stored(barre).label, c.want) << c.label;
  }
}

TEST(RestyleMarkup, StyleFieldsByKind) {
  PanelRig rig;
  // A reference into the rig's state: each articulation written through it is what the next
  // restyle uses.
  auto& t = app::record_of<records::ToolState>(rig.state).remembered;
  t.ligado_text_size = 22;
  struct Articulation {
    // Spaces are cut and a single letter is raised to a capital; HP and x are not accepted and
    // leave the ligado without an articulation.
    const char* in;
    const char* want;
  } articulations[] = {{" p ", "P"}, {"h", "H"}, {"HP", ""}, {"x", ""}, {"", ""}};
  for (const auto& a : articulations) {
    t.ligado_articulation = a.in;
    // Placed again under the same id, so every case starts from a new record without the previous
    // letter.
    auto ligado = placed<core::LigadoData>(rig, "lig");
    // The 5 becomes the thickness of the ligado, while its text size comes from the remembered 22.
    ASSERT_TRUE(restyle_markup(rig.state, {MarkupVariant::LigadoEnd, ligado.id}, kRed, 5));
    const auto got = rig.stored(ligado);
    EXPECT_EQ(got.articulation, a.want) << a.in;
    EXPECT_EQ(got.thickness, 5);
    EXPECT_EQ(got.text_size, 22);
    EXPECT_EQ(got.color, kRed);
  }
  // Colour only: a chord stamp keeps its size.
  auto chord = placed<core::ChordStampData>(rig, "chord-1");
  chord.size = 31;
  tools::store_placed_record(rig.state, chord);
  // The 80 is passed on purpose: it must not replace the chord's 31.
  ASSERT_TRUE(restyle_markup(rig.state, {MarkupVariant::ChordStamp, chord.id}, kGreen, 80));
  EXPECT_EQ(rig.stored(chord).size, 31);
  EXPECT_EQ(rig.stored(chord).color, kGreen);
  // No style: comments; no record: nothing.
  auto comment = placed<core::CommentData>(rig, "comment-1");
  // False tells the caller that nothing was changed, and the stored colour confirms it.
  EXPECT_FALSE(restyle_markup(rig.state, {MarkupVariant::Comment, comment.id}, kGreen, 20));
  EXPECT_EQ(rig.stored(comment).color, (core::Color{0, 0, 0, 255}));
  EXPECT_FALSE(restyle_markup(rig.state, {MarkupVariant::NotationStamp, "gone"}, kGreen, 20));
}

// Strings are listed with the lowest last, so Drop D differs from Standard in its final entry. An
// empty tuning means Standard, and one of five strings is still named when those five agree; a
// sixth string of C fits no preset.
TEST(FretboardSettings, TuningPresetNames) {
  using Texts = std::vector<std::string>;
  struct Case {
    Texts tuning;
    std::optional<std::string_view> want;
  } cases[] = {
      {{}, "Standard"},
      {{"E", "B", "G", "D", "A", "E"}, "Standard"},
      {{"E", "B", "G", "D", "A", "D"}, "Drop D"},
      {{"E", "B", "F♯", "D", "A", "E"}, "Lute"},
      {{"E", "B", "G", "D", "A"}, "Standard"},
      {{"E", "B", "G", "D", "A", "C"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(tuning_preset_name(c.tuning), c.want) << c.tuning.size();
  // Standard is kept as an empty list, not as six names. These two checks rely on the order of the
  // presets.
  EXPECT_TRUE(preset_tuning(tuning_presets()[0]).empty());
  EXPECT_EQ(preset_tuning(tuning_presets()[3]), (Texts{"D", "B", "G", "D", "A", "D"}));
}

// Two dots and the barre are placed to fall outside four frets. Dots are judged by their middle
// number and the barre by its first; counting starts at 0, so 4 already lies beyond.
core::FretboardDiagramData five_fret_diagram(PanelRig& rig) {
  auto d = placed<core::FretboardDiagramData>(rig, "fret-1");
  d.num_frets = 5;
  d.size = 48;
  d.dots = {{0, 1, 1}, {1, 4, 2}, {2, 2, 3}, {3, 5, 4}};
  d.barre = core::FretTriple{4, 0, 5};
  tools::store_placed_record(rig.state, d);
  return d;
}

TEST(FretboardSettings, FourFretsDropWhatLiesBeyond) {
  PanelRig rig;
  const auto d = five_fret_diagram(rig);
  rig.tool(Tool::Mover);
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::FretboardDiagram, d.id};
  rig.show();
  EXPECT_TRUE(rig.has_text("Customizing Fretboard"));
  // Text is matched whole, so the 48 of the size cannot be taken for the 4 of the fret choice.
  rig.click(rig.text_at("4"));
  const auto got = rig.stored(d);
  EXPECT_EQ(got.num_frets, 4);
  // The dots at 1 and 2 stay, in their old order; those at 4 and 5 go.
  EXPECT_EQ(got.dots, (std::vector<core::FretTriple>{{0, 1, 1}, {2, 2, 3}}));
  EXPECT_FALSE(got.barre);
  // Changing the number of frets must not touch the size.
  EXPECT_EQ(got.size, 48);
  EXPECT_EQ(rig.state.history.config.last_fretboard_frets, 4);
  EXPECT_TRUE(rig.changed);

  // Open in the grid editor, the editor's copy takes the style and the
  // document is left alone.
  PanelRig open;
  const auto e = five_fret_diagram(open);
  // The editor gets its own copy of the diagram along with the id. Nothing is selected in this
  // rig, so the open editor alone decides what is styled.
  app::record_of<records::OverlayState>(open.state).fretboard_editor = records::FretboardEditorState{e, e.id, 0};
  app::record_of<records::ToolState>(open.state).remembered.fretboard_color = kRed;
  app::record_of<records::ToolState>(open.state).remembered.fretboard_size = 200;
  // True although the document stays as it was: a change of the editor's copy counts as well.
  ASSERT_TRUE(apply_fretboard_style(open.state));
  EXPECT_EQ(app::record_of<records::OverlayState>(open.state).fretboard_editor->item.color, kRed);
  EXPECT_EQ(open.stored(e).color, e.color);
  // The remembered 200 is saved as 160, the upper limit for the size.
  EXPECT_EQ(open.state.history.config.last_fretboard_size, 160);
}

TEST(FretboardSettings, AGoneDiagramLeavesTheToolsSectionSelected) {
  PanelRig rig;
  rig.tool(Tool::FretboardDiagram);
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::FretboardDiagram, "gone"};
  rig.show();
  // Whole texts are compared, so the heading without the guitar is a different one from the
  // heading expected once the selection is cleared.
  EXPECT_TRUE(rig.has_text("Fretboard Diagram"));
  EXPECT_FALSE(rig.has_text("Customizing Fretboard"));
  app::record_of<records::ToolState>(rig.state).selection.reset();
  rig.show();
  EXPECT_TRUE(rig.has_text("🎸 Fretboard Diagram"));
}

}  // namespace
}  // namespace tolvarine::client::chrome
