// The chord tool's settings section in headless frames: its row for the
// armed chord and for a selected stamp, the quick changes, style, size and
// colour clicks with the stamp they rewrite (one undo step each), and the
// chord builder below it. Also the chord tool's routines on their own.

#include "tolvarine/client/chrome/tool_settings/pages/chord_settings.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "playback/playback_rig.hpp"
#include "room/peers.hpp"
#include "rooms/room_teacher.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/room/audition_payloads.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"
#include "tolvarine/core/tools/tool.hpp"
#include "tools/settings_page_rig.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::Chord;
using core::ChordStampData;
using toolkit::TextEvent;
using K = core::ChordKind;
using L = core::NoteLetter;

// Draws the chord section in headless frames and checks what its chips, swatches and builder write
// to the config, the selected stamp and the undo history. SectionRig arms a D minor seventh and
// can store and select an A minor seventh stamp in another style and colour, so a result shows
// which of the two it came from. PlayRig adds a clock and a view of the chord player. Other tests
// call the chord tool's routines directly, and the last one plays to a second member through a
// room service.
Chord chord_of(L root, K kind, std::vector<core::ChordAlteration> alterations = {}) {
  return {{root, core::PitchAccidental::Natural}, kind, std::move(alterations), {}, {}};
}
// Graphite is the armed colour and gold a swatch to press. Neither is the placed stamp's {28, 66,
// 150}, so pressing gold is a real change to the stamp.
constexpr core::Color kGraphite{58, 58, 60, 255}, kGold{184, 134, 11, 255};

struct SectionRig : tools::SettingsPageRig {
  // The id handed to the section as its selected stamp. ToolState keeps its own selection beside
  // it, and select_stamp sets both.
  std::optional<std::string> stamp_id;
  // Gathers the section's result over all frames with |=, so a true from the frame of a click is
  // not lost in the frames after it. A test that wants the result of one press clears it first.
  bool changed = false;
  // The stamp as it was first stored. Later edits do not reach this copy, so it serves as the base
  // for expected values; stamp() reads the current one.
  ChordStampData placed;

  SectionRig() {
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::Chords);
    auto& c = state.history.config;
    c.last_chord = chord_of(L::D, K::Minor7);
    c.last_chord_style = core::ChordStyle::Standard;
    c.last_chord_color = kGraphite;
    c.last_chord_size = 20;
    body = [this](toolkit::Context& ctx) { changed |= chord_stamp_section(state, ctx, stamp_id); };
    // The first frame comes after the config and body are set, so the section never draws from an
    // unprepared state.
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
    // Storing is an undo step of its own: undo_all counts 1 for a stamp that nothing has rewritten
    // since.
    tools::store_chord_stamp(state, placed);
    app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::ChordStamp, placed.id};
    stamp_id = placed.id;
    frame();
    frame();
  }
  std::optional<ChordStampData> stamp() { return tools::read_chord_stamp(state, placed.id); }
  // Without a colour the label alone finds the chip. With one, its four channels are passed on as
  // a toolkit colour too, which is how the swatch cases tell one swatch from another.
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
  EXPECT_FALSE(rig.has_text("\u25B6 Play"));  // no stamp selected: nothing to play
  // The pointer rests 3 to the right of and 5 below the text's position, and the tooltip is looked
  // for after a wait of 1.5.
  rig.move({rig.text("Dm7 \u23F7")->pos.x + 3, rig.text("Dm7 \u23F7")->pos.y + 5});
  rig.wait(1.5);
  EXPECT_TRUE(rig.has_text("Build the chord the next click stamps"));

  rig.select_stamp();
  // The chip follows the stamp's own style: a minor seventh reads A-7 in the symbolic style, while
  // the armed chord, in the standard style, reads Dm7.
  EXPECT_TRUE(rig.has_text("A-7 \u23F7"));
  EXPECT_FALSE(rig.has_text("Dm7 \u23F7"));
  rig.move({rig.text("A-7 \u23F7")->pos.x + 3, rig.text("A-7 \u23F7")->pos.y + 5});
  rig.wait(1.5);
  EXPECT_TRUE(rig.has_text("Edit this chord in the builder"));
  // A selected stamp that has gone shows the armed chord again.
  rig.stamp_id = "chord-gone";
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::ChordStamp,
                                                                             "chord-gone"};
  rig.frame();
  EXPECT_TRUE(rig.has_text("Dm7 \u23F7"));
}

