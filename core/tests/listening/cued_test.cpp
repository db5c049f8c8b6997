// Following after a count-in: locking, the tempo learnt from the locks, a
// player an octave off, pauses, and the cursor between notes.
#include "tolvarine/core/listening/cued.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "sections.hpp"

namespace tolvarine::core::listening {
namespace {

using test::heard;
using test::kScale;

// A tune of single notes (pitch, beat), each held to the next, four beats
// a bar.
using Tune = std::vector<std::pair<std::uint8_t, double>>;
Section tune_section(const Tune& tune, double end) {
  Section s;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    const double next = i + 1 < tune.size() ? tune[i + 1].second : end;
    s.events.push_back(
        {{tune[i].first}, tune[i].second, next - tune[i].second, std::uint64_t(tune[i].second / 4) + 1, false});
  }
  s.end_beat = end;
  return s;
}

// The first bars of the violin and of the voice pieces.
const Tune kViolinBars = {{67, 0},  {69, 1},  {71, 2},  {72, 3},  {74, 4},  {71, 6},  {67, 7},  {69, 8},  {72, 9},
                          {76, 10}, {74, 11}, {71, 12}, {76, 16}, {74, 17}, {72, 18}, {71, 19}, {69, 20}, {71, 21},
                          {72, 22}, {74, 23}, {76, 24}, {78, 28}, {76, 29}, {74, 30}, {72, 31}, {71, 32}, {74, 34}};
const Tune kVoiceBars = {{67, 0},  {67, 1},  {67, 2},  {67, 3},  {69, 4},  {72, 8},  {71, 10}, {69, 11},
                         {67, 12}, {64, 16}, {65, 18}, {67, 19}, {69, 20}, {67, 22}, {65, 24}, {64, 26}};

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

TEST(CuedFollower, ALongNoteHeldAfterASkipIsNoPause) {
  // The voice piece's first bars, one beat a second: the player skips bar
  // 3 and holds bar 4's whole note, which the follower has not yet taken
  // for that note (the half note it expected next is another). Its four
  // beats are no pause; six beats more than the note are.
  const Section s = tune_section(kVoiceBars, 28);
  CuedFollower f(test::cued(s), 1.0, 1.0);
  for (std::size_t i = 0; i < 5; ++i) f.step(test::heard(1.0 + static_cast<double>(i), kVoiceBars[i].first));
  ASSERT_EQ(f.lock_index(), 4u);
  f.step(test::heard(9.0, 67));  // bar 4, after the whole note of bar 2
  EXPECT_FALSE(f.resume_check(9.0 + 4.5));
  EXPECT_TRUE(f.resume_check(9.0 + 6.5));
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

TEST(CuedFollower, FindsABarPlayedAgainThoughTheOtherPassOfARepeatHasIt) {
  // Six bars played twice through a repeat, then two bars more; in the
  // second pass the player plays its fifth bar twice. The same bar a pass
  // before fits the notes as well, but lies six bars farther from where
  // the player is expected: within four notes of the repeat the follower
  // is locked where the player is, on the second pass.
  const std::vector<std::uint8_t> pass = {60, 64, 62, 65, 67, 64, 69, 65, 71, 67, 72, 69,
                                          74, 71, 76, 72, 77, 74, 79, 76, 81, 77, 83, 79};
  std::vector<std::uint8_t> tune = pass;
  tune.insert(tune.end(), pass.begin(), pass.end());
  for (const std::uint8_t p : {84, 86, 88, 89, 91, 89, 88, 86}) tune.push_back(p);
  std::vector<std::size_t> played;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    played.push_back(i);
    if (i == 24 + 19)
      for (std::size_t k = 24 + 16; k <= i; ++k) played.push_back(k);  // bar 5 of the second pass again
  }
  CuedFollower f(test::cued(test::melody(tune, Section::PieceEnd, 0, 4)), 1.0, 0.5);
  for (std::size_t k = 0; k < played.size(); ++k) {
    const double t = 1.0 + 0.5 * static_cast<double>(k);
    f.step(heard(t, tune[played[k]]));
    f.cursor_update(t + 0.05);
    if (k >= 24 + 20 + 4) {
      EXPECT_TRUE(f.locked()) << "note " << k;
      EXPECT_EQ(f.lock_index(), played[k]) << "note " << k;
    }
  }
}

TEST(CuedFollower, FindsThePlayerAgainAfterSkippingABar) {
  // Four beats a bar, one a second; the player skips bar 3 and lands on
  // bar 4's whole note. Where the notes fit and how long each is held both
  // tell where the player is: from the `after`-th note after the landing
  // the follower is locked on the note played, and stays.
  //  - the violin piece's first two systems: bar 5 begins with the notes
  //    that end bar 3;
  //  - the voice piece's first bars: bar 2 is a whole note too, and the
  //    note after the landing comes as long after the note before the skip
  //    as that note is held.
  struct Case {
    const char* name;
    Tune tune;
    double end;
    std::size_t after;
  };
  const Case cases[] = {
      {"violin", kViolinBars, 36, 2},
      {"voice", kVoiceBars, 28, 2},
  };
  for (const Case& c : cases) {
    const Tune& tune = c.tune;
    const Section s = tune_section(tune, c.end);
    CuedFollower f(test::cued(s), 1.0, 1.0);
    double performed = 0;
    for (std::size_t i = 0, heard = 0; i < tune.size(); ++i) {
      if (tune[i].second >= 8 && tune[i].second < 12) continue;  // bar 3
      const double t = 1.0 + performed;
      f.step(test::heard(t, tune[i].first));
      f.cursor_update(t + 0.05);
      performed += s.events[i].duration_beats;
      if (tune[i].second >= 12 && ++heard >= c.after) {
        EXPECT_TRUE(f.locked()) << c.name << " beat " << tune[i].second;
        EXPECT_EQ(f.lock_index(), i) << c.name << " beat " << tune[i].second;
      }
    }
  }
}

// The voice piece's first bars sung one beat a second with bar 3 skipped,
// each note heard at its own pitch after what `before` hears ahead of it:
// after the note on beat `from` the follower is locked on each note sung.
void sing_skipping_bar_3(const char* name, const std::function<void(CuedFollower&, double, double)>& before,
                         double from) {
  const Section s = tune_section(kVoiceBars, 28);
  CuedFollower f(test::cued(s), 1.0, 1.0);
  double t = 1.0;
  for (std::size_t i = 0; i < kVoiceBars.size(); ++i) {
    const auto [pitch, beat] = kVoiceBars[i];
    if (beat >= 8 && beat < 12) continue;  // bar 3
    before(f, t, beat);
    f.step(test::heard(t, pitch));
    f.cursor_update(t + 0.05);
    if (beat > from) {
      EXPECT_TRUE(f.locked()) << name << " beat " << beat;
      EXPECT_EQ(f.lock_index(), i) << name << " beat " << beat;
    }
    t += s.events[i].duration_beats;
  }
}

TEST(CuedFollower, FindsThePlayerAgainAfterASkipOntoANoteWhoseAttackIsHeardTwice) {
  // The voice piece's first bars, one beat a second, bar 3 skipped: bar
  // 4's whole note is heard twice as it starts, first at another pitch
  // (as a singer slides into it most of a semitone sharp, the whole note
  // before still ringing, or a low thud), then at its own. From the note
  // after it the follower is locked on the note sung.
  struct Case {
    const char* name;
    float first;   // the pitch first heard
    double early;  // how long before the note's own pitch
  };
  for (const Case c : {Case{"sliding", 67.7f, 0.11}, Case{"ringing", 69.0f, 0.15}, Case{"thud", 50.0f, 0.06}}) {
    sing_skipping_bar_3(
        c.name,
        [&](CuedFollower& f, double t, double beat) {
          if (beat == 12) f.step(test::heard(t - c.early, c.first));
        },
        12);
  }
}

TEST(CuedFollower, ANoteWhoseAttackSettlesOnItsPitchIsHeardOnceAtThatPitch) {
  // The voice piece's first bars, one beat a second, bar 3 skipped, as a
  // singer's attacks are heard: the landing on bar 4's whole note heard
  // sharp and then at its own pitch, then bar 5's E4 heard first at
  // another pitch (sharp enough to be an F4, or as the two notes either
  // side of it) and a little later at its own. The note is heard once, at
  // its own pitch: from the note after the E4 the follower is locked on the
  // note sung.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> first;  // the notes first heard (one: its pitch, a quarter tone up)
    double early;                     // how long before the note's own pitch
  };
  for (const Case& c :
       {Case{"sharp", {64}, 0.18}, Case{"sharp, settling late", {64}, 0.25}, Case{"either side", {63, 65}, 0.06}}) {
    sing_skipping_bar_3(
        c.name,
        [&](CuedFollower& f, double t, double beat) {
          if (beat == 12) f.step(test::heard(t - 0.15, 67.6f));
          if (beat == 16) {
            OnsetEvent e = test::heard(t - c.early, c.first.front() + 0.6f);
            if (c.first.size() >= 2) e.notes = make_note_set(c.first);
            f.step(e);
          }
        },
        16);
  }
}

