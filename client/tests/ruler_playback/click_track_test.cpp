// A metric ruler's click track in the program, on the simulated clock moved
// by hand: what it plays for the ruler in hand, starting and stopping (also
// on Space), the frame keeping it with the ruler, the tempo and rails, the
// playhead on the page, and the rhythm editor's edits of the stored rhythm.

#include "tolvarine/client/ruler_playback/click_track.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "../frame/frame_rig.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::ruler_playback {
namespace {

using V = core::MarkupVariant;
using NV = core::NoteValue;

// A clock that moves only when a test says so. The time sits behind a shared pointer, which the
// state's callback holds too, so every copy of the clock and the attached state see the same
// moment.
struct HandClock {
  std::shared_ptr<core::PlayerTime> now = std::make_shared<core::PlayerTime>(std::chrono::steady_clock::now());
  void attach(app::AppState& state) const {
    state.audio_output_mode = core::kAudioSimulatedClock;
    // Capturing the pointer by value keeps the time alive after the HandClock is gone. Capturing
    // `this` would break the Space test, which attaches a temporary.
    app::record_of<ruler_playback::RulerPlaybackRecord>(state).simulated_now = [t = now] { return *t; };
  }
  // Can be const because it changes the shared time and not the pointer.
  void advance(int ms) const { *now += std::chrono::milliseconds(ms); }
};

// Stores a ruler of four beats under the id "ruler-1" and returns a copy of it. Without a rhythm
// the update keeps its default and the ruler has no stored rhythm, which differs from storing an
// empty one: the first plays 4, 3, 3, 3 and the second 1, 1, 1, 1.
core::MetricRulerData four_beats(app::AppState& state, std::optional<core::CustomRhythm> rhythm = std::nullopt) {
  core::MetricRulerData r;
  r.id = "ruler-1";
  r.author = "me";
  r.start = {0.2f, 0.3f};
  r.end = {0.6f, 0.3f};
  r.config.num_beats = 4;
  r.size = 12;
  tools::RulerRhythmUpdate update;
  if (rhythm) update = {tools::RulerRhythmUpdate::Kind::Set, *rhythm};
  tools::store_metric_ruler(state, r, update);
  // Storing the ruler is setup, so its undo step is dropped and an undo in a test can only meet
  // the test's own edits.
  state.document.markup_undo->clear();
  return r;
}

// A state with a local two-page document, a hand-moved clock and a settings folder of its own.
// `dir` must stay declared before `state`, whose initializer builds the history path from it.
struct Rig {
  // The process id keeps test processes running at the same time apart. Rigs within one process
  // share the folder, so they must live one after another.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tolvarine-ruler-track-" + std::to_string(::getpid()));
  app::AppState state = app::construct_app_state(
      core::LoadedSettings{core::default_history_config(), dir / "history.json"});
  HandClock clock;
  Rig() {
    std::filesystem::create_directories(dir);
    state.document.source = app::LocalDocument{};
    state.document.page_sizes.assign(2, {612, 792});
    clock.attach(state);
  }
  ~Rig() { std::filesystem::remove_all(dir); }
  // Sets the selection without looking the id up, so a test can also select a ruler that does not
  // exist.
  void select(const std::string& id) {
    app::record_of<records::ToolState>(state).selection = core::MarkupKind{V::MetricRulerEnd, id, 0};
  }
  // The place as a fraction of the cycle, 0.25 being a quarter through. It dereferences the
  // player, so a test must first assert that there is one.
  float position() {
    return core::ruler_player_position(*app::record_of<ruler_playback::RulerPlaybackRecord>(state).player);
  }
};

std::vector<std::uint8_t> sounds(const core::ClickPattern& p) {
  std::vector<std::uint8_t> out;
  for (const auto& e : p.events) out.push_back(e.sound);
  return out;
}

// Each row gives what is in hand and the sounds expected in order. A top rail alone sounds as 0
// and a bottom rail alone as 1; where both fall together the event is 2. Two quarters over four
// beats therefore give 2, 2, 1, 1. A ruler without a written rhythm uses 4 for its first beat and
// 3 for the others.
TEST(RulerClickTrack, ClicksOfTheRulerInHand) {
  const core::RhythmNote q{NV::Quarter, false, core::Tuplet::None, false};
  struct Case {
    const char* name;
    std::optional<core::CustomRhythm> stored;  // none: no ruler stored
    bool selected;
    bool tool_custom;
    core::RailMode rails;
    std::vector<std::uint8_t> sounds;
  } cases[] = {
      // An empty written rhythm still plays its bottom rail: the beat.
      {"an empty written rhythm", core::CustomRhythm{}, true, false, core::RailMode::Both, {1, 1, 1, 1}},
      {"its written rhythm", core::CustomRhythm{{q, q}, std::nullopt}, true, false, core::RailMode::Both, {2, 2, 1, 1}},
      {"its top rail only", core::CustomRhythm{{q, q}, std::nullopt}, true, false, core::RailMode::Top, {0, 0}},
      {"its bottom rail only",
       core::CustomRhythm{{q, q}, std::nullopt},
       true,
       false,
       core::RailMode::Bottom,
       {1, 1, 1, 1}},
      {"the tool's settings", std::nullopt, false, false, core::RailMode::Both, {4, 3, 3, 3}},
      {"the tool set to a custom rhythm", std::nullopt, false, true, core::RailMode::Both, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    // A new rig for each row keeps a stored ruler or a selection from reaching the next one.
    Rig rig;
    app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_config.num_beats = 4;
    app::record_of<records::ToolState>(rig.state).ranges.ruler_custom_rhythm = c.tool_custom;
    // Rows without a stored rhythm store and select no ruler, so the pattern has to come from the
    // tool's settings made above.
    if (c.stored) {
      four_beats(rig.state, c.stored);
      if (c.selected) rig.select("ruler-1");
    }
    app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).rail_mode = c.rails;
    EXPECT_EQ(sounds(build_ruler_clicks(rig.state)), c.sounds) << c.name;
  }
  // A ruler without a stored rhythm plays its beats.
  Rig rig;
  four_beats(rig.state);
  rig.select("ruler-1");
  EXPECT_EQ(sounds(build_ruler_clicks(rig.state)), (std::vector<std::uint8_t>{4, 3, 3, 3}));
}

TEST(RulerClickTrack, StartsStopsAndFollowsTheRuler) {
  Rig rig;
  four_beats(rig.state);
  rig.select("ruler-1");
  app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm = 120;
  toggle_ruler_click_track(rig.state);
  ASSERT_TRUE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
  EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).target, "ruler-1");
  // Four beats at 120 take 2000 ms, so 500 ms puts the place at 0.25.
  rig.clock.advance(500);  // a quarter of a 2 s cycle
  EXPECT_FLOAT_EQ(rig.position(), 0.25f);

  // An edit of the ruler is heard in the next frame, in the same place.
  auto r = rig.state.document.markup.metric_rulers.at("ruler-1");
  // This changes only a copy; the document has the new count once the ruler is stored again. The
  // empty update passed there leaves the rhythm alone.
  r.config.num_beats = 2;
  tools::store_metric_ruler(rig.state, r, {});
  frame::FrameRig frames;  // a context for the step's repaint request
  // The step is called by hand, as no frame is run for this state. It compares the ruler with what
  // is playing and hands the player the new pattern.
  ruler_click_track_frame_step(rig.state, frames.runner.context());
  EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player->shared->state.pattern.cycle_beats,
            2u);
  // The cycle has shrunk from 2 s to 1 s while the clock stood still. Keeping the elapsed time
  // instead of the fraction would give 0.5 here.
  EXPECT_FLOAT_EQ(rig.position(), 0.25f);

  // A new tempo keeps the place too.
  set_ruler_tempo(rig.state, 300);
  // 300 is cut to 240 before it is used, so the remembered tempo, the config and the player all
  // hold the same value.
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm, 240);
  EXPECT_EQ(rig.state.history.config.last_metric_ruler_bpm, 240);
  EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player->shared->state.bpm, 240);
  EXPECT_FLOAT_EQ(rig.position(), 0.25f);
  rig.clock.advance(125);  // an eighth of a 0.5 s cycle at 240
  // Two beats at 240 take 500 ms, so the 125 ms add 0.25 to the 0.25 that was kept.
  EXPECT_FLOAT_EQ(rig.position(), 0.5f);

  // Another tool with nothing selected drops the track.
  app::record_of<records::ToolState>(rig.state).selection.reset();
  app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(core::Tool::Pen);
  // The pen with no selection leaves no ruler in hand, so the step clears the player and its
  // target together.
  ruler_click_track_frame_step(rig.state, frames.runner.context());
  EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
  EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).target);

  // With the ruler tool in hand it plays until toggled off.
  app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(core::Tool::MetricRuler);
  app::record_of<records::ToolState>(rig.state).ranges.last_ruler_id = "ruler-1";
  toggle_ruler_click_track(rig.state);
  // The step must leave this track running: nothing is selected, but the ruler tool counts as
  // having a ruler in hand.
  ruler_click_track_frame_step(rig.state, frames.runner.context());
  ASSERT_TRUE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
  EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).target, "ruler-1");  // the ruler placed last
  toggle_ruler_click_track(rig.state);
  EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);

  // The score's playback takes over from it.
  toggle_ruler_click_track(rig.state);
  // The score's playback calls this to silence the others; here it runs alone, without a score
  // playing.
  playback::stop_other_players(rig.state);
  EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
}