TEST(ChordSection, SizeClasses) {
  // The upper bounds belong to the lower class: 17 gives 0 and 17.1 gives 1, 25 gives 1 and 25.1
  // gives 2. Sizes far out, such as 8 and 60, still fall into the end classes.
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
    // The config's chord after the press. With a stamp selected it is built on the stamp's chord,
    // not on the one armed before: Maj turns A minor seventh into A major, and D is gone from the
    // config.
    Chord armed;
    std::function<void(ChordStampData&)> change;  // none: the stamp is not rewritten
    float armed_size = 20;
    // Standard is also the style the rig starts with. It stays for "Maj on a stamp" although that
    // stamp is symbolic, whereas the L chip and the colour swatches bring the stamp's symbolic
    // style into the config.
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
      // Arming a chord with no stamp selected touches the config alone: the section reports no
      // change and there is nothing to undo.
      EXPECT_FALSE(rig.changed) << c.name;
      EXPECT_EQ(rig.undo_all(), 0) << c.name;
      continue;
    }
    // Holds for the stamp's own colour too, where nothing is written, so a true result does not
    // prove that the stamp was rewritten. The undo count below tells the two apart.
    EXPECT_TRUE(rig.changed) << c.name;
    // The whole stamp is compared, so a press that also altered a field outside the case's change
    // fails.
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
  ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).stamps.chord_builder_open);
  rig.frame();
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_display_text, "Dm7");
  EXPECT_TRUE(rig.has_text("Done"));
  // An alteration chip.
  rig.press("\u266F11");
  // The chip adds to the armed chord and the builder's text is written anew from the result, so
  // Dm7 becomes Dm7♯11 in both places.
  EXPECT_EQ(rig.state.history.config.last_chord, chord_of(L::D, K::Minor7, {core::ChordAlteration::Sharp11}));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_display_text, "Dm7\u266F11");
  // A text that cannot be read says why and changes nothing.
  struct Case {
    const char* typed;
    const char* message;  // "": none
    // Empty when the text is refused, and the armed chord must then stay as it was. A text read in
    // part is refused whole: in Cmin9 the 9 is left over, and no C minor is armed.
    std::optional<Chord> armed;
  } cases[] = {
      {"G7b9", "", chord_of(L::G, K::Dominant7, {core::ChordAlteration::Flat9})},
      {"C/h", "The bass after / is not a note", std::nullopt},
      {"Cmin9", "Not read: 9", std::nullopt},
      {"h", "Start with a root, A to G", std::nullopt},
  };
  for (const Case& c : cases) {
    // Taken before the field is cleared, so the refused cases also show that emptying the field
    // leaves the armed chord alone.
    const Chord before = rig.state.history.config.last_chord;
    // The field draws its hint while it is empty, and the press below finds the field by that
    // hint. Text left from the case before would hide it.
    app::record_of<records::ToolState>(rig.state).stamps.chord_display_text.clear();
    rig.frame();
    rig.press("G7\u266D9/B");  // the empty field's hint
    rig.frame({TextEvent{c.typed}});
    rig.frame();
    // The message is looked for before Enter is pressed, so it has to appear from the typing
    // alone.
    if (*c.message) {
      EXPECT_TRUE(rig.has_text(c.message)) << c.typed;
    }
    rig.key(toolkit::Key::Enter);
    rig.frame();
    EXPECT_EQ(rig.state.history.config.last_chord, c.armed.value_or(before)) << c.typed;
    // Enter takes the text but leaves the builder open, whether or not the text could be read. The
    // next case relies on this, as it types into the same builder.
    EXPECT_TRUE(app::record_of<records::ToolState>(rig.state).stamps.chord_builder_open) << c.typed;
  }
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_display_text, "h");  // kept as typed
  rig.press("Done");
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).stamps.chord_builder_open);
  // On a selected stamp the builder edits it; Escape closes it.
  rig.select_stamp();
  rig.press("A-7 \u23F7");
  EXPECT_TRUE(app::record_of<records::ToolState>(rig.state).stamps.chord_builder_open);
  // Names the stamp the builder writes to. The ♭9 press below therefore changes the stored stamp,
  // and Escape clears this id together with the open flag.
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_editing, rig.placed.id);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_display_text, "A-7");
  rig.press("\u266D9");
  EXPECT_EQ(rig.stamp()->chord, chord_of(L::A, K::Minor7, {core::ChordAlteration::Flat9}));
  rig.key(toolkit::Key::Escape);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).stamps.chord_builder_open);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).stamps.chord_editing);
}

