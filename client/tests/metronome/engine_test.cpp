// The metronome engine on the simulated clock: starting and stopping, the
// bars counted from the click track, the tempo ramp in bars and in seconds,
// tempo steps and settings changes while it plays.

#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"

#include "metronome_rig.hpp"
#include "tolvarine/core/metronome/pattern.hpp"

namespace tolvarine::client::metronome {
namespace {

using core::MetronomeMode;

// Follows the runtime record through one start and stop. A start has to set the track, ramp base
// and ramp clock together, and a stop has to return each of them to its empty value, or the next
// start would inherit old bars or an old tempo.
TEST(MetronomeEngine, StartsAndStops) {
  MetronomeRig rig;
  auto& m = app::record_of<metronome::MetronomeRuntime>(rig.state);
  metronome::toggle_metronome(rig.state);
  ASSERT_EQ(m.mode, MetronomeMode::Local);
  ASSERT_TRUE(m.click_track);
  // On the simulated clock a track exists without an audio stream, so a null stream here is no
  // sign of a failed start.
  EXPECT_FALSE(m.click_track->stream);
  EXPECT_EQ(m.ramp_base_tempo, 80);
  EXPECT_EQ(m.ramp_clock, *rig.now);
  EXPECT_EQ(rig.track_tempo(), 80);
  // 3.5 s is one whole bar and a sixth of the next, so exactly one bar has been counted.
  rig.play_for(3.5, 0.5);  // 4/4 at 80: a bar lasts 3 s
  EXPECT_EQ(m.bars_since_start, 1u);
  metronome::toggle_metronome(rig.state);
  EXPECT_EQ(m.mode, MetronomeMode::Stopped);
  EXPECT_FALSE(m.click_track);
  EXPECT_FALSE(m.ramp_clock);
  EXPECT_EQ(m.bars_since_start, 0u);
  EXPECT_EQ(m.ramp_base_tempo, 0);
  EXPECT_EQ(m.last_phase, 0.0f);
  EXPECT_FALSE(rig.state.document.status_text);
}

// A failed start must leave nothing half begun: the mode stays Stopped, no track remains, and the
// user gets a message in the status text.
TEST(MetronomeEngine, AStartWithoutADeviceSaysSo) {
  MetronomeRig rig;
  // Set before the toggle, because the start is what finds that there is no output.
  rig.state.audio_output_mode = 2;
  metronome::toggle_metronome(rig.state);
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).mode, MetronomeMode::Stopped);
  EXPECT_FALSE(app::record_of<metronome::MetronomeRuntime>(rig.state).click_track);
  EXPECT_EQ(rig.state.document.status_text, "⚠️ No audio output device found. Check your system sound settings.");
}

// The count has to come from how far the track moved, not from the number of frames, so it must
// hold for short frames as well as for frames longer than a bar.
TEST(MetronomeEngine, CountsTheBarsTheTrackPassed) {
  struct Case {
    const char* name;
    core::GapPattern gaps;  // sets the cycle's bars
    double secs, step;      // at 120 bpm in 4/4 a bar lasts 2 s
    std::uint64_t bars;
  };
  using Kind = core::GapPattern::Kind;
  // At 2 s a bar, 9 s are 4.5 bars and count as 4; 7 s are 3.5 and count as 3, even in one frame,
  // as the four-bar cycle has not wrapped. In the third case frames end at 0.35, 0.7 and 1.05
  // bars, so only the last wraps. In the fourth they end at 1.5, 3 and 4.5 bars, the last one past
  // the cycle's end.
  const std::vector<Case> cases = {
      {"frame by frame", {}, 9.0, 0.25, 4},
      {"one long frame in a four-bar cycle", {Kind::Periodic, 2, 2, 0}, 7.0, 7.0, 3},
      {"a one-bar cycle counts each wrap", {}, 2.1, 0.7, 1},
      {"frames of a bar and a half", {Kind::Periodic, 2, 2, 0}, 9.0, 3.0, 4},
  };
  for (const Case& c : cases) {
    MetronomeRig rig;
    rig.saved().bpm = 120;
    rig.saved().pulse.gap_pattern = c.gaps;
    metronome::toggle_metronome(rig.state);
    rig.play_for(c.secs, c.step);
    EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).bars_since_start, c.bars) << c.name;
    // The ramp keeps its own count, which equals the other while nothing restarts the ramp.
    EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).ramp_bars, c.bars) << c.name;
  }
}

