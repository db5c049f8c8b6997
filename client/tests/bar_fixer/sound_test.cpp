// The bar fixer's sound in the program, on the simulated clock, over the
// LilyPond score of three pages (c d e f | g1, e d c2, c1): the selected bar
// played, paused with its progress, resumed and started afresh; the bar
// following the view; the note a tap leaves pending (an octave lower on the
// classical guitar); "Play this note" turning the page; one player at a
// time; and a start that fails. Each player renders on a worker std::thread
// of its own; `rendered` is the gate before the clock is moved.
#include "tolvarine/client/bar_fixer/sound.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "bar_fixer/rig.hpp"
#include "playback/playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/bar_fixer_marks.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/bar_fixer/sound.hpp"
#include "tolvarine/core/bar_fixer/taps.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using client::playback::HandClock;
using client::playback::player_rendered;

// Playback positions move only when a test advances the clock, so they can be compared with exact
// seconds. Tempo and speed are fixed as well: at 120 a quarter note lasts 0.5 s and a whole-note
// bar 2 s.
struct SoundRig : Rig {
  HandClock clock;
  SoundRig() {
    clock.attach(state);
    state.history.config.audition_bpm = 120;
    state.history.config.audition_speed = 1.0f;
  }
  // The head of note `note` of the measure with `count` notes on `page`.
  core::Point head(std::size_t page, std::size_t count, std::size_t note = 0) {
    const auto& p = score_reading()->pages.at(page);
    // Measures are found by their number of notes, which works because the score's bars differ in
    // it. The first match on the page wins.
    for (const auto& m : p.measures)
      if (m.music && m.music->notes.size() == count) return m.music->heads.at(note);
    ADD_FAILURE() << "no measure with " << count << " notes";
    return {};
  }
  // A tap on the page with the bar fixer, then quiet again.
  void select(core::Point p, std::uint64_t page = 0) {
    // Going through with_bar_fixer_session gives the tap its usual follow-up in the program. A
    // failed ASSERT here leaves this helper only; the calling test runs on.
    ASSERT_TRUE(bar_fixer::with_bar_fixer_session(state, nullptr, [&](core::BarFixerSession& s, core::BarFixerHost& h) {
      return core::tap_on_page(s, h, page, p.x, p.y);
    }));
    // A tap may start its note sounding. Dropping that player lets the tests begin in silence and
    // see only the sounds they start themselves.
    app::record_of<bar_fixer::BarFixerRecord>(state).note_player.player.reset();
  }
  // The optional is returned by reference, so tests see it become empty when the bar is stopped.
  // Check that it holds a player before using bar_pitches or bar_position.
  std::optional<bar_fixer::BarPlayer>& bar() { return app::record_of<bar_fixer::BarFixerRecord>(state).bar_player; }
  std::vector<int> bar_pitches() {
    std::vector<int> out;
    for (const auto& n : bar()->notes) out.push_back(n.midi);
    return out;
  }
  float bar_position() { return core::playback_position_secs(bar()->player); }
  std::optional<platform::ScorePlayer>& note() {
    return app::record_of<bar_fixer::BarFixerRecord>(state).note_player.player;
  }
};