// The returned value says whether a stamp was found to take the chord, not whether one was
// written: it is also true when the stamp already shows that chord. The config takes the chord
// even when there is no stamp.
TEST(ChordTool, ArmingCarriesTheChordIntoTheSelectedOrLastStamp) {
  SectionRig rig;
  const Chord g7 = chord_of(L::G, K::Dominant7);
  // Nothing selected, nothing placed: the tool only.
  EXPECT_FALSE(tools::apply_chord_to_tool(rig.state, g7));
  EXPECT_EQ(rig.state.history.config.last_chord, g7);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_display_text, "G7");
  rig.select_stamp();
  // The chord the stamp shows already: found, nothing written.
  EXPECT_TRUE(tools::apply_chord_to_tool(rig.state, rig.placed.chord));
  // One step, the placing, shows that nothing was written. Counting takes that step back as well,
  // so the stamp has to be placed again below.
  EXPECT_EQ(rig.undo_all(), 1);
  rig.select_stamp();
  // Not selected but placed last: it takes the chord, as one undo step.
  app::record_of<records::ToolState>(rig.state).selection.reset();
  // With the selection gone, this id is what leads the routine to the stamp.
  app::record_of<records::ToolState>(rig.state).stamps.last_chord_stamp = rig.placed.id;
  EXPECT_TRUE(tools::apply_chord_to_tool(rig.state, g7));
  EXPECT_EQ(rig.stamp()->chord, g7);
  // A single undo brings back the A minor seventh, so the chord went in as one step.
  EXPECT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_EQ(rig.stamp()->chord, rig.placed.chord);
  // A size of 0 is kept as 20.
  rig.state.history.config.last_chord_size = 0;
  tools::apply_chord_to_tool(rig.state, g7);
  EXPECT_FLOAT_EQ(rig.state.history.config.last_chord_size, 20);
}

TEST(ChordTool, PlacingSnapsOverTheStaffInEveryQuarterTurn) {
  // A staff read from y = 320 to 360 points of a 600 x 800 page, x 60 to 540;
  // a click 1.5 sizes above it lands 0.9 sizes above it, 3 sizes above it
  // stays, in every turn of the view.
  for (std::uint8_t turns = 0; turns < 4; ++turns) {
    // The chord size is 20 and the staff's top is at 320. A click at 290 is 30 above, or 1.5
    // sizes, and lands at 320 - 0.9 * 20 = 302. A click at 260 is 60 above, or 3 sizes, and is
    // left where it is.
    for (auto [click_y, placed_y] : {std::pair{290.0f, 302.0f}, std::pair{260.0f, 260.0f}}) {
      SectionRig rig;
      // Positions on the page are fractions of its width and height: 320 / 800 is 0.4 and 360 /
      // 800 is 0.45.
      rig.state.document.reading = tools::one_staff_reading(320.0f / 800, 360.0f / 800, 0.1f, 0.9f);
      const core::Point on_page{300.0f / 600, click_y / 800};
      std::optional<std::string> id;
      {
        // The turned view lasts until the end of this block. The stamp is read back after it, so
        // the checks compare positions on the unturned page.
        core::ViewRotationScope view(turns);
        const bool sideways = turns % 2 == 1;
        // A quarter turn lays the page on its side, so the width and height passed in change
        // places for turns 1 and 3. The click is turned likewise and names the same spot on the
        // page each time.
        id = tools::place_chord_stamp(rig.state, 0, core::turn_point(on_page, turns), sideways ? 800 : 600,
                                      sideways ? 600 : 800, 1.0f);
      }
      ASSERT_TRUE(id);
      const auto stamp = tools::read_chord_stamp(rig.state, *id);  // on the page as printed
      ASSERT_TRUE(stamp);
      EXPECT_NEAR(stamp->pos.x, 0.5f, 1e-4) << int(turns);
      EXPECT_NEAR(stamp->pos.y, placed_y / 800, 1e-4) << int(turns) << " " << click_y;
    }
  }
}

