// The violin and piano stamp tools on a page in headless frames: clicks,
// double clicks and dial flicks give exactly the records they should.

#include <gtest/gtest.h>

#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/tools/stamps/violin_stamps.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/markup/placement.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;
using tools::StampRig;

// The symbols come back as plain integers, so one comparison with an expected vector checks both
// how many stamps there are and what each one holds.
std::vector<int> violin_symbols(StampRig& rig) {
  std::vector<int> out;
  for (const auto& s : rig.records<core::ViolinStampData>()) out.push_back(static_cast<int>(s.symbol));
  return out;
}

// The pointer is moved in a frame of its own before the first press, and each press and release
// gets its own frame, so the tool sees four separate button changes at one spot. The closing empty
// frame gives it one more pass after the last release.
void double_click(StampRig& rig, base::Point p) {
  rig.frame({PointerMoved{p}});
  for (int i = 0; i < 2; ++i) {
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
  }
  rig.frame();
}

TEST(ViolinStampTools, ClicksAndDoubleClicks) {
  struct Case {
    const char* name;
    Tool tool;
    // The number is cast to the stored symbol type only when it is 0 or more, so -1 never reaches
    // a stamp.
    int existing;  // symbol of a stamp already under the point, -1 none
    bool twice;
    std::vector<int> after;
  };
  // The bow tool swaps 0 and 1 and leaves other symbols alone. On paper a double click is a
  // placing and a turn: the first click writes 0, the second makes it 1. On a stamp that was
  // already there the pair counts as one turn, so 0 ends as 1 and not back at 0.
  const Case cases[] = {
      {"bow click on paper", Tool::BowStamp, -1, false, {0}},
      {"bow click turns an up-bow", Tool::BowStamp, 1, false, {0}},
      {"bow click turns a down-bow", Tool::BowStamp, 0, false, {1}},
      {"bow click leaves Fr.", Tool::BowStamp, 3, false, {3}},
      {"bow double click on paper leaves one up-bow", Tool::BowStamp, -1, true, {1}},
      {"bow double click turns a down-bow once", Tool::BowStamp, 0, true, {1}},
      {"bow double click turns an up-bow once", Tool::BowStamp, 1, true, {0}},
      {"position click on paper", Tool::ViolinPositionStamp, -1, false, {6}},
      {"position click on a position", Tool::ViolinPositionStamp, 8, false, {8}},
      {"string click on paper", Tool::ViolinStringStamp, -1, false, {13}},
      {"articulation click on paper", Tool::ViolinArticulationStamp, -1, false, {21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StampRig rig;
    app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 20;
    const core::Point n{0.5f, 0.4f};
    // The existing stamp is written directly, with no tool chosen, and the selection is then
    // cleared. The click under test so starts with no item pressed, whatever the placing left
    // behind.
    if (c.existing >= 0) {
      rig.tool(Tool::None);
      place_violin_stamp(rig.state, 0, n, static_cast<std::uint8_t>(c.existing));
      app::record_of<records::ToolState>(rig.state).selection.reset();
    }
    rig.tool(c.tool);
    const base::Point p = rig.at(n.x, n.y);
    if (c.twice) double_click(rig, p);
    else rig.press(p);
    auto after = violin_symbols(rig);
    EXPECT_EQ(after, c.after);
  }
}

// The stamp starts at 6 and accepts 9, 5 and 12 but refuses 13 and 17, which belong to another
// family. A refused change must leave the stored symbol as it was.
TEST(ViolinStampTools, SymbolsChangeWithinTheirFamily) {
  StampRig rig;
  const std::string id = place_violin_stamp(rig.state, 0, {0.3f, 0.3f}, 6);
  // The result tells whether the stamp now holds the wanted symbol, not whether anything was
  // written: the second 9 returns true although the stamp already has it.
  struct Step {
    std::uint8_t symbol;
    bool result;
    int stored;
  } steps[] = {{9, true, 9}, {9, true, 9}, {17, false, 9}, {5, true, 5}, {12, true, 12}, {13, false, 12}};
  for (const Step& s : steps) {
    EXPECT_EQ(set_violin_stamp_symbol(rig.state, id, s.symbol), s.result) << int(s.symbol);
    EXPECT_EQ(violin_symbols(rig), std::vector<int>{s.stored});
  }
  // The stamp holds 12 by now, a symbol with no counterpart to turn to, so this refusal comes from
  // the symbol. The next two come from an id that has no record.
  EXPECT_FALSE(toggle_violin_stamp(rig.state, id));
  EXPECT_FALSE(toggle_violin_stamp(rig.state, "violin-missing"));
  EXPECT_FALSE(set_violin_stamp_symbol(rig.state, "violin-missing", 6));
  // Setting the same symbol wrote nothing: undo steps are the place and three changes.
  int undos = 0;
  while (rig.state.document.markup_undo->undo()) ++undos;
  // The three changes are 6 to 9, 9 to 5 and 5 to 12. With the placing that makes 4; the repeated
  // 9 and the refused 17 and 13 add no step.
  EXPECT_EQ(undos, 4);
}

// The tool is armed before the room is locked, so the lock has to be honoured when the click
// arrives and not just when a tool is chosen.
TEST(ViolinStampTools, LockedEditingPlacesNothing) {
  StampRig rig;
  rig.tool(Tool::BowStamp);
  rig.state.document.room_read_only = true;
  rig.press(rig.at(0.5f, 0.5f));
  EXPECT_TRUE(violin_symbols(rig).empty());
}

struct PianoPlaced {
  int symbol, hand;
  core::Color color;
};

TEST(PianoStampTools, DialFlicksAndClicks) {
  struct Case {
    const char* name;
    Tool tool;
    // An offset from the press point in pixels, with y growing downwards, so a negative y is a
    // flick up.
    base::Point v;
    int symbol, hand;
  };
  // The fingering values fit fifteen sectors of 24 degrees, clockwise, the first centred on
  // straight up, five to a hand. Straight down is 180 / 24 = 7.5, which goes to sector 8: hand 1,
  // symbol 3. Left is 270 / 24 = 11.25, sector 11: hand 2, symbol 1. The pedals fit five sectors
  // of 72 degrees starting at symbol 5: down is 2.5, taken as 3, so symbol 8. A 10 pixel flick is
  // too short to choose and keeps the last pedal, while 20 pixels is enough.
  const Case cases[] = {
      {"fingering click: the last finger", Tool::PianoFingeringStamp, {}, 0, 0},
      {"fingering 10 degrees right of up", Tool::PianoFingeringStamp, {7, -40}, 0, 0},
      {"fingering 30 degrees", Tool::PianoFingeringStamp, {20, -34.6f}, 1, 0},
      {"fingering straight down", Tool::PianoFingeringStamp, {0, 40}, 3, 1},
      {"fingering to the left", Tool::PianoFingeringStamp, {-40, 0}, 1, 2},
      {"pedal short flick: the last pedal", Tool::PianoPedalStamp, {10, 0}, 5, 0},
      {"pedal up", Tool::PianoPedalStamp, {0, -20}, 5, 0},
      {"pedal down", Tool::PianoPedalStamp, {0, 20}, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StampRig rig;
    app::record_of<records::ToolState>(rig.state).remembered.zelk_color = {9, 9, 9, 255};
    rig.tool(c.tool);
    rig.press(rig.at(0.5f, 0.5f), 1, c.v, PointerButton::Primary, 84);
    const auto stamps = rig.records<core::PianoStampData>();
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(static_cast<int>(stamps[0].symbol), c.symbol);
    EXPECT_EQ(static_cast<int>(stamps[0].hand), c.hand);
    // Hand 0 takes the remembered colour, while hands 1 and 2 have fixed colours of their own. The
    // grey set above differs from both, so a mix-up would show.
    const core::Color want = c.hand == 1   ? core::Color{28, 66, 150, 255}
                             : c.hand == 2 ? core::Color{200, 120, 0, 255}
                                           : core::Color{9, 9, 9, 255};
    EXPECT_EQ(stamps[0].color, want);
    EXPECT_NEAR(stamps[0].pos.x, 0.5f, 1e-4);
    EXPECT_EQ(stamps[0].id.rfind("piano-", 0), 0u);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.gesture.phase, records::StampPhase::Idle);
  }
}

TEST(PianoStampTools, TheKeyboardToolPlacesItsHandShape) {
  // A click keeps the tool's shape; a flick picks one of five sectors of 72
  // degrees (straight up the first), which the settings remember. The
  // diagram's box (109 points wide, 158 for three octaves) stays on the
  // 600-point-wide page.
  struct Case {
    const char* name;
    // The two points have different units: the press is given in fractions of the page, the flick
    // in pixels.
    base::Point at, v;
    std::uint8_t octaves;
    core::KeyboardHand hand;
    core::KeyboardPreset preset;
    // This is the left edge of the box, not its middle. A click at 0.99 is x = 594, and 594 + 109
    // would run past 600, so the box moves back to 600 - 109 = 491. Three octaves move it to 600 -
    // 158 = 442.
    core::Point pos;
    // False means the saved settings are not checked for this case; it does not claim that they
    // stay untouched.
    bool remembered;
  };
  using core::KeyboardHand;
  using core::KeyboardPreset;
  const Case cases[] = {
      {"click", {0.5f, 0.5f}, {}, 2, KeyboardHand::Right, KeyboardPreset::FiveFinger, {0.5f, 0.5f}, false},
      {"flick right", {0.5f, 0.5f}, {30, 0}, 2, KeyboardHand::Right, KeyboardPreset::TriadRoot, {0.5f, 0.5f}, true},
      {"flick left, left hand",
       {0.5f, 0.5f},
       {-30, 0},
       2,
       KeyboardHand::Left,
       KeyboardPreset::Octave,
       {0.5f, 0.5f},
       true},
      {"a short flick is a click",
       {0.5f, 0.5f},
       {5, 0},
       2,
       KeyboardHand::Right,
       KeyboardPreset::FiveFinger,
       {0.5f, 0.5f},
       false},
      {"at the right edge",
       {0.99f, 0.5f},
       {},
       2,
       KeyboardHand::Right,
       KeyboardPreset::FiveFinger,
       {1 - 109.0f / 600, 0.5f},
       false},
      {"three octaves at the right edge",
       {0.99f, 0.5f},
       {},
       3,
       KeyboardHand::Right,
       KeyboardPreset::FiveFinger,
       {1 - 158.0f / 600, 0.5f},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StampRig rig;
    // A reference to the rig's live record, not a copy. The values set here arm the tool, and the
    // preset check after the press reads what the flick wrote back.
    auto& r = app::record_of<records::ToolState>(rig.state).remembered;
    r.piano_keyboard_preset = KeyboardPreset::FiveFinger;
    r.piano_keyboard_octaves = c.octaves;
    r.piano_keyboard_hand = c.hand;
    r.piano_keyboard_scale = 1;
    r.piano_keyboard_color = {1, 2, 3, 255};
    rig.tool(Tool::PianoKeyboardDiagram);
    rig.press(rig.at(c.at.x, c.at.y), 1, c.v);
    const auto keyboards = rig.records<core::PianoKeyboardData>();
    ASSERT_EQ(keyboards.size(), 1u);
    const core::PianoKeyboardData& k = keyboards[0];
    EXPECT_EQ(k.id.rfind("keyboard-", 0), 0u);
    EXPECT_NEAR(k.pos.x, c.pos.x, 1e-4);
    EXPECT_NEAR(k.pos.y, c.pos.y, 1e-4);
    EXPECT_EQ(k.octaves, c.octaves);
    EXPECT_EQ(k.hand, c.hand);
    EXPECT_EQ(k.color, (core::Color{1, 2, 3, 255}));
    // The stamp carries the keys worked out from preset and hand, so a flick must choose its
    // preset before the keys are computed.
    EXPECT_EQ(k.keys, core::keyboard_scale_fingering(c.preset, static_cast<std::uint32_t>(c.hand)));
    EXPECT_EQ(r.piano_keyboard_preset, c.preset);
    if (c.remembered) {
      EXPECT_EQ(rig.state.history.config.last_piano_keyboard_preset, c.preset);
    }
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.keyboard_settings_target, k.id);
    // One undo step takes it away.
    ASSERT_TRUE(rig.state.document.markup_undo->undo());
    EXPECT_TRUE(rig.records<core::PianoKeyboardData>().empty());
  }
}

TEST(PianoStampTools, EveryTapPlacesOne) {
  // The stamp a tap placed is the pressed item; the next tap on paper drops it.
  StampRig rig;
  rig.tool(Tool::PianoFingeringStamp);
  app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 20;
  // The taps are 0.2 of the page apart, 120 points on a page 600 wide, so each lands on bare paper
  // and not on the stamp before it.
  for (float x : {0.2f, 0.4f, 0.6f}) rig.press(rig.at(x, 0.5f));
  EXPECT_EQ(rig.records<core::PianoStampData>().size(), 3u);
}

// Nine held frames are 150 ms, enough to show the dial without any movement. After a single frame
// distance decides: 30 pixels shows it, 5 does not. The fingering tools differ here, as their 30
// pixel flick after one frame is expected to show no dial.
TEST(PianoStampTools, TheDialShowsAfterAHoldOrAFlick) {
  struct Case {
    int held;
    base::Point v;
    bool dial;
  } cases[] = {{0, {}, false}, {9, {}, true}, {1, {0, -30}, true}, {1, {0, -5}, false}};
  for (const Case& c : cases) {
    StampRig rig;
    rig.tool(Tool::PianoTouchStamp);
    // The press helper returns whether the dial was seen during the gesture; its last argument is
    // the radius of the dial to look for.
    EXPECT_EQ(rig.press(rig.at(0.5f, 0.5f), c.held, c.v, PointerButton::Primary, 84), c.dial) << c.held;
  }
}

TEST(PianoStampTools, TouchAndVoicingMarks) {
  struct Case {
    const char* name;
    Tool tool;
    // Each offset is measured from the press point, not from the previous entry, so {0, -40} after
    // {0, -100} means coming back towards the centre. An empty path is a plain click.
    std::vector<base::Point> path;  // pointer offsets while held
    core::PianoMark mark;
  };
  // Each expected mark changes one field of a default mark, so the comparison also proves that the
  // other field kept its default.
  core::HarmonyMark i_six;
  i_six.figure = core::FiguredBass::Six;
  core::HarmonyMark iii;
  iii.numeral = core::RomanNumeral::Iii;
  // The inner ring sets the numeral and the outer ring adds the figure. Going out to 100 pixels
  // and back to 40 must drop the figure again, so the mark depends on where the pointer is let go,
  // not on the furthest point it reached.
  const Case cases[] = {
      {"touch click", Tool::PianoTouchStamp, {}, core::TouchGesture::ArmDrop},
      {"touch right", Tool::PianoTouchStamp, {{30, 0}}, core::TouchGesture::WristLift},
      {"voicing click: the last choice", Tool::PianoHarmonicVoicing, {}, core::HarmonyMark{}},
      {"voicing up to the outer ring", Tool::PianoHarmonicVoicing, {{0, -40}, {0, -100}}, i_six},
      {"voicing out and back in", Tool::PianoHarmonicVoicing, {{0, -40}, {0, -100}, {0, -40}}, core::HarmonyMark{}},
      {"voicing right", Tool::PianoHarmonicVoicing, {{60, 0}}, iii},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StampRig rig;
    rig.tool(c.tool);
    const base::Point p = rig.at(0.5f, 0.5f);
    rig.frame({PointerMoved{p}});
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    base::Point end = p;
    // Every offset gets its own frame, so the tool sees the pointer pass through the inner ring
    // before it reaches the outer one.
    for (const base::Point& v : c.path) {
      end = {p.x + v.x, p.y + v.y};
      rig.frame({PointerMoved{end}});
    }
    rig.frame({PointerButtonEvent{end, PointerButton::Primary, false, {}}});
    rig.frame();
    const auto marks = rig.records<core::PianoMarkData>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].mark, c.mark);
    EXPECT_EQ(marks[0].id.rfind("pianomark-", 0), 0u);
    // The choice in progress must be back at its default after the release, or the next gesture
    // would start from this one's numeral and figure.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.roman_choice, records::RomanChoice{});
  }
}

