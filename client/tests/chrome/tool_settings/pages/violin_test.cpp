// The hairpin section in headless frames: its title by tool and selection,
// the kind chips turning only a selected hairpin, the style going into the
// selected or last drawn hairpin as one undo step with its width and
// opening clamped, and nothing written when nothing differs.
#include "tolvarine/client/chrome/tool_settings/pages/violin.hpp"

#include <gtest/gtest.h>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::HairpinKind;

// Makes a stored hairpin through the panel rig's record_of, which is not the app::record_of used
// below to reach the state's own records. Tests check can_undo() with no clearing in between, so
// making one must leave nothing to undo.
core::HairpinGuideData hairpin_of(PanelRig& rig, std::string id, HairpinKind kind) {
  return record_of<core::HairpinGuideData>(rig, std::move(id), [&](auto& h) {
    h.kind = kind;
    // Both numbers lie inside the limits the page clamps to, 6 to 32 for the opening and 1 to 8
    // for the width, so an edit does not alter them by itself.
    h.aperture = 14;
    h.width = 2;
  });
}

// The section is shown for its own tool, and for a selected hairpin under the mover, but not under
// the pen even with a hairpin selected.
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
      // The helper stored the hairpin before this change, so it has to be stored again for the
      // page to see it.
      h.style.dashed = true;
      tools::store_hairpin_guide(rig.state, h);
      // Selected by its opening, a part of the hairpin, which has to count as selecting the
      // hairpin itself.
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::HairpinGuideOpening, h.id};
    }
    rig.tool(c.tool);
    rig.show();
    const std::string name(core::tool_variant_name(c.tool));
    EXPECT_EQ(rig.has_text("< Hairpin & Arrow Tool"), c.shown) << name;
    EXPECT_EQ(rig.has_text("> Decrescendo"), c.shown) << name;
    // Drawing the section for a selected hairpin loads its style, opening and width into the
    // remembered settings; no click is needed.
    if (c.shown && c.selected) {
      const auto& t = app::record_of<records::ToolState>(rig.state).remembered;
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
    // chosen is the kind kept for the next hairpin, stored the kind the existing one has
    // afterwards. They differ when the hairpin is only the last one drawn.
    HairpinKind chosen, stored;
  } cases[] = {
      {true, "Arrow", HairpinKind::Arrow, HairpinKind::Arrow},
      {true, "< Crescendo", HairpinKind::Crescendo, HairpinKind::Crescendo},  // its own kind: nothing written
      {false, "Arrow", HairpinKind::Arrow, HairpinKind::Crescendo},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    const core::HairpinGuideData h = hairpin_of(rig, "hairpin-k", HairpinKind::Crescendo);
    // Set whether or not the hairpin is also selected, so that the check below can see the click
    // clear it. Once cleared, an unselected hairpin is no longer the target of style clicks.
    app::record_of<records::ToolState>(rig.state).ranges.last_hairpin_guide_id = h.id;
    if (c.selected)
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::HairpinGuide, h.id};
    rig.tool(Tool::HairpinGuide);
    rig.show();
    rig.click(rig.text_at(c.chip));
    EXPECT_EQ(rig.state.history.config.last_hairpin_guide_kind, c.chosen) << c.chip;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.hairpin_guide_kind, c.chosen) << c.chip;
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).ranges.last_hairpin_guide_id) << c.chip;
    core::HairpinGuideData expected = h;
    expected.kind = c.stored;
    EXPECT_EQ(rig.stored(h), expected) << c.chip;
    const bool written = c.stored != h.kind;
    EXPECT_EQ(rig.changed, written) << c.chip;
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), written) << c.chip;
    if (!written) continue;
    ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
    EXPECT_EQ(rig.stored(h), h);
  }
}

