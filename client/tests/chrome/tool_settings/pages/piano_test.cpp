// The piano guide section in headless frames: its title and row by tool and
// selection, what a control stores (the guide style in use, the remembered
// settings, the selected or last placed guide as one undo step), and that
// an unchanged guide is not written.
#include "tolvarine/client/chrome/tool_settings/pages/piano.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <imgui.h>
#include "../panel_rig.hpp"
#include "tolvarine/client/app/undo.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/core/markup/labels.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::PianoGuideKind;

// `rig.swatch` looks for a swatch by its colour, so this has to remain a colour the panel offers.
constexpr core::Color kAmber{200, 120, 0, 255};

// The unqualified `record_of` takes the rig and an id and stores a record filled by the lambda. It
// is not `app::record_of`, which returns a part of the state. The store can leave an undo step, so
// tests that check undo call `forget_steps` afterwards.
core::PianoGuideData guide_of(PanelRig& rig, std::string id, PianoGuideKind kind) {
  return record_of<core::PianoGuideData>(rig, std::move(id), [&](auto& g) {
    g.kind = kind;
    g.color = {0, 0, 0, 255};
    g.width = 1.5f;
  });
}

// The stored guides so far are not undo steps of the panel.
void forget_steps(PanelRig& rig) { rig.state.document.markup_undo->clear(); }

TEST(PianoGuideSection, TitleAndRowByToolAndSelection) {
  struct Case {
    Tool tool;
    std::optional<PianoGuideKind> selected;  // a guide selected of this kind
    const char* title;                       // none: another section
    // The two chips belong to one kind each: half pedal to pedal lines, dashed to substitutions.
    // Hand guides have neither.
    bool half_pedal_chip, dashed_chip;
  } cases[] = {
      {Tool::PianoPedalLine, std::nullopt, "_/\\_ Pedal Line · Ped.", true, false},
      {Tool::PianoSubstitutionGuide, std::nullopt, "5–4 Substitution · 1–2", false, true},
      {Tool::HandDistributionGuide, std::nullopt, "R|L Hands · RH", false, false},
      // A selected guide shows its own kind and style under any guide tool and the mover.
      {Tool::PianoPedalLine, PianoGuideKind::HandDistribution, "R|L Hands · Split", false, false},
      {Tool::Mover, PianoGuideKind::PedalLine, "_/\\_ Pedal Line · Ped. ½", true, false},
      {Tool::HandDistributionGuide, PianoGuideKind::Substitution, "5–4 Substitution · 5–4", false, true},
      {Tool::Pen, PianoGuideKind::PedalLine, nullptr, false, false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    if (c.selected) {
      core::PianoGuideData g = guide_of(rig, "piano-guide-1", *c.selected);
      // All three marks are set whatever the guide's kind, then stored under the same id. A title
      // may show only the mark of its own kind: the hand guide reads "Split" and says nothing of
      // the half pedal.
      g.style.half_pedal = true;
      g.style.hand = core::HandMark::ChordSplit;
      g.style.substitution = core::SubstitutionMark::Sub54;
      tools::store_piano_guide(rig.state, g);
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoGuide, g.id};
    }
    rig.tool(c.tool);
    rig.show();
    const std::string name(core::tool_variant_name(c.tool));
    // The panel has to be there even for the pen, or the checks for absent texts would pass on an
    // empty frame.
    ASSERT_TRUE(rig.pill()) << name;
    if (!c.title) {
      EXPECT_TRUE(rig.has_text("✏ Pen Tool")) << name;
      // Under the pen a selected guide does not bring up the guide section, so no title or chips
      // are left to check.
      continue;
    }
    EXPECT_TRUE(rig.has_text(c.title)) << name << ": " << c.title;
    EXPECT_EQ(rig.has_text("½ Half pedal"), c.half_pedal_chip) << c.title;
    EXPECT_EQ(rig.has_text("Dashed"), c.dashed_chip) << c.title;
    EXPECT_FALSE(rig.shapes<LineShape>().empty()) << c.title;  // the divider under the title
  }
}