// The chord players below render on a worker std::thread each; nothing here
// waits on one.
struct PlayRig : SectionRig {
  playback::HandClock clock;
  PlayRig() {
    clock.attach(state);
    select_stamp();
  }
  // While no chord plays, both the player and the stamp id in the slot are empty; Stop clears the
  // two together.
  playback::ChordPlayerSlot& slot() { return app::record_of<playback::NotePlayersRecord>(state).chord; }
  // Needs a player in the slot, as it is dereferenced unchecked. The flag is shared with the
  // thread that renders, hence the lock.
  bool muted() {
    const std::scoped_lock lock(slot().player->shared->mutex);
    return slot().player->shared->muted;
  }
  // Gives whichever of the Play chip's two tooltips shows after the wait. The chip must be on
  // screen, since its text is looked up without a check.
  std::string tooltip_of(std::string_view chip) {
    move({text(chip)->pos.x + 3, text(chip)->pos.y + 5});
    wait(1.5);
    for (const char* t : {"Hear this chord. Only you hear it.", "Hear this chord, played to the room"})
      if (has_text(t)) return t;
    return "";
  }
};

TEST(ChordSection, PlayChipSoundsTheSelectedStampsChord) {
  PlayRig rig;
  ASSERT_TRUE(rig.has_text("\u25B6 Play"));
  EXPECT_EQ(rig.tooltip_of("\u25B6 Play"), "Hear this chord. Only you hear it.");
  EXPECT_FALSE(rig.has_text("Just me \u23F7"));  // no room hosted: no audience picker
  rig.press("\u25B6 Play");
  ASSERT_TRUE(rig.slot().player);
  EXPECT_EQ(rig.slot().stamp_id, rig.placed.id);
  // A minor seventh over A: 57 60 64 67, together, half a whole note long.
  EXPECT_EQ(rig.slot().player->notes, core::chord_notes_from_midis(std::vector<std::uint8_t>{57, 60, 64, 67}));
  EXPECT_EQ(rig.slot().player->instrument, playback::instrument_in_use(rig.state));
  EXPECT_FALSE(rig.muted());
  // Playing is no edit, so the section must not report a change.
  EXPECT_FALSE(rig.changed);
  rig.frame();
  EXPECT_TRUE(rig.has_text("\u25A0 Stop"));
  rig.press("\u25A0 Stop");
  EXPECT_FALSE(rig.slot().player);
  EXPECT_FALSE(rig.slot().stamp_id);
  EXPECT_TRUE(rig.has_text("\u25B6 Play"));
  // Another stamp selected: its chip reads Play while the first one sounds.
  rig.press("\u25B6 Play");
  // The slot still names the first stamp. The chip compares that id with the selected one, so it
  // reads Play here and Stop again once the first stamp is reselected.
  rig.stamp_id = "chord-other";
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::ChordStamp,
                                                                             "chord-other"};
  rig.frame();
  EXPECT_TRUE(rig.has_text("\u25B6 Play"));
  // It cannot be read (deleted): the chip stays and a press plays nothing.
  rig.press("\u25B6 Play");
  // A press that finds no chord must not stop or replace the one already sounding.
  EXPECT_EQ(rig.slot().stamp_id, rig.placed.id);
  // Without a device: the reason on the status line, nothing plays.
  rig.state.audio_output_mode = 9;
  rig.stamp_id = rig.placed.id;
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::ChordStamp,
                                                                             rig.placed.id};
  rig.frame();
  // The first chord is still playing, so its chip reads Stop. It has to be stopped before a new
  // start can be tried without a device.
  rig.press("\u25A0 Stop");
  rig.press("\u25B6 Play");
  EXPECT_FALSE(rig.slot().player);
  EXPECT_EQ(rig.state.document.status_text, "\u26A0\uFE0F " + std::string(platform::audio::kNoOutputDevice));
}