TEST(CuedFollower, FindsThePlayerAgainAfterARepeatWhoseAttacksAreHeardTwice) {
  // The violin piece's first bars (one beat a second) with bar 5 played
  // twice, every other note from the repeat on with a low thud heard
  // 0.15 s before it, as a bowed attack often is: from the fifth note of
  // the repeat the follower is locked on the note played.
  const Tune& tune = kViolinBars;
  const Section s = tune_section(tune, 36);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    order.push_back(i);
    if (tune[i].second == 19)
      for (std::size_t k = 12; k <= i; ++k) order.push_back(k);  // bar 5 again
  }
  CuedFollower f(test::cued(s), 1.0, 1.0);
  double t = 1.0;
  for (std::size_t n = 0; n < order.size(); ++n) {
    const std::size_t i = order[n];
    if (n >= 16 && n % 2 == 0) f.step(test::heard(t - 0.15, 55));
    f.step(test::heard(t, tune[i].first));
    f.cursor_update(t + 0.05);
    t += s.events[i].duration_beats;
    if (n >= 16 + 4) {
      EXPECT_TRUE(f.locked()) << "note " << n;
      EXPECT_EQ(f.lock_index(), i) << "note " << n;
    }
  }
}

TEST(CuedFollower, FindsASingerWhoSkipsOntoLongNotesByHowLongTheyAreHeld) {
  // The voice piece's first bars at about one beat a second with bar 3
  // skipped, as the note start detector heard a take of it: the landing on
  // bar 4's whole note after a low thud, then bar 5's half note E4 a little
  // sharp. The notes heard fit the bars after the skip, and nearly as well
  // bars two on (a half note and a quarter before an E4), where the whole
  // notes would be half notes held twice as long: how long they were held
  // tells them apart. The follower is on the E4 once it is heard.
  const std::pair<double, float> heard[] = {{3.498, 67.42f}, {4.590, 66.99f},  {5.633, 67.00f},  {6.605, 67.36f},
                                            {7.437, 69.03f}, {11.066, 50.02f}, {11.125, 67.00f}, {15.014, 64.45f}};
  CuedFollower f(test::cued(tune_section(kVoiceBars, 28)), 3.5, 1.0);
  for (const auto& [t, pitch] : heard) {
    f.step(test::heard(t, pitch));
    f.cursor_update(t + 0.05);
  }
  EXPECT_TRUE(f.locked());
  EXPECT_EQ(f.lock_beat(), 16.0);
}

