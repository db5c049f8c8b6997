// The metric ruler's pages in headless frames: the section by tool and
// selection, each control writing the tool's style, the settings and the
// target ruler (with its custom rhythm) as one undo step, and nothing
// written when nothing changes.
#include "tolvarine/client/chrome/tool_settings/pages/metric_ruler.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::Subdivision;

// Stores a ruler of `beats` eighths, with a custom rhythm if `rhythm` sets one, and empties the
// undo history so that later steps are the panel's. The beats are stored as given, even 13, which
// is past the control's limit of 12.
core::MetricRulerData ruler_of(PanelRig& rig, std::uint8_t beats, const core::RulerRhythmUpdate& rhythm = {}) {
  core::MetricRulerData r;
  r.id = "ruler-1";
  r.author = "me";
  r.start = {0.2f, 0.3f};
  r.end = {0.6f, 0.3f};
  r.config.num_beats = beats;
  r.config.subdivision = Subdivision::Eighth;
  r.size = 12;
  r.color = {58, 58, 60, 255};
  tools::store_metric_ruler(rig.state, r, rhythm);
  rig.state.document.markup_undo->clear();
  return r;
}

// The custom rhythm is not a field of `MetricRulerData`, so comparing stored rulers does not cover
// it. It is read from the markup document by the ruler's id and is empty if there is none.
std::optional<core::CustomRhythm> rhythm_of(PanelRig& rig, const std::string& id) {
  return core::read_custom_rhythm(rig.state.document.markup_doc->read(), id);
}

TEST(MetricRulerPage, SectionByToolAndSelection) {
  struct Case {
    Tool tool;
    bool selected;
    const char* title;
    bool block;
  } cases[] = {
      {Tool::MetricRuler, false, "♩ Metric Ruler", true},
      {Tool::MetricRuler, true, "♩ Customizing Metric Ruler", true},
      {Tool::Mover, true, "♩ Customizing Metric Ruler", true},
      {Tool::Pen, true, "✏ Pen Tool", false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    if (c.selected) {
      // Seven beats differ from the tool's four, so the number on the page shows whose values are
      // drawn.
      const auto r = ruler_of(rig, 7);
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::MetricRulerEnd, r.id};
    }
    rig.tool(c.tool);
    rig.show();
    EXPECT_TRUE(rig.has_text(c.title)) << c.title;
    EXPECT_EQ(rig.has_text("Beats"), c.block) << c.title;
    EXPECT_EQ(rig.has_text("Hemiola"), c.block) << c.title;
    // The selected ruler's own values, the tool's otherwise.
    if (c.block) {
      EXPECT_TRUE(rig.has_text(c.selected ? "7" : "4")) << c.title;
    }
  }
}

