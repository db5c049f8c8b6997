// The passage audition in the application, on the reading of an engraved
// score and the simulated clock: a region chosen, its passage prepared with
// the settings, played, paused, re-timed in place, prepared again when its
// inputs change, and put away with another tool. The audition player renders
// on a std::thread of its own.

#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdict_marks.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "../playback/playback_rig.hpp"
#include "../rig_folder.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/playback/score_audio.hpp"

namespace tolvarine::client::audition {
namespace {

namespace fs = std::filesystem;
namespace au = core::audition;

// Asked after a start and before the clock is moved or samples are read, because the rendering
// happens on another thread.
bool audition_rendered(app::AppState& state) {
  return playback::player_rendered(app::record_of<audition::AuditionRecord>(state).player);
}

// Each test begins with the three pages open, the audition tool in use and no region chosen yet.
struct AuditionTest : ::testing::Test {
  // Removed after the program's state, which may still write beside it.
  test_support::TestFolder folder{"audition"};
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  playback::HandClock clock;
  fs::path settings = folder.settings();
  void SetUp() override {
    clock.attach(state);
    playback::open_three_pages(state);
    // Points the settings path into the test's own folder.
    state.history.path = settings;
    // At 120 a quarter lasts half a second and a bar of four quarters two seconds; the times
    // expected below are worked out from this.
    state.history.config.audition_bpm = 120;
    // step_audition puts the audition away when another tool is active, so the tests that step
    // frames depend on this.
    app::record_of<records::ToolState>(state).active_tool = records::kPassageAuditionTool;
  }
  // Bars 1 and 2 of page 0: the whole first system.
  void select_first_page() {
    const auto& page = state.document.reading->pages[0];
    const auto& staff = page.staves[0];
    // The corners are passed bottom right first, so each test that selects this way also relies on
    // select_region putting them in order.
    audition::select_region(state, 0, page.measures.back().x1, staff.bottom, page.measures.front().x0, staff.top);
  }
  // A paused audition keeps its player, so having one is not enough: it must also not be stopped.
  bool playing() {
    return app::record_of<audition::AuditionRecord>(state).player &&
           !core::score_player_is_stopped(*app::record_of<audition::AuditionRecord>(state).player);
  }
};

TEST_F(AuditionTest, ARegionIsPreparedWithTheSettingsAndPlaysItsNotes) {
  select_first_page();
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(state).region);
  EXPECT_LT(app::record_of<audition::AuditionRecord>(state).region->left,
            app::record_of<audition::AuditionRecord>(state).region->right)
      << "corners in any order";
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(state).passage);
  const core::audition::AuditionPassage& p = *app::record_of<audition::AuditionRecord>(state).passage;
  ASSERT_TRUE(p.readable) << p.culprit.value_or("");
  EXPECT_EQ(p.notes.size(), 5u);  // c d e f, g1
  EXPECT_EQ(p.notes[0].name, "C4");
  EXPECT_EQ(p.tempo, 120);
  EXPECT_EQ(p.instrument, static_cast<std::uint8_t>(core::PlaybackInstrument::Piano));
  // Eight quarters of half a second each.
  EXPECT_EQ(p.summary, "2 bars · 4.0 s");

  ASSERT_TRUE(audition::start_playback(state));
  ASSERT_TRUE(audition_rendered(state));
  // Playback time comes from this clock, so one second passes at once and the position can be
  // checked closely.
  clock.advance(1.0f);
  EXPECT_NEAR(core::playback_position_secs(*app::record_of<audition::AuditionRecord>(state).player), 1.0f, 0.05f);
  // start_playback returns whether the audition now plays, so a press that pauses gives false and
  // leaves the place in resume_secs.
  EXPECT_FALSE(audition::start_playback(state)) << "a second press pauses";
  EXPECT_NEAR(app::record_of<audition::AuditionRecord>(state).resume_secs, 1.0f, 0.05f);
  EXPECT_TRUE(audition::start_playback(state)) << "and a third resumes";
  EXPECT_TRUE(playing());

