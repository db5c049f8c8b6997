// The page-end aligner and the section follower on hand-made sections: path
// costs and confidence, the page turn's timing and what keeps it back.
#include "tolvarine/core/listening/aligner.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "sections.hpp"

namespace tolvarine::core::listening {
namespace {

using test::heard;
using test::kScale;
using test::melody;

// Notes heard at (seconds, pitch), the aligner checked every hundredth of
// a second from each to the next (two seconds after the last): when it
// first turned, if it did.
std::optional<double> first_turn(Aligner& a, const std::vector<std::pair<double, float>>& played) {
  for (std::size_t i = 0; i < played.size(); ++i) {
    a.align(heard(played[i].first, played[i].second));
    const double until = i + 1 < played.size() ? played[i + 1].first : played[i].first + 2;
    for (double t = played[i].first; t < until; t += 0.01)
      if (a.check(t).kind == AlignVerdict::Kind::Turn) return t;
  }
  return std::nullopt;
}

TEST(Aligner, EntryCostsAndConfidenceOfTheFirstMatches) {
  const Section s = melody({60, 62, 64, 65}, Section::PageTurn, 1, 4);
  Aligner first(s, 1, 0, 0.82f);
  first.align(heard(0, 60));
  ASSERT_TRUE(first.row()[0]);
  EXPECT_EQ(first.row()[0]->cost, 0.0f);
  EXPECT_FLOAT_EQ(first.row()[0]->confidence, 0.3f);

  Aligner late(s, 1, 0, 0.82f);
  late.align(heard(0, 65));  // entering at the fourth event costs 2 more than at the first
  EXPECT_FLOAT_EQ(late.row()[3]->cost - late.start_cell().cost, 2.0f - 0.5f);

  // Matches in a row: 0.3, 0.51, 0.657, then 0.83193 with the fifth.
  Aligner run(melody({60, 62, 64, 65, 67, 69}, Section::PageTurn, 1, 6), 1, 0, 0.82f);
  const float expected[] = {0.3f, 0.51f, 0.657f, 0.7599f, 0.83193f};
  for (int i = 0; i < 5; ++i) {
    run.align(heard(i * 0.5, kScale[i]));
    const auto p = run.best_position();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->index, std::size_t(i));
    EXPECT_NEAR(p->confidence, expected[i], 1e-4);
  }
}

TEST(Aligner, ARepeatedAttackStaysOnItsEvent) {
  Aligner a(melody({60, 62, 64, 65}, Section::PageTurn, 1, 4), 1, 0, 0.82f);
  a.align(heard(0, 60));
  a.align(heard(0.5, 62));
  const AlignCell before = *a.row()[1];
  const float gap = a.start_cell().cost - before.cost;
  a.align(heard(0.7, 62));
  const auto p = a.best_position();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->index, 1u);
  EXPECT_EQ(p->streak, before.streak);
  // Staying costs 0.25 where waiting before the section costs 0.5.
  EXPECT_FLOAT_EQ(a.start_cell().cost - a.row()[1]->cost, gap + 0.5f - 0.25f);
}

TEST(Aligner, TurnsLeadBeatsBeforeTheEndOnceTheClosingSystemIsHeard) {
  // Eight beats, the last four on the closing system; played at 0.5 s a beat.
  const Section s = melody({60, 62, 64, 65, 67, 69, 71, 72}, Section::PageTurn, 3, 4);
  Aligner a(s, 1.0, 0, 0.82f);
  std::optional<double> turned;
  for (int i = 0; i < 8 && !turned; ++i) {
    a.align(heard(i * 0.5, kScale[i]));
    for (double t = i * 0.5; t < i * 0.5 + 0.5 && !turned; t += 0.01) {
      const AlignVerdict v = a.check(t);
      if (v.kind == AlignVerdict::Kind::Turn) {
        EXPECT_EQ(v.target, 3u);
        turned = t;
      }
    }
  }
  // The last match must be on the closing system with a streak of three and
  // the turn comes one beat before the section's end (beat 8 at 4.0 s).
  ASSERT_TRUE(turned);
  EXPECT_NEAR(*turned, 3.5, 0.011);
  EXPECT_TRUE(a.finished());
  EXPECT_EQ(a.check(4.0).kind, AlignVerdict::Kind::None);
}