// One style click writes the width and opening too, and that is when they are clamped. Width stays
// in 1 to 8 and opening in 6 to 32: 0.2 and 40 become 1 and 32, 10 and 2 become 8 and 6, while 2
// and 14 stay.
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
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::HairpinGuide, h.id};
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
  app::record_of<records::ToolState>(rig.state).ranges.last_hairpin_guide_id = h.id;
  // Nothing is selected, so the target is the hairpin drawn last, and the remembered settings are
  // made equal to it by hand. One that differed would be written by the click.
  app::record_of<records::ToolState>(rig.state).remembered.hairpin_guide_style = h.style;
  app::record_of<records::ToolState>(rig.state).remembered.hairpin_guide_color = h.color;
  app::record_of<records::ToolState>(rig.state).remembered.hairpin_guide_width = h.width;
  app::record_of<records::ToolState>(rig.state).remembered.hairpin_guide_aperture = h.aperture;
  rig.tool(Tool::HairpinGuide);
  rig.show();
  rig.click(rig.swatch(h.color));
  EXPECT_EQ(rig.stored(h), h);
  EXPECT_FALSE(rig.changed);
  EXPECT_FALSE(rig.state.document.markup_undo->can_undo());
}

}  // namespace
}  // namespace tolvarine::client::chrome