// Symbols 5 and 6 swap, as do 7 and 8, while 9 has no partner.
TEST(PianoStampTools, PedalStampsTurnOver) {
  struct Case {
    std::uint8_t before;
    int after;
  } cases[] = {{5, 6}, {6, 5}, {7, 8}, {8, 7}, {9, 9}};
  for (const Case& c : cases) {
    StampRig rig;
    rig.tool(Tool::PianoPedalStamp);
    app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 20;
    const std::string id = place_piano_stamp(rig.state, 0, {0.5f, 0.5f}, c.before);
    const auto& full = rig.page();
    const auto changed = edit_pedal_stamp_at(rig.state, 0, {0.5f, 0.5f}, full.width(), full.height(), 1.0f);
    // For 9 the result is empty although a stamp was hit. The count below shows that the tool did
    // not take this for bare paper and place a second one.
    EXPECT_EQ(changed, c.before != 9 ? std::optional<std::string>(id) : std::nullopt);
    const auto stamps = rig.records<core::PianoStampData>();
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(static_cast<int>(stamps[0].symbol), c.after);
  }
  // Empty paper gets the last pedal symbol.
  StampRig rig;
  rig.tool(Tool::PianoPedalStamp);
  app::record_of<records::ToolState>(rig.state).stamps.piano_pedal = 7;
  // A newly placed stamp also gives a result with a value, so the result alone does not tell a
  // placing from a turn.
  EXPECT_TRUE(edit_pedal_stamp_at(rig.state, 0, {0.2f, 0.2f}, 600, 800, 1.0f));
  EXPECT_EQ(static_cast<int>(rig.records<core::PianoStampData>().at(0).symbol), 7);
}