TEST(BarFixerSound, PlayPauseResumeAndAFreshStart) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  rig.select(rig.head(0, 4));

  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state)) << "Play";
  ASSERT_TRUE(rig.bar());
  EXPECT_EQ(rig.bar_pitches(), (std::vector<int>{60, 62, 64, 65}));
  // The length is in whole notes: four quarters make 1.0, and 1.0 * 240 / 120 gives the 2 s of the
  // progress below.
  EXPECT_DOUBLE_EQ(rig.bar()->length, 1.0);
  EXPECT_EQ(rig.bar()->tempo, 120);
  EXPECT_EQ(rig.bar()->player.instrument, core::PlaybackInstrument::Piano);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_progress, (std::pair{0.0f, 2.0f}))
      << "a whole note at 120 lasts 2 s";
  EXPECT_TRUE(bar_fixer::bar_player_playing(rig.state));
  ASSERT_TRUE(player_rendered(rig.bar()->player));

  rig.clock.advance(0.5f);
  EXPECT_FLOAT_EQ(bar_fixer::bar_progress_shown(rig.state).first, 0.5f) << "the card follows it while it plays";
  // The result tells whether the bar plays afterwards, so a pause returns false. The player is
  // kept, which is what makes resuming possible.
  EXPECT_FALSE(bar_fixer::toggle_bar_playback(rig.state)) << "Pause";
  ASSERT_TRUE(rig.bar());
  EXPECT_FALSE(bar_fixer::bar_player_playing(rig.state));
  EXPECT_FLOAT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_progress.first, 0.5f);
  EXPECT_FLOAT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_progress.second, 2.0f);

  // Five seconds is longer than the whole bar, so a paused position that still followed the clock
  // would show clearly here.
  rig.clock.advance(5.0f);
  EXPECT_FLOAT_EQ(rig.bar_position(), 0.5f) << "held while paused";
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state)) << "Play again resumes";
  rig.clock.advance(0.25f);
  EXPECT_FLOAT_EQ(rig.bar_position(), 0.75f) << "from where it stopped";

  EXPECT_FALSE(bar_fixer::toggle_bar_playback(rig.state));
  // The paused player holds the four notes it was started with. Now that the next bar is wanted
  // too, the notes no longer match, so it is replaced and not resumed.
  app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.reach_next_bar = true;
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state)) << "other notes start from the beginning";
  EXPECT_EQ(rig.bar_pitches(), (std::vector<int>{60, 62, 64, 65, 67}));
  EXPECT_FLOAT_EQ(rig.bar_position(), 0.0f);
  // Two bars of a whole note each last 2 + 2 = 4 s, and the position is back at 0.
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_progress, (std::pair{0.0f, 4.0f}));

  ASSERT_TRUE(player_rendered(rig.bar()->player));
  rig.clock.advance(10.0f);
  EXPECT_FALSE(bar_fixer::bar_player_playing(rig.state)) << "played to its end";
  // A player that ran to its end still holds the same notes, yet it must not be resumed: it would
  // sit at its last position with nothing left to sound.
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state)) << "Play at the end starts it again";
  EXPECT_FLOAT_EQ(rig.bar_position(), 0.0f);
}

TEST(BarFixerSound, TheDialFollowsTheBarsChords) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  EXPECT_FALSE(client::bar_fixer::dial_mark(rig.state)) << "nothing plays";
  rig.select(rig.head(0, 4));
  // The third step needs the G of the following bar, so the player has to reach beyond the
  // selected one.
  app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.reach_next_bar = true;
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state));
  ASSERT_TRUE(player_rendered(rig.bar()->player));
  struct Step {
    float at;
    const char* label;
    core::Point head;
  };
  // With quarters of 0.5 s, 0.1 s falls in the first note and 0.6 s in the second. The second bar
  // starts at 2 s, so 2.5 s falls in its G.
  const Step steps[] = {
      {0.1f, "C4", rig.head(0, 4, 0)},
      {0.6f, "D4", rig.head(0, 4, 1)},
      {2.5f, "G4", rig.head(0, 1, 0)},
  };
  float now = 0;
  for (const Step& s : steps) {
    // The steps give times from the start, but the clock moves by differences: 0.1, then 0.5, then
    // 1.9.
    rig.clock.advance(s.at - now);
    now = s.at;
    const auto mark = client::bar_fixer::dial_mark(rig.state);
    ASSERT_TRUE(mark) << s.label;
    EXPECT_EQ(mark->label, s.label);
    EXPECT_EQ(mark->page_index, 0u);
    EXPECT_NEAR(mark->x, s.head.x, 1e-4f) << s.label;
  }
  // The format is read when the mark is made, so the same sounding note changes its label without
  // a new start.
  rig.state.history.config.audition_note_format = core::NoteNameFormat::Solfege;
  EXPECT_EQ(client::bar_fixer::dial_mark(rig.state)->label, "Sol4");
}

