// Staff bars played on the simulated clock: the notes, instrument and tempo
// a bar plays with, Play and Stop on the staff card and on the bar's play
// control, one note player at a time beside a passage that plays, and a
// start that fails. Each player renders on a worker std::thread of the
// render pool; platform::wait_for_render_workers is the gate before the
// clock is moved past the end of a clip.

#include "tolvarine/client/playback/staff_playback.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "playback/playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/staff_settings.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"
#include "tolvarine/core/staff_bars/notes.hpp"
#include "tolvarine/core/tools/tool.hpp"
#include "tools/settings_page_rig.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::playback {
namespace {

using core::StaffBarData;
using I = core::PlaybackInstrument;
using V = core::NoteValue;

const core::StaffEvent kQuarter{V::Quarter, false, {{0, core::StaffAccidental::None}}};
const core::StaffEvent kQuarterRest{V::Quarter, false, {}};

StaffBarData bar_of(std::string id, std::vector<core::StaffEvent> events) {
  StaffBarData bar;
  bar.id = std::move(id);
  bar.pos = {0.2f, 0.3f};
  bar.length = 180;
  bar.space = 6;
  bar.events = std::move(events);
  return bar;
}

// The staff card's page over a bar of a quarter note and three quarter
// rests (two seconds at 120), on the hand-moved clock.
struct PlayRig : tools::SettingsPageRig {
  playback::HandClock clock;
  StaffBarData bar = bar_of("staff-a", {kQuarter, kQuarterRest, kQuarterRest, kQuarterRest});
  std::optional<std::string> staff_id;

  PlayRig() {
    clock.attach(state);
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::Staff);
    state.history.config.metronome.bpm = 120;
    app::record_of<records::ToolbarState>(state).guitar_toolbar_shown = false;
    app::record_of<records::ToolbarState>(state).violin_toolbar_shown = false;
    tools::store_staff_bar(state, bar);
    body = [this](toolkit::Context& c) { (void)chrome::staff_tool_settings(state, c, staff_id); };
  }
  playback::StaffPlayerSlot& slot() { return app::record_of<playback::NotePlayersRecord>(state).staff; }
  // The step every frame of the program runs, then the page.
  void program_frame() {
    playback::step_note_players(state, context());
    frame();
  }
};

TEST(StaffPlayback, TheBarPlaysInTheInstrumentInUseAtTheMetronomesTempo) {
  struct Case {
    const char* name;
    std::optional<I> fixed;
    bool guitar, violin;
    std::uint16_t metronome_bpm;
    I instrument;
    std::uint16_t bpm;
  };
  const Case cases[] = {
      {"the audition instrument first", I::Violin, true, false, 90, I::Violin, 90},
      {"the guitar toolbar", {}, true, true, 60, I::ClassicalGuitar, 60},
      {"the violin toolbar", {}, false, true, 200, I::Violin, 200},
      {"else the piano", {}, false, false, 120, I::Piano, 120},
      {"a tempo above the metronome's range", {}, false, false, 400, I::Piano, 240},
      {"a tempo below it", {}, false, false, 5, I::Piano, 40},
  };
  for (const Case& c : cases) {
    PlayRig rig;
    rig.state.history.config.audition_instrument.fixed = c.fixed;
    app::record_of<records::ToolbarState>(rig.state).guitar_toolbar_shown = c.guitar;
    app::record_of<records::ToolbarState>(rig.state).violin_toolbar_shown = c.violin;
    rig.state.history.config.metronome.bpm = c.metronome_bpm;
    toggle_staff_playback(rig.state, rig.bar.id);
    ASSERT_TRUE(rig.slot().player) << c.name;
    EXPECT_EQ(rig.slot().player->instrument, c.instrument) << c.name;
    EXPECT_EQ(rig.slot().player->bpm, c.bpm) << c.name;
    EXPECT_EQ(rig.slot().bpm, c.bpm) << c.name;
    EXPECT_EQ(rig.slot().player->notes, core::staff_bar_notes(rig.bar, c.instrument)) << c.name;
    EXPECT_EQ(rig.slot().staff_id, rig.bar.id) << c.name;
    EXPECT_EQ(rig.slot().bar, rig.bar) << c.name;
    EXPECT_TRUE(staff_playing(rig.state, rig.bar.id)) << c.name;
  }
  // E4 on the treble clef's bottom line: 64 on the piano, 52 on the guitar.
  EXPECT_EQ(core::staff_bar_notes(bar_of("x", {kQuarter}), I::Piano).at(0).midi, 64);
  EXPECT_EQ(core::staff_bar_notes(bar_of("x", {kQuarter}), I::ClassicalGuitar).at(0).midi, 52);
}