TEST(MetronomeEngine, RampMovesByTheStepEveryFewBars) {
  MetronomeRig rig;
  rig.saved().bpm = 100;
  rig.saved().step = 5;
  // Up by the step after each bar, with 110 as the stop: 100, 105, 110.
  rig.saved().ramp = {true, core::RampDirection::Up, {core::RampEvery::Unit::Bars, 1}, 110};
  metronome::toggle_metronome(rig.state);
  rig.play_for(2.5, 0.1);  // a bar at 100 lasts 2.4 s
  EXPECT_EQ(metronome::tempo_in_force(rig.state), 105);
  EXPECT_EQ(rig.track_tempo(), 105);
  EXPECT_EQ(rig.saved().bpm, 100);  // the ramp never saves
  // The second bar ends after about 4.7 s in all, which brings 110. Several more bars pass before
  // 14.5 s, so the tempo has to stay at the stop and not climb on.
  rig.play_for(12, 0.1);
  EXPECT_EQ(metronome::tempo_in_force(rig.state), 110);
  EXPECT_EQ(rig.track_tempo(), 110);
}

// A ramp in seconds runs on the clock, not on bar lines: at 6 s a bar the first move is due after
// 2 s, well inside the first bar.
TEST(MetronomeEngine, RampInSecondsMovesBetweenBars) {
  MetronomeRig rig;
  rig.saved().bpm = 40;  // a bar lasts 6 s
  rig.saved().step = 5;
  rig.saved().ramp = {true, core::RampDirection::Up, {core::RampEvery::Unit::Seconds, 2}, 120};
  metronome::toggle_metronome(rig.state);
  rig.play_for(1.9, 0.1);
  EXPECT_EQ(rig.track_tempo(), 40);
  // One frame from 1.9 s to 2.1 s carries the clock over the 2 s mark.
  rig.play_for(0.2, 0.2);
  EXPECT_EQ(rig.track_tempo(), 45);
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).bars_since_start, 0u);
  // The new tempo keeps the place in the bar.
  EXPECT_NEAR(rig.position(), 2.1 / 6, 0.01);
}

// A step by hand starts from the tempo in force, is clamped to 40 to 240 and becomes the new saved
// tempo. The ramp then begins again from there with its bars at 0.
TEST(MetronomeEngine, TempoStepsAreSavedAndRestartTheRamp) {
  struct Case {
    std::uint16_t bpm, step;
    int direction;
    std::uint16_t expected;
  };
  // After 8 s the ramp has moved 40 to 45 and 100 to 115; steps go from there.
  const std::vector<Case> cases = {{240, 20, 1, 240}, {40, 5, -1, 40}, {100, 5, -1, 110}, {236, 5, 1, 240}};
  for (const Case& c : cases) {
    MetronomeRig rig;
    rig.saved().bpm = c.bpm;
    rig.saved().step = c.step;
    rig.saved().ramp = {true, core::RampDirection::Up, {core::RampEvery::Unit::Bars, 1}, 240};
    metronome::toggle_metronome(rig.state);
    rig.play_for(8, 0.1);
    // The ramp must have counted something first, or the check for 0 bars after the step would
    // hold without any restart.
    ASSERT_GT(app::record_of<metronome::MetronomeRuntime>(rig.state).ramp_bars, 0u);
    metronome::nudge_tempo(rig.state, c.direction);
    const auto& m = app::record_of<metronome::MetronomeRuntime>(rig.state);
    EXPECT_EQ(rig.saved().bpm, c.expected) << c.bpm;
    EXPECT_EQ(rig.on_disk().bpm, c.expected) << c.bpm;
    EXPECT_EQ(m.ramp_bars, 0u);
    EXPECT_EQ(m.ramp_base_tempo, c.expected);
    // The ramped tempo is dropped, so the saved one is in force again.
    EXPECT_FALSE(m.live_tempo);
    EXPECT_EQ(m.ramp_clock, *rig.now);
    EXPECT_EQ(rig.track_tempo(), c.expected);
  }
}

// The saved tempo is still 100 when the step comes. Stepping from it would give 105, no change to
// the ear; stepping from the ramped 105 gives 110.
TEST(MetronomeEngine, StepsFromTheRampedTempo) {
  MetronomeRig rig;
  rig.saved().bpm = 100;
  rig.saved().ramp = {true, core::RampDirection::Up, {core::RampEvery::Unit::Bars, 1}, 200};
  metronome::toggle_metronome(rig.state);
  rig.play_for(2.5, 0.5);
  ASSERT_EQ(metronome::tempo_in_force(rig.state), 105);
  metronome::nudge_tempo(rig.state, 1);
  EXPECT_EQ(rig.saved().bpm, 110);
}