namespace tolvarine::client::chrome {
namespace {

core::ViolinGuideData violin_guide_of(PanelRig& rig, std::string id, core::ViolinGuideKind kind) {
  return record_of<core::ViolinGuideData>(rig, std::move(id), [&](auto& g) {
    g.kind = kind;
    g.width = 1.5f;
  });
}

// A selected guide decides between the shift and the bow section even against the tool, and brings
// up its section under the mover. The hairpin tool shows its own section even with a shift guide
// selected.
TEST(ViolinGuideSection, RowsByToolAndSelection) {
  struct Case {
    Tool tool;
    std::optional<core::ViolinGuideKind> selected;
    const char* title;  // none: another section
    const char* row_text;
  } cases[] = {
      {Tool::ShiftGuide, std::nullopt, "↗ Shift Guide", "Ghost note"},
      {Tool::BowDivisionRuler, std::nullopt, "📏 Bow Division", "W.B."},
      {Tool::ShiftGuide, core::ViolinGuideKind::BowRuler, "📏 Bow Division", "Pont."},
      {Tool::Mover, core::ViolinGuideKind::Shift, "↗ Shift Guide", "Wavy"},
      {Tool::HairpinGuide, core::ViolinGuideKind::Shift, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    if (c.selected) {
      const auto g = violin_guide_of(rig, "violin-guide-1", *c.selected);
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinGuideEnd, g.id};
    }
    rig.tool(c.tool);
    rig.show();
    if (!c.title) {
      EXPECT_TRUE(rig.has_text("< Hairpin & Arrow Tool"));
      continue;
    }
    EXPECT_TRUE(rig.has_text(c.title)) << c.title;
    EXPECT_TRUE(rig.has_text(c.row_text)) << c.row_text;
  }
}

// Each case prepares a stored guide, clicks one chip and looks at the guide again. Stepping past
// an end writes nothing, while a chip that does write also brings other values into range, as when
// Tasto turns 12 subdivisions into 8.
TEST(ViolinGuideSection, StepsAndStoredStyle) {
  struct Case {
    const char* name;
    Tool tool;
    std::function<void(core::ViolinGuideData&)> stored;
    const char* chip;
    std::function<void(const core::ViolinGuideData&)> check;
    bool written;
  } cases[] = {
      {"fewer at 1", Tool::BowDivisionRuler, [](auto& g) { g.style.subdivisions = 1; }, "−", nullptr, false},
      {"more at 8", Tool::BowDivisionRuler, [](auto& g) { g.style.subdivisions = 8; }, "+", nullptr, false},
      {"0 parts stored as 1", Tool::BowDivisionRuler, [](auto& g) { g.style.subdivisions = 0; }, "Fr.",
       [](const auto& g) {
         EXPECT_EQ(g.style.subdivisions, 1);
         EXPECT_EQ(g.style.division, core::BowDivision::Frog);
       },
       true},
      {"12 parts stored as 8", Tool::BowDivisionRuler, [](auto& g) { g.style.subdivisions = 12; }, "Tasto",
       [](const auto& g) { EXPECT_EQ(g.style.subdivisions, 8); }, true},
      {"finger 4 steps to none", Tool::ShiftGuide, [](auto& g) { g.style.start_finger = 4; }, "4",
       [](const auto& g) { EXPECT_FALSE(g.style.start_finger); }, true},
      {"finger 5 stored as none", Tool::ShiftGuide, [](auto& g) { g.style.end_finger = 5; }, "Solid",
       [](const auto& g) { EXPECT_FALSE(g.style.end_finger); }, true},
      {"width 10 stored as 6", Tool::ShiftGuide, [](auto& g) { g.width = 10; }, "Ghost note",
       [](const auto& g) {
         // The width limit for these guides is 6, not the hairpin's 8.
         EXPECT_EQ(g.width, 6);
         EXPECT_TRUE(g.style.show_guide_note);
       },
       true},
      {"its own line", Tool::ShiftGuide, [](auto&) {}, "Dashed", nullptr, false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    const auto kind = c.tool == Tool::ShiftGuide ? core::ViolinGuideKind::Shift : core::ViolinGuideKind::BowRuler;
    core::ViolinGuideData g = violin_guide_of(rig, "violin-guide-s", kind);
    c.stored(g);
    tools::store_violin_guide(rig.state, g);
    // The history is emptied after the guide is stored again, so can_undo() below speaks of the
    // click alone.
    rig.state.document.markup_undo->clear();
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinGuide, g.id};
    rig.tool(c.tool);
    rig.show();
    rig.click(rig.text_at(c.chip));
    EXPECT_EQ(rig.changed, c.written) << c.name;
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.written) << c.name;
    const core::ViolinGuideData after = rig.stored(g);
    if (!c.written) {
      EXPECT_EQ(after, g) << c.name;
      continue;
    }
    c.check(after);
    // The settings kept for the next guide must hold the values after limiting: 8 subdivisions,
    // not the 12 that were stored.
    EXPECT_EQ(rig.state.history.config.last_violin_guide_style, after.style) << c.name;
    EXPECT_EQ(rig.state.history.config.last_violin_guide_width, after.width) << c.name;
    ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
    // Undo gives the guide back as it was stored, an out-of-range value included.
    EXPECT_EQ(rig.stored(g), g) << c.name;
  }
}

TEST(ViolinGuideSection, FingerStepsThroughNoneAndOpen) {
  PanelRig rig;
  rig.tool(Tool::ShiftGuide);
  rig.show();
  std::vector<std::optional<std::uint8_t>> seen;
  for (int i = 0; i < 5; ++i) {
    // The chip's label is its present value, with a dash for none, so the value is read anew
    // before each click.
    const auto& finger = app::record_of<records::ToolState>(rig.state).remembered.violin_guide_style.start_finger;
    // The start finger is the first finger chip of the row.
    rig.click(rig.text_at(finger ? std::to_string(*finger) : "–"));
    seen.push_back(app::record_of<records::ToolState>(rig.state).remembered.violin_guide_style.start_finger);
  }
  // From 4 the chip goes to none and then to 0, the open string. None and 0 are different values,
  // hence the optional.
  const std::vector<std::optional<std::uint8_t>> expected{2, 3, 4, std::nullopt, 0};
  EXPECT_EQ(seen, expected);
}

core::ViolinStampData violin_stamp_of(PanelRig& rig, std::string id, core::ViolinSymbol symbol) {
  return record_of<core::ViolinStampData>(rig, std::move(id), [&](auto& s) {
    s.symbol = symbol;
    // Colour and size are looked for in the remembered settings later. The colour also differs
    // from the ink clicked in the colour test, so a write there is visible.
    s.color = {196, 40, 40, 255};
    s.size = 50;
  });
}

TEST(ViolinStampSection, SymbolChipsByGroupAndWhatTheyWrite) {
  struct Case {
    Tool tool;
    core::ViolinSymbol stamp;
    bool selected;  // else the stamp placed last
    // A selected stamp decides the title, whatever the tool. One that was only placed last does
    // not: in the second case the stamp is Pos2 but the title is the string tool's.
    const char* title;
    const char* chip;
    core::ViolinSymbol stored;
    // The expected changed flag. It is kept apart from stored because clicking a selected stamp's
    // own symbol repaints without writing.
    bool repaint;
  } cases[] = {
      // The selected stamp's group and title, whatever the violin tool.
      {Tool::ViolinStringStamp, core::ViolinSymbol::Pos2, true, "IIIª Pos", "IVª", core::ViolinSymbol::Pos4, true},
      // Another group's symbol leaves the stamp as it is.
      {Tool::ViolinStringStamp, core::ViolinSymbol::Pos2, false, "II String", "sul G", core::ViolinSymbol::Pos2, false},
      // Its own symbol stores nothing but repaints.
      {Tool::BowStamp, core::ViolinSymbol::UpBow, true, "𝆪 Bow", "Up", core::ViolinSymbol::UpBow, true},
      {Tool::Mover, core::ViolinSymbol::ColLegno, true, "+ Artic", "Snap", core::ViolinSymbol::SnapPizz, true},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    // The conditional below yields a reference into the state, so the assignment sets either the
    // selection or the settings target, not both.
    const auto s = violin_stamp_of(rig, "violin-stamp-1", c.stamp);
    (c.selected ? app::record_of<records::ToolState>(rig.state).selection
                : app::record_of<records::ToolState>(rig.state).stamps.settings_target) = MarkupKind{
        MarkupVariant::ViolinStamp, s.id};
    rig.tool(c.tool);
    rig.show();
    EXPECT_TRUE(rig.has_text(c.title)) << c.title;
    if (c.selected) {
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.zelk_size, 50) << c.title;
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.zelk_color, s.color) << c.title;
    }
    rig.click(rig.text_at(c.chip));
    EXPECT_EQ(rig.stored(s).symbol, c.stored) << c.chip;
    EXPECT_EQ(rig.changed, c.repaint) << c.chip;
    // Undo follows the symbol and not the repaint: the UpBow case repaints and yet has nothing to
    // undo.
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.stored != c.stamp) << c.chip;
    const std::size_t group = violin_symbol_group(static_cast<std::uint8_t>(c.stored));
    if (c.stored != c.stamp) {
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.violin_symbols[group],
                static_cast<std::uint8_t>(c.stored))
          << c.chip;
    }
  }
}

