/*
 * Checks a score player without a sound device or real time. A render worker, run on the test's
 * own thread, fills a state shared with the player. A simulated clock or the output function then
 * moves the position through those samples, and seeks, stops and muting act on the same state.
 * Positions count samples from the start of the piece, while the sample buffer begins at a base
 * that may lie later. The shared fields are read under the state's mutex wherever a player fixture
 * is used.
 */
#include "tolvarine/core/playback/score_playback.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/settings/tools.hpp"

#include <cmath>
#include <limits>

namespace tolvarine::core {
namespace {

using namespace std::chrono_literals;
using PI = PlaybackInstrument;
// The sample counts written out below rest on 48,000 samples a second, so that half a second is
// 24,000.
constexpr std::uint32_t kRate = kSimulatedSampleRate;

// A player on a simulated clock whose time the test moves by hand.
struct Fixture {
  PlayerTime t{};
  ScorePlayback player;
  RenderRequest request;

  explicit Fixture(std::vector<ScoreNote> notes, float length_secs, float start_secs = 0) {
    player.clock = std::make_unique<SimulatedClock>();
    // The lambda keeps this fixture's address, so a Fixture must stay where it was built and must
    // not be moved.
    player.clock->now = [this] { return t; };
    player.clock->last = t;
    // This copy has to come before the request takes the notes by move, or the player would get an
    // empty list.
    player.notes = notes;
    player.bpm = 120;
    player.instrument = PI::Piano;
    request = {std::move(notes), length_secs, 120, PI::Piano, start_secs, kRate};
    // A later start goes into the request, which decides where rendering begins, and also to the
    // player as a seek made before any samples exist.
    if (start_secs > 0) seek_score_player(player, start_secs);
  }
  // Runs the worker to the end on this thread, the player holding the state.
  void render() {
    // This second owner stands beside the player's own pointer for the whole call. A worker that
    // finds itself the only owner renders nothing.
    const std::shared_ptr<ScorePlayerShared> worker = player.shared;
    render_notes_worker(request, worker);
  }
  void wait(std::chrono::milliseconds d) { t += d; }
  // Time moved by wait() reaches the position only when the clock is advanced, so that comes
  // first. It is done before the lock is taken, because a std::mutex must not be locked twice by
  // one thread.
  std::uint64_t position() {
    advance_player_clock(player);
    std::lock_guard lock(player.shared->mutex);
    return player.shared->position;
  }
  // Gives 0 both before the first samples arrive and for an empty clip.
  std::size_t received() {
    std::lock_guard lock(player.shared->mutex);
    return player.shared->samples ? player.shared->samples->size() : 0;
  }
};

// A half note at 120 bpm: one second, then the piano's 0.15 s release.
std::vector<ScoreNote> half_note() { return {ScoreNote{69, 0, 1, 1, 2, false, false, false}}; }
constexpr std::uint64_t kHalfNoteClip = 48000 + 7200;

TEST(ScorePlayback, ClipLengthFollowsTheNotesAndTheRequestedLength) {
  struct Case {
    float length_secs;
    std::uint64_t samples;
  };
  const Case cases[] = {
      {0.5f, kHalfNoteClip},  // shorter than the notes: the last release still sounds
      {3.0f, 3 * 48000},      // longer: silence appended
      {20.0f, 20 * 48000},    // past the first eight-second chunk
      {-1.0f, kHalfNoteClip},
  };
  for (const Case& c : cases) {
    Fixture f(half_note(), c.length_secs);
    f.render();
    EXPECT_EQ(f.received(), c.samples) << c.length_secs;
    // The lock lasts to the end of the loop body, so received(), which takes the same mutex, has
    // to be called before it.
    std::lock_guard lock(f.player.shared->mutex);
    EXPECT_TRUE(f.player.shared->rendered_to_end);
    EXPECT_EQ(f.player.shared->base, 0u);
  }
}

TEST(ScorePlayback, SimulatedClockMovesThePlayheadWithTime) {
  Fixture f(half_note(), 0);
  f.wait(5s);  // waiting for the first chunk does not count
  EXPECT_EQ(playback_position_secs(f.player), 0.0f);
  f.render();
  f.wait(500ms);
  // Only the half second after rendering counts: 0.5 × 48000 = 24000. The five seconds waited
  // earlier add nothing.
  EXPECT_EQ(f.position(), 24000u);
  EXPECT_FLOAT_EQ(playback_position_secs(f.player), 0.5f);

  // Stopped time is not counted after resuming.
  score_player_stop(f.player);
  EXPECT_TRUE(score_player_is_stopped(f.player));
  f.wait(3s);
  EXPECT_EQ(f.position(), 24000u);
  reset_shared_timer(f.player);
  EXPECT_FALSE(score_player_is_stopped(f.player));
  f.wait(250ms);
  // The 250 ms since resuming add 12000 to 24000.
  EXPECT_EQ(f.position(), 36000u);

  // Muted, it runs on.
  set_score_player_muted(f.player, true);
  f.wait(250ms);
  EXPECT_EQ(f.position(), 48000u);
  // At 48000 the written note is over, but its release runs for another 7200 samples, so the clip
  // is not finished.
  EXPECT_FALSE(score_player_is_finished(f.player));
  // It holds at the clip's end and counts as finished.
  f.wait(10s);
  EXPECT_EQ(f.position(), kHalfNoteClip);
  EXPECT_TRUE(score_player_is_finished(f.player));
}

TEST(ScorePlayback, StoppingTwiceChangesNothingMore) {
  Fixture f(half_note(), 0);
  f.render();
  f.wait(100ms);
  score_player_stop(f.player);
  // The position is kept in a variable because position() locks the mutex that this test holds
  // during its last checks.
  const std::uint64_t at = f.position();
  f.wait(100ms);
  score_player_stop(f.player);
  std::lock_guard lock(f.player.shared->mutex);
  EXPECT_TRUE(f.player.shared->stopped);
  EXPECT_EQ(f.player.shared->position, at);
  EXPECT_EQ(at, 4800u);
  EXPECT_EQ(f.player.shared->samples->size(), kHalfNoteClip);
  EXPECT_FALSE(f.player.shared->muted);
}

TEST(ScorePlayback, SeekBeforeTheFirstChunkWaitsForIt) {
  struct Case {
    float start_secs, seek_secs, reported, applied;
  };
  // Until samples arrive the player reports the seek's target. Once they do, the target is
  // applied, but never earlier than where the samples begin. With a start of 0.5 s, a seek to 0.25
  // s reports 0.25 and then lands on 0.5.
  const Case cases[] = {
      {0, 0.75f, 0.75f, 0.75f},
      {0.5f, 0.75f, 0.75f, 0.75f},
      {0.5f, 0.25f, 0.25f, 0.5f},  // a target before the start gives way to it
      {0, -3, 0, 0},
  };
  for (const Case& c : cases) {
    Fixture f(half_note(), 0, c.start_secs);
    seek_score_player(f.player, c.seek_secs);
    EXPECT_FLOAT_EQ(playback_position_secs(f.player), c.reported);
    f.render();
    EXPECT_FLOAT_EQ(playback_position_secs(f.player), c.applied);
  }
  // Rendering from a start leaves the earlier samples out.
  Fixture f(half_note(), 0, 0.5f);
  f.render();
  EXPECT_EQ(f.received(), kHalfNoteClip - 24000);
}

TEST(ScorePlayback, SeekAfterTheSamplesArrived) {
  struct Case {
    float seconds;
    std::uint64_t position;
    bool finished;
  };
  const Case cases[] = {
      {0.1f, 4800, false},
      {60.0f, kHalfNoteClip, true},  // beyond the end: the end
      {std::numeric_limits<float>::infinity(), kHalfNoteClip, true},
      {std::nanf(""), 0, false},
  };
  for (const Case& c : cases) {
    Fixture f(half_note(), 0);
    f.render();
    seek_score_player(f.player, c.seconds);
    // The clock has not moved since the seek, so the position is the seek's result alone. 0.1 s
    // gives 4800, and a time that is not a number gives 0.
    EXPECT_EQ(f.position(), c.position) << c.seconds;
    EXPECT_EQ(score_player_is_finished(f.player), c.finished) << c.seconds;
  }
}

TEST(ScorePlayback, SeekAheadOfTheRenderingWaitsThere) {
  Fixture f(half_note(), 20);
  // Only the first half second has arrived.
  {
    std::lock_guard lock(f.player.shared->mutex);
    // The samples are put in by hand and rendered_to_end is left alone, so their end at 24000 is
    // not taken for the end of the clip.
    f.player.shared->samples = std::vector<float>(24000, 0.5f);
  }
  seek_score_player(f.player, 2.0f);
  f.wait(1s);
  EXPECT_EQ(f.position(), 96000u);  // not pulled back to what has arrived
  // The buffer starts at 1 so that the zeros show silence was really written, not just that
  // nothing happened.
  std::vector<float> out(4, 1.0f);
  score_player_output(*f.player.shared, out, 2);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));
  EXPECT_EQ(f.position(), 96000u);
}