TEST(CuedFollower, ANoteHeardThreeTimesAndOneHeardTwiceSharpThenFlatMoveTheFollowerNowhere) {
  // The violin piece from its fifth bar (here beat 0) to its fourteenth, as
  // the note start detector heard a take of it at about 0.64 s a beat: the
  // F sharp 5 on beat 8 heard three times as it starts, over the E5 before
  // (a run of 78, 76, 74 lies at beat 17 too), then the B4 on beat 12 heard
  // twice, a little sharp and then flat. The follower stays with the
  // player, beat by beat, and never moves on to the run at beat 17 nor to
  // the G5 at beat 34 after beat 16's G5.
  const Tune tune = {{76, 0},  {74, 1},  {72, 2},  {71, 3},  {69, 4},  {71, 4.5}, {72, 5},  {74, 5.5}, {76, 6},
                     {78, 8},  {76, 9},  {74, 10}, {72, 11}, {71, 12}, {74, 14},  {79, 16}, {78, 17},  {76, 18},
                     {74, 19}, {72, 20}, {76, 21}, {79, 22}, {76, 23}, {74, 24},  {71, 25}, {69, 26},  {66, 27},
                     {67, 28}, {71, 32}, {74, 33}, {79, 34}, {74, 35}, {72, 36}};
  struct Heard {
    double time;
    float pitch;
    std::vector<std::uint8_t> chord;
    double beat;  // where the follower is locked after it
  };
  const Heard take[] = {{9.501, 76.00f, {}, 0},
                        {10.283, 74.00f, {}, 1},
                        {10.915, 72.00f, {}, 2},
                        {11.586, 71.00f, {}, 3},
                        {12.168, 69.00f, {}, 4},
                        {12.478, 71.00f, {}, 4.5},
                        {12.849, 71.77f, {}, 5},
                        {13.184, 73.92f, {}, 5.5},
                        {13.505, 76.07f, {}, 6},
                        {14.763, 76.00f, {76, 78}, -1},
                        {14.914, 77.83f, {76, 78, 97}, -1},
                        {15.265, 78.06f, {}, -1},
                        {15.375, 76.00f, {}, -1},
                        {16.091, 74.06f, {}, 10},
                        {16.608, 72.00f, {72, 74}, 11},
                        {17.239, 71.48f, {}, 12},
                        {18.266, 70.85f, {}, 12},
                        {18.582, 74.00f, {}, 14},
                        {19.835, 79.00f, {}, 16}};
  CuedFollower f(test::cued(tune_section(tune, 40)), 9.5, 0.64);
  for (const Heard& h : take) {
    OnsetEvent e = test::heard(h.time, h.pitch);
    if (!h.chord.empty()) {
      e.confidence = 0;
      e.notes = make_note_set(h.chord);
    }
    f.step(e);
    f.cursor_update(h.time + 0.05);
    EXPECT_TRUE(f.locked()) << h.time;
    EXPECT_LE(f.lock_beat(), 16.0) << h.time;
    if (h.beat >= 0) {
      EXPECT_EQ(f.lock_beat(), h.beat) << h.time;
    }
  }
}