TEST(RulerClickTrack, WithoutADeviceTheStatusLineSaysSo) {
  Rig rig;
  rig.state.audio_output_mode = 2;
  // The toggle finds no output device in this mode, so it leaves the player empty and explains
  // itself in the status line.
  toggle_ruler_click_track(rig.state);
  EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
  EXPECT_EQ(rig.state.document.status_text, "⚠️ No audio output device found. Check your system sound settings.");
}

TEST(RulerClickTrack, SpacePlaysTheRulerInHand) {
  struct Case {
    const char* name;
    bool ruler_tool;
    bool pages;
    bool plays;
  } cases[] = {
      {"the ruler tool on a score", true, true, true},
      {"no pages", true, false, false},
      {"another tool", false, true, false},
  };
  for (const Case& c : cases) {
    frame::FrameRig rig;
    app::AppState& state = rig.state();
    // The temporary clock dies at the end of this line, while its time lives on in the state's
    // callback.
    HandClock{}.attach(state);
    if (c.pages) state.document.page_sizes.assign(1, {612, 792});
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(c.ruler_tool ? core::Tool::MetricRuler
                                                                                         : core::Tool::Pen);
    // The key goes through a whole frame, so this covers the routing of Space as well as the
    // toggle behind it.
    rig.frame({frame::press(toolkit::Key::Space)});
    EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(state).player.has_value(), c.plays) << c.name;
    if (!c.plays) continue;
    rig.frame();
    rig.frame({frame::press(toolkit::Key::Space)});
    EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(state).player)
        << c.name << ": a second Space stops it";
  }
}

