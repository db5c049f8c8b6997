// The chord tool's settings section in headless frames: its row for the
// armed chord and for a selected stamp, the quick changes, style, size and
// colour clicks with the stamp they rewrite (one undo step each), and the
// chord builder below it. Also the chord tool's routines on their own.

#include "tolvarine/client/tools/stamps/chord_settings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/tools/tool.hpp"
#include "tools/settings_page_rig.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Chord;
using core::ChordStampData;
using toolkit::TextEvent;
using K = core::ChordKind;
using L = core::NoteLetter;

Chord chord_of(L root, K kind, std::vector<core::ChordAlteration> alterations = {}) {
  return {{root, core::PitchAccidental::Natural}, kind, std::move(alterations), {}, {}};
}
constexpr core::Color kGraphite{58, 58, 60, 255}, kGold{184, 134, 11, 255};

struct SectionRig : test::SettingsPageRig {
  std::optional<std::string> stamp_id;
  bool changed = false;
  ChordStampData placed;

  SectionRig() {
    state.tools.active_tool = core::tool_byte(core::Tool::Chords);
    auto& c = state.history.config;
    c.last_chord = chord_of(L::D, K::Minor7);
    c.last_chord_style = core::ChordStyle::Standard;
    c.last_chord_color = kGraphite;
    c.last_chord_size = 20;
    body = [this](toolkit::Context& ctx) { changed |= chord_stamp_section(state, ctx, stamp_id); };
    frame();
  }
  // A stored stamp of A m7 in the symbolic style, selected on the canvas.
  void select_stamp() {
    placed.id = "chord-1";
    placed.author = state.history.config.username;
    placed.pos = {0.4f, 0.3f};
    placed.chord = chord_of(L::A, K::Minor7);
    placed.style = core::ChordStyle::Symbolic;
    placed.color = {28, 66, 150, 255};
    placed.size = 20;
    store_chord_stamp(state, placed);
    state.tools.selection = core::MarkupKind{core::MarkupVariant::ChordStamp, placed.id};
    stamp_id = placed.id;
    frame();
    frame();
  }
  std::optional<ChordStampData> stamp() { return read_chord_stamp(state, placed.id); }
  void press(std::string_view label, std::optional<core::Color> color = {}) {
    if (!color) return press_at(label);
    press_at(label, toolkit::Color{(*color)[0], (*color)[1], (*color)[2], (*color)[3]});
  }
};

TEST(ChordSection, RowShowsTheArmedChordOrTheSelectedStamp) {
  SectionRig rig;
  for (const char* t : {"C\u2077 Chords", "Dm7 \u23F7", "Maj", "Min", "Triad", "Dim", "Dom7", "7th", "Phryg", "maj7",
                        "\u03947", "S", "M", "L"})
    EXPECT_TRUE(rig.has_text(t)) << t;
  EXPECT_FALSE(rig.has_text("\u25B6 Play"));  // playing waits for the audio output
  rig.move({rig.text("Dm7 \u23F7")->pos.x + 3, rig.text("Dm7 \u23F7")->pos.y + 5});
  rig.wait(1.5);
  EXPECT_TRUE(rig.has_text("Build the chord the next click stamps"));

  rig.select_stamp();
  EXPECT_TRUE(rig.has_text("A-7 \u23F7"));
  EXPECT_FALSE(rig.has_text("Dm7 \u23F7"));
  rig.move({rig.text("A-7 \u23F7")->pos.x + 3, rig.text("A-7 \u23F7")->pos.y + 5});
  rig.wait(1.5);
  EXPECT_TRUE(rig.has_text("Edit this chord in the builder"));
  // A selected stamp that has gone shows the armed chord again.
  rig.stamp_id = "chord-gone";
  rig.state.tools.selection = core::MarkupKind{core::MarkupVariant::ChordStamp, "chord-gone"};
  rig.frame();
  EXPECT_TRUE(rig.has_text("Dm7 \u23F7"));
}

TEST(ChordSection, SizeClasses) {
  const std::pair<float, std::uint8_t> cases[] = {{14, 0},    {17, 0}, {17.1f, 1}, {20, 1}, {25, 1},
                                                  {25.1f, 2}, {30, 2}, {8, 0},     {60, 2}};
  for (auto [size, cls] : cases) EXPECT_EQ(chord_size_class(size), cls) << size;
}