TEST(ViolinStampSection, ColourGoesToTheStampToolsAndTheStamp) {
  PanelRig rig;
  const auto s = violin_stamp_of(rig, "violin-stamp-c", core::ViolinSymbol::SulD);
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinStamp, s.id};
  rig.tool(Tool::ViolinStringStamp);
  rig.show();
  constexpr core::Color kInk{28, 66, 150, 255};
  rig.click(rig.swatch(kInk));
  // A colour picked under one stamp tool is kept for all three settings checked here.
  for (const core::Color& c : {rig.state.history.config.last_zelk_color, rig.state.history.config.last_lh_color,
                               rig.state.history.config.last_string_color})
    EXPECT_EQ(c, kInk);
  // The size was not clicked: it is the selected stamp's own 50, kept along with the new colour.
  EXPECT_EQ(rig.state.history.config.last_lh_size, 50);
  EXPECT_EQ(rig.stored(s).color, kInk);
  EXPECT_TRUE(rig.changed);
  ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true));
  EXPECT_EQ(rig.stored(s).color, s.color);
}

}  // namespace
}  // namespace tolvarine::client::chrome

namespace tolvarine::client::chrome {
namespace {

// Pitches count semitones, with the open strings at G 55, D 62, A 69 and E 76. The arrows stop at
// 55 and 96. A natural harmonic takes the pitch of its open string, so stepping the string from D
// goes from 62 to 69.
TEST(HarmonicsSection, ChipsAndWhatTheHarmonicStores) {
  using core::HarmonicType;
  struct Case {
    const char* name;
    HarmonicType type;
    std::uint8_t pitch;  // stored stopped pitch
    const char* chip;
    HarmonicType stored_type;
    std::uint8_t stored_pitch;
    bool written;
  } cases[] = {
      {"semitone down at 55", HarmonicType::Artificial, 55, "‹", HarmonicType::Artificial, 55, false},
      {"semitone up at 96", HarmonicType::Artificial, 96, "›", HarmonicType::Artificial, 96, false},
      {"semitone up", HarmonicType::Artificial, 69, "›", HarmonicType::Artificial, 70, true},
      // The working string is D (62 read from an earlier natural harmonic).
      {"natural on D", HarmonicType::Artificial, 70, "Natural", HarmonicType::Natural, 62, true},
      {"open string steps", HarmonicType::Natural, 62, "String: D", HarmonicType::Natural, 69, true},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    // Needed by the Natural case: 70 is no open string's pitch, so the string can only come from
    // the remembered style.
    app::record_of<records::ToolState>(rig.state).remembered.violin_harmonic_style.string = core::ViolinString::D;
    const auto h = record_of<core::ViolinHarmonicData>(rig, "violin-harmonic-1", [&](auto& r) {
      r.harmonic_type = c.type;
      r.stopped_pitch = c.pitch;
    });
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinHarmonic, h.id};
    rig.tool(Tool::ViolinHarmonic);
    rig.show();
    EXPECT_TRUE(rig.has_text("◊ Harmonics")) << c.name;
    rig.click(rig.text_at(c.chip));
    const auto after = rig.stored(h);
    EXPECT_EQ(after.harmonic_type, c.stored_type) << c.name;
    EXPECT_EQ(after.stopped_pitch, c.stored_pitch) << c.name;
    EXPECT_EQ(rig.changed, c.written) << c.name;
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.written) << c.name;
    // This holds even for the two arrow clicks that write nothing to the harmonic.
    EXPECT_EQ(rig.state.history.config.last_violin_harmonic_style,
              app::record_of<records::ToolState>(rig.state).remembered.violin_harmonic_style)
        << c.name;
  }
}