TEST(ChordTool, SettingsKeepASensibleSize) {
  // NaN needs its own case because every ordered comparison with it is false, so a plain test for
  // size <= 0 would let it through.
  for (float size : {0.0f, -3.0f, NAN, 31.0f}) {
    core::LoadedSettings settings;
    save_chord_tool_settings(settings, core::Chord{}, core::ChordStyle::Standard, {1, 2, 3, 255}, size);
    // Unusable sizes fall back to 20 and 31 is kept. The colour is saved either way, so a bad size
    // does not discard the rest of the settings.
    EXPECT_EQ(settings.config.last_chord_size, size == 31.0f ? 31.0f : 20.0f);
    EXPECT_EQ(settings.config.last_chord_color, (core::Color{1, 2, 3, 255}));
  }
}

TEST(ViolinHarmonics, StoppedPitchAndOnePerPlace) {
  struct Case {
    core::HarmonicType type;
    core::ViolinString string;
    std::uint8_t stopped;
    std::uint8_t want;
  } cases[] = {{core::HarmonicType::Natural, core::ViolinString::A, 90, 69},
               {core::HarmonicType::Natural, core::ViolinString::G, 90, 55},
               {core::HarmonicType::Artificial, core::ViolinString::A, 40, 55},
               {core::HarmonicType::Artificial, core::ViolinString::A, 100, 96},
               {core::HarmonicType::Artificial, core::ViolinString::E, 70, 70}};
  for (const Case& c : cases) {
    StampRig rig;
    rig.tool(Tool::ViolinHarmonic);
    app::record_of<records::ToolState>(rig.state).remembered.violin_harmonic_style.harmonic_type = c.type;
    app::record_of<records::ToolState>(rig.state).remembered.violin_harmonic_style.string = c.string;
    app::record_of<records::ToolState>(rig.state).remembered.violin_harmonic_style.stopped_pitch = c.stopped;
    rig.press(rig.at(0.5f, 0.5f));
    auto harmonics = rig.records<core::ViolinHarmonicData>();
    ASSERT_EQ(harmonics.size(), 1u);
    EXPECT_EQ(harmonics[0].stopped_pitch, c.want);
    EXPECT_EQ(harmonics[0].harmonic_type, c.type);
    EXPECT_EQ(harmonics[0].id.rfind("harmonic-", 0), 0u);
    // A second click on it makes no second one.
    app::record_of<records::ToolState>(rig.state).selection.reset();
    rig.press(rig.at(0.5f, 0.5f));
    EXPECT_EQ(rig.records<core::ViolinHarmonicData>().size(), 1u);
  }
}