TEST(MetronomeEngine, SettingsChangesWhilePlaying) {
  MetronomeRig rig;
  rig.saved().bpm = 120;
  metronome::toggle_metronome(rig.state);
  rig.play_for(3, 0.5);
  auto& m = app::record_of<metronome::MetronomeRuntime>(rig.state);
  // Kept to tell later whether the track was changed in place or replaced by a new one.
  const auto shared = m.click_track->shared;
  ASSERT_EQ(m.bars_since_start, 1u);

  // Sound and accent: the running track takes the new pattern in place.
  core::MetronomeConfig next = rig.saved();
  next.sound = core::MetronomeSound::HighLow;
  next.accent = false;
  metronome::set_metronome_config(rig.state, next);
  EXPECT_EQ(m.click_track->shared, shared);
  // 3 s at 2 s a bar is a bar and a half, so the place is half a bar. It has to survive a change
  // of sound.
  EXPECT_FLOAT_EQ(rig.position(), 0.5f);
  EXPECT_EQ(m.bars_since_start, 1u);
  // With the accent off, even the first event of the cycle uses the low click.
  EXPECT_EQ(core::click_track_pattern(*m.click_track).events.front().sound, core::kLowClick);
  EXPECT_EQ(rig.on_disk().sound, core::MetronomeSound::HighLow);

  // Beats: a new track from the cycle's start.
  next.beats = 3;
  // Another number of beats changes the cycle's length, so the old place has no meaning in it:
  // position and bar count both start from 0.
  metronome::set_metronome_config(rig.state, next);
  EXPECT_NE(m.click_track->shared, shared);
  EXPECT_EQ(rig.position(), 0.0f);
  EXPECT_EQ(m.bars_since_start, 0u);
  EXPECT_EQ(core::click_track_pattern(*m.click_track).cycle_beats, 3u);

  // Out-of-range values are stored sanitised.
  next.bpm = 500;
  metronome::set_metronome_config(rig.state, next);
  EXPECT_EQ(rig.saved().bpm, 240);
  EXPECT_EQ(rig.track_tempo(), 240);
}

// While stopped, a change must not build a track. Values are still brought into range before they
// are stored: 0 beats become 1 and a tempo of 20 becomes 40.
TEST(MetronomeEngine, ChangesWhileStoppedAreOnlyStored) {
  MetronomeRig rig;
  core::MetronomeConfig next = rig.saved();
  next.beats = 0;
  next.bpm = 20;
  metronome::set_metronome_config(rig.state, next);
  EXPECT_FALSE(app::record_of<metronome::MetronomeRuntime>(rig.state).click_track);
  EXPECT_EQ(rig.saved().beats, 1);
  EXPECT_EQ(rig.saved().bpm, 40);
  EXPECT_EQ(rig.on_disk().beats, 1);
  // The start then reads the stored settings, hence a cycle of a single beat.
  metronome::toggle_metronome(rig.state);
  EXPECT_EQ(core::click_track_pattern(*app::record_of<metronome::MetronomeRuntime>(rig.state).click_track).cycle_beats,
            1u);
}

// The status is 0 when there is nothing to report, 1 in a sounding bar and 2 in a silent one. With
// bars of 2 s the checks fall at 1 s, 3 s and 5 s, each in the middle of a bar: sounding, silent,
// sounding.
TEST(MetronomeEngine, PulseStatusFollowsTheSilentBars) {
  MetronomeRig rig;
  rig.saved().bpm = 120;
  EXPECT_EQ(metronome::pulse_status(rig.state), 0);
  rig.saved().pulse.gap_pattern = {core::GapPattern::Kind::Periodic, 1, 1, 0};
  metronome::toggle_metronome(rig.state);
  rig.play_for(1, 1);
  EXPECT_EQ(metronome::pulse_status(rig.state), 1);
  rig.play_for(2, 1);
  EXPECT_EQ(metronome::pulse_status(rig.state), 2);
  rig.play_for(2, 1);
  EXPECT_EQ(metronome::pulse_status(rig.state), 1);
  core::MetronomeConfig off = rig.saved();
  // Turning the trainer off brings the status back to 0 although the metronome plays on.
  off.pulse = {};
  metronome::set_metronome_config(rig.state, off);
  EXPECT_EQ(metronome::pulse_status(rig.state), 0);
}