TEST(PianoGuideSection, HalfPedalGoesIntoTheLastPedalLineAsOneStep) {
  PanelRig rig;
  const core::PianoGuideData line = guide_of(rig, "piano-guide-p", PianoGuideKind::PedalLine);
  // Nothing is selected, so the guide placed last is the one the control changes.
  app::record_of<records::ToolState>(rig.state).ranges.last_piano_guide_id = line.id;
  forget_steps(rig);
  rig.tool(Tool::PianoPedalLine);
  rig.show();
  rig.click(rig.text_at("½ Half pedal"));
  EXPECT_TRUE(app::record_of<records::ToolState>(rig.state).remembered.piano_guide_style.half_pedal);
  EXPECT_TRUE(rig.state.history.config.last_piano_guide_style.half_pedal);
  core::PianoGuideData after = rig.stored(line);
  EXPECT_TRUE(after.style.half_pedal);
  // The guide is also kept in `markup.piano_guides`, and that entry has to follow the stored
  // record.
  EXPECT_TRUE(rig.state.document.markup.piano_guides.at(line.id).style.half_pedal);
  EXPECT_TRUE(rig.changed);
  // The title is built from the style in use, so it gains the "½" with the same click.
  EXPECT_TRUE(rig.has_text("_/\\_ Pedal Line · Ped. ½"));
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  EXPECT_FALSE(rig.stored(line).style.half_pedal);
  // The one undo above used up the history, so the click made a single step.
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
}

TEST(PianoGuideSection, SelectedGuideTakesTheColourAndKeepsItsOwnStyleBytes) {
  struct Case {
    PianoGuideKind kind;
    bool rewritten;  // the colour already the guide's: nothing written
    core::Color colour;
  } cases[] = {
      {PianoGuideKind::Substitution, true, kAmber},
      {PianoGuideKind::HandDistribution, true, kAmber},
      {PianoGuideKind::HandDistribution, false, {58, 58, 60, 255}},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    core::PianoGuideData g = guide_of(rig, "piano-guide-s", c.kind);
    // The colour of the third case, where picking it again leaves nothing to write.
    g.color = {58, 58, 60, 255};
    // Differs from the tool's `ClefCrossUp` set below. If the whole style in use were copied into
    // the guide, the comparison of styles would fail.
    g.style.hand = core::HandMark::LeftBracket;
    tools::store_piano_guide(rig.state, g);
    // The style in use differs in the bytes the guide keeps.
    app::record_of<records::ToolState>(rig.state).remembered.piano_guide_style.hand = core::HandMark::ClefCrossUp;
    app::record_of<records::ToolState>(rig.state).remembered.piano_guide_style.half_pedal = true;
    // The selection names the guide's end, and the mover shows the section for it just as for the
    // guide itself.
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoGuideEnd, g.id};
    forget_steps(rig);
    rig.tool(Tool::Mover);
    rig.show();
    rig.click(rig.swatch(c.colour));
    // The settings take the colour in each case, even when the guide already has it and is not
    // written.
    EXPECT_EQ(rig.state.history.config.last_piano_guide_color, c.colour);
    const core::PianoGuideData after = rig.stored(g);
    EXPECT_EQ(after.color, c.colour);
    // A click on a swatch carries over the colour alone. The guide keeps its hand mark and stays
    // without the half pedal set in the tool.
    EXPECT_EQ(after.style, g.style);
    EXPECT_EQ(rig.changed, c.rewritten);
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.rewritten);
  }
}

TEST(PianoGuideSection, WidthIsClampedOnTheFirstChange) {
  struct Case {
    // The width is kept between 0.5 and 6, so 8 gives 6 and 0.1 gives 0.5. Not a number cannot be
    // held to a range and becomes 1.5.
    float loaded, stored;
  } cases[] = {{8, 6}, {NAN, 1.5f}, {0.1f, 0.5f}};
  for (const Case& c : cases) {
    PanelRig rig;
    core::PianoGuideData g = guide_of(rig, "piano-guide-w", PianoGuideKind::Substitution);
    g.width = c.loaded;
    tools::store_piano_guide(rig.state, g);
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoGuide, g.id};
    rig.tool(Tool::PianoSubstitutionGuide);
    rig.show();
    // Not a width control: a change to another property also has to bring the guide's width into
    // range.
    rig.click(rig.text_at("Dashed"));
    EXPECT_EQ(rig.state.history.config.last_piano_guide_width, c.stored) << c.loaded;
    // The corrected width goes into the guide as well as the settings, together with the dashes
    // that were asked for.
    EXPECT_EQ(rig.stored(g).width, c.stored) << c.loaded;
    EXPECT_TRUE(rig.stored(g).style.dashed);
  }
}

TEST(PianoGuideSection, NoTargetOnlySavesTheStyle) {
  PanelRig rig;
  rig.tool(Tool::HandDistributionGuide);
  rig.show();
  rig.click(rig.swatch(kAmber));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.piano_guide_color, kAmber);
  EXPECT_EQ(rig.state.history.config.last_piano_guide_color, kAmber);
  // With neither a selected nor a last placed guide the colour is remembered and saved, and the
  // document needs no repaint.
  EXPECT_FALSE(rig.changed);
}

}  // namespace
}  // namespace tolvarine::client::chrome