TEST(MetricRulerPage, ControlsWriteTheSelectedRuler) {
  struct Case {
    const char* name;
    std::uint8_t beats;
    std::vector<const char*> clicks;
    // Makes the case's change on a copy of the ruler's config. A null function means the clicks
    // must leave the ruler, the repaint flag and the undo history as they were.
    std::function<void(core::MetricRulerConfig&)> expect;  // none: nothing written
  } cases[] = {
      {"fewer at 1", 1, {"−"}, nullptr},
      {"more at 12", 12, {"+"}, nullptr},
      {"more", 4, {"+"}, [](auto& c) { c.num_beats = 5; }},
      {"fewer from a stored 13", 13, {"−"}, [](auto& c) { c.num_beats = 12; }},
      {"labels", 4, {"1 & 2 &"}, [](auto& c) { c.show_labels = true; }},
      {"hemiola", 4, {"Hemiola"}, [](auto& c) { c.hemiola = true; }},
      {"subdivision", 4, {"1/8 ⏷", "1/16  Sixteenth"}, [](auto& c) { c.subdivision = Subdivision::Sixteenth; }},
      {"the same subdivision", 4, {"1/8 ⏷", "1/8  Eighth"}, nullptr},
      {"a ratio",
       4,
       {"Poly off ⏷", "4:3"},
       [](auto& c) {
         c.polyrhythm = core::PolyrhythmRatio{4, 3};
       }},
      {"a badge", 4, {"Badge ⏷", "♩. = ♩"}, [](auto& c) { c.modulation_badge = "♩. = ♩"; }},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    const auto r = ruler_of(rig, c.beats);
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::MetricRuler, r.id};
    rig.tool(Tool::MetricRuler);
    rig.show();
    // An option such as "4:3" is drawn only after its chip has opened the list, so each label is
    // looked up after the click before it.
    for (const char* label : c.clicks) rig.click(rig.text_at(label));
    const core::MetricRulerData after = rig.stored(r);
    EXPECT_EQ(rig.changed, c.expect != nullptr) << c.name;
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.expect != nullptr) << c.name;
    if (!c.expect) {
      // Covers the ends of the beat range, "−" at 1 and "+" at 12, and picking the subdivision the
      // ruler already has.
      EXPECT_EQ(after, r) << c.name;
      continue;
    }
    core::MetricRulerConfig expected = r.config;
    // A stored 13 has to end at 12 after one "−". Holding it to 12 first and then stepping down
    // would give 11.
    expected.num_beats = std::min<std::uint8_t>(expected.num_beats, 12);
    c.expect(expected);
    EXPECT_EQ(after.config, expected) << c.name;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_config, expected) << c.name;
    EXPECT_EQ(rig.state.history.config.last_metric_ruler_config, expected) << c.name;
    ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true)) << c.name;
    // Undo returns the ruler as it was stored, so the 13 beats come back and are not held to 12.
    EXPECT_EQ(rig.stored(r), r) << c.name;
    EXPECT_FALSE(rig.state.document.markup_undo->can_undo()) << c.name;
  }
}

// A ruler has either a ratio or a custom rhythm. Picking one removes the other, "Off" removes
// both, and a change of colour leaves the rhythm alone.
TEST(MetricRulerPage, CustomRhythmComesAndGoes) {
  const core::RhythmNote half{core::NoteValue::Half, false, core::Tuplet::None, false};
  const core::CustomRhythm fits{{half}, std::nullopt};
  struct Case {
    const char* name;
    std::optional<core::CustomRhythm> stored;
    std::optional<core::PolyrhythmRatio> poly;
    const char* chip;
    // Read only when `chip` is set. The row without a chip clicks a colour swatch instead.
    const char* option;  // none: a swatch
    std::optional<core::CustomRhythm> rhythm;
    bool written;
  } cases[] = {
      {"custom for a ruler without", std::nullopt, core::PolyrhythmRatio{3, 2}, "Poly 3:2 ⏷", "Custom",
       core::CustomRhythm{}, true},
      {"off removes it", fits, std::nullopt, "Custom ⏷", "Off", std::nullopt, true},
      {"a ratio removes it", fits, std::nullopt, "Custom ⏷", "3:2", std::nullopt, true},
      {"custom again keeps it", fits, std::nullopt, "Custom ⏷", "Custom", fits, false},
      {"a colour keeps it", fits, std::nullopt, nullptr, nullptr, fits, true},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    core::RulerRhythmUpdate update;
    // Without a stored rhythm the default update is passed on, which sets none.
    if (c.stored) update = {core::RulerRhythmUpdate::Kind::Set, *c.stored};
    core::MetricRulerData r;
    {
      r = ruler_of(rig, 4, update);
      r.config.polyrhythm = c.poly;
      // Stores the ratio with an empty rhythm update. That has to leave the rhythm from the first
      // store in place, since "custom again keeps it" expects to read it back.
      tools::store_metric_ruler(rig.state, r, {});
      rig.state.document.markup_undo->clear();
    }
    // Put in by hand, so that the test can see the overrides go with the rhythm and stay when it
    // stays.
    if (c.stored) rig.state.document.markup.metric_ruler_beams[r.id] = core::BeamOverrides{};
    // Marks this ruler's rhythm editor as closed by the user, so that its reopening can be seen.
    app::record_of<records::ToolState>(rig.state).ranges.closed_rhythm_editor_ruler_id = r.id;
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::MetricRuler, r.id};
    rig.tool(Tool::MetricRuler);
    rig.show();
    if (c.chip) {
      rig.click(rig.text_at(c.chip));
      rig.click(rig.text_at(c.option));
    } else {
      rig.click(rig.swatch(kRed));
    }
    EXPECT_EQ(rhythm_of(rig, r.id), c.rhythm) << c.name;
    const core::MetricRulerData after = rig.stored(r);
    // Only the option "3:2" starts with a 3, so only that case expects a ratio. The first case
    // starts with 3:2 and has to lose it to the custom rhythm.
    EXPECT_EQ(after.config.polyrhythm.has_value(), !c.rhythm && c.option && c.option[0] == '3') << c.name;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.ruler_custom_rhythm, c.rhythm.has_value()) << c.name;
    // Beam overrides go with a removed rhythm.
    EXPECT_EQ(rig.state.document.markup.metric_ruler_beams.contains(r.id), c.stored && c.rhythm) << c.name;
    // The editor shows again for a ruler that keeps a custom rhythm.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.closed_rhythm_editor_ruler_id.has_value(), !c.rhythm)
        << c.name;
    // Picking "Custom" again clears the closed mark of the editor but makes no undo step, since
    // the rhythm stays the same.
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.written) << c.name;
  }
}

