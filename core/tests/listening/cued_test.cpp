// Following after a count-in: locking, the tempo learnt from the locks, a
// player an octave off, pauses, and the cursor between notes.
#include "tolvarine/core/listening/cued.hpp"

#include <gtest/gtest.h>

#include "sections.hpp"

namespace tolvarine::core::listening {
namespace {

using test::heard;
using test::kScale;

CuedFollower scale_follower(double start = 2.0, double spb = 0.5) {
  return CuedFollower(test::cued(test::melody(kScale, Section::PieceEnd, 0, 4)), start, spb);
}

TEST(CuedFollower, IgnoresTheCountInAndLocksOnTheFirstNote) {
  CuedFollower f = scale_follower();
  f.step(heard(1.8, 60));  // more than a quarter beat before the start
  EXPECT_FALSE(f.locked());
  EXPECT_EQ(f.last_onset_time(), 2.0);
  f.step(heard(2.0, 60));
  EXPECT_TRUE(f.locked());
  EXPECT_EQ(f.lock_index(), 0u);
  EXPECT_EQ(f.lock_time(), 2.0);
}

TEST(CuedFollower, LearnsTheTempoFromItsLocks) {
  struct Case {
    double played;
    double learnt;
  };
  // Nominal 0.5 s a beat; the fit is clamped to 0.5 / 1.35 .. 0.5 x 1.35.
  for (const Case c : {Case{0.6, 0.53}, Case{0.8, 0.5525}}) {
    CuedFollower f = scale_follower();
    for (int i = 0; i < 5; ++i) {
      f.step(heard(2.0 + c.played * i, kScale[i]));
      ASSERT_TRUE(f.locked());
      ASSERT_EQ(f.lock_index(), std::size_t(i)) << c.played;
    }
    EXPECT_NEAR(f.seconds_per_beat(), c.learnt, 1e-9) << c.played;
  }
}

TEST(CuedFollower, APlayerAnOctaveUpIsHeardAnOctaveDown) {
  CuedFollower f = scale_follower();
  for (int i = 0; i < 8; ++i) f.step(heard(2.0 + 0.5 * i, kScale[i] + 12));
  EXPECT_EQ(f.transpose(), 12);
  EXPECT_TRUE(f.locked());
  EXPECT_EQ(f.lock_index(), 7u);
}

TEST(CuedFollower, APauseMovesTheLockByAllButOneBeat) {
  CuedFollower f = scale_follower();
  for (int i = 0; i < 3; ++i) f.step(heard(2.0 + 0.5 * i, kScale[i]));
  const double lock_time = f.lock_time();
  EXPECT_FALSE(f.resume_check(3.0 + 1.4));  // under three beats: no pause
  EXPECT_TRUE(f.resume_check(3.0 + 2.0));   // four beats after the last note
  EXPECT_NEAR(f.lock_time(), lock_time + 1.5, 1e-9);

  // A whole note held for its four beats is no pause; two beats more are.
  Section whole = test::melody({60, 62, 64, 65}, Section::PieceEnd, 0, 4);
  whole.events[1].duration_beats = 4;
  whole.events[2].start_beat = 5;
  whole.events[3].start_beat = 6;
  whole.end_beat = 7;
  CuedFollower held(test::cued(whole), 2.0, 0.5);
  held.step(heard(2.0, 60));
  held.step(heard(2.5, 62));
  EXPECT_FALSE(held.resume_check(2.5 + 2.9));
  EXPECT_TRUE(held.resume_check(2.5 + 3.1));
  EXPECT_NEAR(held.lock_time(), 2.5 + 3.1 - 2.0, 1e-9);
}

TEST(CuedFollower, FindsThePlayerAgainAfterASkipOrARepeat) {
  // A melody of six bars that does not repeat itself; the player skips bar
  // 3, or plays bar 3 twice, at one note a beat (0.5 s). Within four notes
  // of the jump the follower is locked where the player is, and stays.
  const std::vector<std::uint8_t> tune = {60, 64, 62, 65, 67, 64, 69, 65, 71, 67, 72, 69,
                                          74, 71, 76, 72, 77, 74, 79, 76, 81, 77, 83, 79};
  struct Case {
    const char* name;
    std::vector<std::size_t> played;  // event indices in the order played
    std::size_t jump;                 // the first note played after the jump
  };
  std::vector<std::size_t> skip, repeat;
  for (std::size_t i = 0; i < tune.size(); ++i)
    if (i < 8 || i >= 12) skip.push_back(i);
  for (std::size_t i = 0; i < 12; ++i) repeat.push_back(i);
  for (std::size_t i = 8; i < tune.size(); ++i) repeat.push_back(i);
  for (const Case& c : {Case{"skip", skip, 8}, Case{"repeat", repeat, 12}}) {
    CuedFollower f(test::cued(test::melody(tune, Section::PieceEnd, 0, 4)), 1.0, 0.5);
    for (std::size_t k = 0; k < c.played.size(); ++k) {
      const double t = 1.0 + 0.5 * static_cast<double>(k);
      f.step(heard(t, tune[c.played[k]]));
      f.cursor_update(t + 0.05);
      if (k >= c.jump + 3) {
        EXPECT_TRUE(f.locked()) << c.name << " note " << k;
        EXPECT_EQ(f.lock_index(), c.played[k]) << c.name << " note " << k;
        EXPECT_NEAR(f.cursor_beat(), static_cast<double>(c.played[k]), 1.0) << c.name << " note " << k;
      }
    }
  }
}

TEST(CuedFollower, TheCursorWaitsForTheNextNoteAndIsGoneAfterFourSeconds) {
  CuedFollower f = scale_follower();
  f.step(heard(2.0, 60));
  f.step(heard(2.5, 62));
  for (double t = 2.5; t < 5.0; t += 0.01) f.cursor_update(t);
  // Beat 2's note is not heard: the beat reckoned from the lock stays before
  // it, the shown cursor at most half a beat ahead of that.
  EXPECT_LT(f.extrapolated_beat(5.0), 2.0);
  EXPECT_GT(f.extrapolated_beat(5.0), 1.99);
  EXPECT_LE(f.cursor_beat(), f.extrapolated_beat(5.0) + 0.5);
  const auto at = f.cursor_position(5.0);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->key_index, 1u);
  EXPECT_FALSE(f.cursor_position(6.6));
  // Before the start the first bar is shown.
  CuedFollower waiting = scale_follower();
  EXPECT_EQ(waiting.cursor_position(1.0)->key_index, 1u);
}

}  // namespace
}  // namespace tolvarine::core::listening