namespace tolvarine::client::chrome {
namespace {

// The fixed colour and size are what the tests look for when a selected stamp's values pass to the
// shared stamp style.
core::PianoStampData piano_stamp(PanelRig& rig, std::string id, core::PianoStampSymbol symbol, core::PianoHand hand) {
  return record_of<core::PianoStampData>(rig, std::move(id), [&](auto& s) {
    s.symbol = symbol;
    s.hand = hand;
    s.color = {28, 66, 150, 255};
    s.size = 30;
  });
}

TEST(PianoStampSection, TitleAndStyleByToolAndSelection) {
  using core::PianoHand;
  using core::PianoStampSymbol;
  struct Case {
    Tool tool;
    std::optional<std::pair<PianoStampSymbol, PianoHand>> selected;
    const char* title;  // none: another section
    bool brackets;      // the "( )" chip
    // False for the stamp marked for the right hand, whose colour stays its own. The stamps
    // without a hand, Finger2 and Sostenuto, pass theirs on.
    bool takes_colour;  // the selected stamp's colour becomes the shared one
  } cases[] = {
      {Tool::PianoFingeringStamp, std::nullopt, "5 Fingering · 1", true, false},
      {Tool::PianoPedalStamp, std::nullopt, "Ped. Pedal · Ped.", false, false},
      {Tool::PianoFingeringStamp, std::pair{PianoStampSymbol::Finger3, PianoHand::Right}, "5 Fingering · 3R", true,
       false},
      {Tool::Mover, std::pair{PianoStampSymbol::Finger2, PianoHand::None}, "5 Fingering · 2", true, true},
      {Tool::PianoFingeringStamp, std::pair{PianoStampSymbol::Sostenuto, PianoHand::None}, "Ped. Pedal · Sost.", false,
       true},
      {Tool::Pen, std::pair{PianoStampSymbol::Finger1, PianoHand::None}, nullptr, false, false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    // Read before the panel is shown, because showing a selected stamp can itself replace the
    // shared colour.
    const core::Color shared = app::record_of<records::ToolState>(rig.state).remembered.zelk_color;
    if (c.selected) {
      const auto s = piano_stamp(rig, "piano-stamp-1", c.selected->first, c.selected->second);
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoStamp, s.id};
    }
    rig.tool(c.tool);
    rig.show();
    if (!c.title) {
      EXPECT_TRUE(rig.has_text("✏ Pen Tool"));
      continue;
    }
    // The title follows the selected stamp and not the tool: Sostenuto under the fingering tool
    // reads as a pedal, and the "( )" chip is gone.
    EXPECT_TRUE(rig.has_text(c.title)) << c.title;
    EXPECT_EQ(rig.has_text("( )"), c.brackets) << c.title;
    if (c.selected) {
      // The size is taken over in each case that gets here, also for the right-hand stamp that
      // keeps its colour to itself.
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.zelk_size, 30) << c.title;
    }
    const core::Color expected = c.takes_colour ? core::Color{28, 66, 150, 255} : shared;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.zelk_color, expected) << c.title;
  }
}

TEST(PianoStampSection, ColourGoesToTheStampToolsAndTheSelectedStampAsOneStep) {
  PanelRig rig;
  // The stamp is marked for the left hand, yet the click below sets the shared, left-hand and
  // string colours alike.
  const auto s = piano_stamp(rig, "piano-stamp-c", core::PianoStampSymbol::Finger4, core::PianoHand::Left);
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoStamp, s.id};
  forget_steps(rig);
  rig.tool(Tool::PianoFingeringStamp);
  rig.show();
  rig.click(rig.swatch(kAmber));
  const auto& config = rig.state.history.config;
  for (const core::Color& c : {config.last_zelk_color, config.last_lh_color, config.last_string_color})
    EXPECT_EQ(c, kAmber);
  EXPECT_EQ(rig.stored(s).color, kAmber);
  EXPECT_TRUE(rig.changed);
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  EXPECT_EQ(rig.stored(s).color, s.color);
  // Setting three colours and one stamp still makes a single undo step, and that step holds the
  // stamp's change.
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
}