TEST(MetricRulerPage, ToolStyleAppliedToTheLastRuler) {
  PanelRig rig;
  const auto r = ruler_of(rig, 4);
  app::record_of<records::ToolState>(rig.state).ranges.last_ruler_id = r.id;
  // A reference, so the checks below see the values that `apply_metric_ruler_style` corrects in
  // the tool itself.
  auto& t = app::record_of<records::ToolState>(rig.state).remembered;
  t.metric_ruler_config = r.config;
  t.metric_ruler_config.num_beats = 20;
  t.metric_ruler_color = r.color;
  // Not a number is replaced by 12, which is also the ruler's size. The beats, 20 held to 12
  // against the stored 4, are thus the one difference that makes the call write.
  t.metric_ruler_size = std::nanf("");
  ASSERT_TRUE(apply_metric_ruler_style(rig.state));
  EXPECT_EQ(t.metric_ruler_size, 12);
  EXPECT_EQ(t.metric_ruler_config.num_beats, 12);
  EXPECT_EQ(rig.state.history.config.last_metric_ruler_size, 12);
  EXPECT_EQ(rig.stored(r).config.num_beats, 12);
  // Nothing left to change: nothing written.
  EXPECT_FALSE(apply_metric_ruler_style(rig.state));
  // An id that matches no ruler counts as having no target and returns false.
  app::record_of<records::ToolState>(rig.state).ranges.last_ruler_id = "gone";
  EXPECT_FALSE(apply_metric_ruler_style(rig.state));
}

TEST(MetricRulerPage, ChipLabels) {
  core::MetricRulerConfig c;
  EXPECT_EQ(poly_chip_label(c, false), "Poly off ⏷");
  c.polyrhythm = core::PolyrhythmRatio{5, 4};
  EXPECT_EQ(poly_chip_label(c, false), "Poly 5:4 ⏷");
  // The custom flag wins over the ratio 5:4 still in the config.
  EXPECT_EQ(poly_chip_label(c, true), "Custom ⏷");
  EXPECT_EQ(badge_chip_label(c), "Badge ⏷");
  c.modulation_badge = "♩ = ♩.";
  // The chip drops the spaces around the equals sign, while the config keeps the badge as picked.
  EXPECT_EQ(badge_chip_label(c), "♩=♩. ⏷");
}

}  // namespace
}  // namespace tolvarine::client::chrome