TEST(StaffPlayback, ThePlayChipStartsStopsAndFlipsBackAtTheEnd) {
  PlayRig rig;
  rig.frame();
  EXPECT_FALSE(rig.has_text("\u25B6 Play"));  // no bar selected: no chip
  tools::set_current_staff(rig.state, rig.bar.id);
  rig.staff_id = rig.bar.id;
  rig.frame();
  ASSERT_TRUE(rig.has_text("\u25B6 Play"));
  rig.move({rig.text("\u25B6 Play")->pos.x + 3, rig.text("\u25B6 Play")->pos.y + 5});
  rig.wait(1.5);
  // The tooltip, wrapped into lines.
  std::string tooltip;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text.starts_with("Hear") || !tooltip.empty()) tooltip += (tooltip.empty() ? "" : " ") + t.text;
  EXPECT_TRUE(tooltip.starts_with("Hear this staff at the metronome's tempo. Only you hear it.")) << tooltip;

  rig.press_at("\u25B6 Play");
  EXPECT_TRUE(rig.slot().player);
  EXPECT_TRUE(rig.has_text("\u25A0 Stop"));
  EXPECT_FALSE(rig.has_text("\u25B6 Play"));
  rig.press_at("\u25A0 Stop");
  EXPECT_FALSE(rig.slot().player);
  EXPECT_FALSE(rig.slot().staff_id);
  EXPECT_FALSE(rig.slot().bar);
  EXPECT_TRUE(rig.has_text("\u25B6 Play"));

  // Played to its end: the rests count, so it sounds for the whole two
  // seconds; then the frame's step lets it go and the chip reads Play.
  rig.press_at("\u25B6 Play");
  platform::wait_for_render_workers();
  rig.clock.advance(1.9f);
  rig.program_frame();
  EXPECT_TRUE(rig.slot().player);
  EXPECT_TRUE(rig.has_text("\u25A0 Stop"));
  rig.clock.advance(0.2f);
  rig.program_frame();
  EXPECT_FALSE(rig.slot().player);
  EXPECT_FALSE(rig.slot().staff_id);
  rig.frame();
  EXPECT_TRUE(rig.has_text("\u25B6 Play"));
}

TEST(StaffPlayback, OnePlayerAtATime) {
  PlayRig rig;
  const StaffBarData other = bar_of("staff-b", {kQuarter, kQuarter});
  tools::store_staff_bar(rig.state, other);
  toggle_staff_playback(rig.state, rig.bar.id);
  ASSERT_TRUE(staff_playing(rig.state, rig.bar.id));
  // Another bar stops the first and plays.
  toggle_staff_playback(rig.state, other.id);
  EXPECT_FALSE(staff_playing(rig.state, rig.bar.id));
  EXPECT_TRUE(staff_playing(rig.state, other.id));
  EXPECT_EQ(rig.slot().player->notes, core::staff_bar_notes(other, I::Piano));
  // A chord stops the bar; the bar stops the chord.
  const core::Chord c_major{};
  ASSERT_TRUE(playback::play_chord_preview(rig.state, "chord-1", core::chord_audition_notes(c_major), I::Piano, false));
  EXPECT_FALSE(rig.slot().player);
  EXPECT_TRUE(app::record_of<playback::NotePlayersRecord>(rig.state).chord.player);
  toggle_staff_playback(rig.state, other.id);
  EXPECT_FALSE(app::record_of<playback::NotePlayersRecord>(rig.state).chord.player);
  EXPECT_FALSE(app::record_of<playback::NotePlayersRecord>(rig.state).chord.stamp_id);
  EXPECT_TRUE(staff_playing(rig.state, other.id));

  // A passage of the score that plays is held by the bar, and playing the
  // score again stops the bar.
  playback::open_three_pages(rig.state);
  ASSERT_TRUE(playback::play_selection(rig.state, 1, std::nullopt, 0));
  EXPECT_FALSE(rig.slot().player);
  auto& passage = app::record_of<playback::ScorePlaybackRecord>(rig.state).slot.player;
  toggle_staff_playback(rig.state, rig.bar.id);
  EXPECT_TRUE(staff_playing(rig.state, rig.bar.id));
  ASSERT_TRUE(passage);
  EXPECT_TRUE(core::score_player_is_stopped(*passage));
  EXPECT_TRUE(playback::toggle_score(rig.state));
  EXPECT_FALSE(core::score_player_is_stopped(*passage));
  EXPECT_FALSE(rig.slot().player);
}

TEST(StaffPlayback, AFailedStartShowsWhyAndKeepsPlay) {
  PlayRig rig;
  rig.state.audio_output_mode = 7;  // no device may be used
  tools::set_current_staff(rig.state, rig.bar.id);
  rig.staff_id = rig.bar.id;
  rig.frame();
  rig.press_at("\u25B6 Play");
  EXPECT_FALSE(rig.slot().player);
  ASSERT_TRUE(rig.state.document.status_text);
  EXPECT_EQ(*rig.state.document.status_text, "\u26A0\uFE0F " + std::string(platform::audio::kNoOutputDevice));
  EXPECT_TRUE(rig.has_text("\u25B6 Play"));
  // A bar that is not there plays nothing and says nothing.
  rig.state.document.status_text.reset();
  toggle_staff_playback(rig.state, "staff-gone");
  EXPECT_FALSE(rig.slot().player);
  EXPECT_FALSE(rig.state.document.status_text);
}

TEST(StaffPlayback, AClickOnTheBarsPlayControlPlaysAndStopsIt) {
  tools::StampRig rig;
  playback::HandClock clock;
  clock.attach(rig.state);
  rig.tool(core::Tool::Staff);
  const StaffBarData bar = bar_of("staff-c", {kQuarter, kQuarter});
  tools::store_staff_bar(rig.state, bar);
  tools::set_current_staff(rig.state, bar.id);
  rig.frame();
  const core::StaffLayout layout = core::layout_staff_bar(bar);
  const float scale = rig.page().width() / 600;
  const base::Point origin = rig.at(bar.pos.x, bar.pos.y);
  const base::Point control{origin.x + layout.corner_handle.x * scale, origin.y + layout.corner_handle.y * scale};
  rig.press(control);
  EXPECT_TRUE(staff_playing(rig.state, bar.id));
  EXPECT_EQ(rig.records<StaffBarData>().size(), 1u);  // no bar placed, none changed
  EXPECT_EQ(rig.records<StaffBarData>().at(0), bar);
  rig.press(control);
  EXPECT_FALSE(app::record_of<playback::NotePlayersRecord>(rig.state).staff.player);
}

}  // namespace
}  // namespace tolvarine::client::playback