TEST(BarFixerSound, TheCardsPlayAndSpeedActions) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  client::toolkit::HeadlessRunner runner{base::Rect{0, 0, 800, 600}};
  rig.select(rig.head(0, 4));
  client::bar_fixer::BarFixerPanelActions play;
  play.play_bar = true;
  client::bar_fixer::run_panel_actions(rig.state, runner.context(), play);
  ASSERT_TRUE(bar_fixer::bar_player_playing(rig.state));
  EXPECT_EQ(rig.bar()->tempo, 120);

  client::bar_fixer::BarFixerPanelActions faster;
  // The tempo is set when a player starts, so a playing bar has to be started again to change
  // speed: 120 * 1.5 = 180.
  faster.speed = 1.5f;
  client::bar_fixer::run_panel_actions(rig.state, runner.context(), faster);
  EXPECT_FLOAT_EQ(rig.state.history.config.audition_speed, 1.5f);
  ASSERT_TRUE(bar_fixer::bar_player_playing(rig.state)) << "a playing bar starts again at the new speed";
  EXPECT_EQ(rig.bar()->tempo, 180);

  client::bar_fixer::run_panel_actions(rig.state, runner.context(), play);
  EXPECT_FALSE(bar_fixer::bar_player_playing(rig.state)) << "paused";
  client::bar_fixer::BarFixerPanelActions slower;
  // With the bar paused, a new speed makes the held player out of date. It is let go and nothing
  // starts sounding; the next Play would start afresh.
  slower.speed = 0.5f;
  client::bar_fixer::run_panel_actions(rig.state, runner.context(), slower);
  EXPECT_FALSE(rig.bar()) << "a paused bar is only dropped";
}

TEST(BarFixerSound, PauseWithATempoOfZeroKeepsTheProgress) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  rig.select(rig.head(0, 4));
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state));
  ASSERT_TRUE(player_rendered(rig.bar()->player));
  rig.clock.advance(1.0f);
  rig.bar()->tempo = 0;  // counts as 1: the bar lasts 240 s
  EXPECT_FALSE(bar_fixer::toggle_bar_playback(rig.state));
  // The elapsed time comes from the player's position, so it stays at 1 s whatever the tempo says.
  // Only the total depends on the tempo: 1.0 * 240 / 1 = 240.
  EXPECT_FLOAT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_progress.first, 1.0f);
  EXPECT_FLOAT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_progress.second, 240.0f);
}

TEST(BarFixerSound, NothingToHearPlaysNothing) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  // False here does not mean a pause: without a selection there are no notes, and no player is
  // created.
  EXPECT_FALSE(bar_fixer::toggle_bar_playback(rig.state)) << "no bar selected";
  EXPECT_FALSE(rig.bar());
}

TEST(BarFixerSound, TheBarFollowsTheViewOnlyWhileItPlays) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  rig.select(rig.head(0, 4));
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state));
  ASSERT_TRUE(player_rendered(rig.bar()->player));
  rig.clock.advance(0.5f);
  // Changing the view can change which notes are heard, so the bar starts from the beginning and
  // the 0.5 s already played is not carried over.
  bar_fixer::set_mode(rig.state, nullptr, true);
  ASSERT_TRUE(rig.bar()) << "switching while it plays starts it again";
  EXPECT_TRUE(bar_fixer::bar_player_playing(rig.state));
  EXPECT_FLOAT_EQ(rig.bar_position(), 0.0f);

  EXPECT_FALSE(bar_fixer::toggle_bar_playback(rig.state));
  // The player paused in the other view must not be resumed in this one, so it is dropped, and the
  // switch makes no sound.
  bar_fixer::set_mode(rig.state, nullptr, false);
  EXPECT_FALSE(rig.bar()) << "switching while it is paused stops it without starting it";
}

TEST(BarFixerSound, APendingNoteSounds) {
  struct Case {
    const char* what;
    std::optional<core::PlaybackInstrument> instrument;
    std::uint8_t pending;
    bool lower;
    int heard;
  };
  // The guitar sounds an octave below what is written in the G clef, so 64 becomes 64 - 12 = 52.
  // For 5 the result would be -7, which is held at 0 because pitches have no negative numbers.
  const Case cases[] = {
      {"piano: as asked", core::PlaybackInstrument::Piano, 64, true, 64},
      {"guitar: an octave lower", core::PlaybackInstrument::ClassicalGuitar, 64, true, 52},
      {"guitar, not in the G clef: as asked", core::PlaybackInstrument::ClassicalGuitar, 64, false, 64},
      {"guitar: never below 0", core::PlaybackInstrument::ClassicalGuitar, 5, true, 0},
  };
  for (const Case& c : cases) {
    SoundRig rig;
    rig.state.history.config.audition_instrument.fixed = c.instrument;
    app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.pending_note = c.pending;
    app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.pending_play = c.lower;
    // The view asked for is the current one, so nothing switches. The call serves to run the
    // follow-up that takes the pending note from the session and plays it.
    bar_fixer::set_mode(rig.state, nullptr, false);
    // The flag must be cleared once the note is taken, or the next call into the session would
    // find it still set.
    EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.pending_play) << c.what << ": taken";
    ASSERT_TRUE(rig.note()) << c.what;
    ASSERT_EQ(rig.note()->notes.size(), 1u);
    EXPECT_EQ(rig.note()->notes[0].midi, c.heard) << c.what;
    EXPECT_EQ(rig.note()->instrument, c.instrument.value_or(core::PlaybackInstrument::Piano)) << c.what;
  }
}