TEST(Aligner, ALongLastNoteTurnsWhenItIsHeardNeverBefore) {
  // Six quarters, then a whole note closing the page: the turn a beat before
  // the end would come three beats into the held note. It comes when the
  // note is heard; a last note that goes unheard turns half a beat after it
  // was due, never before it.
  Section s = melody({60, 62, 64, 65, 67, 69, 71}, Section::PageTurn, 1, 5);
  s.events.back().duration_beats = 4;
  s.end_beat = 10;
  const auto turn_time = [&](bool last_heard) {
    Aligner a(s, 1.0, 0, 0.82f);
    for (int i = 0; i < 7; ++i) {
      if (i < 6 || last_heard) a.align(heard(i * 0.5, kScale[i]));
      for (double t = i * 0.5; t < i * 0.5 + (i < 6 ? 0.5 : 2.0); t += 0.01)
        if (a.check(t).kind == AlignVerdict::Kind::Turn) return t;
    }
    return -1.0;
  };
  EXPECT_NEAR(turn_time(true), 3.0, 0.011);
  EXPECT_NEAR(turn_time(false), 3.25, 0.011);
}

TEST(Aligner, AShortLastNoteTurnsWhenItIsHeard) {
  // Seven quarters, then an eighth closing the page (a gigue's last bar):
  // at the default lead of a beat the turn would come half a beat into
  // the quarter before the last note, while the player still reads the
  // last. It comes when the last note is heard, or half a beat after it
  // was due when that note goes unheard; a lead of two beats, a player's
  // choice to see the next page sooner, still turns at its point.
  Section s = melody({60, 62, 64, 65, 67, 69, 71, 72}, Section::PageTurn, 1, 6);
  s.events.back().duration_beats = 0.5;
  s.end_beat = 7.5;
  struct Case {
    double lead;
    bool last_heard;
    double turn;  // seconds; the last note is played at 3.5
  };
  for (const Case& c : {Case{1.0, true, 3.5}, Case{1.0, false, 3.75}, Case{2.0, true, 2.75}, Case{2.0, false, 2.75}}) {
    Aligner a(s, c.lead, 0, 0.82f);
    double turned = -1;
    for (int i = 0; i < 8 && turned < 0; ++i) {
      if (i < 7 || c.last_heard) a.align(heard(i * 0.5, kScale[i]));
      for (double t = i * 0.5; t < i * 0.5 + (i < 7 ? 0.5 : 2.0) && turned < 0; t += 0.01)
        if (a.check(t).kind == AlignVerdict::Kind::Turn) turned = t;
    }
    EXPECT_NEAR(turned, c.turn, 0.011) << "lead " << c.lead << (c.last_heard ? ", last heard" : ", last unheard");
  }
}

TEST(Aligner, AnAttackHeardUnderItsNoteDoesNotRunToTheLastNote) {
  // The page closes A G F E | F held. A singer's F before the last is heard
  // first a step under, as E, and a tenth of a second later as F: E then F
  // matched as the last two notes come far too fast for their written beat,
  // so the page waits for the E and F that follow, and turns on the last.
  Section s = melody({60, 62, 64, 65, 69, 67, 65, 64, 65}, Section::PageTurn, 1, 5);
  s.events.back().duration_beats = 4;
  s.end_beat = 12;
  Aligner a(s, 1.0, 0, 0.82f);
  const auto turned = first_turn(
      a, {{0, 60}, {0.5, 62}, {1.0, 64}, {1.5, 65}, {2.0, 69}, {2.5, 67}, {3.0, 64}, {3.1, 65}, {3.5, 64}, {4.0, 65}});
  ASSERT_TRUE(turned);
  EXPECT_NEAR(*turned, 4.0, 0.011);
}

// A page closing on the notes `before` and then a run at `pitch`, its
// events at `beats` with `lengths`, at 0.5 s a beat; each case hears the
// notes before a beat apart from 0 and that pitch at `heard`, and the page
// turns within [earliest, latest].
struct RunCase {
  const char* what;
  std::vector<double> heard;  // when the run's pitch was heard
  double earliest, latest;    // the turn, seconds
};

void expect_run_turns(const std::vector<std::uint8_t>& before, std::uint8_t pitch, const std::vector<double>& beats,
                      const std::vector<double>& lengths, double end_beat, const std::vector<RunCase>& cases) {
  std::vector<std::uint8_t> pitches = before;
  pitches.resize(beats.size(), pitch);
  Section s = melody(pitches, Section::PageTurn, 1, pitches.size());
  for (std::size_t i = 0; i < s.events.size(); ++i) {
    s.events[i].start_beat = beats[i];
    s.events[i].duration_beats = lengths[i];
  }
  s.end_beat = end_beat;
  for (const RunCase& c : cases) {
    Aligner a(s, 1.0, 0, 0.82f);
    std::vector<std::pair<double, float>> played;
    for (std::size_t i = 0; i < before.size(); ++i) played.emplace_back(0.5 * static_cast<double>(i), before[i]);
    for (const double t : c.heard) played.emplace_back(t, pitch);
    const auto turned = first_turn(a, played);
    ASSERT_TRUE(turned) << c.what;
    EXPECT_GE(*turned, c.earliest - 1e-9) << c.what;
    EXPECT_LE(*turned, c.latest) << c.what;
  }
}