TEST(ChordSection, TheAudienceOfARoomTheUserHosts) {
  struct Case {
    const char* name;
    bool host;
    const char* pick;  // none: the audience stays "Just me"
    std::uint8_t audience;
    const char* tooltip;
    bool muted;
  };
  const Case cases[] = {
      {"the host alone", true, nullptr, 0, "Hear this chord. Only you hear it.", false},
      {"the room alone: this device stays silent", true, "Room", 1, "Hear this chord, played to the room", true},
      {"the room and the host", true, "Both", 2, "Hear this chord, played to the room", false},
      {"a guest: no picker, and it sounds here whatever the audience", false, nullptr, 1,
       "Hear this chord. Only you hear it.", false},
  };
  for (const Case& c : cases) {
    PlayRig rig;
    rig.state.document.source = app::RoomDocument{"ROOM42", {}, 1};
    rig.state.document.room_host = c.host;
    // A guest has no picker to press, so the audience is written straight into the state. With 1,
    // a host's own device would be silent; the guest's must still sound.
    if (!c.host) app::record_of<records::ToolState>(rig.state).stamps.chord_audience = c.audience;
    rig.frame();
    // Either label counts as the picker. The guest's audience is 1, so looking for "Just me" alone
    // would miss a picker wrongly drawn as "Room".
    EXPECT_EQ(rig.has_text("Just me \u23F7") || rig.has_text("Room \u23F7"), c.host) << c.name;
    if (c.pick) {
      rig.press("Just me \u23F7");
      rig.press(c.pick);
      rig.frame();
      EXPECT_TRUE(rig.has_text(std::string(c.pick) + " \u23F7")) << c.name;
    }
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_audience, c.audience) << c.name;
    EXPECT_EQ(rig.tooltip_of("\u25B6 Play"), c.tooltip) << c.name;
    rig.press("\u25B6 Play");
    ASSERT_TRUE(rig.slot().player) << c.name;
    // Of the host's three audiences, 1 alone mutes this device: 0 and 2 both include the host.
    EXPECT_EQ(rig.muted(), c.muted) << c.name;
  }
}

// Played to the room the user hosts, the chord reaches a real Yjs member of
// the room, named as the stamp shows it, while this device stays silent.
TEST(ChordSection, AChordPlayedToTheRoomReachesItsMembers) {
  // Declared before the rig and the member, so it is destroyed after them and outlives their
  // connections.
  platform::testing::RoomService service;
  PlayRig rig;
  auto& s = rig.state;
  s.history.config.username = "teacher";
  s.document.source = app::RoomDocument{"CHORD1", {}, 1};
  s.document.room_host = true;
  // The link is set to joined by hand. Its room code matches the document's source, the InitRoom
  // message and the member's own join, so all of them mean one room.
  app::record_of<room_link::RoomsState>(s).live.link = {core::RoomPhase::Joined, "CHORD1", true, false};
  app::record_of<room_link::RoomsState>(s).connection = platform::spawn_sync_thread(
      service.url(),
      core::msg::InitRoom{
          "CHORD1", rooms::score_pdf(), {}, std::string("teacher"), std::string(platform::kClientVersion)},
      [] {});
  // The sync thread connects in the background, so the member joins after this connection is up.
  ASSERT_TRUE(platform::testing::wait_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  platform::testing::YjsMember ben(service.url(), "CHORD1", "ben");
  app::record_of<records::ToolState>(s).stamps.chord_audience = 1;
  rig.frame();
  rig.press("\u25B6 Play");
  // The chord travels through the service to the member, so its arrival is waited for and not
  // expected right after the press.
  ASSERT_TRUE(platform::testing::wait_until([&] { return ben.seen("ChordAudition") >= 1; }));
  const auto chord = core::decode_chord_audition(ben.last_text("ChordAudition", "chord_json"));
  ASSERT_TRUE(chord);
  EXPECT_EQ(chord->sender, "teacher");
  EXPECT_EQ(chord->chord_id, rig.placed.id);
  EXPECT_EQ(chord->midis, (std::vector<std::uint8_t>{57, 60, 64, 67}));
  EXPECT_EQ(chord->label, core::format_chord_symbol(rig.placed.chord, rig.placed.style));
  ASSERT_TRUE(rig.slot().player);
  EXPECT_TRUE(rig.muted());
  // "Just me" sends nothing; "Both" sends again and sounds here too.
  app::record_of<records::ToolState>(s).stamps.chord_audience = 0;
  // The chip must read Play again before the next press can start a chord, so each change of
  // audience is followed by a Stop.
  rig.press("\u25A0 Stop");
  rig.press("\u25B6 Play");
  app::record_of<records::ToolState>(s).stamps.chord_audience = 2;
  rig.press("\u25A0 Stop");
  rig.press("\u25B6 Play");
  ASSERT_TRUE(platform::testing::wait_until([&] { return ben.seen("ChordAudition") >= 2; }));
  // One message for the room, none for "Just me" and one for "Both" make 2.
  EXPECT_EQ(ben.seen("ChordAudition"), 2u);
  EXPECT_FALSE(rig.muted());
}

}  // namespace
}  // namespace tolvarine::client::chrome