TEST(BarFixerSound, OneThingSoundsAtATime) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  rig.select(rig.head(0, 4));
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state));
  // Each start stops the other player before its own sound begins. The test goes through both
  // directions, then has the score's playback stop the bar as well.
  bar_fixer::play_single_note(rig.state, 60, 1);
  EXPECT_TRUE(rig.note());
  EXPECT_FALSE(rig.bar()) << "a note stops the bar";
  ASSERT_TRUE(bar_fixer::toggle_bar_playback(rig.state));
  EXPECT_FALSE(rig.note()) << "the bar stops the note";
  playback::stop_other_players(rig.state);
  EXPECT_FALSE(rig.bar()) << "the score's playing stops the bar fixer's";
}

TEST(BarFixerSound, AFailedStartLeavesItsMessage) {
  SoundRig rig;
  rig.state.audio_output_mode = 7;  // no device at all
  bar_fixer::play_single_note(rig.state, 60, 1);
  EXPECT_FALSE(rig.note());
  const auto& error = app::record_of<bar_fixer::BarFixerRecord>(rig.state).note_player.error;
  ASSERT_TRUE(error);
  // rfind with position 0 can match only at the very start, so a result of 0 means the message
  // begins with the warning sign. The size check below makes sure that some text follows it.
  EXPECT_EQ(error->rfind("\u26A0\uFE0F ", 0), 0u) << *error;
  EXPECT_GT(error->size(), std::string("\u26A0\uFE0F ").size());
  EXPECT_EQ(rig.state.document.status_text, error) << "on the status line";

  // Back on the simulated clock the same call succeeds. The error has to go with it, or the old
  // message would stand beside a sounding note.
  rig.state.audio_output_mode = core::kAudioSimulatedClock;
  bar_fixer::play_single_note(rig.state, 60, 1);
  EXPECT_TRUE(rig.note());
  EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).note_player.error) << "a new note clears it";
}

TEST(BarFixerSound, PlayThisNoteTurnsToTheNextPage) {
  SoundRig rig;
  ASSERT_EQ(score_reading()->pages.size(), 3u);
  rig.select(rig.head(0, 1));  // g1, the first page's last note
  // The first call plays the selected note itself without moving on. Advancing starts with the
  // second call, and since this is the page's last note, it has to cross to the next page.
  ASSERT_TRUE(bar_fixer::bar_fixer_play_note(rig.state, nullptr));
  ASSERT_TRUE(rig.note());
  EXPECT_EQ(rig.note()->notes, (std::vector<score_reader::ScoreNote>{{67, 0, 1, 1, 1}}));
  EXPECT_EQ(rig.state.document.current_page, 0u);

  ASSERT_TRUE(bar_fixer::bar_fixer_play_note(rig.state, nullptr)) << "again: the next note";
  EXPECT_EQ(rig.note()->notes.at(0).midi, 64);
  // The page shown, the scroll request and the selected bar all have to move together; otherwise
  // the note would sound while its bar was out of view.
  EXPECT_EQ(rig.state.document.current_page, 1u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_page, std::optional<std::uint64_t>(1));
  EXPECT_EQ(rig.session().selected_bar->page, 1u);

  // In the printed view there is no stepping from note to note, so the call is refused even though
  // a bar is still selected.
  rig.session().comparing_printed = true;
  EXPECT_FALSE(bar_fixer::bar_fixer_play_note(rig.state, nullptr)) << "not in the bar as printed";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