TEST(Aligner, APageClosingOnOnePitchThreeTimesTurnsOnTheLast) {
  // The page closes F G A-flat, then B-flat4 as a half, a quarter and a
  // dotted half: the B-flats start at 1.5, 2.5 and 3.0. A bowed note held
  // at one pitch may be heard to start again in its middle, and a note
  // bowed again may be heard twice as it starts: either runs the path on
  // to the last B-flat a note early. The page turns when the last is
  // heard, or half a beat after it was due when it goes unheard, never on
  // the B-flat before it.
  expect_run_turns({65, 67, 68}, 70, {0, 1, 2, 3, 5, 6}, {1, 1, 1, 2, 1, 3}, 9,
                   {
                       {"each heard once", {1.5, 2.5, 3.0}, 3.0, 3.011},
                       {"a start heard within the half note", {1.5, 2.0, 2.5, 3.0}, 3.0, 3.011},
                       {"the quarter heard twice", {1.5, 2.5, 2.62, 3.0}, 3.0, 3.011},
                       {"the last unheard", {1.5, 2.5}, 3.25, 3.261},
                       {"a start within the half note, the last unheard", {1.5, 2.0, 2.5}, 3.0, 3.4},
                   });
}

TEST(Aligner, APageClosingOnOnePitchTwiceTurnsOnTheSecond) {
  // The page closes F G A-flat B-flat C, then A4 as a dotted quarter and a
  // dotted eighth (a jig's last bar): the As start at 2.5 and 3.25. The
  // held A, bowed or ringing, may be heard to start again late in it, a
  // tenth of a second before the second is struck: the page turns when
  // the second is heard, or half a beat after it was due when it goes
  // unheard, never at a start heard within the first.
  expect_run_turns({65, 67, 68, 70, 72}, 69, {0, 1, 2, 3, 4, 5, 6.5}, {1, 1, 1, 1, 1, 1.5, 0.75}, 7.25,
                   {
                       {"each heard once", {2.5, 3.25}, 3.25, 3.261},
                       {"a start heard late in the held note", {2.5, 3.14, 3.25}, 3.25, 3.261},
                       {"the last unheard", {2.5}, 3.5, 3.511},
                       {"a start late in the held note, the last unheard", {2.5, 3.14}, 3.25, 3.6},
                   });
}

TEST(Aligner, AFollowerLockOnTheLastOfARunIsTakenWhereTheNotesBetweenWentUnheard) {
  // The page closes F G B, then A4 as a quarter, two eighths and a dotted
  // quarter (beats of a quarter, 0.5 s each): the As start at 3, 4, 4.5
  // and 5, the first heard at 1.5 s. An accordion's reed sounds on between
  // notes struck again, and the notes between may go unheard: a lock on
  // the last A is that note no sooner than the notes between could have
  // gone by. Where the hearings leave only the last untaken, their own
  // timing decides; nor is a run of two taken so.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> pitches;
    std::vector<double> beats;
    std::vector<double> heard;  // the run's pitch, seconds
    double lock;                // the follower's lock on the last note
    bool taken;
  };
  const std::vector<std::uint8_t> run = {65, 67, 71, 69, 69, 69, 69};
  const std::vector<double> beats = {0, 1, 2, 3, 4, 4.5, 5};
  for (const Case& c : {
           Case{"the notes between unheard, the last when due", run, beats, {1.5, 2.5}, 2.5, true},
           Case{"the notes between unheard, the last a little soon", run, beats, {1.5, 2.3}, 2.3, true},
           Case{"the lock sooner than the notes between could go by", run, beats, {1.5, 2.2}, 2.2, false},
           Case{"all but the last heard", run, beats, {1.5, 2.0, 2.25, 2.5}, 2.5, false},
           Case{"a run of two", {65, 67, 71, 72, 69, 69}, {0, 1, 2, 3, 4, 5}, {2.0, 2.5}, 2.5, false},
       }) {
    Section s = melody(c.pitches, Section::PageTurn, 1, c.pitches.size());
    for (std::size_t i = 0; i < s.events.size(); ++i) s.events[i].start_beat = c.beats[i];
    s.end_beat = c.beats.back() + 1.5;
    Aligner a(s, 1.0, 0, 0.82f);
    for (const double t : c.heard) a.align(heard(t, 69));
    const std::size_t entry = a.closing_run_first();
    EXPECT_EQ(a.closing_run_last_at(entry, c.heard.front(), 0.5, c.lock), c.taken) << c.what;
  }
}