TEST(ScorePlayback, OutputFillsEveryChannelAndHoldsWhenStopped) {
  ScorePlayerShared s;
  std::vector<float> out(5, 9.0f);
  score_player_output(s, out, 2);  // nothing rendered yet
  EXPECT_EQ(out, std::vector<float>(5, 0.0f));

  s.samples = std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f};
  s.base = 10;
  s.position = 11;
  // Position 11 less base 10 is index 1, so playing starts at 0.2. Each frame repeats one sample
  // on both channels, and five values make two whole frames and a half one. Three samples are
  // used, which moves the position to 14.
  score_player_output(s, out, 2);  // the shorter last frame takes a sample too
  EXPECT_EQ(out, (std::vector<float>{0.2f, 0.2f, 0.3f, 0.3f, 0.4f}));
  EXPECT_EQ(s.position, 14u);
  score_player_output(s, out, 3);  // past the samples: silence, the position stays
  EXPECT_EQ(out, std::vector<float>(5, 0.0f));
  EXPECT_EQ(s.position, 14u);

  s.position = 10;
  s.muted = true;
  // Muting silences the output but still uses up samples. Five frames are asked for and four
  // samples exist, so the position goes from 10 to 14 and stops there.
  score_player_output(s, out, 1);
  EXPECT_EQ(out, std::vector<float>(5, 0.0f));
  EXPECT_EQ(s.position, 14u);
  s.muted = false;
  s.position = 10;
  s.stopped = true;
  score_player_output(s, out, 1);
  EXPECT_EQ(out, std::vector<float>(5, 0.0f));
  EXPECT_EQ(s.position, 10u);
}