  // The score's playback stops the audition.
  playback::stop_other_players(state);
  // Unlike a pause, this drops the player and forgets the place.
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).player);
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(state).resume_secs, 0.0f);
}

// A tap on a bar of the passage loops it: the playing audition goes back to
// the bar's start each time it reaches the next one.
TEST_F(AuditionTest, ALoopedBarPlaysAgainFromItsStart) {
  select_first_page();
  const auto& bars = audition::verdict_marks(state).bars;
  ASSERT_EQ(bars.size(), 2u) << "the passage's two bars, laid out";
  const auto& first = *bars[0].loop_range;
  // Four quarters at 120 bpm: the first bar runs from 0 to 2 seconds.
  EXPECT_EQ(first, (core::audition::LoopRange{0.0f, 2.0f}));
  // Toggling from an empty loop switches it on over the given range.
  audition::verdict_marks(state).loop = core::audition::toggle_audition_loop({}, first);
  ASSERT_TRUE(audition::start_playback(state));
  ASSERT_TRUE(audition_rendered(state));
  toolkit::HeadlessRunner runner;
  clock.advance(1.5f);
  // 1.5 s is still inside the bar, so this step must leave the position alone.
  runner.frame_of([&](toolkit::Context& c) { audition::step_audition(state, c); });
  EXPECT_NEAR(core::playback_position_secs(*app::record_of<audition::AuditionRecord>(state).player), 1.5f, 0.05f);
  // Brings the position to 2.2 s, past the loop's end at 2.0. The jump back is made by the step
  // that follows, not by the player itself.
  clock.advance(0.7f);
  runner.frame_of([&](toolkit::Context& c) { audition::step_audition(state, c); });
  // The position returns to the start itself; carrying over the 0.2 s of overshoot would fail
  // here.
  EXPECT_LT(core::playback_position_secs(*app::record_of<audition::AuditionRecord>(state).player), 0.1f)
      << "back at the bar's start";
  EXPECT_TRUE(playing());
}

TEST_F(AuditionTest, RetimingAPausedAuditionKeepsItPausedOnTheSameBeat) {
  // Set before the region is chosen, so that the passage is prepared at 80, where a beat lasts
  // 0.75 s.
  state.history.config.audition_bpm = 80;
  select_first_page();
  ASSERT_TRUE(audition::start_playback(state));
  ASSERT_TRUE(audition_rendered(state));
  clock.advance(6.0f);  // beat 8 at 80 bpm
  audition::pause_playback(state);
  ASSERT_NEAR(app::record_of<audition::AuditionRecord>(state).resume_secs, 6.0f, 0.05f);

  state.history.config.audition_bpm = 120;
  audition::retime(state);
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(state).passage->tempo, 120);
  // The beat is kept, not the time: 6.0 s at 80 bpm is beat 8, and eight beats of 0.5 s at 120
  // make 4.0 s.
  EXPECT_NEAR(app::record_of<audition::AuditionRecord>(state).resume_secs, 4.0f, 0.05f);
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(state).player);
  EXPECT_FALSE(playing());

  // Nothing changed: passage and player untouched.
  const auto before = *app::record_of<audition::AuditionRecord>(state).passage;
  const auto* player = &*app::record_of<audition::AuditionRecord>(state).player;
  audition::retime(state);
  EXPECT_EQ(*app::record_of<audition::AuditionRecord>(state).passage, before);
  EXPECT_EQ(&*app::record_of<audition::AuditionRecord>(state).player, player);
}

TEST_F(AuditionTest, AChangeOfInstrumentPreparesAgainAndPlaysOnAndAnotherToolPutsItAway) {
  select_first_page();
  ASSERT_TRUE(audition::start_playback(state));
  state.history.config.audition_instrument.fixed = core::PlaybackInstrument::Violin;
  // The setting was written straight into the config, so the passage follows only once the
  // audition is refreshed.
  audition::refresh_audition(state);
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(state).passage->instrument,
            static_cast<std::uint8_t>(core::PlaybackInstrument::Violin));
  // It was playing before the change and has to be playing after it, without another start.
  EXPECT_TRUE(playing());

  toolkit::HeadlessRunner runner;
  runner.frame_of([&](toolkit::Context& c) { audition::step_audition(state, c); });
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(state).region) << "still in use";
  // Changing the tool does nothing by itself; the next step notices it and clears region, passage
  // and player together.
  app::record_of<records::ToolState>(state).active_tool = 0;
  runner.frame_of([&](toolkit::Context& c) { audition::step_audition(state, c); });
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).region);
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).passage);
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).player);
}