TEST(PianoStampSection, ASelectedStrokeTakesNothingFromThePianoStampPage) {
  PanelRig rig;
  const auto last = piano_stamp(rig, "piano-stamp-l", core::PianoStampSymbol::Finger1, core::PianoHand::None);
  // Without a selection this stamp would receive the panel's changes. The stroke selected below
  // has to prevent that, since a selection of another kind leaves the page without a target.
  app::record_of<records::ToolState>(rig.state).stamps.settings_target = MarkupKind{MarkupVariant::PianoStamp, last.id};
  placed<core::StrokeData>(rig, "s1");
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::Stroke, "s1"};
  forget_steps(rig);
  rig.tool(Tool::PianoFingeringStamp);
  rig.show();
  rig.click(rig.swatch(kAmber));
  // The colour is still saved for the next stamps although no placed mark takes it.
  EXPECT_EQ(rig.state.history.config.last_zelk_color, kAmber);
  EXPECT_EQ(rig.stored(last).color, last.color);
  EXPECT_FALSE(rig.changed);
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
}

TEST(PianoStampSection, BracketsGoIntoAFingerOnly) {
  struct Case {
    core::PianoStampSymbol symbol;
    // For a finger the click marks the stamp and asks for a repaint. For a pedal sign it does
    // neither.
    bool stored_editorial, repaint;
  } cases[] = {
      {core::PianoStampSymbol::Finger5, true, true},
      {core::PianoStampSymbol::PedalDown, false, false},  // the working flag only
  };
  for (const Case& c : cases) {
    PanelRig rig;
    const auto last = piano_stamp(rig, "piano-stamp-e", c.symbol, core::PianoHand::None);
    app::record_of<records::ToolState>(rig.state).stamps.settings_target = MarkupKind{MarkupVariant::PianoStamp,
                                                                                      last.id};
    forget_steps(rig);
    // The fingering tool is used for the pedal stamp too, since the "( )" chip is drawn only for
    // fingerings.
    rig.tool(Tool::PianoFingeringStamp);
    rig.show();
    rig.click(rig.text_at("( )"));
    // The flag for stamps still to be placed turns on in both cases, whatever the last stamp can
    // take.
    EXPECT_TRUE(app::record_of<records::ToolState>(rig.state).stamps.piano_editorial);
    EXPECT_EQ(rig.stored(last).editorial, c.stored_editorial);
    EXPECT_EQ(rig.changed, c.repaint);
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.stored_editorial);
  }
}

TEST(PianoSectionTitle, OutsideThePianoToolsTheNameIsPiano) {
  PanelRig rig;
  rig.runner.frame_of([](toolkit::Context& c) {
    // The title is drawn without the panel here, so it needs a window of its own. ImGui requires
    // each `Begin` to be matched by an `End`.
    ImGui::Begin("title");
    piano_section_title(c, Tool::Pen, "x", false);
    ImGui::End();
  });
  // The label starts with a space because the pen has no piano symbol to put before the name.
  EXPECT_TRUE(rig.has_text(" Piano · x"));
}

}  // namespace
}  // namespace tolvarine::client::chrome

namespace tolvarine::client::chrome {
namespace {

// `mark` is moved out inside the lambda, so the lambda can fill one record only. The colour and
// size are the ones the title test expects to find in the shared stamp style.
core::PianoMarkData piano_mark(PanelRig& rig, std::string id, core::PianoMark mark) {
  return record_of<core::PianoMarkData>(rig, std::move(id), [&](auto& m) {
    m.mark = std::move(mark);
    m.color = {196, 40, 40, 255};
    m.size = 40;
  });
}

// A harmony mark with a voice already set, so that its chip reads "Voice B" where the tool's own
// reads "Voice –".
core::HarmonyMark bass_v7() {
  core::HarmonyMark h;
  h.numeral = core::RomanNumeral::V7;
  h.voice = core::VoicePart::Bass;
  return h;
}

TEST(PianoMarkSection, TitleAndVoiceChipByToolAndSelection) {
  struct Case {
    Tool tool;
    std::optional<core::PianoMark> selected;
    const char* voice_chip;  // none: no chip
  } cases[] = {
      {Tool::PianoTouchStamp, std::nullopt, nullptr},
      {Tool::PianoHarmonicVoicing, std::nullopt, "Voice –"},
      {Tool::Mover, core::PianoMark{bass_v7()}, "Voice B"},
      {Tool::PianoHarmonicVoicing, core::PianoMark{core::TouchGesture::Cantabile}, nullptr},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    // The mark whose label the title should carry. Without a selection it is built from the tool's
    // state, the touch in use or the voicing in use, so the test does not depend on what the
    // defaults are.
    core::PianoMark shown =
        c.tool == Tool::PianoTouchStamp
            ? core::PianoMark{core::TouchGesture{app::record_of<records::ToolState>(rig.state).stamps.piano_touch}}
            : core::PianoMark{tools::voicing_in_use(app::record_of<records::ToolState>(rig.state).stamps)};
    if (c.selected) {
      const auto m = piano_mark(rig, "piano-mark-1", *c.selected);
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoMark, m.id};
      shown = *c.selected;
    }
    rig.tool(c.tool);
    rig.show();
    // Decided by what the mark holds and not by the tool: a selected Cantabile under the harmony
    // tool gives the touch title and no voice chip.
    const bool harmony = std::holds_alternative<core::HarmonyMark>(shown);
    const std::string title = std::string(harmony ? "V⁷ Harmony · " : "⬇ Touch · ") + core::piano_mark_label(shown);
    EXPECT_TRUE(rig.has_text(title)) << title;
    // A null `voice_chip` ends the test of `&&` before the comparison, so both chips are then
    // expected to be absent.
    for (const char* chip : {"Voice –", "Voice B"})
      EXPECT_EQ(rig.has_text(chip), c.voice_chip && std::string_view(chip) == c.voice_chip) << title << chip;
    if (c.selected) {
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.zelk_size, 40);
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.zelk_color, (core::Color{196, 40, 40, 255}));
    }
  }
}