TEST(ScorePlayback, SingleNoteWorker) {
  struct Case {
    float length_secs;
    std::optional<std::uint64_t> pending;
    std::uint64_t samples, position;
  };
  // The violin's release adds 4800 samples to the 24000 of the half second. A seek made before
  // rendering is applied and cleared when the samples arrive, and one beyond the end is cut to the
  // clip's 28800 samples.
  const Case cases[] = {
      {0, std::nullopt, 0, 0},  // an empty clip, complete at once
      {0.5f, std::nullopt, 24000 + 4800, 0},
      {0.5f, 1000, 24000 + 4800, 1000},
      {0.5f, 10'000'000, 24000 + 4800, 24000 + 4800},
  };
  for (const Case& c : cases) {
    ScorePlayback p;
    p.shared->pending_seek = c.pending;
    render_single_note_worker(69, c.length_secs, PI::Violin, kRate, *p.shared);
    EXPECT_EQ(p.shared->samples->size(), c.samples);
    EXPECT_EQ(p.shared->position, c.position);
    EXPECT_FALSE(p.shared->pending_seek);
    EXPECT_TRUE(p.shared->rendered_to_end);
    // Finished means the position has reached the end, which is true at once for the empty clip,
    // where both are 0.
    EXPECT_EQ(score_player_is_finished(p), c.position == c.samples);
  }
}

TEST(ScorePlayback, WorkerStopsOnceThePlayerIsGone) {
  Fixture f(half_note(), 600);
  // Moving the pointer out leaves the player without it, so this variable is the only owner and
  // the worker takes the player to be gone.
  std::shared_ptr<ScorePlayerShared> alone = std::move(f.player.shared);
  render_notes_worker(f.request, alone);  // the only holder: nothing is rendered
  EXPECT_FALSE(alone->samples);
}

TEST(ScorePlayback, TempoAndSpeed) {
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  // Speeds are held between 0.25 and 3, and a speed that is not finite counts as 1.
  const std::pair<float, float> speeds[] = {{0.1f, 0.25f}, {5, 3}, {-inf, 1}, {nan, 1}, {1.5f, 1.5f}};
  for (auto [in, out] : speeds) EXPECT_EQ(clamp_playback_speed(in), out) << in;
  struct Case {
    std::uint16_t bpm;
    float speed;
    std::uint16_t out;
  };
  // The scaled tempo is rounded and held between 30 and 360: 101 × 0.5 = 50.5 gives 51, 200 × 3 =
  // 600 gives 360, and 10 gives 30.
  const Case cases[] = {{80, 2.0f, 160}, {200, 3.0f, 360}, {100, nan, 100}, {10, 1.0f, 30}, {101, 0.5f, 51}};
  for (const Case& c : cases) EXPECT_EQ(scaled_bpm(c.bpm, c.speed), c.out) << c.bpm << " " << c.speed;
}

TEST(ScorePlayback, FirstPlayableBar) {
  // Page 0 holds bars 1 and 2, page 1 nothing, page 2 bar 3.
  std::vector<score_reader::PageNotation> pages(3);
  for (std::size_t p : {0u, 2u}) {
    pages[p].staves.push_back({0.1f, 0.14f, 0.1f, 0.9f, 0, {}});
    for (int k = 0; k < (p == 0 ? 2 : 1); ++k) {
      score_reader::Measure m;
      m.x0 = 0.1f + 0.1f * k;
      m.x1 = m.x0 + 0.1f;
      // The music is present but holds only its defaults, and that is enough for a bar to be
      // found.
      m.music = score_reader::MeasureMusic{};
      pages[p].measures.push_back(m);
    }
  }
  // Bars are numbered from 1 through the whole piece and the search runs forward, so empty page 1
  // gives bar 3 from page 2. Page 3 lies past the last page and gives nothing.
  EXPECT_EQ(first_playable_bar_from(pages, 0), 1u);
  EXPECT_EQ(first_playable_bar_from(pages, 1), 3u);
  EXPECT_EQ(first_playable_bar_from(pages, 2), 3u);
  EXPECT_EQ(first_playable_bar_from(pages, 3), std::nullopt);
  EXPECT_EQ(first_playable_bar_from({}, 0), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::core