TEST(NotationTool, EditorAnchorAndHint) {
  StampRig rig;
  rig.tool(Tool::NotationStamp);
  auto& e = app::record_of<records::ToolState>(rig.state).stamps.notation;
  e.target = records::NotationEditorExisting{"notation-1"};
  open_notation_editor_at(rig.state, 2, {0.25f, 0.5f});
  EXPECT_EQ(e.target, records::NotationEditorTarget{records::NotationEditorNew{}});
  EXPECT_EQ(e.page, 2);
  EXPECT_FALSE(e.shown);
  // A click with nothing armed opens the editor at the click.
  e.target = records::NotationEditorClosed{};
  rig.press(rig.at(0.75f, 0.25f));
  ASSERT_EQ(e.target, records::NotationEditorTarget{records::NotationEditorNew{}});
  EXPECT_NEAR(e.anchor.x, 0.75f, 1e-4);
  EXPECT_EQ(e.page, 0);

  struct Case {
    std::uint8_t one_shot, held;
    std::string hint;
  };
  const std::string whole_rest(core::notation_symbol_info(core::NotationSymbol::WholeRest).label);
  const std::string fermata(core::notation_symbol_info(core::NotationSymbol::Fermata).label);
  const Case cases[] = {
      {255, 255,
       "\u2139 Click the score to open the palette of notes, rests, accidentals, dynamics and marks; double-click a "
       "mark to change it"},
      {255, static_cast<std::uint8_t>(core::NotationSymbol::WholeRest),
       "\u2139 Click the score to stamp a " + whole_rest +
           ", as often as you like. Esc or a second click on it goes back to the palette."},
      {0, static_cast<std::uint8_t>(core::NotationSymbol::WholeRest),
       "\u2139 Click the score to stamp a " + fermata + "; then your tool comes back. Esc gives it back now."},
      {99, 120,
       "\u2139 Click the score to open the palette of notes, rests, accidentals, dynamics and marks; double-click a "
       "mark to change it"},
  };
  for (const Case& c : cases) {
    e.one_shot_symbol = c.one_shot;
    app::record_of<records::ToolbarState>(rig.state).notation_armed = c.held;
    EXPECT_EQ(notation_tool_hint(rig.state), c.hint);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