TEST(CuedFollower, AChordHeardAfterAMelodyNoteNotHeardIsTakenForItsOwnChord) {
  // The piano piece's fifth and sixth bars, a beat a half second, as its
  // note start detector heard a take of them with the tempo still thought
  // 0.6 s a beat: two A minor chords, the A4 after them not heard, then the
  // F major chord that holds that A4 and the C5 after it. The chord matches
  // the A4 as well as its own event, as soon after the last lock: it is
  // taken for its own, so the C5 is heard as the C5.
  Section s;
  const std::vector<std::uint8_t> a_minor = {57, 60, 64}, f_major = {65, 69, 72}, g_major = {55, 59, 62};
  s.events = {{a_minor, 0, 1, 1, false}, {a_minor, 1, 1, 1, false}, {{69}, 2, 1, 1, false},
              {f_major, 3, 2, 2, false}, {{72}, 5, 1, 2, false},    {g_major, 6, 1, 3, false},
              {g_major, 7, 1, 3, false}, {{62}, 8, 1, 3, false}};
  s.end_beat = 9;
  struct Heard {
    double time;
    std::vector<std::uint8_t> chord;
    double beat;  // where the follower is locked after it
  };
  const Heard take[] = {{1.0, a_minor, 0}, {1.5, a_minor, 1}, {2.5, f_major, 3}, {3.5, {72}, 5}, {4.0, g_major, 6}};
  CuedFollower f(test::cued(s), 1.0, 0.6);
  for (const Heard& h : take) {
    OnsetEvent e = test::heard(h.time, h.chord.front());
    if (h.chord.size() >= 2) e.notes = make_note_set(h.chord);
    f.step(e);
    f.cursor_update(h.time + 0.05);
    EXPECT_TRUE(f.locked()) << h.time;
    EXPECT_EQ(f.lock_beat(), h.beat) << h.time;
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

// Without a count-in nothing is known of when or where the player starts,
// nor of the tempo: the follower finds the player where the last notes
// heard fit clearly best around the page shown, and learns the tempo from
// the notes it locks on after that. Here the player starts six seconds in,
// on bar 3 of the violin's first bars, at 0.9 s a beat (far from the
// guessed tempo), or at 0.35 s a beat. The place found at the guessed
// tempo stays unconfirmed until the next two notes lock note by note.
TEST(CuedFollower, WithoutACountInFindsThePlayerAndLearnsTheTempo) {
  const Section s = tune_section(kViolinBars, 36);
  for (const double spb : {0.9, 0.35}) {
    CuedFollower f(test::cued(s), 0.0, 0.0, CuedFollower::Unprompted{});
    EXPECT_TRUE(f.unprompted());
    std::size_t k = 7;  // bar 3's first note
    std::optional<std::size_t> found;
    for (; k < s.events.size(); ++k) {
      const double t = 6.0 + spb * (s.events[k].start_beat - s.events[7].start_beat);
      f.step(heard(t, s.events[k].pitches[0]));
      f.cursor_update(t + 0.05);
      if (!found && f.locked()) {
        found = k;
        EXPECT_TRUE(f.place_unconfirmed()) << spb;
      }
      if (found && k == *found + 2) {
        EXPECT_FALSE(f.place_unconfirmed()) << spb;
      }
      if (k >= 7 + 6) {
        ASSERT_TRUE(f.locked()) << spb << " note " << k;
        EXPECT_EQ(f.lock_index(), k) << spb;
      }
    }
    EXPECT_TRUE(found) << spb;
    EXPECT_NEAR(f.seconds_per_beat(), spb, 0.15 * spb);
  }
}

// A player who plays as written, the follower sure of the place: a note
// start heard where none was played (a G4 between an A4 and an F4 of bar 7)
// makes bar 3, which has that passing G4, fit the last notes heard one note
// better than bar 7 itself. That is no evidence that the player went back
// four bars: the follower stays with the player.
TEST(CuedFollower, APlaceHeldIsNotLeftForOneWhereOneNoteMoreFits) {
  const Tune tune = {{60, 0},  {62, 1},  {64, 2},    {65, 3},  {67, 4},  {72, 5},  {71, 6},  {69, 7},  {74, 8},
                     {72, 9},  {69, 10}, {67, 10.5}, {65, 11}, {76, 12}, {74, 13}, {72, 14}, {71, 15}, {60, 16},
                     {64, 17}, {62, 18}, {59, 19},   {62, 20}, {64, 21}, {65, 22}, {66, 23}, {74, 24}, {72, 25},
                     {69, 26}, {65, 27}, {84, 28},   {83, 29}, {81, 30}, {79, 31}};
  const Section s = tune_section(tune, 32);
  CuedFollower f(test::cued(s), 1.0, 0.5);
  for (std::size_t k = 0; k < s.events.size(); ++k) {
    const double t = 1.0 + 0.5 * s.events[k].start_beat;
    if (s.events[k].start_beat == 27) {
      f.step(heard(t - 0.25, 67));  // the start heard where none was played
      f.cursor_update(t - 0.2);
    }
    f.step(heard(t, s.events[k].pitches[0]));
    f.cursor_update(t + 0.05);
    if (s.events[k].start_beat >= 24) {
      ASSERT_TRUE(f.locked());
      EXPECT_EQ(f.lock_index(), k) << "beat " << s.events[k].start_beat;
      EXPECT_NEAR(f.cursor_beat(), s.events[k].start_beat, 1.0);
    }
  }
  EXPECT_EQ(f.relocations(), 0u);
}

}  // namespace
}  // namespace tolvarine::core::listening
