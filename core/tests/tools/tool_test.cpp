/*
 * Pins down the tables that describe the tools and the rules built on them. A tool is reached from
 * a byte or from its saved key, and the lists of saved names go through the same keys before the
 * dial rules filter and order them. The display tables give rail entries, glyphs and cursor
 * badges. The last test asks which markup a tool may pick, which for violin and piano records
 * depends on the loaded state. The tests share nothing and can run in any order.
 */
#include "tolvarine/core/tools/tool.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tolvarine::core {
namespace {

using enum Tool;

TEST(Tools, EveryToolHasOneKeyBothWays) {
  std::set<std::string_view> keys;
  for (std::uint8_t v = 1; v < kToolCount; ++v) {
    const Tool t = *tool_from_byte(v);
    const auto key = tool_key(t);
    ASSERT_TRUE(key) << int(v);
    // insert reports false for a key already in the set, so two tools sharing a key fail here. The
    // next check covers the way back from key to tool.
    EXPECT_TRUE(keys.insert(*key).second) << *key;
    EXPECT_EQ(tool_from_key(*key), t);
  }
  // The order has an entry for each of the 39 tools with a key. None has no key, and byte 40 is
  // the first one past the tools.
  EXPECT_EQ(tool_key_order().size(), 39u);
  EXPECT_EQ(tool_key_order().front(), Pen);
  EXPECT_EQ(tool_key_order()[1], MagicPen);
  EXPECT_FALSE(tool_key(None));
  EXPECT_FALSE(tool_from_byte(40));
  EXPECT_EQ(tool_variant_name(PianoHarmonicVoicing), "PianoHarmonicVoicing");
  EXPECT_EQ(tool_key(ZelkStamp), "zelk");
  // Tools can save into a map not named after them, so the map must be looked up and not built
  // from the key.
  EXPECT_EQ(tool_records_map(MagicPen), "strokes_map");
  EXPECT_EQ(tool_records_map(BowDivisionRuler), "violin_guides_map");
}

TEST(Tools, ListsOfNames) {
  struct Case {
    std::vector<std::string> names;
    std::vector<Tool> tools;
  };
  const Case cases[] = {
      {{"magic_pen", "no such tool", "pen"}, {MagicPen, Pen}},
      {{"Pen"}, {}},
      {{}, {}},
      {{"eraser", "eraser"}, {Eraser, Eraser}},
  };
  // Unknown names are skipped, case counts ("Pen" gives nothing), and repeats stay. The dial
  // parser below differs in that it drops repeats.
  for (const Case& c : cases) EXPECT_EQ(tools_from_names(c.names), c.tools);
}

TEST(Tools, MagicPenDial) {
  struct Case {
    std::vector<std::string> saved;
    std::vector<Tool> dial;
  };
  const std::vector<Tool> defaults{Eraser, Text, Comment, Audio, Mover};
  const Case cases[] = {
      {{"notation", "eraser"}, {Eraser, NotationStamp}},
      {{"pen", "highlighter"}, defaults},
      {{}, defaults},
      {{"mover", "barre", "lh"}, {Mover, Barre, LhStamp}},
      {{"fretboard", "notation", "pen", "notation"}, {NotationStamp, FretboardDiagram}},
  };
  // Names that are no dial tools go first, then repeats, and the rest is put in dial order:
  // fretboard, notation, pen, notation becomes NotationStamp, FretboardDiagram. If nothing is
  // left, as with pen and highlighter, the five defaults stand in.
  for (const Case& c : cases) EXPECT_EQ(parse_magic_pen_tools(c.saved), c.dial);
  const std::vector<Tool> guitar{Barre, ZelkStamp, LhStamp, StringStamp, FretboardDiagram};
  // Without the flag the guitar tools are taken out. When that empties the dial, the eraser alone
  // remains, not the five defaults of the parser.
  EXPECT_EQ(magic_pen_dial_tools(guitar, false), std::vector<Tool>{Eraser});
  EXPECT_EQ(magic_pen_dial_tools(guitar, true), guitar);
  EXPECT_EQ(magic_pen_dial_tools(std::vector<Tool>{Barre, Text}, false), std::vector<Tool>{Text});
}

TEST(Tools, RailToolbarsAndCursors) {
  const auto rail = tool_rail_entries();
  ASSERT_EQ(rail.size(), 23u);
  std::set<Tool> seen;
  for (const auto& e : rail) {
    EXPECT_TRUE(seen.insert(e.tool).second);
    // The rail holds only tools with bytes up to 23. Those from 24 on, such as BowStamp, have no
    // rail entry and get their glyph and label from instrument_tool_glyph.
    EXPECT_LE(tool_byte(e.tool), 23);
    // The equality works both ways: BarFixer must have no shortcut, and each other rail tool must
    // have one.
    EXPECT_EQ(e.shortcut.empty(), e.tool == BarFixer);
  }
  EXPECT_EQ(tool_rail_entry(StringStamp)->glyph, "◎");
  EXPECT_FALSE(tool_rail_entry(BowStamp));

  struct Glyph {
    // A raw byte, so that values which are no tool, such as 40 and 200, can be tried too. Byte 1
    // is a tool but not an instrument one, and so also gets the "?" fallback.
    std::uint8_t tool;
    std::string_view glyph, label;
  };
  const Glyph glyphs[] = {{24, "𝆪", "Bow"},   {34, "_/\\_", "Pedal Line"}, {39, "V⁷", "Harmony"},
                          {40, "?", "Tool"}, {200, "?", "Tool"},          {1, "?", "Tool"}};
  for (const Glyph& g : glyphs) {
    EXPECT_EQ(instrument_tool_glyph(g.tool).glyph, g.glyph);
    EXPECT_EQ(instrument_tool_glyph(g.tool).label, g.label);
  }

  struct Cursor {
    Tool tool;
    bool badge;
    float x, y;
    std::string_view glyph;
  };
  const Cursor cursors[] = {{Pen, false, 0.12f, 0.88f, ""},          {Mover, false, 0.24f, 0.10f, ""},
                            {MagicPen, false, 0.14f, 0.86f, ""},     {LhStamp, true, 0.0f, 1.0f, "1"},
                            {Chords, true, 0.0f, 1.0f, "C⁷"},        {Barre, true, 0.0f, 1.0f, ""},
                            {PianoTouchStamp, true, 0.0f, 1.0f, "⬇"}};
  for (const Cursor& c : cursors) {
    const auto b = tool_cursor_badge(c.tool);
    ASSERT_TRUE(b);
    // The badge flag cannot be derived from the glyph: Barre has a badge with an empty glyph. In
    // these cases each badge has its hotspot at (0, 1), while the other cursors have one of their
    // own.
    EXPECT_EQ(b->badge, c.badge);
    EXPECT_FLOAT_EQ(b->hotspot_x, c.x);
    EXPECT_FLOAT_EQ(b->hotspot_y, c.y);
    EXPECT_EQ(b->glyph, c.glyph);
  }
  EXPECT_FALSE(tool_cursor_badge(None));
}

TEST(Tools, PickTable) {
  // A markup names its record only by variant and id. Several tools share the violin and piano
  // variants, so the kind or symbol must be found in this state.
  SidecarState loaded;
  ViolinStampData bow;
  bow.symbol = static_cast<ViolinSymbol>(2);
  ViolinStampData technique;
  technique.symbol = static_cast<ViolinSymbol>(21);
  loaded.violin_stamps.emplace("bow", bow);
  loaded.violin_stamps.emplace("tech", technique);
  ViolinGuideData ruler;
  ruler.kind = ViolinGuideKind::BowRuler;
  loaded.violin_guides.emplace("ruler", ruler);
  PianoStampData pedal;
  pedal.symbol = static_cast<PianoStampSymbol>(5);
  loaded.piano_stamps.emplace("pedal", pedal);
  PianoGuideData hands;
  hands.kind = PianoGuideKind::HandDistribution;
  loaded.piano_guides.emplace("hands", hands);
  PianoMarkData harmony;
  harmony.mark = HarmonyMark{};
  loaded.piano_marks.emplace("harmony", harmony);

  struct Case {
    Tool tool;
    MarkupVariant variant;
    std::string id;
    bool picks;
  };
  using V = MarkupVariant;
  const Case cases[] = {
      {Pen, V::Text, "t", false},
      {Mover, V::Text, "t", true},
      {Mover, V::Stroke, "s", true},
      {Text, V::Text, "t", true},
      {Text, V::Comment, "c", false},
      {Barre, V::BarreEnd, "b", true},
      {MetricRuler, V::MetricRulerStart, "r", true},
      {MaskingTape, V::MaskingTape, "m", true},
      {LhStamp, V::ZelkStamp, "z", false},
      {ZelkStamp, V::ZelkStamp, "z", true},
      {Chords, V::ChordStamp, "c", true},
      {Eraser, V::Stroke, "s", false},
      {BowStamp, V::ViolinStamp, "bow", true},
      {BowStamp, V::ViolinStamp, "tech", false},
      {ViolinArticulationStamp, V::ViolinStamp, "tech", true},
      {BowStamp, V::ViolinStamp, "missing", false},
      {ShiftGuide, V::ViolinGuide, "ruler", false},
      {BowDivisionRuler, V::ViolinGuideEnd, "ruler", true},
      {PianoPedalStamp, V::PianoStamp, "pedal", true},
      {PianoFingeringStamp, V::PianoStamp, "pedal", false},
      {HandDistributionGuide, V::PianoGuide, "hands", true},
      {PianoPedalLine, V::PianoGuide, "hands", false},
      {PianoHarmonicVoicing, V::PianoMark, "harmony", true},
      {PianoTouchStamp, V::PianoMark, "harmony", false},
      {PianoKeyboardDiagram, V::PianoKeyboard, "k", true},
  };
  // Text or Barre needs only the variant, so ids absent from the state, such as "b", are still
  // picked. For a violin stamp the record decides: "bow" goes to BowStamp, "tech" to
  // ViolinArticulationStamp, and "missing" to neither tool tried. Mover takes text and strokes,
  // while Pen and Eraser pick nothing here. An end handle such as ViolinGuideEnd counts as its
  // guide.
  for (const Case& c : cases)
    EXPECT_EQ(tool_may_pick(c.tool, MarkupKind{c.variant, c.id}, loaded), c.picks)
        << tool_variant_name(c.tool) << " " << c.id;
}

}  // namespace
}  // namespace tolvarine::core