TEST_F(AuditionTest, SoloingAVoicePreparesThePassageAgain) {
  select_first_page();
  // Copied before the change, to be compared with the inputs the passage is prepared from
  // afterwards. The last entry reads "None" while no voice is soloed.
  const std::vector<std::string> inputs = app::record_of<audition::AuditionRecord>(state).inputs;
  EXPECT_EQ(inputs.back(), "None");
  // Refers into the current passage and is used only until the step below prepares a new one; the
  // later checks read the record again.
  const auto& notes = app::record_of<audition::AuditionRecord>(state).passage->notes;
  core::VoiceHighlightData stroke;
  stroke.id = "voice-1";
  stroke.voice = 2;
  stroke.size = 2;
  // A single point on the first note, so that the stroke covers this note and none of the other
  // four.
  stroke.points = {{notes[0].x, notes[0].y}};
  state.document.markup.voice_highlights.emplace(stroke.id, stroke);
  // Shows voice 2 alone, the voice of the stroke above.
  app::record_of<records::PaintState>(state).voice_show = {true, 2};

  toolkit::HeadlessRunner runner;
  // The step finds the changed inputs by itself; no refresh is called here.
  runner.frame_of([&](toolkit::Context& c) { audition::step_audition(state, c); });
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(state).passage);
  EXPECT_NE(app::record_of<audition::AuditionRecord>(state).inputs, inputs);
  ASSERT_EQ(app::record_of<audition::AuditionRecord>(state).passage->notes.size(), 1u)
      << "only the note under the stroke";
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(state).passage->notes[0].name, "C4");

  app::record_of<records::PaintState>(state).voice_show = {true, 3};  // nothing under voice 3: all of it plays
  runner.frame_of([&](toolkit::Context& c) { audition::step_audition(state, c); });
  // A soloed voice without strokes does not silence the passage: all five notes are back.
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(state).passage->notes.size(), 5u);
}

TEST_F(AuditionTest, ATappedNoteSoundsShowsItsNameAndMovesTheAuditionThere) {
  select_first_page();
  ASSERT_TRUE(audition::start_playback(state));
  const auto& notes = app::record_of<audition::AuditionRecord>(state).passage->notes;
  const auto& e = notes[2];  // e, the third quarter
  EXPECT_FALSE(audition::tap_passage_note(state, 1, e.x, e.y, 0.01f)) << "another page";
  // The last argument is the reach: 0.5 away is far outside 0.01, while the 0.001 of the next tap
  // is within it.
  EXPECT_FALSE(audition::tap_passage_note(state, 0, e.x + 0.5f, e.y, 0.01f)) << "too far";
  ASSERT_TRUE(audition::tap_passage_note(state, 0, e.x + 0.001f, e.y, 0.01f));
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(state).note_player);
  {
    // The note sounds for its own length, not for a fixed one.
    auto& sound = app::record_of<audition::AuditionRecord>(state).note_player;
    ASSERT_TRUE(playback::player_rendered(sound));
    // The expected sound is rendered here from the note's own length, with the player's sample
    // rate, so that the two sizes can be compared.
    const auto expected = core::render_single_note(
        e.midi, e.dur_secs,
        static_cast<core::PlaybackInstrument>(app::record_of<audition::AuditionRecord>(state).passage->instrument),
        sound->sample_rate);
    // Guards the size check below: if 0.45 s gave as many samples as the note's own length, equal
    // sizes would prove nothing.
    ASSERT_NE(core::render_single_note(e.midi, 0.45f, sound->instrument, sound->sample_rate).size(), expected.size());
    // The samples are shared with the rendering thread, so they are read under the mutex, which is
    // released at the end of this block.
    const std::scoped_lock lock(sound->shared->mutex);
    ASSERT_TRUE(sound->shared->samples);
    EXPECT_EQ(sound->shared->samples->size(), expected.size());
  }
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(state).note_flash);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(state).note_flash->label, "E4");
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(state).note_flash->page_index, 0u);
  // Two quarters of half a second come before the e, so the audition waits at 1.0 s.
  EXPECT_FLOAT_EQ(app::record_of<audition::AuditionRecord>(state).resume_secs, 1.0f);
  EXPECT_FALSE(playing()) << "the audition waits at the note";
  EXPECT_TRUE(audition::start_playback(state));
  ASSERT_TRUE(audition_rendered(state));
  // The start above goes on from the tapped note, not from the beginning.
  EXPECT_NEAR(core::playback_position_secs(*app::record_of<audition::AuditionRecord>(state).player), 1.0f, 0.05f);
}