TEST(ChordSection, ClicksChangeTheArmedChordAndTheSelectedStampInOneStep) {
  struct Case {
    const char* name;
    bool stamp;
    const char* chip;
    std::optional<core::Color> swatch;
    Chord armed;
    std::function<void(ChordStampData&)> change;  // none: the stamp is not rewritten
    float armed_size = 20;
    core::ChordStyle armed_style = core::ChordStyle::Standard;
  };
  const Case cases[] = {
      {"Dom7 arms a seventh", false, "Dom7", {}, chord_of(L::D, K::Dominant7), {}},
      {"Triad drops the seventh", false, "Triad", {}, chord_of(L::D, K::Minor), {}},
      {"L arms the stamp's chord and enlarges it",
       true,
       "L",
       {},
       chord_of(L::A, K::Minor7),
       [](ChordStampData& s) { s.size = 30; },
       30,
       core::ChordStyle::Symbolic},
      {"Maj on a stamp",
       true,
       "Maj",
       {},
       chord_of(L::A, K::Major),
       [](ChordStampData& s) { s.chord = chord_of(L::A, K::Major); }},
      {"maj7 style on a stamp",
       true,
       "maj7",
       {},
       chord_of(L::A, K::Minor7),
       [](ChordStampData& s) { s.style = core::ChordStyle::Standard; }},
      {"Gold on a stamp", true, "", kGold, chord_of(L::A, K::Minor7), [](ChordStampData& s) { s.color = kGold; }, 20,
       core::ChordStyle::Symbolic},
      {"the stamp's own colour rewrites nothing",
       true,
       "",
       core::Color{28, 66, 150, 255},
       chord_of(L::A, K::Minor7),
       {},
       20,
       core::ChordStyle::Symbolic},
  };
  for (const Case& c : cases) {
    SectionRig rig;
    if (c.stamp) rig.select_stamp();
    rig.changed = false;
    rig.press(c.chip, c.swatch);
    const auto& config = rig.state.history.config;
    EXPECT_EQ(config.last_chord, c.armed) << c.name;
    EXPECT_FLOAT_EQ(config.last_chord_size, c.armed_size) << c.name;
    EXPECT_EQ(config.last_chord_style, c.armed_style) << c.name;
    if (!c.stamp) {
      EXPECT_FALSE(rig.changed) << c.name;
      EXPECT_EQ(rig.undo_all(), 0) << c.name;
      continue;
    }
    EXPECT_TRUE(rig.changed) << c.name;
    ChordStampData want = rig.placed;
    if (c.change) c.change(want);
    EXPECT_EQ(rig.stamp(), want) << c.name;
    // The placing and, when the stamp was rewritten, one step more.
    EXPECT_EQ(rig.undo_all(), c.change ? 2 : 1) << c.name;
  }
}

TEST(ChordSection, BuilderTakesTypedChordsAndAlterations) {
  SectionRig rig;
  rig.press("Dm7 \u23F7");
  ASSERT_TRUE(rig.state.tools.stamps.chord_builder_open);
  rig.frame();
  EXPECT_EQ(rig.state.tools.stamps.chord_display_text, "Dm7");
  EXPECT_TRUE(rig.has_text("Done"));
  // An alteration chip.
  rig.press("\u266F11");
  EXPECT_EQ(rig.state.history.config.last_chord, chord_of(L::D, K::Minor7, {core::ChordAlteration::Sharp11}));
  EXPECT_EQ(rig.state.tools.stamps.chord_display_text, "Dm7\u266F11");
  // A text that cannot be read says why and changes nothing.
  struct Case {
    const char* typed;
    const char* message;  // "": none
    std::optional<Chord> armed;
  } cases[] = {
      {"G7b9", "", chord_of(L::G, K::Dominant7, {core::ChordAlteration::Flat9})},
      {"C/h", "The bass after / is not a note", std::nullopt},
      {"Cmin9", "Not read: 9", std::nullopt},
      {"h", "Start with a root, A to G", std::nullopt},
  };
  for (const Case& c : cases) {
    const Chord before = rig.state.history.config.last_chord;
    rig.state.tools.stamps.chord_display_text.clear();
    rig.frame();
    rig.press("G7\u266D9/B");  // the empty field's hint
    rig.frame({TextEvent{c.typed}});
    rig.frame();
    if (*c.message) {
      EXPECT_TRUE(rig.has_text(c.message)) << c.typed;
    }
    rig.key(toolkit::Key::Enter);
    rig.frame();
    EXPECT_EQ(rig.state.history.config.last_chord, c.armed.value_or(before)) << c.typed;
    EXPECT_TRUE(rig.state.tools.stamps.chord_builder_open) << c.typed;
  }
  EXPECT_EQ(rig.state.tools.stamps.chord_display_text, "h");  // kept as typed
  rig.press("Done");
  EXPECT_FALSE(rig.state.tools.stamps.chord_builder_open);
  // On a selected stamp the builder edits it; Escape closes it.
  rig.select_stamp();
  rig.press("A-7 \u23F7");
  EXPECT_TRUE(rig.state.tools.stamps.chord_builder_open);
  EXPECT_EQ(rig.state.tools.stamps.chord_editing, rig.placed.id);
  EXPECT_EQ(rig.state.tools.stamps.chord_display_text, "A-7");
  rig.press("\u266D9");
  EXPECT_EQ(rig.stamp()->chord, chord_of(L::A, K::Minor7, {core::ChordAlteration::Flat9}));
  rig.key(toolkit::Key::Escape);
  EXPECT_FALSE(rig.state.tools.stamps.chord_builder_open);
  EXPECT_FALSE(rig.state.tools.stamps.chord_editing);
}