TEST(HarmonicsSection, ANaturalHarmonicOffTheOpenStringsKeepsTheString) {
  PanelRig rig;
  app::record_of<records::ToolState>(rig.state).remembered.violin_harmonic_style.string = core::ViolinString::E;
  const auto h = record_of<core::ViolinHarmonicData>(rig, "violin-harmonic-n", [](auto& r) {
    r.harmonic_type = core::HarmonicType::Natural;
    // 60 lies between the open G at 55 and the open D at 62, so no string can be read from it and
    // the remembered E must stay.
    r.stopped_pitch = 60;
    r.touch_interval = core::TouchInterval::MajorThird;
  });
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::ViolinHarmonic, h.id};
  rig.tool(Tool::Mover);
  rig.show();
  // Checked before the click, since showing the page is already enough to load settings from a
  // selected harmonic.
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.violin_harmonic_style.string,
            core::ViolinString::E);
  EXPECT_TRUE(rig.has_text("Touch M3"));
  rig.click(rig.text_at("Touch M3"));
  // From the major third the chip goes on to the octave. The same write moves the pitch from 60 to
  // that of the remembered string, though only the interval was clicked.
  EXPECT_EQ(rig.stored(h).touch_interval, core::TouchInterval::Octave);
  EXPECT_EQ(rig.stored(h).stopped_pitch, 76);  // the open E
}

}  // namespace
}  // namespace tolvarine::client::chrome