TEST(PianoMarkSection, VoiceCyclesIntoTheHarmonyMarkOnly) {
  struct Case {
    core::PianoMark mark;
    bool selected;         // else the mark placed last
    const char* chip;      // the chip clicked
    // Counted as in `VoicePart`, with 0 for no voice. The cycle wraps, so Bass is followed by 0.
    std::uint8_t working;  // the voice in use after the click
    bool written;
  } cases[] = {
      // A selected mark shows its own voice: "Voice B" gives "Voice –".
      {core::PianoMark{bass_v7()}, true, "Voice B", 0, true},
      // The last placed mark takes the voice after the one in use.
      {core::PianoMark{bass_v7()}, false, "Voice –", 1, true},
      {core::PianoMark{core::TouchGesture::ArmDrop}, false, "Voice –", 1, false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    const auto m = piano_mark(rig, "piano-mark-v", c.mark);
    (c.selected ? app::record_of<records::ToolState>(rig.state).selection
                : app::record_of<records::ToolState>(rig.state).stamps.settings_target) = MarkupKind{
        MarkupVariant::PianoMark, m.id};
    // Storing the mark must not count as a step, or the touch mark's case would seem to have been
    // written.
    forget_steps(rig);
    // Used for the touch mark as well: with nothing selected the harmony tool shows its voice chip
    // whatever was placed last.
    rig.tool(Tool::PianoHarmonicVoicing);
    rig.show();
    rig.click(rig.text_at(c.chip));
    // The first voicing byte is the voice in use. It moves on even when the last mark is a touch
    // and cannot take it.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.voicing_bytes[0], c.working);
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.written);
    EXPECT_EQ(rig.changed, c.written);
    if (c.written) {
      // The mark gets the same voice as the tool. The last placed mark had Bass but ends at 1,
      // since the step is counted from the tool's 0 and not from the mark's own voice.
      EXPECT_EQ(std::get<core::HarmonyMark>(rig.stored(m).mark).voice, core::VoicePart{c.working});
    } else {
      // A touch has no voice, so the whole record has to stay as it was.
      EXPECT_EQ(rig.stored(m), m);
    }
  }
}

TEST(PianoMarkSection, ColourGoesToTheStampToolsAndTheSelectedMark) {
  PanelRig rig;
  const auto m = piano_mark(rig, "piano-mark-c", core::PianoMark{core::TouchGesture::WristLift});
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::PianoMark, m.id};
  forget_steps(rig);
  rig.tool(Tool::PianoTouchStamp);
  rig.show();
  rig.click(rig.swatch(kAmber));
  // Touch marks share their colour with the other stamp tools, so this click also changes the
  // colour saved for string stamps.
  EXPECT_EQ(rig.state.history.config.last_string_color, kAmber);
  EXPECT_EQ(rig.stored(m).color, kAmber);
  EXPECT_TRUE(rig.changed);
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  // Undo gives the mark its red back, which shows that its change of colour was recorded as a
  // step.
  EXPECT_EQ(rig.stored(m).color, m.color);
}

}  // namespace
}  // namespace tolvarine::client::chrome