TEST(ChordTool, ArmingCarriesTheChordIntoTheSelectedOrLastStamp) {
  SectionRig rig;
  const Chord g7 = chord_of(L::G, K::Dominant7);
  // Nothing selected, nothing placed: the tool only.
  EXPECT_FALSE(apply_chord_to_tool(rig.state, g7));
  EXPECT_EQ(rig.state.history.config.last_chord, g7);
  EXPECT_EQ(rig.state.tools.stamps.chord_display_text, "G7");
  rig.select_stamp();
  // The chord the stamp shows already: found, nothing written.
  EXPECT_TRUE(apply_chord_to_tool(rig.state, rig.placed.chord));
  EXPECT_EQ(rig.undo_all(), 1);
  rig.select_stamp();
  // Not selected but placed last: it takes the chord, as one undo step.
  rig.state.tools.selection.reset();
  rig.state.tools.stamps.last_chord_stamp = rig.placed.id;
  EXPECT_TRUE(apply_chord_to_tool(rig.state, g7));
  EXPECT_EQ(rig.stamp()->chord, g7);
  EXPECT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_EQ(rig.stamp()->chord, rig.placed.chord);
  // A size of 0 is kept as 20.
  rig.state.history.config.last_chord_size = 0;
  apply_chord_to_tool(rig.state, g7);
  EXPECT_FLOAT_EQ(rig.state.history.config.last_chord_size, 20);
}

TEST(ChordTool, PlacingSnapsOverTheStaffInEveryQuarterTurn) {
  // A staff read from y = 320 to 360 points of a 600 x 800 page, x 60 to 540;
  // a click 1.5 sizes above it lands 0.9 sizes above it, 3 sizes above it
  // stays, in every turn of the view.
  for (std::uint8_t turns = 0; turns < 4; ++turns) {
    for (auto [click_y, placed_y] : {std::pair{290.0f, 302.0f}, std::pair{260.0f, 260.0f}}) {
      SectionRig rig;
      rig.state.document.reading = test::one_staff_reading(320.0f / 800, 360.0f / 800, 0.1f, 0.9f);
      const core::Point on_page{300.0f / 600, click_y / 800};
      std::optional<std::string> id;
      {
        core::ViewRotationScope view(turns);
        const bool sideways = turns % 2 == 1;
        id = place_chord_stamp(rig.state, 0, core::turn_point(on_page, turns), sideways ? 800 : 600,
                               sideways ? 600 : 800, 1.0f);
      }
      ASSERT_TRUE(id);
      const auto stamp = read_chord_stamp(rig.state, *id);  // on the page as printed
      ASSERT_TRUE(stamp);
      EXPECT_NEAR(stamp->pos.x, 0.5f, 1e-4) << int(turns);
      EXPECT_NEAR(stamp->pos.y, placed_y / 800, 1e-4) << int(turns) << " " << click_y;
    }
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