// A tapped note sounds as the passage plays it: an octave below where the
// instrument plays it there (a guitar's written octave), else as written.
TEST_F(AuditionTest, ATappedNoteSoundsAsThePassagePlaysIt) {
  // Built by hand, with no region chosen, so that the printed and the played pitch of a note can
  // differ.
  au::AuditionPassage passage;
  passage.page_index = 0;
  passage.readable = true;
  // A note as printed, with the place on the page where a tap finds it.
  auto note = [](std::uint8_t midi, float x, std::uint32_t onset) {
    au::PassageNote n;
    n.midi = midi;
    n.x = x;
    n.y = 0.5f;
    n.onset_num = onset;
    n.onset_den = 4;
    n.dur_secs = 0.5f;
    n.name = "n";
    return n;
  };
  // The same onset as the passage plays it; only the pitch may differ from the printed note.
  auto played = [](std::uint8_t midi, std::uint32_t onset) {
    score_reader::ScoreNote n;
    n.midi = midi;
    n.onset_num = onset;
    n.onset_den = 4;
    n.dur_num = 1;
    n.dur_den = 4;
    return n;
  };
  passage.notes = {note(60, 0.4f, 0), note(64, 0.6f, 1)};
  // The first note is printed as 60 and played as 48, twelve semitones lower; the second is 64 in
  // both lists.
  passage.score_notes = {played(48, 0), played(64, 1)};
  app::record_of<audition::AuditionRecord>(state).passage = passage;
  const struct {
    float x;
    std::uint8_t sounded;
  } taps[] = {{0.4f, 48}, {0.6f, 64}};
  for (const auto& t : taps) {
    ASSERT_TRUE(audition::tap_passage_note(state, 0, t.x, 0.5f, 0.01f)) << t.x;
    auto& sound = app::record_of<audition::AuditionRecord>(state).note_player;
    ASSERT_TRUE(sound);
    ASSERT_TRUE(playback::player_rendered(sound));
    // Held to the end of this round only, so it is released before the next tap.
    const std::scoped_lock lock(sound->shared->mutex);
    ASSERT_TRUE(sound->shared->samples);
    // Whole sample buffers are compared, so the pitch has to match and not just the length.
    EXPECT_EQ(*sound->shared->samples, core::render_single_note(t.sounded, 0.5f, sound->instrument, sound->sample_rate))
        << t.x;
  }
}

TEST_F(AuditionTest, NothingPlaysWithoutAReadableRegion) {
  EXPECT_FALSE(audition::start_playback(state));
  // A hundredth of the page in its corner. A passage is still prepared, but as unreadable, and it
  // cannot be started.
  audition::select_region(state, 0, 0.0f, 0.0f, 0.01f, 0.01f);
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(state).passage);
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).passage->readable);
  EXPECT_FALSE(audition::start_playback(state));
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).player);
  audition::stop_playback(state);
  // Stopping clears the region even though no player was ever made.
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).region);
}

}  // namespace
}  // namespace tolvarine::client::audition
