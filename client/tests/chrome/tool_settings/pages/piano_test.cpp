// The piano guide section in headless frames: its title and row by tool and
// selection, what a control stores (the guide style in use, the remembered
// settings, the selected or last placed guide as one undo step), and that
// an unchanged guide is not written.
#include "tolvarine/client/chrome/tool_settings/pages/piano.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::PianoGuideKind;

constexpr core::Color kAmber{200, 120, 0, 255};

core::PianoGuideData guide_of(PanelRig& rig, std::string id, PianoGuideKind kind) {
  core::PianoGuideData g;
  g.id = std::move(id);
  g.author = "me";
  g.kind = kind;
  g.start = {0.2f, 0.3f};
  g.end = {0.5f, 0.3f};
  g.color = {0, 0, 0, 255};
  g.width = 1.5f;
  tools::store_piano_guide(rig.state, g);
  return g;
}

// The stored guides so far are not undo steps of the panel.
void forget_steps(PanelRig& rig) { rig.state.document.markup_undo->clear(); }

TEST(PianoGuideSection, TitleAndRowByToolAndSelection) {
  struct Case {
    Tool tool;
    std::optional<PianoGuideKind> selected;  // a guide selected of this kind
    const char* title;                       // none: another section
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
      g.style.half_pedal = true;
      g.style.hand = core::HandMark::ChordSplit;
      g.style.substitution = core::SubstitutionMark::Sub54;
      tools::store_piano_guide(rig.state, g);
      rig.state.tools.selection = MarkupKind{MarkupVariant::PianoGuide, g.id};
    }
    rig.tool(c.tool);
    rig.show();
    const std::string name(core::tool_variant_name(c.tool));
    ASSERT_TRUE(rig.pill()) << name;
    if (!c.title) {
      EXPECT_TRUE(rig.has_text("✏ Pen Tool")) << name;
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
  rig.state.tools.ranges.last_piano_guide_id = line.id;
  forget_steps(rig);
  rig.tool(Tool::PianoPedalLine);
  rig.show();
  rig.click(rig.text_at("½ Half pedal"));
  EXPECT_TRUE(rig.state.tools.remembered.piano_guide_style.half_pedal);
  EXPECT_TRUE(rig.state.history.config.last_piano_guide_style.half_pedal);
  core::PianoGuideData after = rig.stored(line);
  EXPECT_TRUE(after.style.half_pedal);
  EXPECT_TRUE(rig.state.document.markup.piano_guides.at(line.id).style.half_pedal);
  EXPECT_TRUE(rig.changed);
  EXPECT_TRUE(rig.has_text("_/\\_ Pedal Line · Ped. ½"));
  ASSERT_TRUE(app::markup_undo_redo(rig.state, true));
  EXPECT_FALSE(rig.stored(line).style.half_pedal);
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
    g.color = {58, 58, 60, 255};
    g.style.hand = core::HandMark::LeftBracket;
    tools::store_piano_guide(rig.state, g);
    // The style in use differs in the bytes the guide keeps.
    rig.state.tools.remembered.piano_guide_style.hand = core::HandMark::ClefCrossUp;
    rig.state.tools.remembered.piano_guide_style.half_pedal = true;
    rig.state.tools.selection = MarkupKind{MarkupVariant::PianoGuideEnd, g.id};
    forget_steps(rig);
    rig.tool(Tool::Mover);
    rig.show();
    rig.click(rig.swatch(c.colour));
    EXPECT_EQ(rig.state.history.config.last_piano_guide_color, c.colour);
    const core::PianoGuideData after = rig.stored(g);
    EXPECT_EQ(after.color, c.colour);
    EXPECT_EQ(after.style, g.style);
    EXPECT_EQ(rig.changed, c.rewritten);
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.rewritten);
  }
}

TEST(PianoGuideSection, WidthIsClampedOnTheFirstChange) {
  struct Case {
    float loaded, stored;
  } cases[] = {{8, 6}, {NAN, 1.5f}, {0.1f, 0.5f}};
  for (const Case& c : cases) {
    PanelRig rig;
    core::PianoGuideData g = guide_of(rig, "piano-guide-w", PianoGuideKind::Substitution);
    g.width = c.loaded;
    tools::store_piano_guide(rig.state, g);
    rig.state.tools.selection = MarkupKind{MarkupVariant::PianoGuide, g.id};
    rig.tool(Tool::PianoSubstitutionGuide);
    rig.show();
    rig.click(rig.text_at("Dashed"));
    EXPECT_EQ(rig.state.history.config.last_piano_guide_width, c.stored) << c.loaded;
    EXPECT_EQ(rig.stored(g).width, c.stored) << c.loaded;
    EXPECT_TRUE(rig.stored(g).style.dashed);
  }
}

TEST(PianoGuideSection, NoTargetOnlySavesTheStyle) {
  PanelRig rig;
  rig.tool(Tool::HandDistributionGuide);
  rig.show();
  rig.click(rig.swatch(kAmber));
  EXPECT_EQ(rig.state.tools.remembered.piano_guide_color, kAmber);
  EXPECT_EQ(rig.state.history.config.last_piano_guide_color, kAmber);
  EXPECT_FALSE(rig.changed);
}

}  // namespace
}  // namespace tolvarine::client::chrome
