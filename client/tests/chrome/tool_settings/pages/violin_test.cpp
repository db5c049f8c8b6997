// The hairpin section in headless frames: its title by tool and selection,
// the kind chips turning only a selected hairpin, the style going into the
// selected or last drawn hairpin as one undo step with its width and
// opening clamped, and nothing written when nothing differs.
#include "tolvarine/client/chrome/tool_settings/pages/violin.hpp"

#include <gtest/gtest.h>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::HairpinKind;

core::HairpinGuideData hairpin_of(PanelRig& rig, std::string id, HairpinKind kind) {
  core::HairpinGuideData h;
  h.id = std::move(id);
  h.author = "me";
  h.kind = kind;
  h.start = {0.2f, 0.3f};
  h.end = {0.5f, 0.3f};
  h.aperture = 14;
  h.color = {58, 58, 60, 255};
  h.width = 2;
  tools::store_hairpin_guide(rig.state, h);
  rig.state.document.markup_undo->clear();
  return h;
}

TEST(HairpinSection, ShownForTheToolAndASelectedHairpin) {
  struct Case {
    Tool tool;
    bool selected;
    bool shown;
  } cases[] = {
      {Tool::HairpinGuide, false, true},
      {Tool::HairpinGuide, true, true},
      {Tool::Mover, true, true},
      {Tool::Pen, true, false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    if (c.selected) {
      core::HairpinGuideData h = hairpin_of(rig, "hairpin-1", HairpinKind::Decrescendo);
      h.style.dashed = true;
      tools::store_hairpin_guide(rig.state, h);
      rig.state.tools.selection = MarkupKind{MarkupVariant::HairpinGuideOpening, h.id};
    }
    rig.tool(c.tool);
    rig.show();
    const std::string name(core::tool_variant_name(c.tool));
    EXPECT_EQ(rig.has_text("< Hairpin & Arrow Tool"), c.shown) << name;
    EXPECT_EQ(rig.has_text("> Decrescendo"), c.shown) << name;
    if (c.shown && c.selected) {
      const auto& t = rig.state.tools.remembered;
      EXPECT_TRUE(t.hairpin_guide_style.dashed) << name;
      EXPECT_EQ(t.hairpin_guide_aperture, 14) << name;
      EXPECT_EQ(t.hairpin_guide_width, 2) << name;
    }
  }
}

TEST(HairpinSection, AKindTurnsOnlyTheSelectedHairpin) {
  struct Case {
    bool selected;  // else the hairpin drawn last
    const char* chip;
    HairpinKind chosen, stored;
  } cases[] = {
      {true, "Arrow", HairpinKind::Arrow, HairpinKind::Arrow},
      {true, "< Crescendo", HairpinKind::Crescendo, HairpinKind::Crescendo},  // its own kind: nothing written
      {false, "Arrow", HairpinKind::Arrow, HairpinKind::Crescendo},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    const core::HairpinGuideData h = hairpin_of(rig, "hairpin-k", HairpinKind::Crescendo);
    rig.state.tools.ranges.last_hairpin_guide_id = h.id;
    if (c.selected) rig.state.tools.selection = MarkupKind{MarkupVariant::HairpinGuide, h.id};
    rig.tool(Tool::HairpinGuide);
    rig.show();
    rig.click(rig.text_at(c.chip));
    EXPECT_EQ(rig.state.history.config.last_hairpin_guide_kind, c.chosen) << c.chip;
    EXPECT_EQ(rig.state.tools.remembered.hairpin_guide_kind, c.chosen) << c.chip;
    EXPECT_FALSE(rig.state.tools.ranges.last_hairpin_guide_id) << c.chip;
    core::HairpinGuideData expected = h;
    expected.kind = c.stored;
    EXPECT_EQ(rig.stored(h), expected) << c.chip;
    const bool written = c.stored != h.kind;
    EXPECT_EQ(rig.changed, written) << c.chip;
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), written) << c.chip;
    if (!written) continue;
    ASSERT_TRUE(app::markup_undo_redo(rig.state, true));
    EXPECT_EQ(rig.stored(h), h);
  }
}

TEST(HairpinSection, StyleGoesIntoTheTargetClamped) {
  struct Case {
    float width, aperture;
    float stored_width, stored_aperture;
  } cases[] = {{0.2f, 40, 1, 32}, {10, 2, 8, 6}, {2, 14, 2, 14}};
  for (const Case& c : cases) {
    PanelRig rig;
    core::HairpinGuideData h = hairpin_of(rig, "hairpin-s", HairpinKind::Decrescendo);
    h.width = c.width;
    h.aperture = c.aperture;
    tools::store_hairpin_guide(rig.state, h);
    rig.state.document.markup_undo->clear();
    rig.state.tools.selection = MarkupKind{MarkupVariant::HairpinGuide, h.id};
    rig.tool(Tool::HairpinGuide);
    rig.show();
    rig.click(rig.text_at("Dashed"));
    const auto& config = rig.state.history.config;
    EXPECT_EQ(config.last_hairpin_guide_width, c.stored_width) << c.width;
    EXPECT_EQ(config.last_hairpin_guide_aperture, c.stored_aperture) << c.aperture;
    EXPECT_TRUE(config.last_hairpin_guide_style.dashed);
    const core::HairpinGuideData after = rig.stored(h);
    EXPECT_EQ(after.width, c.stored_width);
    EXPECT_EQ(after.aperture, c.stored_aperture);
    EXPECT_TRUE(after.style.dashed);
    EXPECT_EQ(after.kind, HairpinKind::Decrescendo);
    EXPECT_TRUE(rig.changed);
  }
}

TEST(HairpinSection, TheSameSwatchWritesNothing) {
  PanelRig rig;
  const core::HairpinGuideData h = hairpin_of(rig, "hairpin-n", HairpinKind::Crescendo);
  rig.state.tools.ranges.last_hairpin_guide_id = h.id;
  rig.state.tools.remembered.hairpin_guide_style = h.style;
  rig.state.tools.remembered.hairpin_guide_color = h.color;
  rig.state.tools.remembered.hairpin_guide_width = h.width;
  rig.state.tools.remembered.hairpin_guide_aperture = h.aperture;
  rig.tool(Tool::HairpinGuide);
  rig.show();
  rig.click(rig.swatch(h.color));
  EXPECT_EQ(rig.stored(h), h);
  EXPECT_FALSE(rig.changed);
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
}

}  // namespace
}  // namespace tolvarine::client::chrome