TEST(RulerRhythmEdits, WriteTheStoredRhythmOneUndoStepEach) {
  Rig rig;
  // The stored rhythm is empty but present, which the edits need: a ruler without one refuses
  // them.
  four_beats(rig.state, core::CustomRhythm{});
  rig.select("ruler-1");
  const core::RhythmNote eighth{NV::Eighth, false, core::Tuplet::None, false};
  using K = core::RhythmEdit::Kind;
  // Reads the rhythm from the document itself, so each check sees what was written and not the
  // copy kept for display.
  auto stored = [&] { return core::read_custom_rhythm(rig.state.document.markup_doc->read(), "ruler-1"); };

  EXPECT_TRUE(apply_rhythm_edit(rig.state, {K::Place, eighth}));
  EXPECT_TRUE(apply_rhythm_edit(rig.state, {K::Place, eighth}));
  EXPECT_EQ(stored(), (core::CustomRhythm{{eighth, eighth}, std::nullopt}));
  // The copy in the view must follow each write to the document at once.
  EXPECT_EQ(rig.state.document.markup.metric_ruler_rhythms.at("ruler-1"), *stored());
  // Edits go to the rail chosen here; until now that was the top one.
  app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).editor_bottom = true;
  EXPECT_TRUE(apply_rhythm_edit(rig.state, {K::RemoveLast, {}}));
  // A bottom rail without a value stands for the plain beat, four notes here. Removing the last
  // one first writes those four out and then leaves three.
  EXPECT_EQ(stored()->bottom->size(), 3u);
  EXPECT_TRUE(app::markup_undo_redo(rig.state.document, true));
  // One undo brings the bottom back to no value and keeps both eighths on top, so each edit is a
  // step of its own.
  EXPECT_EQ(stored(), (core::CustomRhythm{{eighth, eighth}, std::nullopt}));

  // Nothing that does not fit, nothing on locked markup, nothing for a
  // ruler without a stored rhythm.
  EXPECT_FALSE(apply_rhythm_edit(rig.state, {K::Place, eighth}));  // the beat is full
  rig.state.document.room_read_only = true;
  // Back to the top rail, where two eighths leave three beats free. The refusal below can then
  // come only from the lock.
  app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).editor_bottom = false;
  EXPECT_FALSE(apply_rhythm_edit(rig.state, {K::Place, eighth}));
  // The lock is lifted again so that the next refusal comes from the unknown ruler alone.
  rig.state.document.room_read_only = false;
  rig.select("no-such-ruler");
  EXPECT_FALSE(apply_rhythm_edit(rig.state, {K::Place, eighth}));

  rig.select("ruler-1");
  close_rhythm_editor(rig.state);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.closed_rhythm_editor_ruler_id, "ruler-1");
  // The ruler is still selected, but its id is now noted as closed, so no editor is offered for
  // it.
  EXPECT_FALSE(tools::rhythm_editor_ruler(rig.state));
}

}  // namespace
}  // namespace tolvarine::client::ruler_playback