TEST(Aligner, AFollowerEntryIntoAPairIsCountedFromItsPitchHeard) {
  // The page closes F G A-flat B-flat C, then A4 as a dotted quarter and a
  // dotted eighth (0.5 s a beat): the As start at 2.5 and 3.25. A follower
  // may lock on the first A from a start at another pitch (a chord of a
  // voice's partials) a note before the singer gets there: the A heard then
  // is the first, not the second, and the second is not due from the lock.
  // The run ends when the second is heard, or half a beat after it was due
  // (at the path's tempo, 0.52 s a beat once the first is heard late) from
  // the first heard at or just after the lock; never from a lock the first
  // was not heard at.
  struct Case {
    const char* what;
    std::vector<double> heard;  // the run's pitch, seconds
    double lock;                // the follower's lock on the first A
    std::optional<double> ends;
  };
  const std::vector<std::uint8_t> pitches = {65, 67, 68, 70, 72, 69, 69};
  const std::vector<double> beats = {0, 1, 2, 3, 4, 5, 6.5};
  for (const Case& c : {
           Case{"each heard, the lock on the first", {2.5, 3.25}, 2.5, 3.25},
           Case{"the first heard just after the lock, the last unheard", {2.6}, 2.5, 3.64},
           Case{"the lock a note early, the first heard when sung", {2.5}, 1.5, std::nullopt},
           Case{"the lock a note early, the run unheard", {}, 1.5, std::nullopt},
       }) {
    Section s = melody(pitches, Section::PageTurn, 1, pitches.size());
    for (std::size_t i = 0; i < s.events.size(); ++i) s.events[i].start_beat = beats[i];
    s.end_beat = 7.25;
    Aligner a(s, 1.0, 0, 0.82f);
    for (std::size_t i = 0; i < 5; ++i) a.align(heard(0.5 * static_cast<double>(i), pitches[i]));
    std::optional<double> ended;
    std::size_t fed = 0;
    for (double now = c.lock; now < c.lock + 3 && !ended; now += 0.01) {
      for (; fed < c.heard.size() && c.heard[fed] <= now; ++fed) a.align(heard(c.heard[fed], 69));
      if (a.closing_run_heard(a.closing_run_first(), c.lock, 0.5, now)) ended = now;
    }
    EXPECT_EQ(ended.has_value(), c.ends.has_value()) << c.what;
    if (ended && c.ends) {
      EXPECT_NEAR(*ended, *c.ends, 0.015) << c.what;
    }
  }
}

TEST(Aligner, NoTurnWithoutTempoConfidenceOrEvents) {
  // A wrong piece: nothing matches, nothing turns.
  Aligner wrong(melody({60, 62, 64, 65, 67, 69, 71, 72}, Section::PageTurn, 1, 4), 1.0, 0, 0.82f);
  for (int i = 0; i < 16; ++i) {
    wrong.align(heard(i * 0.5, 49 + (i * 5) % 7));
    EXPECT_EQ(wrong.check(i * 0.5 + 0.25).kind, AlignVerdict::Kind::None);
  }
  Aligner empty(Section{}, 1.0, 0, 0.82f);
  empty.align(heard(0, 60));
  EXPECT_FALSE(empty.best_position());
  EXPECT_EQ(empty.check(1).kind, AlignVerdict::Kind::None);
}

TEST(FollowState, LocksOnMatchedBarsAndWalksItsSections) {
  std::vector<Section> sections = {melody({60, 62, 64, 65}, Section::SamePages, 0, 4),
                                   melody({67, 69, 71, 72}, Section::PieceEnd, 0, 4)};
  for (ScoreEvent& e : sections[1].events) e.key_index += 1;
  FollowState f(sections);
  f.step(heard(0, 60));
  EXPECT_FALSE(f.last_position());  // one match is not yet confident
  f.step(heard(0.5, 62));
  f.step(heard(1.0, 64));
  ASSERT_TRUE(f.last_position());
  EXPECT_EQ(f.last_position()->key_index, 1u);
  f.step(heard(1.5, 65));
  EXPECT_EQ(f.section_index(), 1u);  // the first section was heard to its end
  for (int i = 0; i < 3; ++i) f.step(heard(2.0 + 0.5 * i, kScale[4 + i]));
  ASSERT_TRUE(f.last_position());
  EXPECT_EQ(f.last_position()->key_index, 2u);
}

}  // namespace
}  // namespace tolvarine::core::listening