TEST(MetronomeEngine, OutsideARoomNothingIsFollowed) {
  MetronomeRig rig;
  auto& m = app::record_of<metronome::MetronomeRuntime>(rig.state);
  // A followed track left over from a room.
  m.click_track.emplace();
  // Only the base part of the track is assigned; the members the derived type adds stay as emplace
  // left them.
  static_cast<core::RulerPlayback&>(*m.click_track) = core::simulated_ruler_playback({}, 100);
  m.mode = MetronomeMode::Following;
  m.room.state.user = "owner";
  m.room.muted_by = {"someone"};
  // A single tick has to clear it all, as the document is not a room: the mode, the track and the
  // whole room record with its mutes.
  rig.tick();
  EXPECT_EQ(m.mode, MetronomeMode::Stopped);
  EXPECT_FALSE(m.click_track);
  EXPECT_EQ(m.room, core::RoomMetronome{});
}

TEST(MetronomeEngine, StartingOnesOwnMutesTheFollowedOne) {
  MetronomeRig rig;
  // Makes the state count as being in a room. Without it the tick at the end would wipe the
  // announcements, as in the test above.
  rig.state.document.source = app::RoomDocument{"ROOM", {}, 1};
  auto& m = app::record_of<metronome::MetronomeRuntime>(rig.state);
  m.click_track.emplace();
  static_cast<core::RulerPlayback&>(*m.click_track) = core::simulated_ruler_playback({}, 100);
  m.mode = MetronomeMode::Following;
  m.room.state = {"owner", 0, 100, true, core::MetronomeSound::Woodblock, true, core::MetronomeAudience::Everyone, 4};
  EXPECT_EQ(metronome::tempo_in_force(rig.state), 100);
  // From Following, the toggle starts one's own metronome instead of stopping. The tempo in force
  // goes from the followed 100 to the saved 80.
  metronome::toggle_metronome(rig.state);
  EXPECT_EQ(m.mode, MetronomeMode::Local);
  EXPECT_TRUE(m.room.muted);
  EXPECT_EQ(metronome::tempo_in_force(rig.state), 80);
  rig.tick();  // in the room the announcements are kept
  EXPECT_EQ(m.room.state.user, "owner");
}

TEST(MetronomeEngine, TickKeepsFramesComingWhileATrackExists) {
  MetronomeRig rig;
  metronome::toggle_metronome(rig.state);
  const auto& signal = rig.runner.context().repaint_signal();
  // Requests already waiting are taken first, so what peek() sees afterwards was asked for by this
  // tick.
  rig.frame([&](toolkit::Context& c) {
    (void)signal->take();
    metronome::metronome_tick(rig.state, c);
    const auto due = signal->peek();
    ASSERT_TRUE(due);
    // The next frame must be due within 16 ms, or the tick would come too late to follow the bars
    // smoothly.
    EXPECT_LE(*due - toolkit::Clock::now(), std::chrono::milliseconds(16));
  });
  metronome::toggle_metronome(rig.state);
  // Once the track is gone a tick must ask for nothing, or the stopped metronome would keep the
  // program redrawing.
  rig.frame([&](toolkit::Context& c) {
    (void)signal->take();
    metronome::metronome_tick(rig.state, c);
    EXPECT_FALSE(signal->peek());
  });
}

}  // namespace
}  // namespace tolvarine::client::metronome

namespace tolvarine::client::metronome {
namespace {

// Tries the exclusion in both directions in one run. The ruler started in the first half has to be
// still playing when the metronome starts, which is why its player is asserted and not merely
// expected.
TEST(MetronomeEngine, NeverSoundsWithAMetricRuler) {
  MetronomeRig rig;
  metronome::toggle_metronome(rig.state);
  ASSERT_TRUE(app::record_of<metronome::MetronomeRuntime>(rig.state).click_track);
  // A ruler's click track starting stops the metronome...
  ruler_playback::toggle_ruler_click_track(rig.state);
  ASSERT_TRUE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
  EXPECT_FALSE(app::record_of<metronome::MetronomeRuntime>(rig.state).click_track);
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).mode, core::MetronomeMode::Stopped);
  // ...and the metronome starting stops the ruler.
  metronome::toggle_metronome(rig.state);
  EXPECT_TRUE(app::record_of<metronome::MetronomeRuntime>(rig.state).click_track);
  EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
}

}  // namespace
}  // namespace tolvarine::client::metronome
