// The score follower on real playing: a LilyPond score performed here
// through FluidSynth's General MIDI piano with reverb and room noise, at the
// written tempo's -20 % and +20 % and with rubato. The bar being played is
// reported within a beat, every page turns within a second of its last
// note's onset and never before it, the repeated page turns only after its
// second playing, and a wrong piece turns nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "corpus.hpp"
#include "performance.hpp"
#include "score.hpp"
#include "tolvarine/core/listening/tracker.hpp"

namespace tolvarine::core::listening {
namespace {

constexpr double kLeadIn = 1.0;

struct Outcome {
  std::vector<std::pair<std::uint64_t, double>> turns;  // target, input seconds
  std::size_t positions = 0, near = 0;                  // bar reports sampled, within a beat
};

// Plays the audio into a tracker as the acoustic page turn does: the first
// page's anchors, cued following from bar 1 on the count-in, the next
// page's anchors after each turn.
Outcome follow(const std::vector<float>& audio, const CuedNotes& notes, const test::TimeOfBeat& time_of, double beat) {
  const auto& pages = test::follow_score();
  AudioTracker tracker(test::kPerformanceRate, {1.0f, 0.82f, 40, 88});
  auto [sections, page] = build_acoustic_anchors(pages, 0, 1);
  tracker.set_anchors(std::move(sections), page);
  tracker.start_cued_following(notes, kLeadIn, 0.6);  // the count-in at the written tempo
  Outcome run;
  std::vector<TrackerOutput> out;
  const std::size_t block = 1024;
  double next_sample = kLeadIn + 0.5;
  for (std::size_t at = 0; at < audio.size(); at += block) {
    out.clear();
    tracker.process(std::span(audio).subspan(at, std::min(block, audio.size() - at)), out);
    for (const auto& o : out)
      if (const auto* turn = std::get_if<TrackerTurn>(&o)) {
        run.turns.emplace_back(turn->target, turn->time);
        auto [next, p] = build_acoustic_anchors(pages, turn->target, 1);
        tracker.set_anchors(std::move(next), p);
      }
    const double now = tracker.now();
    if (now < next_sample || now > kLeadIn + time_of(notes.end_beat) - 0.5) continue;
    next_sample += 0.25;
    ++run.positions;
    const auto pos = tracker.follow_position();
    const auto* cursor = std::get_if<CursorPosition>(&pos);
    if (cursor == nullptr) continue;
    // The bars played within one beat of now.
    for (std::size_t m = 0; m < notes.marks.size(); ++m) {
      const double from = kLeadIn + time_of(notes.marks[m].beat);
      const double to = kLeadIn + time_of(m + 1 < notes.marks.size() ? notes.marks[m + 1].beat : notes.end_beat);
      if (notes.marks[m].key_index == cursor->key_index && from - beat <= now && now <= to + beat) {
        ++run.near;
        break;
      }
    }
  }
  return run;
}

struct Rendition {
  const char* name;
  double seconds_per_beat;  // the written tempo is 100 a minute: 0.6 s
  double rubato;            // beats the time swings by, over two bars (0.25: the tempo within 20 %)
};

class Follow : public ::testing::TestWithParam<Rendition> {};

TEST_P(Follow, ReportsTheBarAndTurnsEachPageInTime) {
  const auto& pages = test::follow_score();
  ASSERT_EQ(pages.size(), 3u);
  const auto notes = cued_notes_from_bar(pages, 1, 1);
  ASSERT_TRUE(notes);
  const Rendition r = GetParam();
  const test::TimeOfBeat time_of = [r](double beat) {
    return r.seconds_per_beat * (beat + r.rubato * std::sin(2 * std::numbers::pi * beat / 8));
  };
  const double seconds = kLeadIn + time_of(notes->end_beat) + 2.0;
  const auto audio = test::render_performance(test::performance_midi(notes->events, notes->end_beat, time_of, kLeadIn),
                                              seconds);
  ASSERT_GT(audio.size(), std::size_t(seconds * 0.9 * test::kPerformanceRate));
  const Outcome run = follow(audio, *notes, time_of, r.seconds_per_beat);

  // The page ends: bar 13 starts page 2 (beat 48); the second page is played
  // twice and page 3 starts at beat 144. Each page ends on a whole note: the
  // turn a beat before the end would come three beats into it, so it comes
  // when that note is heard, between its onset and a second after it.
  ASSERT_EQ(run.turns.size(), 2u) << r.name;
  const double ends[] = {48, 144};
  const std::uint64_t targets[] = {1, 2};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(run.turns[i].first, targets[i]) << r.name;
    const double last_note = kLeadIn + time_of(ends[i] - 4);
    EXPECT_GE(run.turns[i].second, last_note) << r.name << " page " << i;
    EXPECT_LE(run.turns[i].second, last_note + 1.0) << r.name << " page " << i;
  }
  EXPECT_GT(run.positions, 100u);
  EXPECT_GE(static_cast<double>(run.near), 0.97 * static_cast<double>(run.positions)) << r.name;
}

INSTANTIATE_TEST_SUITE_P(Renditions, Follow,
                         ::testing::Values(Rendition{"slower", 0.75, 0}, Rendition{"faster", 0.5, 0},
                                           Rendition{"rubato", 0.6, 0.25}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(FollowWrongPiece, TurnsNoPage) {
  // The first page's notes reversed and a tritone away: another piece.
  const auto& pages = test::follow_score();
  const auto notes = cued_notes_from_bar(pages, 1, 1);
  ASSERT_TRUE(notes);
  std::vector<ScoreEvent> other;
  for (std::size_t i = 0; i < notes->events.size() && notes->events[i].start_beat < 48; ++i) {
    ScoreEvent e = notes->events[i];
    e.pitches = {static_cast<std::uint8_t>(
        notes->events[std::min<std::size_t>(notes->events.size() - 1, 40 - i)].pitches[0] + 6)};
    other.push_back(e);
  }
  const test::TimeOfBeat time_of = [](double beat) { return 0.6 * beat; };
  const auto audio = test::render_performance(test::performance_midi(other, 48, time_of, kLeadIn), kLeadIn + 31);
  AudioTracker tracker(test::kPerformanceRate, {});
  auto [sections, page] = build_acoustic_anchors(pages, 0, 1);
  tracker.set_anchors(std::move(sections), page);
  for (const auto& o : tracker.process(audio)) EXPECT_FALSE(std::holds_alternative<TrackerTurn>(o));
}

// A take of the performance corpus followed as the program follows it,
// within `scope`; nothing, if the piece is not in the corpus.
corpus::Outcome follow_corpus_take(const std::string& name, const corpus::Take& take,
                                   const corpus::FollowScope& scope) {
  const corpus::Piece* piece = corpus::find_piece(name);
  if (piece == nullptr) return {};
  return corpus::follow_take(std::filesystem::path(TOLVARINE_TEST_DATA) / "listening/corpus",
                             std::filesystem::current_path() / "following_audio", *piece, take, scope);
}

// The same, up to `after_last_jump` seconds past its last skip or repeat,
// its note starts not counted (they are the benchmark's figures).
corpus::Outcome follow_corpus_take(const std::string& name, const corpus::Take& take, double after_last_jump = INFINITY,
                                   bool cued = true, bool back_turns = false) {
  return follow_corpus_take(name, take, corpus::FollowScope{false, after_last_jump, cued, back_turns});
}

// A take of a piece and the page changes it needs.
struct TakeTurns {
  const char* piece;
  corpus::Take take;
  std::size_t turns;  // page changes
};

// Every page change a take needs came between the onset of the last note
// played before it and a second after it, and no other turn came.
void expect_turns_on_time(const corpus::Outcome& o, const std::string& what) {
  const auto [delays, used] = corpus::turn_delays(o.expected, o.turns);
  EXPECT_EQ(used, o.turns.size()) << what << ": turns no change asked for";
  for (std::size_t i = 0; i < delays.size(); ++i) {
    EXPECT_FALSE(std::isnan(delays[i])) << what << ": turn " << i << " never came";
    EXPECT_GE(delays[i], 0.0) << what << ": turn " << i;
    EXPECT_LE(delays[i], 1.0) << what << ": turn " << i;
  }
}

// Every page of a corpus take turns on time: `turns` of them.
void expect_take_turns_on_time(const std::string& piece, const corpus::Take& take, bool cued, std::size_t turns) {
  const std::string what = std::string(cued ? "cued " : "default ") + take.label();
  const auto o = follow_corpus_take(piece, take, INFINITY, cued, true);
  ASSERT_GT(o.signal_seconds, 0) << what;
  ASSERT_EQ(o.expected.size(), turns) << what;
  expect_turns_on_time(o, what);
}

// Every page of a corpus take turns on time, and the player, lost once at
// its skip or repeat, is found again within `seconds`.
void expect_take_found_again(const std::string& piece, const corpus::Take& take, bool cued, double seconds) {
  const std::string what = piece + (cued ? " cued " : " default ") + take.label();
  const auto o = follow_corpus_take(piece, take, INFINITY, cued, true);
  ASSERT_GT(o.signal_seconds, 0) << what;
  expect_turns_on_time(o, what);
  ASSERT_EQ(o.recoveries.size(), 1u) << what;
  EXPECT_LE(o.recoveries[0], seconds) << what;
}

// Takes of the performance corpus as floors (the benchmark reports every
// take): the violin piece with a bar skipped and one repeated, the flute
// piece whose repeat goes back to its first page (shown again at the
// repeat's last note, and the second page again at the first page's last
// note of the second pass), played through and with
// a bar skipped and one repeated (its first page ends on a step of a
// semitone down and back, slurred on), and the voice piece sung through
// (a sung note's level goes on rising after its attack, steeply enough to
// be heard as a new one at the same pitch), the muted trumpet's march with
// a bar of its second page played twice and the harmonica's slow song with a
// bar of its first page skipped, the tenor saxophone's ballad in 12/8 played
// through (its repeat runs over the turn and back), the harmonium's slow
// hymn with a bar of its second page played twice (its first page closes on
// B-flat4 held and played again) and the banjo's quick reel with a bar of
// its second page played twice (its first ending closes that page), each
// followed
// within half a beat at the median, every page turned between its last
// note's onset and a second after it, and the player found again after the
// skip and the repeat.
TEST(FollowCorpus, TakesAreFollowedAndTurnedInTime) {
  using Run = TakeTurns;
  for (const Run& r :
       {Run{"violin", {true, 1, 1}, 2}, Run{"flute", {false, 1, 1}, 4}, Run{"flute", {true, 2, 2}, 4},
        Run{"voice", {false, 8, 8}, 1}, Run{"muted_trumpet", {true, 1, 1, corpus::Take::Change::Repeat}, 1},
        Run{"harmonica_song", {true, 1, 1, corpus::Take::Change::Skip}, 1}, Run{"tenor_sax_ballad", {false, 2, 2}, 3},
        Run{"harmonium_hymn", {true, 1, 1, corpus::Take::Change::Repeat}, 1},
        Run{"banjo_reel", {true, 1, 1, corpus::Take::Change::Repeat}, 2}}) {
    const auto o = follow_corpus_take(r.piece, r.take, INFINITY, true, true);
    ASSERT_GT(o.signal_seconds, 0) << r.piece;
    EXPECT_LE(corpus::percentile(o.errors, 0.5), 0.5) << r.piece;
    ASSERT_EQ(o.expected.size(), r.turns) << r.piece;
    ASSERT_EQ(o.turns.size(), r.turns) << r.piece;
    for (std::size_t i = 0; i < r.turns; ++i) {
      EXPECT_EQ(o.turns[i].target, o.expected[i].target) << r.piece;
      EXPECT_GE(o.turns[i].time, o.expected[i].last_note) << r.piece << " turn " << i;
      EXPECT_LE(o.turns[i].time, o.expected[i].last_note + 1.0) << r.piece << " turn " << i;
    }
    for (const double recovery : o.recoveries) EXPECT_LE(recovery, 8.0) << r.piece;
  }
}

// Takes whose player was found again late, as floors: the piano's repeat
// of a bar of chords with the melody struck again out of them, its repeat
// of a bar of a chord struck twice (the ringing of the first chord
// flutters, each flutter rising from a dip as an attack does, until the
// chord is struck again), its repeat of a bar closing on a chord held
// as its ring fades out, flickering about the level of silence, the bowed
// string's skip onto a note whose bow YIN first hears a twelfth under it,
// the voice's skip onto a note it slides into, its attack heard first
// most of a semitone sharp, and the violin's repeat of a bar whose notes
// YIN hears for a few frames an octave or two under them as each starts
// out of the one before, and the voice's repeat of a bar of one note sung
// four times, after which the cursor stands two beats ahead of the note
// it next hears; the voice's skips onto a whole note whose attack is heard
// sharp, the notes after it each heard first at a neighbouring pitch (or
// as the two notes either side of it) and then at their own, up to a
// quarter of a second later, and the piano's skip onto a bar whose melody
// note goes unheard, the chord after it matching that note as well as its
// own, and the violin's repeat of a bar D5 F#5 A5 F#5 whose D5 and A5 are
// heard as chords with the F#5 still ringing before each, the F#5 bowed
// again after them, and the bowed string's repeat of a bar, the follower
// sure of its place before it; and the cello's gigue and the flute's runs
// with a bar skipped onto the figure of the bar skipped an octave under
// it, each note of which locks an octave off on the bar skipped (and the
// octave check would take the player for one heard an octave high), and
// the alto recorder's lament with a bar skipped onto notes that come back
// two beats on (the follower locks on the earlier, where the last notes
// fit badly, and they fit exactly two beats on). Each skip and repeat is
// found again within five seconds.
TEST(FollowCorpus, ThePlayerIsFoundAgainWithinFiveSeconds) {
  using Change = corpus::Take::Change;
  struct Run {
    const char* piece;
    corpus::Take take;
  };
  for (const Run& r :
       {Run{"piano", {true, 4, 4}}, Run{"piano", {true, 3, 3}}, Run{"piano", {true, 17, 17}},
        Run{"bowed", {true, 6, 6}}, Run{"voice", {true, 10, 10}}, Run{"violin", {true, 18, 18}},
        Run{"voice", {true, 4, 4}}, Run{"voice", {true, 8, 8}}, Run{"voice", {true, 17, 17}},
        Run{"voice", {true, 22, 22}}, Run{"piano", {true, 27, 27}}, Run{"violin", {true, 3, 3}},
        Run{"bowed", {true, 1, 1}}, Run{"cello_gigue", {true, 3, 3, Change::Skip}},
        Run{"cello_gigue", {true, 1, 1, Change::Skip}}, Run{"flute_runs", {true, 3, 3, Change::Skip}},
        Run{"recorder_lament", {true, 1, 1, Change::Skip}}, Run{"recorder_lament", {true, 3, 3, Change::Skip}},
        Run{"soprano", {true, 2, 2, Change::Repeat}}}) {
    // Played until the player must have been found again after the
    // repeat and followed for two seconds, and half a second more.
    const auto o = follow_corpus_take(r.piece, r.take, 7.5);
    ASSERT_GT(o.signal_seconds, 0) << r.piece;
    ASSERT_EQ(o.recoveries.size(), std::size_t{r.take.skips()} + std::size_t{r.take.repeats()}) << r.piece;
    for (const double recovery : o.recoveries) EXPECT_LE(recovery, 5.0) << r.piece << " " << r.take.label();
  }
}

// The page turn alone, as a user gets it (no count-in, no bar highlight),
// on pieces of the page-turn benchmark: the tracker follows the whole piece
// itself, finding the player without knowing when or where they start or
// at what tempo. The cello's take that skips a bar (its first page ends on
// E3 played twice), the bassoon's slow air at 60 a minute in long notes
// played through, the horn's take that plays a bar of its second page
// twice, and the trumpet's march whose repeat runs from its first page over
// the turn into the second and back, and the double bass's song played
// through, sounding an octave under its written notes as the instrument
// does; and pieces in sounds, meters and ranges no other row has: the
// muted trumpet's march played through (its first page ends on B4 played
// twice), the piccolo's jig in 9/8 high in the instrument with a bar
// skipped, the harmonica's slow song with a bar skipped, the marimba's
// quick rondo in 5/8 over three pages with a bar played twice, and the
// pizzicato bass line in 3/4 played through, with a bar skipped and with
// a bar played twice (its second page ends on G#2 plucked twice, each
// pluck's thump and release rising before its pitch); and the tenor saxophone's ballad in 12/8 in bass
// clef with a bar skipped (its repeat runs over the turn and back), the
// vibraphone's song in 7/4 with a bar played twice, the harmonium's slow
// hymn at 56 a minute played through (its first page closes on B-flat4 held
// and played again), the banjo's reel in 2/2 over three pages with a bar
// skipped (its first ending closes the second page, the second pass turning
// from the bar before it), the celesta's lullaby high in the instrument with
// a bar skipped and the ocarina's dance in 7/8 with a bar played twice:
// every page change comes on time, the repeat's
// back to the first page at its last note before the jump, as a forward
// turn would.
TEST(FollowCorpus, ThePageTurnAloneTurnsEveryPageOnTime) {
  using Change = corpus::Take::Change;
  using Run = TakeTurns;
  for (const Run& r :
       {Run{"cello", {true, 1, 1, Change::Skip}, 2}, Run{"bassoon", {false, 1, 1}, 1},
        Run{"horn", {true, 1, 1, Change::Repeat}, 2}, Run{"trumpet", {false, 1, 1}, 4},
        Run{"contrabass_song", {false, 2, 2}, 1}, Run{"muted_trumpet", {false, 1, 1}, 1},
        Run{"piccolo_jig", {true, 1, 1, Change::Skip}, 1}, Run{"harmonica_song", {true, 2, 2, Change::Skip}, 1},
        Run{"marimba_rondo", {true, 1, 1, Change::Repeat}, 2}, Run{"pizzicato_bass", {true, 2, 2, Change::Repeat}, 2},
        Run{"pizzicato_bass", {false, 1, 1}, 2}, Run{"pizzicato_bass", {true, 1, 1, Change::Skip}, 2},
        Run{"pizzicato_bass", {true, 2, 2, Change::Skip}, 2}, Run{"tenor_sax_ballad", {true, 1, 1, Change::Skip}, 3},
        Run{"vibraphone_song", {true, 2, 2, Change::Repeat}, 1}, Run{"harmonium_hymn", {false, 1, 1}, 1},
        Run{"banjo_reel", {true, 1, 1, Change::Skip}, 2}, Run{"celesta_lullaby", {true, 3, 3, Change::Skip}, 1},
        Run{"ocarina_dance", {true, 2, 2, Change::Repeat}, 1}}) {
    const std::string what = std::string(r.piece) + " " + r.take.label();
    const auto o = follow_corpus_take(r.piece, r.take, INFINITY, false, true);
    ASSERT_GT(o.signal_seconds, 0) << what;
    ASSERT_EQ(o.expected.size(), r.turns) << what;
    expect_turns_on_time(o, what);
  }
}

// Slow music found again after a skip, with the page turn alone: the
// English horn's slow air at 56 a minute and the bassoon's air at 60, in
// long notes, their takes that skip a bar of the first page. As the long
// notes ring on in the room, starts are heard between them at a partial of
// the note before or after (an octave or a twelfth above it, or a period
// under it): to the search for the player each is that note heard again,
// not a note the score lacks. In the slow air's first take such a start and
// the skip itself leave its last five notes fitting two places nearly as
// well for seven seconds; its last four, which span three, find the player
// at once. Its third take skips onto F#4 while the B4 before it rings: the
// F#4's attack is heard first as a chord of that B4 and C#6, the F#4's
// twelfth, and as F#4 a fifth of a second later; that chord is the F#4's
// attack, not a start the score lacks, and the player, not yet found
// (nothing locked on its first notes), is found at the F#4 rather than
// five seconds on. The alto recorder's lament at 52 a minute, its first take that
// skips a bar of its first page: the notes after the skip, A4 G4, fit
// where the player is and, a note astray, at the G4 two notes on (G4 F4
// G4) nearly as well; the earlier of the two is taken. The trombone's
// chorale at 96 a minute, its second take that skips a bar onto a note
// held six beats: the note is heard as a chord with a stray note over it,
// and its octave then as a start of its own; that start too is the note
// heard again. The bassoon's first take skips a bar onto a whole note D3
// whose twelfth is heard as a start just after it: bars on, where D3 comes
// again, the two starts would fit nearly as well as where the player is,
// each taken as the other's partial and neither as played; one of them
// sounded. The bassoon's second take plays bar 15 again (E-flat3 G3 F3,
// then C3 held four beats): its E-flat3 is heard only as its octave and
// twelfth at once, a chord, which fits the B-flat3 starting the same
// figure three bars on (B-flat3 G3 F3 C3) as nearly as its own note; a
// chord of a written note's partials alone is that note. The slow air, the
// lament, the chorale and the bassoon's first two takes are found again
// within five seconds of the skip or the repeat, and the bassoon's page
// turns on time.
TEST(FollowCorpus, SlowMusicIsFoundAgainAfterASkipOrARepeat) {
  using Change = corpus::Take::Change;
  struct Run {
    const char* piece;
    corpus::Take take;
    double recovery;  // at most, in seconds
  };
  for (const Run& r :
       {Run{"slow_air", {true, 2, 2, Change::Skip}, 5.0}, Run{"slow_air", {true, 1, 1, Change::Skip}, 5.0},
        Run{"slow_air", {true, 3, 3, Change::Skip}, 5.0}, Run{"recorder_lament", {true, 1, 1, Change::Skip}, 5.0},
        Run{"trombone_chorale", {true, 2, 2, Change::Skip}, 5.0}, Run{"bassoon", {true, 1, 1, Change::Skip}, 5.0},
        Run{"bassoon", {true, 2, 2, Change::Repeat}, 5.0}, Run{"bassoon", {true, 3, 3, Change::Skip}, INFINITY}}) {
    expect_take_found_again(r.piece, r.take, false, r.recovery);
  }
}

// The bassoon's slow air played through, its second take: the whole note
// B-flat2 of bar 20 is heard as it rings as starts at its own pitch and two
// octaves over it by turns, the last of them just before the E-flat3 after
// it. Each is that note heard again or its partial, not a figure of the
// piece's elsewhere: the follower keeps the player through the note and
// after it, within three beats for nineteen twentieths of the take.
TEST(FollowCorpus, ALongNoteHeardWithItsPartialByTurnsKeepsThePlace) {
  const corpus::Take take{false, 2, 2};
  const auto o = follow_corpus_take("bassoon", take, INFINITY, true, true);
  ASSERT_GT(o.signal_seconds, 0);
  EXPECT_LE(corpus::percentile(o.errors, 0.95), 3.0) << take.label();
}

// The bassoon's second take that skips a bar, after a count-in: the player
// goes from G3 onto the whole note D3 of bar 4, which the follower, still
// at G3, does not take. As the D3 ends, just before the C3 after it, it is
// heard again at its pitch, and that hearing finds the player on it; the
// C3 follows within a fifth of a second. That hearing is the note played
// (struck when first heard), not the note held ringing on into the C3's
// attack: the player is found again within five seconds of the skip, and
// the page turns on time.
TEST(FollowCorpus, ALongNoteHeardAgainAsItEndsFindsThePlayerWhoSkippedOntoIt) {
  expect_take_found_again("bassoon", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, true, 5.0);
}

// A place held note by note, then notes heard one after another that lock
// nowhere: the player has gone elsewhere onto a long note, heard again and
// again with its partials, and the last five notes are mostly that note.
// The bassoon's third take that skips a bar, after a count-in: the player
// goes onto the whole note D3 of bar 4, heard as six starts at D3, A3 and
// A4 by turns within a second, and the C3 after it comes four seconds
// after the skip. The tremolo strings' lament, its second take that plays
// a bar of its second page again, with the page turn alone: the bar gone
// back to opens on D5 held, heard three times over a second and a half
// with a G4 among them, and the C5 after it comes two seconds later. The
// last four notes, spanning three seconds, find each player, who is found
// again within five seconds of the skip or the repeat; every page turns on
// time.
TEST(FollowCorpus, APlayerGoneElsewhereOntoALongNoteIsFoundByTheLastFourNotes) {
  using Change = corpus::Take::Change;
  struct Run {
    const char* piece;
    corpus::Take take;
    bool cued;
  };
  for (const Run& r : {Run{"bassoon", {true, 3, 3, Change::Skip}, true},
                       Run{"tremolo_strings_lament", {true, 2, 2, Change::Repeat}, false}})
    expect_take_found_again(r.piece, r.take, r.cued, 5.0);
}

// A chord heard just before a note is that note's attack only where its
// other notes are the note heard before it, still ringing, or that
// chord's lowest: the baritone choir played through, its second take.
// Its D3 is heard as a chord of D3 with notes over it, then as a chord of
// the octave and twelfth of D3 and the B5 of the chord before, then as
// D3 alone; taken for the D3's attack, that second chord made the last
// notes fit the D3 once the follower had locked on the A3 after it, and
// the follower went back to the D3 and lost the player bars later. With
// the page turn alone the follower keeps the player within half a beat at
// the median, and after a count-in within two beats for nineteen
// twentieths of the take.
TEST(FollowCorpus, AChordOfPartialsOverAnotherChordKeepsThePlace) {
  struct Run {
    bool cued;
    double share, beats;  // the share of the take within `beats`
  };
  const corpus::Take take{false, 2, 2};
  for (const Run& r : {Run{false, 0.5, 0.5}, Run{true, 0.95, 2.0}}) {
    const auto o = follow_corpus_take("choir", take, INFINITY, r.cued, true);
    ASSERT_GT(o.signal_seconds, 0) << r.cued;
    EXPECT_LE(corpus::percentile(o.errors, r.share), r.beats) << (r.cued ? "cued" : "default");
  }
}

// Slow music found from its first notes, with the page turn alone: the
// harmonium's hymn at 56 a minute, its first bar four quarter notes and a
// dotted half, played through and with a bar skipped. Five notes take the
// player over four seconds there, more than a twentieth of the take; the
// four first, which last over three, find them. The follower has a place
// for nineteen twentieths of every take.
TEST(FollowCorpus, SlowMusicIsFoundFromItsFirstNotes) {
  using Change = corpus::Take::Change;
  for (const corpus::Take take :
       {corpus::Take{false, 1, 1}, corpus::Take{false, 2, 2}, corpus::Take{true, 2, 2, Change::Skip}}) {
    const std::string what = "harmonium_hymn " + take.label();
    const auto o = follow_corpus_take("harmonium_hymn", take, INFINITY, false, true);
    ASSERT_GT(o.signal_seconds, 0) << what;
    const auto placeless = std::count_if(o.errors.begin(), o.errors.end(), [](double e) { return !std::isfinite(e); });
    EXPECT_LE(static_cast<double>(placeless), 0.05 * static_cast<double>(o.errors.size()))
        << what << ": no place for " << placeless << " of " << o.errors.size();
  }
}

// The tubular bells' peal at 63 a beat in dotted quarters, its takes that
// skip a bar of the first page. A bell struck is heard first as a chord of
// its upper partials, an octave and two over the note, and its own pitch
// comes through as a start of its own a little later, often after the next
// bell was struck; to the search for the player each such start is that
// note's, not a note the score lacks. Followed from the count-in the
// player is found again within five seconds of the skip, and with the page
// turn alone, finding the player without a count-in, the page turns on
// time.
TEST(FollowCorpus, StruckBellsAreFoundAgainAfterASkip) {
  struct Run {
    std::uint32_t seed;
    bool cued;
    double recovery;  // at most, in seconds
  };
  for (const Run& r :
       {Run{1, true, 5.0}, Run{2, true, 5.0}, Run{3, true, 5.0}, Run{1, false, 5.0}, Run{2, false, INFINITY}}) {
    const corpus::Take take{true, r.seed, r.seed, corpus::Take::Change::Skip};
    const std::string what = std::string(r.cued ? "cued " : "") + take.label();
    const auto o = follow_corpus_take("tubular_bells_peal", take, INFINITY, r.cued, true);
    ASSERT_GT(o.signal_seconds, 0) << what;
    ASSERT_EQ(o.expected.size(), 1u) << what;
    expect_turns_on_time(o, what);
    ASSERT_EQ(o.recoveries.size(), 1u) << what;
    EXPECT_LE(o.recoveries[0], r.recovery) << what;
  }
}

// Without a count-in the follower learns the player's tempo from its first
// locks: the alto recorder's lament at 52 a beat, its take that skips a bar
// of the first page while that tempo is being learnt. The follower takes
// the notes after the skip for the bar skipped played fast (the lament's
// opening figure comes back there) and learns about 0.7 s a beat, the
// player taking about 1.15. Once it follows the player again it learns
// their tempo: from twenty seconds after the skip to the end, its tempo is
// within an eighth of the player's over the last eight beats played for
// nine tenths of the time.
TEST(FollowCorpus, TheTempoLearntAcrossASkipIsLearntAgain) {
  for (const std::uint32_t seed : {1u}) {
    const corpus::Take take{true, seed, seed, corpus::Take::Change::Skip};
    const std::string what = "recorder_lament " + take.label();
    const auto o = follow_corpus_take("recorder_lament", take, INFINITY, false, true);
    ASSERT_GT(o.signal_seconds, 0) << what;
    ASSERT_EQ(o.jumps.size(), 1u) << what;
    std::size_t after = 0, near = 0;
    for (std::size_t i = 0; i < o.tempi.size(); ++i) {
      const auto [heard, played] = o.tempi[i];
      if (o.errors_from + 0.1 * static_cast<double>(i) < o.jumps[0] + 20 || !std::isfinite(played)) continue;
      ++after;
      if (std::isfinite(heard) && std::fabs(std::log(heard / played)) <= std::log(1.125)) ++near;
    }
    ASSERT_GT(after, 300u) << what;
    EXPECT_GE(static_cast<double>(near), 0.9 * static_cast<double>(after)) << what << ": " << near << " of " << after;
  }
}

// Without a count-in, the nylon-string guitar's habanera at 76 a minute, its
// first take that skips a bar just after the player is first found: the
// follower follows the skip as the player hurrying and learns its first
// tempo across it (0.48 s a beat, the player taking about 0.8), and is then
// sent back four beats by the relocation search. The tempo learnt from the
// locks it left is learnt again from those since: kept, it had an E2 heard
// in the bar before the page's last chord taken for that chord, and the
// page turned more than a second early. The page turns on time.
TEST(FollowCorpus, TheFirstTempiLearntOnLocksTheSearchLeftAreLearntAgain) {
  expect_take_turns_on_time("guitar_habanera", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, false, 1);
}

// The shamisen's song with a bar played twice, with the page turn alone
// and after a count-in: as the player goes back, the bar's first notes lock
// nowhere or an octave off on the bar after it, through plucks heard with
// their strings still ringing, and the next note locks on there too. The
// bar played again fits the last notes clearly better than the place held,
// yet by less than a note more: the follower went on a bar ahead of the
// player, locking a note or two at a time, and found them again only
// thirteen seconds later. They are found within five.
TEST(FollowCorpus, APlayerWhoPlaysABarAgainAmongRingingPlucksIsFoundAgain) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take :
         {corpus::Take{true, 1, 1, Change::Repeat}, corpus::Take{true, 2, 2, Change::Repeat}}) {
      expect_take_found_again("shamisen_song", take, cued, 5.0);
    }
}

// A note heard at its written pitch is that note to the search for the
// player, though the octave followed lies an octave over the written
// notes: the shamisen's song, whose low notes are heard through their
// octave and its C5 and E5 at their pitch, the follower following the
// octave the low notes are heard in. Taken an octave under, a C5 or E5
// heard last fitted no place. After a lock on one of them, an octave off,
// the last notes fitted nowhere around the lock, and the search sent the
// follower on from the place it had just found to a figure bars on (the
// second and third takes that skip a bar of the first page); and a
// follower that ran on ahead of a player who played a bar of the second
// page again (the third take) found them fourteen seconds later, though
// the notes up to the C5 after the bar fit only where the player was.
// With the page turn alone and after a count-in, the player is found
// again within five seconds.
TEST(FollowCorpus, ANoteHeardAtItsWrittenPitchIsThatNoteToTheSearch) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{true, 2, 2, Change::Skip}, corpus::Take{true, 3, 3, Change::Skip},
                                    corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_found_again("shamisen_song", take, cued, 5.0);
}

// Nor are the first tempi learnt far quicker than the tempo the player
// was found at: the shamisen's song in 11/16 at 94, plucked in eighths and
// sixteenths, with the page turn alone, at its second rubato. Each pluck's
// strings ring on and are heard again as chords; the follower, found at
// 0.65 s a beat (the player takes about 0.62), locked on through them a
// note or two at a time and learnt 0.32 s a beat or less. Bounded around
// that, it ran on ahead of the player for the rest of the piece: played
// through and with a bar of the second page played twice the first page
// never turned, and with a bar of the first page skipped it turned four
// seconds early. Every page turns on time.
TEST(FollowCorpus, TheFirstTempiLearntAreNotFarQuickerThanThePlayerWasFoundAt) {
  using Change = corpus::Take::Change;
  for (const corpus::Take take :
       {corpus::Take{false, 2, 2}, corpus::Take{true, 2, 2, Change::Skip}, corpus::Take{true, 2, 2, Change::Repeat}})
    expect_take_turns_on_time("shamisen_song", take, false, 1);
}

// A corpus take followed in one mode, with or without a count-in.
struct TakeInMode {
  const char* piece;
  corpus::Take take;
  bool cued;
  bool on_time = false;  // every turn comes, and on time
};

// No page of a take turns before its last note is played, nor where no
// change was asked for.
void expect_no_turn_early(const TakeInMode& r) {
  const std::string what = std::string(r.piece) + (r.cued ? " cued " : " default ") + r.take.label();
  const auto o = follow_corpus_take(r.piece, r.take, INFINITY, r.cued, true);
  ASSERT_GT(o.signal_seconds, 0) << what;
  ASSERT_FALSE(o.expected.empty()) << what;
  if (r.on_time) expect_turns_on_time(o, what);
  const auto [delays, used] = corpus::turn_delays(o.expected, o.turns);
  EXPECT_EQ(used, o.turns.size()) << what << ": turns no change asked for";
  for (std::size_t i = 0; i < delays.size(); ++i)
    EXPECT_FALSE(delays[i] < 0.0) << what << ": turn " << i << " came " << -delays[i] << " s early";
}

// Where the follower is not sure of the player it turns no page: the
// baritone choir's take that plays a bar of its second page twice, with
// the page turn alone, whose follower could run several notes ahead of the
// singers over its first page's last bar (their attacks are heard late, a
// swell after them heard again at their pitch, and the voices sing a third
// of a semitone flat) and be sure of that place only once it is past the
// page's end; and the trumpet's take that plays a bar of its repeat's
// first pass twice, after a count-in, whose follower then searches on
// through the second pass three or four notes at a time and reaches the
// second page's end nine seconds before the player; and with the page turn
// alone, the harp's take that skips a bar, whose arpeggio at its first
// page's end is heard as chords of the strings still ringing, one of them
// holding the page's last pitch a note early, and the soprano's take that
// skips a bar, whose last notes but one are each heard first as the two
// notes either side of it and then with the note above: either runs the
// follower on to the page's last note in a tenth of a second, not at the
// tempo; and with the page turn alone, the English horn's slow air at 56 a
// minute, played through and with a bar of its second page played twice,
// whose follower finds the player in its third bar before it has learnt the
// tempo (it guesses 0.65 s a beat; the player takes about 1.07) and at the
// next note moves on to the same figure, A G F#, two bars before the page's
// end, where the notes it was found by fit as well at that tempo; and in
// both modes the saxophone's takes that play the bar before its repeat's
// last (G F E-flat D C D, the repeat's next pass running G F | E-flat D C)
// twice, whose follower at the bar's second playing runs on over the
// repeat's last note, a whole note, to that figure on the first page in a
// fraction of the time those beats take, and would show the first page
// there, two beats before the repeat's last note; and in both modes the
// choir's take that skips a bar, whose follower locks on its first page's
// closing D3, the first of two, from a chord heard a note before the
// singers get there, and would take that D3 when sung for the second (the
// choir's turn comes on time in these takes, as in its takes played
// through, with the page turn alone and after a count-in); and
// in both modes the fiddle's take that skips its second bar, whose page
// closes on A4 twice and whose follower, after a lock whose last notes fit
// badly (two sixteenths unheard), is sent thirty beats on and reaches the
// page's last note only by a search; and in both modes the baritone
// saxophone's takes that play the bar before its repeat's last (B-flat2 C3
// D3, then C3 held) twice, whose follower takes the bar's C3 at its second
// playing, after a B-flat2 heard where the closing C3 was due, for that
// closing C3. No page turns before its last note; the harp's, the
// soprano's, the slow air's and the baritone saxophone's turn when the
// player gets there.
TEST(FollowCorpus, NoPageTurnsEarlyWhereTheFollowerIsUnsure) {
  using Run = TakeInMode;
  using Change = corpus::Take::Change;
  for (const Run& r : {Run{"choir", {true, 1, 1, Change::Repeat}, false, true},
                       Run{"choir", {false, 2, 2}, false, true},
                       Run{"choir", {false, 3, 3}, true, true},
                       Run{"trumpet", {true, 2, 2, Change::Repeat}, true},
                       Run{"harp", {true, 2, 2, Change::Skip}, false, true},
                       Run{"soprano", {true, 3, 3, Change::Skip}, false, true},
                       Run{"slow_air", {false, 1, 1}, false, true},
                       Run{"slow_air", {true, 1, 1, Change::Repeat}, false, true},
                       Run{"saxophone", {true, 1, 1, Change::Repeat}, false},
                       Run{"saxophone", {true, 2, 2, Change::Repeat}, false},
                       Run{"saxophone", {true, 3, 3, Change::Repeat}, false},
                       Run{"saxophone", {true, 1, 1, Change::Repeat}, true},
                       Run{"saxophone", {true, 2, 2, Change::Repeat}, true},
                       Run{"saxophone", {true, 3, 3, Change::Repeat}, true},
                       Run{"choir", {true, 1, 1, Change::Skip}, false, true},
                       Run{"choir", {true, 1, 1, Change::Skip}, true, true},
                       Run{"fiddle_jig", {true, 2, 2, Change::Skip}, false},
                       Run{"fiddle_jig", {true, 2, 2, Change::Skip}, true},
                       Run{"baritone_sax_song", {true, 1, 1, Change::Repeat}, false, true},
                       Run{"baritone_sax_song", {true, 2, 2, Change::Repeat}, false, true},
                       Run{"baritone_sax_song", {true, 3, 3, Change::Repeat}, false, true},
                       Run{"baritone_sax_song", {true, 1, 1, Change::Repeat}, true, true},
                       Run{"baritone_sax_song", {true, 2, 2, Change::Repeat}, true, true},
                       Run{"baritone_sax_song", {true, 3, 3, Change::Repeat}, true, true}})
    expect_no_turn_early(r);
}

// A lock past the page's last note, that note unheard since the lock
// before, turns no page where it is at the lock before's pitch, nor where
// the follower is unsure of its place: the tremolo strings' lament with a
// bar of its first page skipped (r3), whose G4 held for three beats before
// the closing F#4 is heard again in its bow strokes, the last just before
// the F#4, and the follower took it for the G4 after the F#4; and, with
// the page turn alone, the picked bass's groove with a bar of its first
// page skipped (r1), whose follower, after the skip, takes the bass's
// partials for its notes in another octave, runs some beats ahead of the
// player and takes a note for the next page's first a second before the
// closing E3s are played. The lament's page turns on time in both modes;
// the groove's never early. A last note plucked or struck and lost under
// the one before it still turns the page from the lock after it where the
// follower holds its place: the groove played through (r1, its second E3
// unheard) and the hammered dulcimer's dance played through (r3), on time.
TEST(FollowCorpus, ALockPastAnUnheardLastNoteTurnsNoPageFromAHeldNoteOrAnUnsurePlace) {
  using Run = TakeInMode;
  using Change = corpus::Take::Change;
  for (const Run& r :
       {Run{"tremolo_strings_lament", {true, 3, 3, Change::Skip}, false, true},
        Run{"tremolo_strings_lament", {true, 3, 3, Change::Skip}, true, true},
        Run{"picked_bass_groove", {true, 1, 1, Change::Skip}, false, false},
        Run{"picked_bass_groove", {false, 1, 1}, false, true}, Run{"dulcimer_dance", {false, 3, 3}, false, true}})
    expect_no_turn_early(r);
}

// A follower that ran on ahead of the player turns no page until the
// player could be there or it is sure of its place, with the page turn
// alone: the pizzicato bass line's take that skips a bar, each pluck heard
// two and three times over, whose follower jumps 15 beats on in a
// twentieth of a second on its second page and runs on from there, on a
// path of little confidence, to that page's last note six seconds before
// the player (its first turn, on a figure of the closing bar heard a bar
// early, is not this case's); and its third take with a bar skipped, whose
// follower, entered on the G#2 plucked twice that closes the second page,
// takes the second pluck, heard an octave up and then sharp, for the note
// after it and back: every page turns on time, the last once the second
// pluck is due.
TEST(FollowCorpus, AFollowerThatRanOnAheadTurnsNoPageBeforeThePlayerCouldBeThere) {
  struct Run {
    const char* piece;
    corpus::Take take;
    std::optional<std::size_t> turn;  // the turn that must not come early; none: every turn on time
  };
  using Change = corpus::Take::Change;
  for (const Run& r :
       {Run{"pizzicato_bass", {true, 1, 1, Change::Skip}, 1}, Run{"pizzicato_bass", {true, 3, 3, Change::Skip}, {}}}) {
    const std::string what = std::string(r.piece) + " " + r.take.label();
    const auto o = follow_corpus_take(r.piece, r.take, INFINITY, false, true);
    ASSERT_GT(o.signal_seconds, 0) << what;
    if (!r.turn) {
      expect_turns_on_time(o, what);
      continue;
    }
    const auto [delays, used] = corpus::turn_delays(o.expected, o.turns);
    ASSERT_GT(delays.size(), *r.turn) << what;
    EXPECT_FALSE(delays[*r.turn] < 0.0) << what << ": turn " << *r.turn << " came " << -delays[*r.turn] << " s early";
  }
}

// A page closing on a note shorter than the turn's lead of a beat turns
// when that note is heard, not at the lead's point before it: the cello's
// gigue in 12/8 at 144, its second page closing on a quarter and an eighth
// (A3 F3), in the takes whose player holds the A3 longer than the tempo
// heard, with the page turn alone and after a count-in.
TEST(FollowCorpus, APageClosingOnAShortNoteTurnsWhenThatNoteIsHeard) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take :
         {corpus::Take{false, 1, 1}, corpus::Take{false, 2, 2}, corpus::Take{true, 1, 1, Change::Skip},
          corpus::Take{true, 3, 3, Change::Skip}, corpus::Take{true, 2, 2, Change::Repeat}})
      expect_take_turns_on_time("cello_gigue", take, cued, 2);
}

// A take of a piece followed with back turns needed, with the page turn
// alone or after a count-in: its first page turns between its last note's
// onset and a second after it, and no turn comes that no change asked for.
void expect_first_turn_on_time(const std::string& piece, const corpus::Take& take, bool cued) {
  const std::string what = piece + (cued ? " cued " : " default ") + take.label();
  const auto o = follow_corpus_take(piece, take, INFINITY, cued, true);
  ASSERT_GT(o.signal_seconds, 0) << what;
  ASSERT_FALSE(o.expected.empty()) << what;
  const auto [delays, used] = corpus::turn_delays(o.expected, o.turns);
  EXPECT_EQ(used, o.turns.size()) << what << ": turns no change asked for";
  EXPECT_GE(delays[0], 0.0) << what << ": the first page turned early";
  EXPECT_LE(delays[0], 1.0) << what << ": the first page turned late";
}

// A page closing on one pitch three times running turns on the last of
// them: the string ensemble's pavane in 9/4 at 96, its first page closing
// on B-flat4 as a half, a quarter and a dotted half. The ensemble's held
// half is heard to start again in its middle, and its quarter as a note
// bowed again and then as a start: the follower and the page-end aligner
// stood on the last B-flat at the quarter, and the page turned there, or,
// once there, heard nothing new when the last came and turned only at the
// next page's first note. Played through, with a bar skipped and with a
// bar played twice, at each rubato, with the page turn alone and after a
// count-in: the first page turns between its last note's onset and a
// second after it.
TEST(FollowCorpus, APageClosingOnOnePitchThreeTimesTurnsOnTheLast) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      for (const corpus::Take take : {corpus::Take{false, seed, seed}, corpus::Take{true, seed, seed, Change::Skip},
                                      corpus::Take{true, seed, seed, Change::Repeat}})
        expect_first_turn_on_time("strings_pavane", take, cued);
}

// A page closing on one pitch twice turns on the second: the fiddle's jig
// in 12/16 at 118, its first page closing on A4 as a dotted quarter and a
// dotted eighth, and the harpsichord's gigue in 9/16 at 90, its second
// page closing on A-sharp4 the same. The fiddle's held A wavers and the
// harpsichord's string rings on, each heard to start again late in the
// first note, up to a tenth of a second before the second is struck (the
// follower, sure of the sixteenths' place, holding a tempo up to twice
// the player's): the page turned there. In the takes it turned early, with
// the page turn alone and after a count-in, every page turns between its
// last note's onset and a second after it. In the fiddle's take with its
// second bar skipped, the follower, found again, locked a note whose last
// notes fitted badly (two sixteenths unheard before it) and the search
// sent it thirty beats on, to a figure that fitted them a little better:
// it never came back to the page's last note in time, and the page never
// turned. The baritone choir's first page closes on D3 twice, two halves
// at about 0.78 s a beat: in its take with a bar skipped at the second
// rubato, the first D3 is heard at its pitch only 0.45 s after the start
// the follower locked it on (a chord of the E3 before it still sounding),
// more than half a beat on, the run was taken for never entered, and the
// page turned at the second page's first note, two seconds late.
TEST(FollowCorpus, APageClosingOnOnePitchTwiceTurnsOnTheSecond) {
  using Change = corpus::Take::Change;
  struct Run {
    const char* piece;
    corpus::Take take;
  };
  for (const bool cued : {false, true})
    for (const Run& r :
         {Run{"fiddle_jig", {false, 1, 1}}, Run{"fiddle_jig", {true, 1, 1, Change::Skip}},
          Run{"fiddle_jig", {true, 1, 1, Change::Repeat}}, Run{"fiddle_jig", {true, 2, 2, Change::Skip}},
          Run{"fiddle_jig", {false, 3, 3}}, Run{"fiddle_jig", {true, 3, 3, Change::Skip}},
          Run{"fiddle_jig", {true, 3, 3, Change::Repeat}}, Run{"harpsichord_gigue", {true, 2, 2, Change::Repeat}},
          Run{"harpsichord_gigue", {true, 3, 3, Change::Skip}}, Run{"choir", {true, 2, 2, Change::Skip}}}) {
      const std::string what = std::string(r.piece) + (cued ? " cued " : " default ") + r.take.label();
      const auto o = follow_corpus_take(r.piece, r.take, INFINITY, cued, true);
      ASSERT_GT(o.signal_seconds, 0) << what;
      ASSERT_FALSE(o.expected.empty()) << what;
      expect_turns_on_time(o, what);
    }
}

// A page closing on one pitch four times turns on the last though the
// notes between go unheard: the accordion's dance in 7/8 at 126 eighths,
// its first page closing on A4 as a quarter, two eighths and a dotted
// quarter. An accordion's reed keeps sounding between notes struck again
// at one pitch, and the follower, found again after the skipped bar, locks
// the first A4 and then the last, no start heard between them: the page
// never turned. With the page turn alone and after a count-in, the first
// page turns between its last note's onset and a second after it.
TEST(FollowCorpus, APageClosingOnOnePitchFourTimesTurnsThoughNotesBetweenGoUnheard) {
  for (const bool cued : {false, true})
    expect_first_turn_on_time("accordion_dance", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, cued);
}

// A page whose last notes come in a quick run, two at a time of them
// unheard, turns on its last: the steel-string guitar's tune in 5/8 at
// 114, its second page closing on D4, E4 twice and A3. In the take that
// skips a bar of its first page, the strings ring on under each pluck and
// the follower, hearing no start of their own for the two notes before
// the D4 nor for the two E4s, locks the D4 and then the A3, each three
// notes on from the lock before it: the page never turned. At the first
// rubato the D4 is heard in a chord with the E3, G3 and B3 before it still
// ringing (E3 G3 B3 D4 A4): the follower took it for the G3, two notes
// behind, and came to the A3 five notes on, and the page never turned.
// With the page turn alone and after a count-in, every page turns between
// its last note's onset and a second after it.
TEST(FollowCorpus, APageWhoseClosingRunGoesPartlyUnheardTurnsOnItsLastNote) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 3u}) {
      const corpus::Take take{true, seed, seed, corpus::Take::Change::Skip};
      expect_take_turns_on_time("steel_guitar_tune", take, cued, 2);
    }
}

// A note heard again with its octave as loud as itself is that note heard
// again, not a note the score lacks: the synth voice's vocalise in 15/8 at
// 93, whose first page closes on F5 E5 D5 C5 D5 C5 B-flat4 A4 G4, much as
// its second page opens (D5 F5 E5 D5 C5 B-flat4 A4 G4). In the takes
// played through and with a bar of the second page played twice, that F5
// of the first page is heard again with F6 a sixth of a second after it
// is sung; the last notes heard then fitted
// the second page's F5 E5 better than the first's, the follower went on
// thirteen beats there, and the page turned nearly seven seconds late.
// With the page turn alone and after a count-in, the first page turns
// between its last note's onset and a second after it.
TEST(FollowCorpus, ANoteHeardAgainWithItsOctaveIsNoNoteTheScoreLacks) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_first_turn_on_time("synth_voice_vocalise", take, cued);
}

// The organ's hymn in 4/2: its first page closes on C, then B-flat
// A-flat and G held (bars 7 and 8), the notes bars 5 and 6 play (C held,
// B-flat A-flat, then G). Once the player skipped bar 3 and the follower
// found them again, the page aligner matched bars 5 and 6 to the closing
// ones at a tempo too quick and turned 10 s early, while the follower was
// sure the player was at bar 5. The first page turns on its last note,
// with the page turn alone and after a count-in, in that take and in
// takes played through, with bar 3 skipped at other rubato and with a bar
// of the second page played twice.
TEST(FollowCorpus, AClosingFigureHeardBarsEarlierTurnsNoPage) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 2, 2, Change::Skip},
                                    corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_first_turn_on_time("organ_hymn", take, cued);
}

// Nor does a bar played again that the page's last bar takes up in part:
// the shanai's air in 14/8 at 82 repeats from its first page's last
// system (D C B-flat A, then D held, E-flat D C B-flat A) over the turn
// and back. The player who plays the repeat's first bar twice on going
// back plays D C B-flat A, C a beat and a half after D, where in the last
// bar C comes four and a half beats after D; the page aligner took them
// for that bar, the notes between skipped, and turned a bar and a half
// early. With the page turn alone and after a count-in, every page turns
// on time.
TEST(FollowCorpus, ABarPlayedAgainThatTheLastBarTakesUpInPartTurnsNoPage) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      expect_take_turns_on_time("shanai_air", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued, 3);
}

// A lock the follower took back is no place it came from: the piano's
// right hand in 3/8 at 72, its second page closing on C#5 and B4 held, in
// the take with a bar of that page played twice. The follower locked the
// C#5 as the B4's attack was first heard, then, hearing that attack again,
// took the lock back and locked the B4 at the same time. Counted as the
// lock before the B4's, the C#5 made the follower look as if it ran on
// too soon, and the page turned only at the next page's first note. With
// the page turn alone and after a count-in, every page turns on time.
TEST(FollowCorpus, ALockTakenBackIsNoPlaceTheFollowerCameFrom) {
  for (const bool cued : {false, true}) {
    const corpus::Take take{true, 3, 3, corpus::Take::Change::Repeat};
    expect_take_turns_on_time("right_hand", take, cued, 2);
  }
}

// A figure heard bars behind the place held is not taken for the player's:
// the marimba's rondo in 5/8 at 160, played through. Near its second
// page's end, where a note of a run down (G F E-flat D-flat) is heard
// twice, the second time most of a semitone sharp, the last notes fit the
// run down a tone lower in the page's first system (F E-flat D) better
// than the bar being played; the follower, sure of its place note by note,
// left it for that figure 25 beats behind, lost the player for five
// seconds and never turned the third page. With the page turn alone and
// after a count-in, every page turns on time.
TEST(FollowCorpus, AFigureBarsBehindAHeldPlaceIsNotTakenForThePlayers) {
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{false, 2, 2}, corpus::Take{false, 3, 3}})
      expect_take_turns_on_time("marimba_rondo", take, cued, 2);
}

// Nor, where bars are short, is a figure a few bars behind: the
// steel-string guitar's tune in 5/8 at 114, in its take that skips a bar
// of its first page at the first rubato. On its second page, the strings
// ringing on under each pluck, G3 is heard as a chord under the D3 before
// it and B3 under the G3, with two starts where none was struck between
// them, and the last notes heard fit its G3 B3 A3 six bars back better than
// the bar played; the follower, sure of its place for 79 notes, left it for
// that figure fifteen beats behind, under the four bars of four a place
// must lie behind to ask for more, and stayed there to the page's end,
// which turned nine seconds late. With the page turn alone and after a
// count-in, the follower keeps within two beats of the player for all but
// a twentieth of the take.
TEST(FollowCorpus, AFigureAFewShortBarsBehindAHeldPlaceIsNotTakenForThePlayers) {
  for (const bool cued : {false, true}) {
    const corpus::Take take{true, 1, 1, corpus::Take::Change::Skip};
    const std::string what = std::string(cued ? "cued " : "default ") + take.label();
    const auto o = follow_corpus_take("steel_guitar_tune", take, INFINITY, cued, true);
    ASSERT_GT(o.signal_seconds, 0) << what;
    EXPECT_LE(corpus::percentile(o.errors, 0.95), 2.0) << what;
  }
}

// A page whose closing bars a pass plays again within a longer pass: the
// banjo's reel in 2/2 at 176 over three pages repeats its second strain,
// the first ending closing the second page and the second ending opening
// the third, so the second pass leaves the second page from the bar
// before the first ending; the organ's hymn in 4/2 repeats the first
// page's last system over the turn and back, so its second pass plays
// that system alone (bars 7 and 8, where the first played bars 4 to 8).
// The follower could not tell which run of those bars among its notes was
// the second pass's (the first pass holds them too),
// and where the page-end aligner did not hear the banjo's first ending
// through, it listened for the first pass to the end of the piece: the
// page after that pass came 13 s late or never. With the page turn alone
// and after a count-in, in takes played through, with a bar skipped and
// with a bar played twice, every page turns on time.
TEST(FollowCorpus, APagePassPlayedAgainWithinALongerOneTurnsOnItsLastNote) {
  using Change = corpus::Take::Change;
  using Run = TakeTurns;
  for (const bool cued : {false, true})
    for (const Run& r : {Run{"banjo_reel", {false, 1, 1}, 2}, Run{"banjo_reel", {false, 2, 2}, 2},
                         Run{"banjo_reel", {true, 2, 2, Change::Skip}, 2},
                         Run{"banjo_reel", {true, 3, 3, Change::Repeat}, 2}, Run{"organ_hymn", {false, 1, 1}, 3},
                         Run{"organ_hymn", {false, 3, 3}, 3}, Run{"organ_hymn", {true, 2, 2, Change::Skip}, 3}}) {
      const std::string what = std::string(cued ? "cued " : "default ") + r.piece + " " + r.take.label();
      const auto o = follow_corpus_take(r.piece, r.take, INFINITY, cued, true);
      ASSERT_GT(o.signal_seconds, 0) << what;
      ASSERT_EQ(o.expected.size(), r.turns) << what;
      expect_turns_on_time(o, what);
    }
}

// The double bass's song in 5/4, its first take with a bar skipped, with
// the page turn alone and after a count-in: the first page closes on D2,
// heard only at its third partial, the A3 an octave and a fifth above,
// and the page turns when that note is heard.
TEST(FollowCorpus, ALowNoteHeardAtItsThirdPartialTurnsThePage) {
  const corpus::Take take{true, 1, 1, corpus::Take::Change::Skip};
  for (const bool cued : {false, true}) {
    const std::string what = std::string(cued ? "cued " : "default ") + take.label();
    const auto o = follow_corpus_take("contrabass_song", take, INFINITY, cued, true);
    ASSERT_GT(o.signal_seconds, 0) << what;
    ASSERT_EQ(o.expected.size(), 1u) << what;
    expect_turns_on_time(o, "contrabass_song " + what);
  }
}

// The drawbar organ's chorale in three-note chords, with the page turn
// alone: each chord is heard two octaves under its written notes (the low
// stops' pitch), at times as another voicing of its notes, and a chord
// held swells again and is heard as a start of its own, once or twice,
// before the next (in the voicing it was first heard in or another). The
// player is found from those chords, played through, with a bar skipped
// and with one played twice, and the page turns on time.
TEST(FollowCorpus, HeldOrganChordsAreFoundWithThePageTurnAlone) {
  using Change = corpus::Take::Change;
  for (const corpus::Take& take : {corpus::Take{false, 1, 1}, corpus::Take{false, 3, 3},
                                   corpus::Take{true, 2, 2, Change::Skip}, corpus::Take{true, 1, 1, Change::Repeat}})
    expect_take_turns_on_time("drawbar_organ_chorale", take, false, 1);
}

// The same chorale after a count-in, with a bar skipped before the follower
// has learnt that the organ is heard two octaves under its written notes
// (its chords lock exactly in that octave only now and then): the player is
// found again past the skip in the octave heard, and the page turns on time.
TEST(FollowCorpus, AnOrganHeardTwoOctavesUnderIsFoundAgainAfterASkipWithACountIn) {
  for (const std::uint32_t seed : {1u, 2u, 3u})
    expect_take_turns_on_time("drawbar_organ_chorale", corpus::Take{true, seed, seed, corpus::Take::Change::Skip}, true,
                              1);
}

// The rock organ's gospel song in 8/2, in three-note chords: each chord is
// heard through the organ's stops, some of its notes an octave under and
// some at their pitch at once, with a fifth over one of them (a quint stop,
// the low stop's third partial), and a chord held swells again and is
// heard as a start of its own in those notes. The player is found from
// those chords, with the page turn alone played through, with a bar
// skipped and with one played twice, and after a count-in with a bar
// skipped, and the page turns on time.
TEST(FollowCorpus, ChordsHeardThroughAnOrgansStopsAreFollowed) {
  using Change = corpus::Take::Change;
  const std::pair<corpus::Take, bool> takes[] = {
      {{false, 1, 1}, false},
      {{false, 2, 2}, false},
      {{true, 2, 2, Change::Skip}, false},
      {{true, 3, 3, Change::Skip}, false},
      {{true, 1, 1, Change::Repeat}, false},
      {{true, 2, 2, Change::Repeat}, false},
      {{true, 1, 1, Change::Skip}, true},
      {{true, 2, 2, Change::Skip}, true},
      {{true, 3, 3, Change::Skip}, true},
  };
  for (const auto& [take, cued] : takes) expect_take_turns_on_time("rock_organ_gospel", take, cued, 1);
}

// The overdriven guitar's riff in 13/4, its low E2 heard only through its
// partials, as a chord of E3 and B3 with the distortion's other notes
// under them: those chords say nothing of the octave the guitar sounds in,
// and the player, heard at the written pitch, is found again within five
// seconds of a bar skipped or played twice, with the page turn alone and
// after a count-in, and the page turns on time.
TEST(FollowCorpus, ALowNoteHeardThroughItsPartialsLeavesTheOctaveFollowed) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take& take : {corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 1, 1, Change::Repeat},
                                     corpus::Take{true, 3, 3, Change::Skip}})
      expect_take_found_again("overdriven_guitar_riff", take, cued, 5.0);
}

// After a count-in and with the page turn alone, the trumpet's repeat back
// from its second page to its first shows the first page at the repeat's
// last note, and the second page again at the first page's last note of
// the second pass; in the takes whose F5 and D5 closing that pass are each
// heard as a chord with the note before still ringing (C5 F5, F5 D5), the
// follower takes each chord for the note struck, not for the one ringing;
// and in the take that plays the second page's closing bar twice (its
// notes those the repeat's second pass starts with), whose step from B4 up
// to C5 before the jump back is heard a little flat, a quarter of a second
// after a B4 squarely on pitch, the C5 is a note of its own, not the B4's
// attack sliding into it.
TEST(FollowCorpus, ARepeatBackToAnEarlierPageShowsThatPage) {
  using Change = corpus::Take::Change;
  for (const bool cued : {true, false})
    for (const corpus::Take take :
         {corpus::Take{false, 2, 2}, corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{false, 3, 3},
          corpus::Take{true, 3, 3, Change::Skip}, corpus::Take{true, 2, 2, Change::Repeat}}) {
      const std::string what = std::string(cued ? "cued " : "default ") + take.label();
      const auto o = follow_corpus_take("trumpet", take, INFINITY, cued, true);
      ASSERT_GT(o.signal_seconds, 0) << what;
      ASSERT_EQ(o.expected.size(), 4u) << what;
      EXPECT_EQ(o.expected[1].target, 0u);
      expect_turns_on_time(o, "trumpet " + what);
    }
}

// A piece's take that plays a bar of its second page twice (rubato and
// noise of seed `seed`), followed with the page turn alone or after a
// count-in: its pages turn on time and the player is found again within
// `within` seconds of the repeat.
corpus::Outcome follow_bar_played_twice(const char* piece, std::uint32_t seed, bool cued, double within = 5.0) {
  const corpus::Take take{true, seed, seed, corpus::Take::Change::Repeat};
  const std::string what = std::string(piece) + (cued ? " cued " : " default ") + take.label();
  auto o = follow_corpus_take(piece, take, INFINITY, cued, true);
  EXPECT_GT(o.signal_seconds, 0) << what;
  expect_turns_on_time(o, what);
  EXPECT_EQ(o.recoveries.size(), 1u) << what;
  if (o.recoveries.size() == 1) {
    EXPECT_LE(o.recoveries[0], within) << what;
  }
  return o;
}

// The oboe air's takes that play bar 17 twice (C D E-flat C, the next bar
// starting C D E-flat again, then going down to A), with the page turn
// alone and after a count-in: the page turns on time, the player is found
// again within five seconds, and from then on to the end the cursor stays
// within a beat of them (it neither runs a bar ahead nor stands still).
TEST(FollowCorpus, ABarPlayedTwiceThatTheNextBarStartsAgainIsFollowed) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
      const std::string what = std::string(cued ? "cued " : "default ") + "r" + std::to_string(seed);
      const auto o = follow_bar_played_twice("oboe_air", seed, cued);
      if (o.recoveries.size() != 1) continue;
      const double found = o.jumps[0] + o.recoveries[0];
      std::size_t after = 0, near = 0;
      for (std::size_t i = 0; i < o.errors.size(); ++i)
        if (o.errors_from + 0.1 * static_cast<double>(i) >= found) {
          ++after;
          if (o.errors[i] <= 1) ++near;
        }
      ASSERT_GT(after, 100u) << what;
      EXPECT_GE(static_cast<double>(near), 0.95 * static_cast<double>(after))
          << what << ": " << near << " of " << after;
    }
}

// The koto's song at 69 a beat, its takes that play page 2's third bar
// twice (C5 E5 F5 in sixteenths and A5 held a dotted eighth). Bars later the
// same four notes come in sixteenths; heard again, the bar played twice
// fits the notes exactly, rhythm and all, and that later run a little
// worse. With the page turn alone and after a count-in the player is found
// again within five seconds of the repeat.
TEST(FollowCorpus, AFigureThatFitsExactlyIsFoundThoughTheSamePitchesComeLater) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 3u}) follow_bar_played_twice("koto_song", seed, cued);
}

// The pan flute's lament at 54 a beat, its take that plays page 2's bar
// of D-flat5 C-flat5 B-flat4 D-flat5 twice, E-flat5 after it. Through the
// bar played again the follower runs on and locks a few beats ahead, where
// the notes heard fit but for a note astray; where the player is they fit
// exactly, and the player is found there within five seconds of the
// repeat, with the page turn alone and after a count-in.
TEST(FollowCorpus, ANoteOrTwoAstrayWhereTheFollowerRanOnIsNoEqualOfAnExactFit) {
  for (const bool cued : {false, true}) follow_bar_played_twice("pan_flute_lament", 2, cued);
}

// The shakuhachi's slow air at 50 a beat in 2/1, its takes that play page
// 2's third bar (C5 held three beats, D5, F5 held four) twice. Two bars
// earlier C5 D5 F5 come in other lengths, nearly as good a fit; but that
// place lies some seventeen seconds of playing farther from where the
// follower ran on to than where the player is, and is no rival. The C5 held again tells
// nothing for three and a half seconds; from the D5 the player is found
// within a second or two (not ten), with the page turn alone and after a
// count-in.
TEST(FollowCorpus, APlaceFarOffInPlayingTimeIsNoRivalInSlowMusic) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 3u}) follow_bar_played_twice("shakuhachi_air", seed, cued, 6.0);
}

// The shakuhachi's slow air, its second take that skips a bar onto a D5
// held four and a half seconds, the next note five and a half seconds on.
// At the D5 the last notes fit there better than around where the follower
// ran on to, but not yet clearly; as the note is held on, long past where
// the place expected has its next note, it fits there ever worse and where
// it is written long as well as ever: the player is found there within
// five seconds of the skip, with the page turn alone and after a count-in.
TEST(FollowCorpus, ANoteHeldLongPastThePlaceExpectedFindsThePlayerWhereItIsLong) {
  const corpus::Take take{true, 2, 2, corpus::Take::Change::Skip};
  for (const bool cued : {false, true}) {
    expect_take_found_again("shakuhachi_air", take, cued, 5.0);
  }
}

// The sitar's gat at 98 a beat in 10/4, its takes that play page 2's third
// bar twice (C4 up to G4, then B4 D5 C5 B4 A4 and down, much as the bar
// after it goes). Each string rings on under the next and its partials
// with it: a note is often heard as a chord of five, which fits some note
// of nearly any bar. Through the bar played again the follower, which has
// held its place since the first page, runs on into the bar after it and
// locks on such chords now and then; around there the last notes fit
// worse than with one of them astray, while where the player went back to
// they fit but for a start heard on a high partial. The player is found
// there within five seconds of the repeat, with the page turn alone and
// after a count-in.
TEST(FollowCorpus, APlaceHeldWhereTheLastNotesFitBadlyIsLeftForOneBehindWhereTheyFit) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u}) follow_bar_played_twice("sitar_raga", seed, cued);
}

// Takes that play a bar twice where the music makes the place the player
// went back to hard to tell from another: the sitar's third (the bar after
// the one played again goes much as it does; the follower runs a bar
// ahead and locks there now and then), the electric piano's slow ballad at
// 46 a beat, its first and third (the figure gone back to comes again a
// bar on), and the cello's gigue in 12/8, its first. At each note after
// the repeat the search finds the player's place best, the event after the
// one it found at the note before, but another place, a different one
// each time, fits within a note's worth of it. Found best so at three
// notes in a row, the place is the player's: they are found again within
// five seconds, with the page turn alone and after a count-in.
TEST(FollowCorpus, APlaceFoundBestNoteAfterNoteIsThePlayersThoughAnotherFitsNearly) {
  struct Run {
    const char* piece;
    std::uint32_t seed;
  };
  for (const bool cued : {false, true})
    for (const Run& r : {Run{"sitar_raga", 3}, Run{"electric_piano_ballad", 1}, Run{"electric_piano_ballad", 3},
                         Run{"cello_gigue", 1}})
      follow_bar_played_twice(r.piece, r.seed, cued);
}

// The baritone choir's take that plays a bar of its second page twice,
// its third, with the page turn alone. A long sung note is often heard as
// starts at its own pitch and at its octave and twelfth by turns (B3 as
// B3, B4, F#5, B4, B3): those partials are the note ringing on, not notes
// of their own, and the notes sung after it find the player within five
// seconds of the repeat.
TEST(FollowCorpus, ASungNoteHeardAtItsPartialsLeavesRoomForTheNotesAfterIt) {
  follow_bar_played_twice("choir", 3, false);
}

// Notes heard again with their partials, after a count-in. A sung note is
// often heard first as a chord of it, the note before still sounding and
// their partials, and then alone at its own pitch as it swells (A3 heard as
// F#3 A3 G#4 A#4 E5 C6, then A3), or twice as a chord pitched at it, its
// partials over it (D4 as D4 A4 and then D4 C#5 G#5, the voices flat); so is
// an organ's note with the ranks over it (F4 as F4 C5 G5, then F4 G5 D6).
// Each second start is the note heard again, not one more note. The
// baritone choir's second and third takes that skip a bar of its first
// page are found again within six and eight seconds of the skip (the note
// before the skip and the note it lands on are both A3, which leaves the
// notes just after it fitting the bar skipped nearly as well, and the
// singers' chords are many), and the organ hymn's second take that skips a
// bar within five; every page turns on time.
TEST(FollowCorpus, ANoteHeardAgainWithItsPartialsIsOneNote) {
  struct Run {
    const char* piece;
    std::uint32_t seed;
    double recovery;  // at most, in seconds
  };
  for (const Run& r : {Run{"choir", 2, 6.0}, Run{"choir", 3, 8.0}, Run{"organ_hymn", 2, 5.0}}) {
    const corpus::Take take{true, r.seed, r.seed, corpus::Take::Change::Skip};
    expect_take_found_again(r.piece, take, true, r.recovery);
  }
}

// The violin's four G4s bowed in a row, an A4 and a B4 held, in the
// corpus's room, followed after a count-in at the tempi of the violin pieces
// and slower. The G4s after the first are heard as notes bowed again at the
// pitch sounding, not as note starts: the follower, whose score has G4 again
// next, takes each as that note. It locks on each of the six notes in turn,
// none before its onset, each within a quarter of a second after it; the
// A4, whose next note is another pitch, takes no re-attack (at 72 a minute
// its level dips to a third and climbs again twice as it is held).
TEST(FollowCorpus, RepeatedBowedNotesAreEachFollowed) {
  struct Case {
    double bpm;
    std::uint32_t seed;
  };
  for (const Case c : {Case{120, 1}, Case{96, 2}, Case{72, 3}}) {
    const double beat = 60.0 / c.bpm;
    const auto take = corpus::bowed_again(std::filesystem::current_path() / "following_audio", c.bpm, c.seed,
                                          corpus::kCueAt + 3 * beat);
    ASSERT_FALSE(take.audio.empty());
    CuedNotes notes;
    notes.events.assign(std::begin(take.notes), std::end(take.notes));
    notes.marks = {{0, 1, 0}};
    notes.end_beat = 8;
    AudioTracker tracker(corpus::kRate, {1.0f, 0.82f, take.violin.low_midi, take.violin.high_midi});
    // Each lock the follower takes, once: the event and when its note was
    // heard.
    std::vector<std::pair<std::size_t, double>> locks;
    std::vector<TrackerOutput> out;
    const std::span<const float> audio(take.audio);
    for (std::size_t at = 0; at < audio.size(); at += tracker.chunk_length()) {
      if (!tracker.cued() && tracker.now() >= corpus::kCueAt) tracker.start_cued_following(notes, 3 * beat, beat);
      tracker.process(audio.subspan(at, std::min(tracker.chunk_length(), audio.size() - at)), out);
      const auto& f = tracker.cued();
      if (f && f->locked() && (locks.empty() || locks.back().first != f->lock_index()))
        locks.emplace_back(f->lock_index(), f->lock_time() - take.lead_in);
    }
    std::vector<std::pair<double, double>> played;
    for (const auto& n : take.plan.notes) played.emplace_back(n.on, n.off);
    const std::string what = std::to_string(c.bpm) + " a minute: locks " + ::testing::PrintToString(locks) +
                             ", notes " + ::testing::PrintToString(played);
    ASSERT_EQ(locks.size(), take.plan.notes.size()) << what;
    for (std::size_t i = 0; i < locks.size(); ++i) {
      EXPECT_EQ(locks[i].first, i) << what;
      EXPECT_GE(locks[i].second, take.plan.notes[i].on - 0.05) << what;
      EXPECT_LE(locks[i].second, take.plan.notes[i].on + 0.25) << what;
    }
  }
}

// A held bowed note heard to start again is still the note begun at its
// lock: the slow strings' elegy in 3/1 at 58, its first page closing on F4
// held for a whole note and G4. The detector hears the F4 start again three
// times as the bow moves; the search that each sets off found the F4
// again but took its time from that hearing, so the G4 seemed a note too
// early and a second search sent the follower two notes back, where the
// page never turned. Played through and with a bar played twice, with the
// page turn alone and after a count-in, the page turns on time.
TEST(FollowCorpus, AHeldBowedNoteHeardAgainKeepsItsLock) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("slow_strings_elegy", take, cued, 1);
}

// A player who goes back from a place held is found where the last notes
// fit, though the place a note or two after it fits nearly as well: the
// slow strings' elegy with a bar played twice, whose player plays E-flat5
// F5 G5 again while the follower holds the G5. The bowed notes heard to
// start again lock nowhere, one after another; when the G5 is played
// again the last notes fit there clearly better than anywhere but two
// notes on, and that place, counted a rival to it, kept the follower on
// the G5 held until the note after it, twelve seconds after the repeat.
// Found at the G5 played again, with the page turn alone and after a
// count-in, the player is followed again within nine seconds.
TEST(FollowCorpus, APlayerGoneBackFromAHeldPlaceIsFoundThoughTheNextNotesFitNearlyAsWell) {
  const corpus::Take take{true, 1, 1, corpus::Take::Change::Repeat};
  for (const bool cued : {false, true}) {
    expect_take_found_again("slow_strings_elegy", take, cued, 9.0);
  }
}

// A page closing on a pitch held twice and a note after it turns only once
// that note is heard, or later than it was due: the synth strings'
// nocturne in 17/4 at 57, its first page closing on F4 held for a whole
// note, F4 again for a dotted half and E-flat4. The held F4's swell dips
// and climbs a second before the bow changes and is taken for the second
// F4; the E-flat4, fading in, was counted unheard half a beat after it was
// due from there, and the page turned before it. Played through, with a
// bar skipped and with a bar played twice (the skip's player holding the
// F4s slower than the follower's tempo), with the page turn alone and
// after a count-in, the page turns on time.
TEST(FollowCorpus, APitchHeldTwiceBeforeThePagesLastNoteTurnsOnlyOnceThatNoteIsHeard) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{false, 2, 2}, corpus::Take{false, 3, 3},
                                    corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 2, 2, Change::Skip},
                                    corpus::Take{true, 2, 2, Change::Repeat}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("synth_strings_nocturne", take, cued, 1);
}

// A note swelling in is heard first through its partials over the note
// before it: the synth strings' nocturne with a bar skipped, whose player
// goes on from A-flat4 to F4 held for six beats and E-flat4. The E-flat4
// is heard first as a chord of the F4 ringing and E-flat5 and B-flat5, its
// own pitch 0.21 s later; taken as a start the score lacks, that chord kept
// the player's place from fitting until two more notes were heard,
// thirteen seconds after the skip. With the page turn alone and after a
// count-in, the player is found at the E-flat4, within seven seconds (the
// F4 alone lasts six).
TEST(FollowCorpus, ANoteSwellingInHeardFirstThroughItsPartialsFindsThePlayerAfterASkip) {
  for (const bool cued : {false, true})
    expect_take_found_again("synth_strings_nocturne", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, cued, 7.0);
}

// A low note first heard through its partials, as a chord over it (its
// octave among them), and heard at its fundamental a moment later, is one
// note: the slap bass's funk line in 18/8 at 188, sounding an octave under
// its written notes, whose first page closes on B1 twice and F#2. Each B1
// was heard twice, the second time about 0.15 s after the first, and the
// follower, a note ahead, took the F#3 partial of the B1 played second for
// the page's last note and turned early; and with a bar skipped early on,
// the notes heard twice before it kept the follower from learning the
// octave the bass sounds in before the skip, and it was lost after it for
// nine seconds and more. Played through, with a bar
// skipped and with one played twice, with the page turn alone and after a
// count-in, the page turns on time and the player is found again.
TEST(FollowCorpus, ALowNoteHeardThroughItsPartialsAndThenItsFundamentalIsOneNote) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true}) {
    for (const corpus::Take& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_take_turns_on_time("slap_bass_funk", take, cued, 1);
    for (const corpus::Take& take : {corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 2, 2, Change::Skip}})
      expect_take_found_again("slap_bass_funk", take, cued, 5.0);
  }
}

// The calliope's tune in 18/4, played through and with a bar of its second
// page played twice, in both modes. Its voice wavers: a long D5 just ended
// is heard again 0.16 s after the G4 struck after it, then that G4 again
// 0.16 s later, and the A4 after them locks on from the place held; then
// the page's last note, a B4, is heard first under its pitch at its attack
// and at it only 0.8 s later. The follower stays at the
// place held through those starts (it went back four notes to the figure
// they fit, and the page never turned), and takes the B4 as the page's last
// note when it is heard at its pitch: the page turns on time.
TEST(FollowCorpus, AWaveringLeadVoiceTurnsItsPageOnTime) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_take_turns_on_time("calliope_tune", take, cued, 1);
}

// The square lead's reel in 17/16, played through (seed 3) in both modes:
// at the closing bar of its first page's second pass two quick notes go
// unheard, and the D5 after them, a note on from the place held for a
// hundred notes, fits the last notes heard a note astray, while the same
// figure a bar and a half on fits them exactly. The follower went on to
// that figure, past the page's last note, and the page never turned; it
// stays where it holds, and the page turns on time.
TEST(FollowCorpus, QuickNotesUnheardBeforeAPagesEndLeaveThePlaceHeld) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("square_lead_reel", corpus::Take{false, 3, 3}, cued, 3);
}

// The percussive organ's dance in 18/16 with a bar of its second page
// played twice (seed 3), in both modes. The organ's low notes are heard an
// octave under their written pitch, its high ones at it, and the A5 before
// the repeat as a chord of A4 and A5: taken at the written octave, that
// chord made four of the last six locks there, and the follower took the
// player for sounding at the written octave. Back at the bar played again,
// the notes heard an octave under fitted nowhere it looked, and the player
// was found again only 9.35 s after the repeat; now within five.
TEST(FollowCorpus, AnOrgansNoteHeardAtTwoOctavesKeepsTheOctaveFollowed) {
  for (const bool cued : {false, true})
    expect_take_found_again("percussive_organ_dance", corpus::Take{true, 3, 3, corpus::Take::Change::Repeat}, cued,
                            5.0);
}

// A drum's ring is not heard as the drum struck again: the timpani's
// processional in 17/8 at 115 on five drums, its first page closing on C3
// struck twice. Each stroke's ring flutters as it dies away, and each
// flutter was heard as a new chord (the drum's partials, out of tune with
// each other, are heard as another chord each time): about two starts for
// every stroke, which the follower took for the next notes, running on
// ahead of the player to turn the page seven to fourteen seconds early.
// Played through, few starts are heard where nothing was struck, and, played
// through and with a bar skipped, with the page turn alone and after a
// count-in, the page turns on time and the player is found again. A low
// reed's next note heard with the one before as a chord, no louder than
// it, YIN holding its pitch, is still a note: the bassoon's third take that
// skips a bar, with the page turn alone, finds the player again.
TEST(FollowCorpus, ADrumsRingIsNotHeardAsTheDrumStruckAgain) {
  ASSERT_NE(corpus::find_piece("timpani_processional"), nullptr);
  const auto starts = follow_corpus_take("timpani_processional", corpus::Take{false, 1, 1},
                                         corpus::FollowScope{true, INFINITY, true, false});
  ASSERT_GT(starts.struck, 100u);
  EXPECT_LT(starts.extra, starts.struck / 5) << starts.extra << " starts heard where nothing was struck";
  using Change = corpus::Take::Change;
  expect_take_turns_on_time("timpani_processional", corpus::Take{false, 1, 1}, true, 1);
  for (const bool cued : {false, true}) {
    for (const corpus::Take take : {corpus::Take{false, 2, 2}, corpus::Take{false, 3, 3}})
      expect_take_turns_on_time("timpani_processional", take, cued, 1);
    expect_take_found_again("timpani_processional", corpus::Take{true, 2, 2, Change::Skip}, cued, 5.0);
  }
  expect_take_found_again("bassoon", corpus::Take{true, 3, 3, Change::Skip}, false, 5.0);
}

// A struck bar is heard at its fundamental: the glockenspiel's carol in
// 20/8 at 101, C5 to F6. Its bars under A5 ring loudest at about 5.3 times
// their fundamental, none of its harmonics, the fundamental a fourteenth
// of that overtone's level, and YIN holds twice the overtone's period: an
// F5 was heard just under B-flat6, no note of the score, and about a third
// of the notes struck were heard off their pitch. The follower lost the
// player at each of them: no page turned on time in any take, played
// through, with a bar skipped or with one played twice. Now nearly every
// note is heard at its pitch, the page turns on time in both modes, and the
// player is found again after the skip and the repeat.
TEST(FollowCorpus, AStruckBarIsHeardAtItsFundamental) {
  ASSERT_NE(corpus::find_piece("glockenspiel_carol"), nullptr);
  const auto starts = follow_corpus_take("glockenspiel_carol", corpus::Take{false, 1, 1},
                                         corpus::FollowScope{true, INFINITY, false, false});
  ASSERT_GT(starts.struck, 100u);
  EXPECT_GE(starts.heard_right, starts.struck * 9 / 10) << starts.heard_right << " of " << starts.struck;
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true}) {
    for (const corpus::Take take : {corpus::Take{false, 1, 1}, corpus::Take{false, 2, 2}})
      expect_take_turns_on_time("glockenspiel_carol", take, cued, 1);
    for (const corpus::Take take : {corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_take_found_again("glockenspiel_carol", take, cued, 5.0);
  }
}

// A long-held note's release is no new note at its pitch: the synth
// brass's chorale in 10/2 at 53, whose first page closes on F4 held four
// beats and F4 again. As the first F4 is released its level falls to a
// third and flutters, YIN losing the pitch; the flutter, told at F4 by the
// spectrum, was heard as the second F4 a tenth of a second before it was
// played, and the page turned that much early, played through and with a
// bar played twice (seed 3), in both modes.
TEST(FollowCorpus, ALongNotesReleaseIsNotTheSamePitchPlayedAgain) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("synth_brass_chorale", take, cued, 1);
}

// The same chorale with a bar skipped (seeds 2 and 3), in both modes: the
// aligner's path took notes from both sides of the skip, its tempo near
// twice the player's, while its last two notes, the G4 and the first F4,
// came at the player's. The second F4, timed at the path's tempo, was
// taken for unheard and turned the page a second and a half to two
// seconds before it was played; it is timed no sooner than those two
// notes came. Those two time only the last note unheard, not how soon it
// may be heard: the choir's first page closes on a pair too, its first
// note coming late after the one before it (seed 1), and its last note,
// heard, turns the page.
TEST(FollowCorpus, APagesLastNoteAtThePitchBeforeIsTimedByTheNotesBefore) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true}) {
    for (const std::uint32_t seed : {2u, 3u})
      expect_take_turns_on_time("synth_brass_chorale", corpus::Take{true, seed, seed, Change::Skip}, cued, 1);
    for (const corpus::Take take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_take_turns_on_time("choir", take, cued, 1);
  }
}

// A low note heard through its partials alone is that note: the second
// slap bass's riff in 23/8 at 178, sounding an octave under its written
// notes. Its notes under about A2 are heard as chords of their partials,
// the fundamental too weak to come through and the note before ringing
// on: D2 as D3 with its seventh, ninth and fifteenth partials and more,
// B-flat1 as B-flat2 with its fifth, seventh and ninth and an E4 ringing.
// Taken for any written note among them, such chords fit the riff's notes
// bars away as well as where the player was: the follower took a place
// bars ahead (with the page turn alone at a tempo a third too fast) and
// turned the first page eleven seconds early, or lost the player and never
// turned it, and a bar skipped or played twice was found again only five
// to thirty-five seconds after. Played through, with the page turn alone
// and after a count-in, the page turns on time, and the player is found
// again after a skip and a repeat within five seconds.
TEST(FollowCorpus, ALowNoteHeardThroughItsPartialsAloneIsThatNote) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true}) {
    for (const corpus::Take& take : {corpus::Take{false, 1, 1}, corpus::Take{false, 3, 3}})
      expect_take_turns_on_time("slap_bass_2_riff", take, cued, 1);
    for (const corpus::Take& take : {corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_found_again("slap_bass_2_riff", take, cued, 5.0);
  }
}

// The tinkle bell's dance in 21/8 at 130, A4 to E6. A tinkle bell's note
// sounds its fundamental loudest and, about 5.45 times over it, a partial
// between its harmonics at a quarter to a third of its level: YIN's
// period, pulled between the two, lay about 1.35 semitones over the note
// for nearly half the notes struck (C#5 heard a third of a semitone over
// D5, A5 as much over B-flat5), and the follower lost the player in every
// take. Now nearly every note struck is heard at its pitch.
TEST(FollowCorpus, ABellsNoteIsHeardAtItsFundamentalThoughItsPartialsPullThePeriod) {
  ASSERT_NE(corpus::find_piece("tinkle_bell_dance"), nullptr);
  for (const std::uint32_t seed : {1u, 2u}) {
    const corpus::Take take{false, seed, seed};
    const auto starts = follow_corpus_take("tinkle_bell_dance", take,
                                           corpus::FollowScope{true, INFINITY, false, false});
    ASSERT_GT(starts.struck, 100u) << take.label();
    EXPECT_GE(starts.heard_right, starts.struck * 9 / 10)
        << take.label() << ": " << starts.heard_right << " of " << starts.struck;
  }
}

// The same dance's ring: as a bell's partials die away, each at its own
// rate, YIN's period wanders about the note by up to a semitone and a half,
// holding a pitch a few frames at a time, and each such pitch was heard as
// a new note without an attack (a G#5 ringing on heard as A5 65 ms after it
// was struck: the first page closes on G#5 and A5, and turned early). A
// pitch near a bell's note ringing on is a new note only where the
// spectrum holds a note at it other than the bell's. The page turns on
// time in both modes, played through, with a bar skipped and with one
// played twice, and the player is found again within five seconds.
TEST(FollowCorpus, ABellsRingWanderingAboutItsNoteIsNoNewNote) {
  using Change = corpus::Take::Change;
  ASSERT_NE(corpus::find_piece("tinkle_bell_dance"), nullptr);
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
      expect_take_turns_on_time("tinkle_bell_dance", corpus::Take{false, seed, seed}, cued, 1);
      for (const Change change : {Change::Skip, Change::Repeat})
        expect_take_found_again("tinkle_bell_dance", corpus::Take{true, seed, seed, change}, cued, 5.0);
    }
}

// The rock organ's chords are heard through its stops, now at their
// written pitch with the stop under them and a quint, now wholly an octave
// under, the stop under them sounding over the stop at pitch. Those heard
// an octave under took the follower to a player an octave under the
// written notes, and the chords heard at their written pitch then fitted
// nowhere: the player was found again after a bar played twice only ten
// seconds on, and after a bar skipped nine. They leave the octave followed
// as it was.
TEST(FollowCorpus, ChordsHeardWhollyAnOctaveUnderLeaveTheOctaveFollowed) {
  using Change = corpus::Take::Change;
  const std::tuple<corpus::Take, bool, double> takes[] = {
      {{true, 1, 1, Change::Repeat}, false, 5.0},
      {{true, 1, 1, Change::Repeat}, true, 5.0},
      {{true, 1, 1, Change::Skip}, true, 6.0},
  };
  for (const auto& [take, cued, seconds] : takes) expect_take_found_again("rock_organ_gospel", take, cued, seconds);
}

// A pad's note swelling in is heard twice: the choir pad's song in 22/16
// at 75, whose first page closes on F#4 and E4 (seed 2). Its F#4 is heard
// first as it rises over the A4 still ringing, then again a sixth of a
// second later at its own pitch with that A4 and the B4 sung four notes
// before, both still ringing: that second hearing was taken for the next
// page's first note, B4, the E4 passed over, and when the E4 came the
// follower went back to it and turned no page, in both modes.
TEST(FollowCorpus, APadsNoteSwellingInIsNotTheNotesStillRinging) {
  for (const bool cued : {false, true}) expect_take_turns_on_time("choir_pad_song", corpus::Take{false, 2, 2}, cued, 1);
}

// A pad's long note held is heard again and again at its pitch as its
// sound swells and wavers: the polysynth's elegy in 11/2 at 51, in notes
// of two to six beats, after its skip of a bar of the first page, is heard
// as D5 four times over and then C5. Each hearing cost the last notes
// looked for as much as a start the score lacks, wherever their first note
// stood, so the bar skipped to, D5 held into C5, fit them little better
// than the same C5 a bar before it after B-flat4; and a place could not
// hold the player on the note held, the last hearing being taken as a
// note struck there. The player was found again 17 to 19 s after the skip
// (the page turning late or not at all), and 7 to 12 s after the bar
// played twice. So too the voice lead's song in 19/4 at 73, in long notes,
// its G#4 held heard four times: its first two skips were found again
// only after 19 s, their pages never turning. A note heard again at the
// pitch of the event its note before matched, while that event is written
// to sound from when that note was struck, is the note held.
TEST(FollowCorpus, APadsLongNoteHeardAgainIsTheNoteHeld) {
  using Change = corpus::Take::Change;
  struct Run {
    const char* piece;
    std::uint32_t seed;
    Change change;
    double recovery;  // at most, in seconds
  };
  for (const bool cued : {false, true})
    for (const Run& r : {Run{"polysynth_elegy", 1, Change::Skip, 5.0}, Run{"polysynth_elegy", 2, Change::Skip, 5.5},
                         Run{"polysynth_elegy", 3, Change::Skip, 7.5}, Run{"polysynth_elegy", 1, Change::Repeat, 5.0},
                         Run{"polysynth_elegy", 2, Change::Repeat, 5.0}, Run{"polysynth_elegy", 3, Change::Repeat, 5.0},
                         Run{"voice_lead_song", 1, Change::Skip, 5.0}, Run{"voice_lead_song", 2, Change::Skip, 5.5}})
      expect_take_found_again(r.piece, corpus::Take{true, r.seed, r.seed, r.change}, cued, r.recovery);
}

// A place held for a while, locked on once more only after two notes that
// locked nowhere, is in doubt already: the tremolo strings' lament with a
// bar of its first page skipped (r1), whose player went from the D4 held
// to the A4 and G4 bars on, the G4 locking on the G4 the place held goes
// on to. Its next note, the F#4, the second in a row to lock nowhere
// since, was kept from the place the search found, clearly the best, as
// if the place had been held note by note until then, and the player was
// found again only at the note after the F#4, 7.9 s after the skip.
TEST(FollowCorpus, ALockAfterTwoNotesLockingNowhereLeavesThePlaceInDoubt) {
  for (const bool cued : {false, true})
    expect_take_found_again("tremolo_strings_lament", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, cued, 5.0);
}

// A note still ringing, heard again as a start once the next note comes
// in, is no near match for an event an octave from it: the choir pad's
// song with a bar of its first page skipped (r1), its E4 heard again after
// the G4 that followed it, locked on the E5 two notes on, passing over the
// B4 between, and the page turned 1.7 s early.
TEST(FollowCorpus, ANoteStillRingingIsNoOctaveMatchForALaterEvent) {
  for (const bool cued : {false, true})
    expect_take_found_again("choir_pad_song", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, cued, 5.0);
}

// A note held to its end heard there as a chord of its partials alone:
// the horn's march, whose Eb4 held before the first page's last note,
// the Bb3, was heard as it faded as Eb5 and Bb5. Taken among the notes
// the search fits, that chord had the follower find the player at the
// Eb5 five notes on, past the page's last note, and back at the Bb3 a
// moment later: neither lock stood for the page's end reached in order,
// and no page turned in the take (nor, at the same notes later, the turns
// back over the repeat and onward again).
TEST(FollowCorpus, APartialsChordOfANoteFadingIsThatNote) {
  const corpus::Take takes[] = {corpus::Take{false, 1, 1}, corpus::Take{false, 3, 3},
                                corpus::Take{true, 1, 1, corpus::Take::Change::Repeat},
                                corpus::Take{true, 3, 3, corpus::Take::Change::Repeat}};
  for (const bool cued : {false, true})
    for (const auto& take : takes) expect_take_turns_on_time("horn_march", take, cued, 3);
}

// Chords struck evenly fit no place whose beats between them are uneven:
// the bright piano's hymn in 14/4 at 87, whose bar played twice opens on
// F#-A-D, E-A-C#, D-F#-B and C#-E-A in half notes; bars later the same
// chords come as a dotted half, a quarter, a half and a quarter. Heard
// evenly after the repeat, a second and a half apart, they fitted that
// later bar with only the quarter's time a little off, a rival as good as
// the bar played again, and the follower found the player only after 5.7
// to 5.9 s (every seed, both modes).
TEST(FollowCorpus, ChordsStruckEvenlyAreNotTakenForAnUnevenFigure) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      expect_take_found_again("bright_piano_hymn", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued,
                              5.0);
}

// A page closing on one pitch twice, its last note timed at a tempo that
// pitch's own hearings set: the cello's sarabande closes its first page
// on D3 held two beats and D3 again, and its held D3 wavered and was heard
// to start again some 0.4 s before the second was bowed. The aligner took
// that hearing for the last note, and the match, early, quickened its
// path's tempo just enough to let it through: after the skip of a bar
// (r1, r2) the page turned 0.3 s before the last note in both modes. The
// piano's romance closes its first page on C-E-G struck twice, after the
// same chord a bar before and an F4 lost under it: the aligner took the
// chord's second striking for the one a bar before and held a tempo
// nearly twice the player's, and the page turned 1.6 s late (r1, played
// through and with a bar of its second page played twice). The last note
// unheard is still due at the slower tempo: the timpani's processional
// closes its first page on C3 twice, the second lost under the first, and
// after its skip (r2) the follower, a note ahead, held a tempo a third
// quicker than the player's; the path, lagging on an earlier C3, held the
// slower one, and the page turns on time at it.
TEST(FollowCorpus, APagesClosingPairIsTimedAtTheTempoItWasComeToAt) {
  using Change = corpus::Take::Change;
  const TakeTurns takes[] = {{"cello_sarabande", corpus::Take{true, 1, 1, Change::Skip}, 1},
                             {"cello_sarabande", corpus::Take{true, 2, 2, Change::Skip}, 1},
                             {"piano_romance", corpus::Take{false, 1, 1}, 1},
                             {"piano_romance", corpus::Take{true, 1, 1, Change::Repeat}, 1},
                             {"timpani_processional", corpus::Take{true, 2, 2, Change::Skip}, 1}};
  for (const bool cued : {false, true})
    for (const TakeTurns& t : takes) expect_take_turns_on_time(t.piece, t.take, cued, t.turns);
}

// A pad's note the page-end aligner took at a later hearing was struck at
// its first hearing: the choir pad's song with a bar of its first page
// skipped (r3), whose last bar's B4 was heard as it was struck, then the
// D5 before it ringing on and the B4 again 0.4 s on. The aligner took that
// last hearing; timed from there, the A4 after the B4 came faster than
// written, as an attack heard twice does, and the page never turned.
TEST(FollowCorpus, APadsNoteHeardLateAtItsPitchWasStruckAtItsFirstHearing) {
  for (const bool cued : {false, true})
    expect_take_found_again("choir_pad_song", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}, cued, 5.0);
}

// A drum's stroke is heard at its fundamental: the timpani's processional
// in 17/8 at 115 on F2, A2, B-flat2, C3 and D3. Each stroke's loudest
// peak is its fundamental, struck up to half a semitone sharp, with the
// membrane's next modes at about 1.5 and 1.75 times it and its octave
// weak; YIN finds no period in it. Read as a chord of whatever harmonic
// notes the partials fit, the fundamental between two notes' harmonics
// and read as neither, the A2s and B-flat2s were heard as chords of other
// notes: the follower, running on a note ahead, took the first of the two
// C3s the first page closes on for its last and turned the page early
// with the page turn alone (seed 1: played through, with a bar skipped or
// one played twice), and found the player again only 17 to 29 s after a
// skip or repeat; seed 3, in both modes, 17 s after its repeat and 8 s
// after its skip (its D3s, heard as chords holding a C3, fitted the C3s of
// the bar skipped).
TEST(FollowCorpus, ADrumsStrokeIsHeardAtItsFundamental) {
  using Change = corpus::Take::Change;
  expect_take_turns_on_time("timpani_processional", corpus::Take{false, 1, 1}, false, 1);
  const std::tuple<corpus::Take, bool> found_again[] = {
      {corpus::Take{true, 1, 1, Change::Skip}, false},  {corpus::Take{true, 1, 1, Change::Repeat}, false},
      {corpus::Take{true, 1, 1, Change::Repeat}, true}, {corpus::Take{true, 3, 3, Change::Repeat}, false},
      {corpus::Take{true, 3, 3, Change::Repeat}, true}, {corpus::Take{true, 3, 3, Change::Skip}, false},
      {corpus::Take{true, 3, 3, Change::Skip}, true}};
  for (const auto& [take, cued] : found_again) expect_take_found_again("timpani_processional", take, cued, 5.0);
}

// A sung note heard again once at its pitch soon after its attack, its
// pitch settling or its sound swelling, is the note held: the synth voice's
// vocalise with a bar of its first page skipped (r2), whose player went on
// to an A4 held four beats and a half, heard at its start and again 0.4 s
// later. That second hearing was a start of its own to the search, which
// found the player only at the notes after it, 6.5 s after the skip; the
// voice-like lead's song (r2) was found again so 5.0 s after its skip. A
// start heard in the same semitone but a third of a semitone off is not
// the note held: the vibraphone's song (r3), its Bb4 heard sharp just
// after its B4, was otherwise found at the B4 and lost again.
TEST(FollowCorpus, ASungNoteHeardAgainAsItSettlesIsTheNoteHeld) {
  const std::pair<const char*, std::uint32_t> takes[] = {
      {"synth_voice_vocalise", 2}, {"voice_lead_song", 2}, {"vibraphone_song", 3}};
  for (const bool cued : {false, true})
    for (const auto& [piece, seed] : takes)
      expect_take_found_again(piece, corpus::Take{true, seed, seed, corpus::Take::Change::Skip}, cued, 4.5);
}

// An organ sounds a single note with its quint stop a fifth over it: the
// organ's voluntary, its B-flat4 held two beats heard as B-flat4 and F5,
// and heard again so as it is held. That F5 was taken for the F4 written
// next, an octave under it, and the first page turned on its second pass
// before the F4 was played (r1); and, heard again before the D5 that
// closes the repeat, for a note at another pitch heard where the D5 was
// due, a bar played again: the turn back waited for the note after the
// D5, 1.5 to 1.7 s late (r2, and with a bar skipped r1 and r2). A note a
// fifth over another of the chord heard is that note's stop.
TEST(FollowCorpus, AnOrgansQuintStopIsNoNoteOfItsOwn) {
  using Change = corpus::Take::Change;
  const corpus::Take takes[] = {corpus::Take{false, 1, 1}, corpus::Take{false, 2, 2},
                                corpus::Take{true, 2, 2, Change::Skip}};
  for (const bool cued : {false, true})
    for (const auto& take : takes) expect_take_turns_on_time("organ_voluntary", take, cued, 3);
}

// A bar played again just before a repeat's closing notes, its first note
// heard where the note after the lock before was due: the organ's
// voluntary playing its bar 15 twice (r1), E-flat5 D5 C5 A4, before the
// B-flat4 and D5 that close the repeat. The E-flat5 after the A4 fitted
// nothing; the D5 after it was taken for the repeat's last, the B-flat4
// passed over, and the first page showed again 3.3 s before that D5 was
// played. A note heard at another pitch from when the first note passed
// over was due holds the turn back until the repeat's last note is heard
// again.
TEST(FollowCorpus, ABarPlayedAgainBeforeARepeatsLastNoteHoldsTheTurnBack) {
  for (const bool cued : {false, true})
    expect_take_found_again("organ_voluntary", corpus::Take{true, 1, 1, corpus::Take::Change::Repeat}, cued, 5.0);
}

// A page turned to a little before the last note of the page before was
// heard: the organ's voluntary with a bar skipped (r1), the first page's
// second pass closing on F4 held, turned from on the way into it. The lock
// on that F4 just after was taken for the player gone back to the first
// page, and it showed again for the rest of the take. The first lock
// since the page shown came, within the last notes of a visit to an
// earlier page that leads into the page shown, is the player about to come
// to it.
TEST(FollowCorpus, APageTurnedToJustBeforeTheLastNoteBeforeItStaysShown) {
  for (const bool cued : {false, true})
    expect_take_found_again("organ_voluntary", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, cued, 5.0);
}

// A chord heard over the note before it, still ringing, just before a note
// settles: that note's attack. The synth brass's chorale, its first take
// playing bar 6 again: its E-flat4 heard at the repeat, then its G4 as a
// chord of E-flat4, F4 and B4 six hundredths of a second before the G4
// itself. Kept as a start of its own, the chord left the search no place
// the last notes fit, and the player was found again 12 s after the repeat.
TEST(FollowCorpus, AChordOverTheNoteRingingJustBeforeANoteIsItsAttack) {
  for (const bool cued : {false, true})
    expect_take_found_again("synth_brass_chorale", corpus::Take{true, 1, 1, corpus::Take::Change::Repeat}, cued, 8.0);
}

// The slap bass 2 riff (r2) with its first page closing on D2 three times.
// Held note by note for a couple of dozen notes, the follower locked near
// the page's end on a note heard as a chord of upper partials with no
// fundamental, and the notes before it then fitted nowhere near; the same
// figure bars back fitted them with a note astray, and the follower went
// there, found the player again only past the page's end and never turned
// it (clean, and a repeat's take). A lock on from a place held that
// long leaves it for a place bars behind only where the last notes fit it
// clearly.
TEST(FollowCorpus, ALockOnFromAPlaceHeldLongLeavesItBarsBackOnlyForAClearFit) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true}) {
    expect_take_turns_on_time("slap_bass_2_riff", corpus::Take{false, 2, 2}, cued, 1);
    expect_take_found_again("slap_bass_2_riff", corpus::Take{true, 2, 2, Change::Repeat}, cued, 5.0);
  }
}

// A bar played again just before a repeat's closing note, its notes those
// the repeat's next pass opens with: the trumpet's march playing its bar
// 15 twice (F5 E-flat5 D5 C5) before the B-flat4 held two beats that
// closes the repeat, which goes back to a bar of F5 E-flat5 D5 C5. The
// second playing, its F5 heard in a chord with the C5 still ringing, was
// taken for that bar, the B-flat4 passed over unheard, and the first page
// showed again 0.4 to 0.7 s before the B-flat4 was played (every seed,
// both modes). A lock on the earlier page that passed over the repeat's
// last note, unheard since the lock before, holds the turn back as a note
// at another pitch heard where that note was due does.
TEST(FollowCorpus, ALockPastTheRepeatsLastNoteUnheardHoldsTheTurnBack) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      expect_take_turns_on_time("trumpet_march", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued, 3);
}

// A turn back held on the repeat's last note, the rest of the bar played
// again heard after it: the organ's voluntary playing its bar 15 twice
// (r3), E-flat5 D5 C5 A4, before the B-flat4 and D5 that close the
// repeat. The D5 of the second playing was taken for the repeat's last,
// the turn back held; the C5 and A4 after it were heard, then the B-flat4
// with its quint stop, taken for the F5 the repeat goes back to. Come
// well over three quarters of the written time after the D5, that lock
// showed the first page again 1.1 s before the D5 was played (both
// modes). A note at another pitch heard since the lock before, after the
// next note was due, is the bar played again going on.
TEST(FollowCorpus, TheRestOfABarPlayedAgainHeardKeepsTheTurnBackHeld) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("organ_voluntary", corpus::Take{true, 3, 3, corpus::Take::Change::Repeat}, cued, 3);
}

// A long bowed note heard to start again and again is one note to the
// relocation search: the slow strings' elegy with its ninth bar (E-flat5
// held six beats, F5, G5) played twice, whose follower stands on the G5
// when the E-flat5 comes again. The detector hears the E-flat5 start eight
// times as the bow wavers; its hearings filled the notes the search looks
// at, which then fit the E-flat5 written a whole note long a bar on as
// well as the one played again, and the player was found again only at
// the G5, 8 to 9 s after the repeat. With its first hearing kept, the
// note is heard held longer than a whole note, and the player is followed
// again within five seconds, with the page turn alone and after a
// count-in.
TEST(FollowCorpus, ALongBowedNoteHeardAgainAndAgainLeavesTheNotesBeforeItInView) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take take : {corpus::Take{true, 1, 1, Change::Repeat}, corpus::Take{true, 2, 2, Change::Repeat}})
      expect_take_found_again("slow_strings_elegy", take, cued, 5.0);
}

// A long note let go a little before the next is heard again at its pitch
// as it ends. The synth brass's chorale with its bar 3 skipped (seed 1): its
// B-flat3 held five seconds, heard again two tenths of a second before the
// B-flat4 the player skipped to, a hair later than a short note's release
// may come. Taken for a note of its own, it filled the last notes and had
// the search hold off through the B-flat4 and the A4 after it, and the
// player was found again ten and a half seconds after the skip.
TEST(FollowCorpus, ALongNotesReleaseJustBeforeTheNextIsThatNoteHeldAfterASkip) {
  for (const bool cued : {false, true})
    expect_take_found_again("synth_brass_chorale", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, cued, 7.0);
}

// A bar of slow notes played again from a held place: the chorale's bar 7
// played twice (seeds 1 and 3), its first note, E-flat4, held nearly five
// seconds. At the G4 after it the last five notes held three from before
// the repeat, fitting nowhere within a note astray, and the player was
// found only at the F4 after that, seven and a half seconds after the
// repeat. The second note in a row that locks nowhere from a held place
// has the last four looked for too; not where one of them is the note
// locked on heard again: the slow strings' elegy with a bar skipped (seed
// 1, the page turn alone) heard its long F4 swell twice, the search found
// that note again by the last four, its hearings left the notes kept, and
// the player who skipped was found only four seconds later, not at once.
TEST(FollowCorpus, SlowNotesPlayedAgainFromAHeldPlaceAreFoundByTheLastFour) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 3u})
      expect_take_found_again("synth_brass_chorale", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued,
                              5.5);
  expect_take_found_again("slow_strings_elegy", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, false, 2.0);
}

// A start heard just after a note that had the follower find the player
// elsewhere, at the pitch of the event before the place found, is that
// event's note still ringing, not the attack settling: the choir pad's
// song (r3), played through and with a bar of its second page played
// twice. The follower, run on two beats ahead of the player, found them
// again at an E4 heard eight hundredths of a second before the F#4 sung
// before it, still ringing; taken for the E4's attack settling at F#4,
// that hearing sent the search back to where it stood and had it take the
// F#4 there, among the first page's last notes, and with the bar
// highlight on the page turned 2.75 s early.
TEST(FollowCorpus, ANoteRingingJustAfterThePlayerIsFoundIsNoAttackSettling) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true}) {
    expect_take_turns_on_time("choir_pad_song", corpus::Take{false, 3, 3}, cued, 1);
    expect_take_found_again("choir_pad_song", corpus::Take{true, 3, 3, Change::Repeat}, cued, 5.0);
  }
}

// A note slurred from one heard as a chord is told late, once its pitch
// has held: the trumpet's march, its first page closing G5 F5 E-flat5 D5
// | C5 on both passes. With a bar of its first page skipped, the F5 was
// heard 0.15 s into it, a tenth of a second before the E-flat5 struck
// after it, and the D5 went unheard under the E-flat5; the page-end
// aligner, finding the F5 and the E-flat5 too close for their written
// half beat, took the path for one run on over the notes, and the page
// turned only from the next page's first note, 1.1 s late on the first
// pass (r1) and 1.3 s on the second (r3), in both modes. The match before
// the F5 came in time to the E-flat5: a note heard late, the path in time.
TEST(FollowCorpus, ANoteHeardLateJustBeforeTheNextHoldsNoTurn) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 3u})
      expect_take_turns_on_time("trumpet_march", corpus::Take{true, seed, seed, Change::Skip}, cued, 3);
}

// A chord ringing on is heard again at its own pitches: the nylon
// guitar's waltz closes its first page on E3 and B3 struck together for
// two beats, then E3 alone. With a bar of that page skipped (r3), the
// chord, its strings beating as they decayed, was heard to start again a
// beat into it, and the page-end aligner took that hearing for the last
// E3 and turned the page 0.48 s before it was played, in both modes. The
// note a chord before it holds is heard no sooner than three quarters of
// the chord's written time after it.
TEST(FollowCorpus, AChordRingingOnIsNoLastNoteItHolds) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("guitar_waltz", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}, cued, 1);
}

// A bar played again up to the note the follower stands on is the player
// found again at that place: the alto recorder's air playing its bar 15
// twice (E5 G5 E5) before the F5 that closes its repeat (every seed). The
// second playing locked nowhere; the search then found the player again
// on that E5 and started the place afresh, the F5 too few locks on from it
// for the first page to show, or found no place, the E5 taken only as a
// note behind the one held, and the F5 locked on the F5 of the repeat's
// first bar, a bar on. The first page showed again only with the notes
// after the F5, 2 to 2.7 s late, in both modes.
TEST(FollowCorpus, ABarPlayedAgainUpToTheNoteHeldIsThatPlaceFoundAgain) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      expect_take_turns_on_time("recorder_air", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued, 3);
}

// The bar before the repeat's closing bar played again, both bars
// beginning alike: the acoustic bass's walking line playing its bar 15
// twice (F A C A, sounding an octave under) before the closing bar 16 (F G
// A C) goes back to bar 9. The F, A and C of the second playing were taken
// for bar 16's F, A and C, its G passed over unheard, and the first page
// showed again at that C, 2.1 s before the closing C was played (every
// seed, both modes). Notes locked on in the closing bar, one of them
// passed over, that are the bar before's from its first note one after
// another hold the turn back until the closing note's pitch comes again
// after another.
TEST(FollowCorpus, TheBarBeforeTheClosingBarPlayedAgainHoldsTheTurnBack) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      expect_take_turns_on_time("acoustic_bass_stroll", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat},
                                cued, 3);
}

// The church organ's psalm tune in four-part chords, with the page turn
// alone: its chords are heard with voices missing, an octave up or through
// the quint stop, a quarter of them not at all, and the tune's phrases
// come back to the same chords bars apart. Heard for half a minute, the
// last notes fitted the first bars as well as the bars the player had come
// to, and the follower either found no clear place (r1) or took the first
// bars for it and ran twenty chords behind the player (r3, and its take
// playing a bar twice), turning the page 23 s late. A place nearer the
// page's start than a player playing on all that time could still be
// fits no better than a figure the piece comes back to.
TEST(FollowCorpus, AHymnsChordsComingBackBarsApartAreFoundWhereThePlayerHasCome) {
  using Change = corpus::Take::Change;
  for (const corpus::Take& take :
       {corpus::Take{false, 1, 1}, corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}})
    expect_take_turns_on_time("organ_psalm", take, false, 1);
}

// A harp's strings ring on after the chord that struck them, and a string
// is heard to start again as it fades: the harp's prelude (r2), its A4 heard
// a second after a chord that sounded it, between the C#5 and the B4 that
// lead into the A-major chord closing its first page. The page-end aligner
// took the A4 for no note, and the notes it had matched in a row on the
// closing systems started again from the B4: too few to turn at the chord,
// and the page never turned (played through, and with a bar of the second
// page played twice). A start at a pitch still ringing that fits nothing
// leaves the notes matched in a row as they were.
TEST(FollowCorpus, AStringHeardAgainAsItRingsOnLeavesThePageEndMatchedAsItWas) {
  for (const bool cued : {false, true}) {
    expect_take_turns_on_time("harp_prelude", corpus::Take{false, 2, 2}, cued, 1);
    expect_take_found_again("harp_prelude", corpus::Take{true, 2, 2, corpus::Take::Change::Repeat}, cued, 5.0);
  }
}

// A horn's note swelling in: the French horn's romance with a bar skipped
// (r1), the F4 before the E-flat4 that closes its repeat heard first as a
// chord of F5 and C6, its second and third partials, over the A-flat4 still
// ringing, and as F4 a third of a second later. Timed from its hearing as
// F4, the E-flat4 came too soon after it for the player to have got there,
// the follower was taken to have run on ahead, and the first page showed
// again only at the next note, 1.9 s after the E-flat4. A note's attack
// heard first through its partials was struck there.
TEST(FollowCorpus, ANoteHeardFirstThroughItsPartialsWasStruckThen) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("horn_romance", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, cued, 3);
}

// The violin's musette, its repeat running over the page turn and back,
// played with the bar before the repeat's closing bar twice (D5 A4 F#4 E4
// C#4, then the closing D4 held): the second playing's D5 came where the
// closing D4 was due, an octave over it, and the follower, taking it for
// that D4, showed the first page again 1.1-1.7 s before the D4 was played.
// A repeat's last note heard only an octave from where the notes before it
// were heard is not yet that note.
TEST(FollowCorpus, TheRepeatsLastNoteHeardOnlyAnOctaveOffHoldsTheTurnBack) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      expect_take_turns_on_time("violin_musette", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued,
                                3);
}

// The horn's march: the F4 closing its repeat heard first as a chord of its
// own partials (G4, F5 and C6), F5 an octave over it, and as F4 a third of
// a second later. That is the note struck, not the bar before played again
// an octave up: the first page shows again within a second of it.
TEST(FollowCorpus, ARepeatsLastNoteHeardThroughItsPartialsTurnsBackAtOnce) {
  for (const bool cued : {false, true})
    for (const corpus::Take& take : {corpus::Take{false, 3, 3}, corpus::Take{true, 1, 1, corpus::Take::Change::Skip}})
      expect_take_turns_on_time("horn_march", take, cued, 3);
}

// The alto saxophone's nocturne (r2), its first page closing on A-flat4
// played three times, the player slowing into the last: the first A-flat
// heard to start again late in it, the second heard as tongued, the third
// not heard at all under the room's ring. The path took the first two
// hearings after the entry for the run's second and third notes, ran a
// sixth quicker than the player for them, and the last note, due unheard
// at that tempo, turned the page before it was played. The run's notes
// are timed at the tempo the path came to the run at.
TEST(FollowCorpus, APageClosingOnOnePitchThriceIsTimedAtThePaceThatCameToIt) {
  for (const bool cued : {false, true})
    for (const corpus::Take& take : {corpus::Take{false, 2, 2}, corpus::Take{true, 2, 2, corpus::Take::Change::Repeat}})
      expect_take_turns_on_time("alto_sax_nocturne", take, cued, 1);
}

// The vibraphone's waltz (r1), its first page closing on G#5 after a leap
// from E4 to A5: the A5, struck, heard first for a moment at D4, a tone
// far under its own, and at A5 a tenth of a second later. That hearing
// broke the notes the page-end aligner had matched in a row, too few were
// left to turn at the G#5, and the page turned 1.6 s late, only once the
// next page's first note had been heard. A note's attack heard at another
// pitch just before its own leaves the notes matched in a row unbroken.
TEST(FollowCorpus, ANoteHeardAtAnotherPitchAsItIsStruckLeavesThePageEndMatchedAsItWas) {
  for (const bool cued : {false, true})
    for (const corpus::Take& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, corpus::Take::Change::Repeat}})
      expect_take_turns_on_time("vibraphone_waltz", take, cued, 1);
}

// A repeat's last note swelling in: the French horn's chase, its repeat
// running over the page turn and back, closes it on E-flat4 after D4. The
// E-flat4 was heard first as a chord of D4, B-flat4 and E-flat5 (the D4
// still ringing, the E-flat4's octave and the fifth over it), and at its
// pitch a sixth of a second later; the B-flat4 was taken for the player
// playing something else there, the turn back held, and the first page
// showed again only at the next note, 1.8 s late (played through, r1) and
// 1.9 s late (a bar played twice, r3), in both modes.
TEST(FollowCorpus, ARepeatsLastNoteSwellingInThroughItsFifthTurnsBackAtOnce) {
  for (const bool cued : {false, true})
    for (const corpus::Take& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 3, 3, corpus::Take::Change::Repeat}})
      expect_take_turns_on_time("horn_chase", take, cued, 3);
}

// A long note held after a skip, heard again as it fades through its
// partials alone: the French horn's nocturne with its bar 3 skipped (r3),
// the player going from G4 onto the F4 held four beats, which the follower
// took for bar 3's F4, a beat long. Heard at its end as F5 and C6, it was
// found there, but as if struck then; the A4 after it came a tenth of a
// second later, too soon for a whole note, and the player was found again
// only two notes on, 6.1 s after the skip, in both modes. The note held
// was struck when heard at its pitch.
TEST(FollowCorpus, ALongNoteHeardAsItFadesThroughItsPartialsWasStruckWhenFirstHeard) {
  for (const bool cued : {false, true})
    expect_take_found_again("horn_nocturne", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}, cued, 5.0);
}

// In slow music a place found best at two notes in a row, a long note
// apart, stepping on in time from one to the other, is the player's: the
// synth strings' nocturne with a bar skipped (r3) onto F4 held six beats,
// found best there and at the note after it, though the same figure bars
// back fitted that note's window nearly as well, and the new-age pad's air
// with a bar skipped (r1, r2, r3) onto the second pass of its first bars,
// told from the first pass only as they part, its long notes heard as
// starts again and again as they swell. Waiting for a third such note, the
// follower found the synth strings' player 12.5 s after the skip and the
// pad's 9.4 s and 13.7 s after it; with the page turn alone and after a
// count-in, they are found within 8 s (the pad's r2 within 11 s).
TEST(FollowCorpus, TwoNotesALongNoteApartSteppingOnInTimeFindThePlayer) {
  using Skipped = std::tuple<const char*, std::uint32_t, double>;  // the piece, the take's seed, seconds
  for (const bool cued : {false, true})
    for (const auto& [piece, seed, seconds] :
         {Skipped{"synth_strings_nocturne", 3, 8.0}, Skipped{"new_age_pad_air", 1, 8.0},
          Skipped{"new_age_pad_air", 2, 11.0}, Skipped{"new_age_pad_air", 3, 8.0}})
      expect_take_found_again(piece, corpus::Take{true, seed, seed, corpus::Take::Change::Skip}, cued, seconds);
}

// A place held found again at the note it stood on, struck again: the
// harp's nocturne with a bar of its second page played twice (r1), its
// B-minor and E-minor chords struck again after the E-minor chord the
// follower stood on, and the bassoon's scherzo (r2, r3, played through and
// with a bar played twice), its A2 heard at its third partial, E4, and
// taken for the E3 two notes on, struck a second later. The last notes fit
// best ending on that very note, struck again, but a figure elsewhere (the
// harp's chords of a bar four on, its single notes taken from the strings
// ringing) fit them nearly as well, and the follower stayed timed from the
// first hearing: the harp's A-major chord after the bar was taken for the
// next bar's and the player found again only 17 s after the bar; the
// bassoon's first page, closing two notes later, never turned. In both
// modes.
TEST(FollowCorpus, APlaceHeldFoundAgainAtItsOwnNoteStruckAgainIsRetimedThere) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true}) {
    expect_take_found_again("harp_nocturne", corpus::Take{true, 1, 1, Change::Repeat}, cued, 5.0);
    for (const corpus::Take& take :
         {corpus::Take{false, 2, 2}, corpus::Take{false, 3, 3}, corpus::Take{true, 2, 2, Change::Repeat},
          corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("bassoon_scherzo", take, cued, 1);
  }
}

// The oboe's canzona with a bar skipped early on (r1, r3), played at 1.1 s
// a beat, with the page turn alone: its first five notes fit every tempo
// from 0.65 s a beat to 1.7 as well, and the place found at 0.65 had the
// player, on the long A4 the skip lands on, gone on to the A4 two notes
// later when the long one was heard again as it swelled. Found again 9
// and 11 s after the skip. The player's tempo lies in the middle of the
// tempi the notes heard fit.
TEST(FollowCorpus, TheFirstTempoIsTheMiddleOfThoseTheFirstNotesFit) {
  for (const std::uint32_t seed : {1u, 3u})
    expect_take_found_again("oboe_canzona", corpus::Take{true, seed, seed, corpus::Take::Change::Skip}, false, 5.0);
}

// The cello's lament with the bar before the first page's long E3 played
// again (A3 G3 F3 twice, r1): the A3 played again was heard as chords of
// its partials, with its twelfth (E7), then its octave, twelfth and fifth
// (A4, E5, C#6), that matched the E3 due next through their E alone, and
// the follower locked on the E3 there. Heard at its pitch 2.8 s later, the E3 kept the time of
// that lock, as a long note heard again does, and the follower ran three
// beats ahead of the player until the next note: found again 6.5 s after
// the bar played again. A note locked on only near its pitch was struck
// when it is first heard at its pitch.
TEST(FollowCorpus, ANoteLockedOnOnlyNearItsPitchWasStruckWhenHeardAtIt) {
  for (const bool cued : {false, true})
    expect_take_found_again("cello_lament", corpus::Take{true, 1, 1, corpus::Take::Change::Repeat}, cued, 5.0);
}

// A chord of a bowed or a reed's voices may be heard with one voice an
// octave off, its octave partial sounding over its fundamental: the string
// ensemble's minuet closing its first page on a B-flat chord, the F A C
// two chords before it heard as F4 alone and then as A4 C5 F5 (r2), or as
// G4 A4 C5 E-flat5 F5 (r3), its G4 and E-flat5 the chord before it ringing
// on; and the accordion's polka (r1) closing its first page on F A C heard
// as A C F5. Taken for another voicing, the chord broke the run of notes
// matched on the page's last bar: the minuet's page turned 1.7-1.9 s late,
// the polka's never, in both modes. A chord heard with all of its notes
// but one at their pitches, that one an octave off, and nothing else but
// notes still ringing on, is that chord.
TEST(FollowCorpus, AChordHeardWithOneVoiceAnOctaveOffIsThatChord) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const TakeTurns& t : {TakeTurns{"strings_minuet", corpus::Take{false, 2, 2}, 1},
                               TakeTurns{"strings_minuet", corpus::Take{false, 3, 3}, 1},
                               TakeTurns{"strings_minuet", corpus::Take{true, 3, 3, Change::Repeat}, 1},
                               TakeTurns{"accordion_polka", corpus::Take{false, 1, 1}, 1}})
      expect_take_turns_on_time(t.piece, t.take, cued, t.turns);
}

// A harp's chord rings on over the next notes: the harp's ballade (r1)
// closing its first page on a D-major chord after an A-major chord and the
// C#5 of the melody, the A chord heard again under two low starts where the
// C#5 was played and the C#5 never heard. That hearing broke the run of
// notes matched on the page's last bar, and the page turned 2.8-2.9 s late
// (played through, with a bar skipped and with one played twice, in both
// modes). A chord sounding again every note of a chord heard just before
// is that chord ringing on, and may hide the note played under it.
TEST(FollowCorpus, AChordRingingOnHidesTheNotePlayedUnderIt) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const corpus::Take& take :
         {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_take_turns_on_time("harp_ballade", take, cued, 1);
}

// The trumpet's rondeau, its repeat running over the page turn and back,
// played with the bar before the repeat's closing bar twice (B4 C5 D5 G4
// B4, then the closing C5 held): the second playing's B4, struck again
// after the first playing's, was not heard as a new start, and the
// follower took the C5 after it for the closing one and showed the first
// page again a second before that note was played. A repeat's last note
// heard late enough for the bar before begun again on its last note's
// pitch is not yet that note.
TEST(FollowCorpus, ABarBegunAgainOnItsLastNotesPitchHoldsTheTurnBack) {
  for (const bool cued : {false, true})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      expect_take_turns_on_time("trumpet_rondeau", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued,
                                3);
}

// Takes found again within five seconds of their skip, by default or in
// both modes, and how each was held back.
TEST(FollowCorpus, ANoteHeardSeveralWaysAsItBeginsLeavesTheSkipFoundSoon) {
  // The English horn's pastorale (r3): its F4 heard on its pitch and its
  // E4 a quarter second later heard four tenths sharp, taken for the F4's
  // attack settling, sent the follower bars on before the skip; the E4 is
  // a note of its own. (The harp's siciliana (r2): a string heard on its G4
  // and sharp a sixth of a second later is one attack.) The slow cello's
  // elegy (r1): its A3 after the B3, heard as A3 and B3, as A4 and E5 (its
  // partials), then as A3, made the bar after the skip cost two notes
  // astray; it is one note swelling in.
  const struct {
    const char* piece;
    corpus::Take take;
    bool cued;
  } takes[] = {{"english_horn_pastorale", {true, 3, 3, corpus::Take::Change::Skip}, false},
               {"english_horn_pastorale", {true, 3, 3, corpus::Take::Change::Skip}, true},
               {"harp_siciliana", {true, 2, 2, corpus::Take::Change::Skip}, false},
               {"cello_elegy", {true, 1, 1, corpus::Take::Change::Skip}, false}};
  for (const auto& r : takes) expect_take_found_again(r.piece, r.take, r.cued, 5.0);
}

// A note whose start goes unheard under the strum after it: the steel
// guitar's air with a bar skipped (r2) closes its first page on E3 and
// then an A-major chord struck with it low (A2 C#3 E3 A3). The E3 went
// unheard, and the chord, heard as A2 C#3 E3, was taken for the E3 it
// holds; the chord itself was then waited for half a beat past its time
// and the page turned 1.1 s after it, in both modes. A chord heard with
// the single note before it and two or more of the chord's own notes
// besides, none of them still ringing, is the chord struck.
TEST(FollowCorpus, AChordStruckAfterANoteUnheardIsTheChord) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("steel_guitar_air", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, cued, 1);
}

// A pause told from the note last heard held on: the double bass's
// sarabande (sounding an octave under its written notes) with a bar
// skipped (r3), followed from its count-in. The octave was learnt on the
// G2 before the skip, and the notes kept for the search went with the old
// octave; the three seconds to the next note, the G2 taken for the dotted
// half it could be a bar on, were then taken for a pause, and the player,
// found two beats ahead of the place expected after it, was found again
// only 8.2 s after the skip. The note last heard is judged in the octave
// followed, whatever the search still keeps.
TEST(FollowCorpus, ANoteHeardBeforeTheOctaveWasLearntStillHoldsOffAPause) {
  expect_take_found_again("double_bass_sarabande", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}, true, 5.0);
}

// A page's last note locked on soon after the lock before, that lock
// itself out of time: the string ensemble's minuet with a bar skipped
// (r2), its first page closing on three chords and the B-flat chord held,
// the third (C4 E-flat4 A4) heard half a second late, a tenth of a second
// before the closing chord (in both modes); and the nylon guitar's
// romanza with a bar skipped (r2), its first page closing B1, the B-major
// chord, A2 | the E-minor chord held, the A2 heard with the B-major chord
// ringing on an octave up and taken for that chord, the closing chord
// locked on after it as though the A2 went unheard (with the page turn
// alone). Either lock on the closing chord came sooner after the lock
// before than two fifths of the written time, as two hearings of one note
// running the follower on do, and the page turned only at the next page's
// first note, 1.7 to 1.8 s late. A lock before that stood for the note
// stepped over, heard at its pitch, is timed at that note; one heard late,
// overdue from the lock before it, leaves the path from that lock on to
// be timed.
TEST(FollowCorpus, APagesLastNoteComeToFromALockHeardLateOrForTheNoteAfterTurnsThePage) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const TakeTurns& t : {TakeTurns{"strings_minuet", corpus::Take{true, 2, 2, Change::Skip}, 1},
                               TakeTurns{"guitar_romanza", corpus::Take{true, 2, 2, Change::Skip}, 1}})
      expect_take_turns_on_time(t.piece, t.take, cued, t.turns);
}

// A bar played again on the harp: the siciliana plays bar 15 twice (an
// E-minor chord, then A4 B4 G4), its strings ringing on from the first
// playing. Chords heard in that ringing sent the follower on to bar 17,
// and from there it held a place two bars ahead of the player on locks
// here and there; while the player played bar 17 the last notes fit there
// note after note, yet the follower found the player again only 12.4 s
// (r1) and 15.3 s (r3) after the repeat, in both modes. A place stepped on
// to note after note behind a place held only a few locks is the player's.
TEST(FollowCorpus, AHarpBarPlayedAgainIsFoundBehindAPlaceHeldBriefly) {
  const struct {
    corpus::Take take;
    bool cued;
  } takes[] = {{{true, 1, 1, corpus::Take::Change::Repeat}, false},
               {{true, 3, 3, corpus::Take::Change::Repeat}, false},
               {{true, 3, 3, corpus::Take::Change::Repeat}, true}};
  for (const auto& r : takes) expect_take_found_again("harp_siciliana", r.take, r.cued, 7.0);
}

// A skip on the bassoon: the humoresque leaves out bar 3 and goes on from
// bar 4 (B-flat3 and F3 held, then D3 F3 G3 A3 B-flat3 in bar 5). Its D3
// was heard as a chord of other notes, which locked three notes past it,
// and the F3 after it as another, five past it: the follower held a place
// it had hurried on to, three and a half beats ahead. The notes heard fit
// note for note where the player was, one note better than there, but a
// place held asks for two, and without a count-in the player was found
// again only 5.8 s after the skip. A place a lock ran on to by several
// notes at once is no better founded than the one the notes fit.
TEST(FollowCorpus, AReedHurriedOnByItsPartialsIsFoundAgainBehind) {
  expect_take_found_again("bassoon_humoresque", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}, false, 5.0);
}

// A jump onto the earlier page over the repeat's last note: the tenor
// saxophone's shuffle playing the third bar of its second page (D4 C4
// B-flat3 A3 C4) twice before the closing F3 and the repeat back (r2, r3).
// The C4 of the second playing, heard with the D4 still ringing, was taken
// for the D4 of the bar the repeat goes back to, and its B-flat3 and C4
// for the notes after that D4; the first page showed again on that C4,
// 0.4 s before the F3. A lock on the earlier page come to from the page
// shown by a jump that passed over the repeat's last note, unheard since,
// holds the turn back until that note is heard.
TEST(FollowCorpus, AJumpOverTheRepeatsLastNoteUnheardHoldsTheTurnBack) {
  for (const std::uint32_t seed : {2u, 3u})
    for (const bool cued : {false, true})
      expect_take_turns_on_time("tenor_sax_shuffle", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued,
                                3);
}

// A page's last note heard too soon after the lock before: the alto
// recorder's tambourin with a bar skipped (r1), its first page closing on
// A4 G4 and F4 after F5 C5. The C5, struck as the F5 rang, was heard near
// F4 and taken for the closing F4, the A4 and G4 between passed over
// unheard 0.22 s after the lock before; the page turned 0.47 s before the
// F4. A lock on the page's last note that passed over notes comes only
// once the last of them was due at three quarters of the written time.
TEST(FollowCorpus, APagesLastNoteHeardBeforeTheNotesPassedOverWereDueTurnsNoPage) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("recorder_tambourin", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, cued, 1);
}

// A note's attack heard first at a pitch the piece lacks: the clarinet's
// rondo with a bar skipped (r3), its first page's second pass closing on
// F#4 A4 and D5. The A4's attack was heard as D2, the A4 itself 0.16 s
// after it was struck, and the D5 0.08 s after that, too soon after the
// lock before for a half beat; the page turned only with the next page's
// first note, 1.1 s late, in both modes. The note of the lock before was
// struck where a start was heard just before it at a pitch no note of the
// piece has.
TEST(FollowCorpus, ANoteHeardFirstAtAPitchThePieceLacksWasStruckThen) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("clarinet_rondo", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}, cued, 3);
}

// A page's last note struck as the note before it rings, the follower a
// note behind: the piccolo's reel played through and with a bar of its
// second page played twice (r1), its first page closing on A6 G6 E6 and D6
// held. The G6, heard well sharp, matched nothing; the E6, heard with the
// G6 ringing, was taken for the G6, and the D6, heard with the E6 ringing,
// for the E6. The page turned only with the next page's first note, 1.4 s
// after the D6, in both modes. A lock on the note before the page's last
// from a chord holding the last note over it, the lock's own note heard
// already at the start taken for the note before, is the last note struck.
TEST(FollowCorpus, APagesLastNoteStruckAsTheNoteBeforeRingsTurnsThePage) {
  for (const bool lost : {false, true})
    for (const bool cued : {false, true})
      expect_take_turns_on_time("piccolo_reel", corpus::Take{lost, 1, 1, corpus::Take::Change::Repeat}, cued, 1);
}

// A note heard legato through three of its periods: the bassoon's
// rigaudon plays its C4s slurred out of an A3 or an F3 still ringing in
// the room, and YIN holds F2 for them, a twelfth under, though the
// spectrum holds C4 as its lowest note and nothing at F2's own partials
// but the A4 still ringing. Heard as F2, a C4 near the first page's end
// had the follower leap onto the page's closing F2 and past it, and the
// page never turned, in either mode. Played through and with a bar
// repeated, it turns on time. The closing F2 itself, its fundamental and
// octave weak but its eighth partial sounding, stays F2: taken for the C4
// over it, the page never turned on the take with a bar skipped (r3).
TEST(FollowCorpus, ALegatoNoteHeardThroughThreePeriodsIsTheNoteOverThem) {
  using Change = corpus::Take::Change;
  const struct {
    corpus::Take take;
    bool cued;
  } runs[] = {{{false, 1, 1}, false},
              {{false, 3, 3}, true},
              {{true, 1, 1, Change::Repeat}, false},
              {{true, 3, 3, Change::Repeat}, true},
              {{true, 3, 3, Change::Skip}, false}};
  for (const auto& r : runs) {
    if (r.take.lost) expect_take_found_again("bassoon_rigaudon", r.take, r.cued, 5.0);
    else expect_take_turns_on_time("bassoon_rigaudon", r.take, r.cued, 1);
  }
}

// A run's entry heard before the player reached it: the pizzicato cello's
// walk (r3, played through and with a bar repeated) closes its first page
// on D3 plucked three times after an A3. As the A3 rang, a chord holding
// D3 was heard, and the A3 again after it; the follower entered the run
// there, a quarter second before the first D3 was plucked, and took that
// pluck heard again for the second and the second's for the last, turning
// 0.19 s before the last D3 in both modes. The run is entered on its
// pitch heard after the note ahead of it was last heard.
TEST(FollowCorpus, ARunIsEnteredAfterTheNoteBeforeItIsLastHeard) {
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, corpus::Take::Change::Repeat}})
      expect_take_turns_on_time("pizzicato_cello_walk", take, cued, 1);
}

// A struck bar's ring damped: the glockenspiel's march (r1, played through
// and with a bar repeated) closes its first page on C5 after D5, each bar
// heard by its overtone. As the D5 was let go, YIN held a pitch near C4
// for a few frames; it was heard as a note joined on without an attack,
// and the follower, taking it for the C5 an octave off, turned the page
// before the C5 was struck, in both modes. After a bar told from its
// overtone no pitch is a note until it is struck.
TEST(FollowCorpus, AStruckBarsNextNoteComesOnlyWithItsAttack) {
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, corpus::Take::Change::Repeat}})
      expect_take_turns_on_time("glockenspiel_march", take, cued, 1);
}

// Running sixteenths bowed at 152 a minute: the violin's perpetual motion
// (r1, with the page turn alone) is heard in the room one note in two or
// three, the rest lost in the ring of the notes before. The player was
// found at a tempo guessed, a third too slow, and the locks that came
// after, a few notes apart and in order, never stepped on one event at a
// time; the tempo stayed bounded around the guess, the follower fell
// behind, and with a bar skipped the page turned a second late. Quick
// notes locked on in order, a few notes and no more than two beats apart,
// teach the player's tempo as notes locked one by one do.
TEST(FollowCorpus, QuickNotesLockedInOrderWithNotesUnheardBetweenTeachTheTempo) {
  expect_take_found_again("violin_moto_perpetuo", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, false, 5.0);
}

// Two starts heard under a tenth of a second apart, each squarely on its
// semitone, a step or a third apart: the violin's perpetual motion (r1,
// played through and with a bar repeated, with the page turn alone) runs
// B4 A4 in sixteenths at 152 a minute, the A4 heard 0.08 s after the B4.
// Taken for the B4's attack settling, the two were one note at the A4's
// pitch and the B4's time; the last notes, fitting the place held badly,
// sent the follower to a figure five beats back, and coming on from there
// to the page's end by leaps it never turned the page. Those are two
// notes of a quick run: the page turns on time, and the player who
// repeated a bar is found again within five seconds.
TEST(FollowCorpus, TwoQuickStartsAStepApartOnTheirSemitonesAreTwoNotes) {
  using Change = corpus::Take::Change;
  expect_take_turns_on_time("violin_moto_perpetuo", corpus::Take{false, 1, 1}, false, 1);
  expect_take_found_again("violin_moto_perpetuo", corpus::Take{true, 1, 1, Change::Repeat}, false, 5.0);
}

// A held chord heard again as it rings: the nylon guitar's habanera (r3,
// played through and with a bar repeated) holds a D minor chord two beats
// before a low B-flat near its first page's end, heard at its attack as D3,
// F3, A3 and C4. As it rang on and was let go, starts were heard at D3 and
// F3 and at D3, F3 and C4; the follower took them for the chord after the
// B-flat and then for the melody's F3, ran on ahead by a beat and a half,
// and turned the page 1.8 s late, in both modes. A chord heard within the
// chord held, holding nothing its attack did not, before an event with a
// note of its own, is no note struck.
TEST(FollowCorpus, AChordHeardAgainWithNothingItsAttackLackedIsThatChordRinging) {
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, corpus::Take::Change::Repeat}})
      expect_take_turns_on_time("guitar_habanera", take, cued, 1);
}

// Held organ chords moving on without an attack: the church organ's
// offertory (r3, played through and with a bar of its second page played
// twice) closes its first page on D major after A major over E, every voice
// moving by a step with the level held; the postlude (r3, played through)
// moves so between chords all along. No rise in level started an onset
// there, nor could YIN hold one pitch of the four to join on legato: the
// offertory's page turned only with the next page's first chord, 2.6 s
// late, and the postlude's follower, the chords it missed leaving its
// place behind, never turned, in both modes. A held chord whose notes
// change at a held level is the next chord.
TEST(FollowCorpus, AHeldChordMovingToTheNextWithoutAnAttackIsHeard) {
  using Change = corpus::Take::Change;
  const TakeTurns runs[] = {{"organ_offertory", {false, 3, 3}, 1},
                            {"organ_offertory", {true, 3, 3, Change::Repeat}, 1},
                            {"organ_postlude", {false, 3, 3}, 1}};
  for (const bool cued : {false, true})
    for (const auto& r : runs) expect_take_turns_on_time(r.piece, r.take, cued, r.turns);
}

// Plucks ringing on: the pizzicato gavotte's repeat ends E4 G#4 A4 (r3
// played through and with a bar skipped, r1 with a bar skipped). As the
// G#4 rang, chords were heard at E4, still ringing, or at G#4 again, with
// notes of their partials and the room's; taken for a note at another
// pitch when the A4 was due (the player playing a bar again), they held
// the turn back, and the first page came back 2 s late, in both modes. A
// chord heard at the pitch of one of the last two notes played, still
// ringing, is no note played. The takes with a bar repeated (r1, r2) play
// B4 G#4 E4 G#4 twice before the A4: the second B4 was heard as a chord at
// B4 holding A4, and the follower locked there on the A4; the chord's own
// pitch is the note struck, and the turn back waits for the A4.
TEST(FollowCorpus, AChordAtAPluckStillRingingIsNoOtherNotePlayed) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take :
         {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Skip}, corpus::Take{true, 1, 1, Change::Skip},
          corpus::Take{true, 1, 1, Change::Repeat}, corpus::Take{true, 2, 2, Change::Repeat}})
      expect_take_turns_on_time("pizzicato_gavotte", take, cued, 3);
}

// A page's last note heard in the attack of the note before it: the
// pizzicato cello's dance closes its first page on D4 after E4 (r3 played
// through and with a bar repeated, r2 with a bar skipped). A tenth of a
// second after the E4 was plucked, a start was heard at D4; the follower
// locked there on the closing D4, too soon after the E4 for the player to
// have got there, and turned nothing when the D4 was plucked, the page
// turning 2 to 3 s late, or never, in both modes. The page turns when the
// note is heard struck as late after the note before it as a lock there
// may come.
TEST(FollowCorpus, APagesLastNoteHeardTooSoonTurnsThePageWhenItIsStruck) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take :
         {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}, corpus::Take{true, 2, 2, Change::Skip}})
      expect_take_turns_on_time("cello_pizzicato_dance", take, cued, 1);
}

// The next note locked on from a place held, at its pitch and in time:
// the cello's threnody (r2, with a bar of its first page skipped) closes
// that page on G3 after F3, the G3 before them heard as a chord of its
// partials and then again at its pitch. The F3 locked on the next event
// in time, but with those two starts among them the last notes fit the
// same figure three beats back (G#3 G3 F3) better; the follower was sent
// there, took the G3 struck next for the one before the F3, and never
// turned the page, in both modes. The player went on from the place held:
// a place elsewhere must fit clearly better than there.
TEST(FollowCorpus, TheNextNoteLockedInTimeFromAPlaceHeldKeepsThePlace) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("cello_threnody", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, cued, 1);
}

// A chord heard with a note of it unheard and one more: the nylon guitar's
// romanza (its takes that play a bar of the first page again, r1 and r2)
// strikes G2, B2 and G3 two notes before that bar ends, heard as B2, G3 and
// D4, the low G's twelfth in place of the G, and locked on there as the
// next chord, in time, from the place held. The last notes must end on an
// event their last matches exactly, so at the lock they fit not at all,
// and a place seven beats on that they fit with a note astray took the
// player there just before the repeat: found again only 5.1 s after it
// (8.8 s with a count-in in r2). At such a lock the chord heard last
// matches the chord locked on nearly, at a near match's cost.
TEST(FollowCorpus, TheNextChordHeardNearlyInTimeKeepsThePlaceHeld) {
  const auto repeat = [](std::uint32_t seed) { return corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}; };
  struct Run {
    std::uint32_t seed;
    bool cued;
  };
  for (const Run& r : {Run{1, false}, Run{1, true}, Run{2, true}})
    expect_take_found_again("guitar_romanza", repeat(r.seed), r.cued, 5.0);
}

// A page's last note after a note held a little longer than the path's
// tempo: the bass and lead synth's line played through and with a bar of
// its second page played twice (r3), its first page closing on a dotted
// half and the note after it. The path's tempo ran 8 % quicker than the
// player's; the last note, taken for unheard half a beat after it was due
// at that tempo, turned the page 0.04 s before it was played, in both
// modes. The beats the note before is held past its first may be as much
// as a fifth slower than the path's tempo before the last note is taken
// for unheard.
TEST(FollowCorpus, APagesLastNoteAfterANoteHeldLongerThanThePathsTempoIsWaitedFor) {
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, corpus::Take::Change::Repeat}})
      expect_take_turns_on_time("bass_lead_line", take, cued, 1);
}

// A pluck's thump taken for a note: the pizzicato cello's dance (r2 and
// r3, with a bar skipped) is plucked in the low register, each pluck's
// first frames a thump YIN finds no pitch in, the string rising out of it
// a few frames later. The thump was given out as a start of its own, its
// spectrum holding notes a tone or more off the pluck's, and the rise as
// a second start; the follower, hearing notes that were not played, found
// the player again 10.5 s after the skip with the page turn alone (r2) and
// 5.7 s after it cued (r3). The thump and the rise out of it are one start,
// at the thump.
TEST(FollowCorpus, APlucksThumpIsNoNoteOfItsOwn) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{true, 2, 2, Change::Skip}, corpus::Take{true, 3, 3, Change::Skip}})
      expect_take_found_again("cello_pizzicato_dance", take, cued, 5.0);
}

// A bar played again before a repeat's last note. The alto saxophone's
// gavotte plays the bar before its closing B-flat4 (B-flat4 G4 E-flat4 F4
// A4) twice, and its second playing's B-flat4 was taken for the closing
// one; the square lead's reel, the bagpipe's march and the charang's jig
// play their closing bar twice, and its last note's first playing was
// taken for the last. The first page showed again a bar early (1.3 to 2.8
// s). The follower on the repeat's last note waits for the next note: a
// bar played again sounds another note next (G4 after the B-flat4, the
// closing bar's first note after its last: heard with the last still
// ringing in the reel, an octave up in the march, the note after the
// repeat an octave over it in the jig), and the turn then waits for the
// last note heard after that bar.
TEST(FollowCorpus, ABarPlayedAgainBeforeTheRepeatsLastNoteHoldsTheTurnBack) {
  for (const char* piece : {"alto_sax_gavotte", "square_lead_reel", "bagpipe_march", "charang_jig"})
    for (const bool cued : {false, true})
      for (const std::uint32_t seed : {1u, 2u, 3u})
        expect_take_turns_on_time(piece, corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued, 3);
}

// A page's last event heard as the chord before it: the steel-string
// guitar's country song (r2, played through and with a bar played twice)
// closes its first page on a D chord held two beats and an A chord; the D
// chord, its strings beating, was heard again half a beat in with an A
// partial, and taken for the A chord, the page turning 0.64 s before it was
// struck. The accordion's waltz (r2 and r3) closes on a chord and a D5
// over it; the chord was heard with its D4's octave and taken for the D5,
// the chord passed over, the page turning up to 0.24 s early. In both
// modes. A hearing that holds more of the chord before than of the last
// event, two of its notes at least, is that chord: the page turns once the
// last event is heard.
TEST(FollowCorpus, APagesLastEventHeardAsTheChordBeforeItWaitsForThatEvent) {
  using Change = corpus::Take::Change;
  const TakeTurns takes[] = {
      {"steel_guitar_country", corpus::Take{false, 2, 2}, 1},
      {"steel_guitar_country", corpus::Take{true, 2, 2, Change::Repeat}, 1},
      {"accordion_waltz", corpus::Take{false, 2, 2}, 1},
      {"accordion_waltz", corpus::Take{false, 3, 3}, 1},
      {"accordion_waltz", corpus::Take{true, 3, 3, Change::Skip}, 1},
  };
  for (const bool cued : {false, true})
    for (const TakeTurns& t : takes) expect_take_turns_on_time(t.piece, t.take, cued, t.turns);
}

// A note heard only as the low note before it ringing through its
// partials: the baritone saxophone's shuffle (r3 played through and with a
// bar played twice, r2 with a bar skipped) closes its first page on
// E-flat2, B-flat3 and G3. The E-flat2 rang on, heard a quarter of a second
// in as its octave, twelfth and seventeenth, and that chord was taken for
// the B-flat3, struck a quarter of a second later; the page turned on the
// G3 before it was played, 0.52 s early with the follower's lock on a
// near hearing of it (r3), 0.14 s early with the aligner's turn on it
// unheard, timed from that chord (r2), in both modes. The last note is
// timed from the lower note; heard in time after it (r1, the G3 locked on
// as it is struck), it turns the page.
TEST(FollowCorpus, ANoteHeardAsTheLowNoteBeforeItRingingIsNotStruckYet) {
  using Change = corpus::Take::Change;
  const TakeTurns takes[] = {
      {"baritone_sax_shuffle", corpus::Take{false, 1, 1}, 1},
      {"baritone_sax_shuffle", corpus::Take{false, 3, 3}, 1},
      {"baritone_sax_shuffle", corpus::Take{true, 3, 3, Change::Repeat}, 1},
      {"baritone_sax_shuffle", corpus::Take{true, 2, 2, Change::Skip}, 1},
  };
  for (const bool cued : {false, true})
    for (const TakeTurns& t : takes) expect_take_turns_on_time(t.piece, t.take, cued, t.turns);
}

// A note's attack still settling taken for the page's last note: the
// alto voice's song (r2 and r3, with a bar skipped) closes its first page
// on C#4 and D4. The C#4 swooped in, heard as C4, D4 and E4 together (r2)
// and a half semitone sharp (r3), and the follower (r2) and the aligner
// (r3) took it for the D4, passing over the C#4: the page turned 0.81 s and
// 0.67 s early, in both modes. A lock or a match on the last note that
// passed over the note before it, heard as that note settling, waits for
// the pitch to come through: heard at the note passed over's pitch, it was
// that note. Not heard there, it is the last note: the English horn's
// canzona (r2, with a bar skipped), closing on a note held a whole bar,
// turned 4.6 s late where such a lock waited for the last note to be heard
// again.
TEST(FollowCorpus, ANoteSettlingIsNotThePagesLastNoteASemitoneFromIt) {
  const TakeTurns takes[] = {
      {"alto_voice_song", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, 1},
      {"alto_voice_song", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}, 1},
      {"english_horn_canzona", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, 1},
  };
  for (const bool cued : {false, true})
    for (const TakeTurns& t : takes) expect_take_turns_on_time(t.piece, t.take, cued, t.turns);
}

// A page closing on a note held a whole bar after two quick notes: the
// English horn's canzona at 56 a minute (r1, and r3 played through and
// with a bar skipped) closes its first page on C5 after A4 and G4 as
// eighths. The G4's start was heard at its twelfth (D6) and locked on
// nowhere; the C5 struck over the G4 still ringing was heard as the two
// together and taken for the G4, and the page turned only at the next
// page's first note, 5.1 s late, in both modes. A chord of the note locked
// on and the page's last, the lock's note heard at a start of its own
// since the lock before (at its pitch or a partial over it), is the last
// note struck.
TEST(FollowCorpus, APagesLastNoteStruckOverTheNoteBeforeHeardAtItsPartialTurnsThePage) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 3, 3, Change::Skip}})
      expect_take_turns_on_time("english_horn_canzona", take, cued, 1);
}

// A note at one pitch heard twice: the double bass's march (r3, played
// through and with a bar of its second page played twice) closes its first
// page on A2 three times. The second A's stroke, given as a re-attack, was
// locked on, taken back at a stray start and locked on again at its
// hearing 0.22 s on; the third A's re-attack, due a beat after the second
// was struck, came 0.26 s before a beat after the later hearing and was
// taken for no note, and the page turned at the next page's first note,
// 1.28 s late, in both modes. The next note at the same pitch is due from
// the first lock on the note, where the follower took that lock back and
// took it again at a later hearing.
TEST(FollowCorpus, ANoteHeardTwiceIsDueFromItsFirstHearing) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("double_bass_march", take, cued, 1);
}

// A page's last note found again by the search and followed on from: the
// pizzicato viola's capriccio with a bar skipped (r2) ran on ahead of the
// player through its plucked chords ringing before the page's end, was lost,
// and found the player again on the page's last note itself, then the notes
// after it one by one. A turn from a lock past the page's end asks that the
// lock before be no later than the page's last note, and the page never
// turned, in both modes. The page's last note found by the search and two
// notes after it followed note by note, in time and with a confident path,
// turn the page.
TEST(FollowCorpus, APagesLastNoteFoundAgainAndFollowedOnFromTurnsThePage) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("viola_pizzicato_capriccio", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, cued,
                              1);
}

// A bar played again, seen two notes after the jump back: the oboe's
// largo (its three takes with a bar played again) goes back two beats
// from a place held long, and the tenor saxophone's shuffle three. A jump
// back was fitted only once three notes followed the place held; at the
// second, the last notes fit a like figure six or eight beats on with
// more than half a note astray, and the search moved the follower on
// there: the player was found again 5.0 to 11.5 s after the repeat. Now
// fitted at the second note, the place behind is a rival to that figure
// (the saxophone's r1, found at the third note), and where the notes
// before the jump fit the place held exactly and the two since fit
// exactly behind it (the other five), it is an exact fit, taken over the
// figure by the smaller margin.
TEST(FollowCorpus, AJumpBackIsSeenTwoNotesAfterIt) {
  for (const char* piece : {"oboe_largo", "tenor_sax_shuffle"})
    for (const std::uint32_t seed : {1u, 2u, 3u})
      for (const bool cued : {false, true})
        expect_take_found_again(piece, corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued, 5.0);
}

// Four-part chords sung: the choir's hymn (r3, played through and with a
// bar of its first page skipped) and its vespers (r1, played through). The
// voices sing about a quarter of a semitone flat, and YIN finds no pitch
// in a chord to learn that from; their second and third partials sound
// louder than their fundamentals; and a held chord's level wavers every
// 150-200 ms. Each chord was heard four or five times, at the semitones
// about its notes and at its partials, and the follower never came to the
// page's end: no page turned, in either mode. Heard in the tuning the
// chords' spectra give, at the notes sounding as voices do and once per
// chord, the page turns on time.
TEST(FollowCorpus, SungChordsAreHeardOnceAtTheNotesSungAndTurnThePage) {
  for (const bool cued : {false, true})
    for (const auto& [piece, take] : {std::pair{"choir_hymn", corpus::Take{false, 3, 3}},
                                      std::pair{"choir_hymn", corpus::Take{true, 3, 3, corpus::Take::Change::Skip}},
                                      std::pair{"choir_vespers", corpus::Take{false, 1, 1}}})
      expect_take_turns_on_time(piece, take, cued, 1);
}

// The church organ's chorale in four-part chords, with the page turn alone
// (r1, played through and with a bar played twice): the A-major chord it
// holds for three beats before its closing phrase is heard as it starts
// without its bass, and YIN holds the period its notes share, A1, two
// octaves under its root, all through it, now and then losing it for a
// frame. Each time YIN came back to that pitch the spectrum was looked at
// again for a note joining on, and 2.4 s into the chord one look heard its
// A2 at last: taken for the next chord, the follower ran a chord ahead of
// the player and the page turned 2.3 s before its closing chord. A pitch a
// chord held a second or more was already looked at for, with no note
// heard there, is the chord's own.
TEST(FollowCorpus, AChordHeldOnIsNotHeardAgainAtThePitchItsNotesShare) {
  for (const corpus::Take& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, corpus::Take::Change::Repeat}})
    expect_take_turns_on_time("organ_chorale", take, false, 1);
}

// A page's closing chord locked on from two notes before it, the note
// between unheard, on a hearing of a note before it: the harp's pavane with
// a bar skipped (r2), its B-flat4 struck two notes before ringing on and
// heard again, an octave over the closing chord's B-flat3, just before the
// F4 between was struck. Followed without a count-in, the page turned a
// second before the closing chord was played. Such a lock turns the page
// only once the chord is heard; the F4 heard after it, the follower going
// back to it, puts the place right and keeps it held.
TEST(FollowCorpus, AClosingChordLockedOnOverANoteUnheardFromANoteBeforeWaitsForTheChord) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("harp_pavane", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, cued, 1);
}

// A held sung chord told from its first hearing: the choir's hymn (r2
// played through, r1 with a bar skipped) and its introit (r3 with a bar
// skipped), with the count-in. A chord's first hearing holds, besides
// some of its notes, the chord before ringing on and partials; against
// those letters the next chords, sung without an attack, sounded fewer
// than two new ones, were each taken for the held chord still wavering,
// and the follower heard no chord for bars on end: the pages turned late
// or never. The held chord's notes are those heard both as it began and
// as it wavers.
TEST(FollowCorpus, AHeldSungChordIsTheNotesHeardAsItBeganAndAsItWavers) {
  using Change = corpus::Take::Change;
  const TakeTurns takes[] = {
      {"choir_hymn", corpus::Take{false, 2, 2}, 1},
      {"choir_hymn", corpus::Take{true, 1, 1, Change::Skip}, 1},
      {"choir_introit", corpus::Take{true, 3, 3, Change::Skip}, 1},
  };
  for (const TakeTurns& t : takes) expect_take_turns_on_time(t.piece, t.take, true, t.turns);
}

// A string ensemble's held chords swelling: the sarabande (r2, played
// through and with a bar played again) holds its chords two and three
// beats at 66 a minute, the chorale (r3, with a bar skipped) two and four.
// As the bows lean in, the notes' upper partials come up and a held chord
// was heard again as another: B3 E4 G#4 B4 as B3 E4 G#5 D#6 (the B3's
// fifth partial), B-flat3 D4 F4 B-flat4 as B-flat3 D4 C6 D#7 (the F4's
// third and seventh). The sarabande's page never turned, in either mode;
// the chorale's extra chords fitted a like figure bars on, and the page
// turned 11.1 s early with the page turn alone. While the sound holds, a
// rise that does not climb as an attack does, heard on the held chord's
// lowest note with a note at the fifth or seventh partial of one of its
// notes (out of tune with any tempered note) more than an octave over it,
// and otherwise only the chord's letters and partials there, is that chord
// still.
TEST(FollowCorpus, AHeldStringChordSwellingIsNoNewChord) {
  using Change = corpus::Take::Change;
  struct Case {
    const char* piece;
    corpus::Take take;
    bool cued;
  };
  const Case cases[] = {
      {"strings_sarabande", corpus::Take{false, 2, 2}, false},
      {"strings_sarabande", corpus::Take{false, 2, 2}, true},
      {"strings_sarabande", corpus::Take{true, 2, 2, Change::Repeat}, false},
      {"strings_sarabande", corpus::Take{true, 2, 2, Change::Repeat}, true},
      {"strings_chorale", corpus::Take{true, 3, 3, Change::Skip}, false},
  };
  for (const Case& c : cases) expect_take_turns_on_time(c.piece, c.take, c.cued, 1);
}

// A page closing on one pitch three times, played an octave under it: the
// double bass's minuet (r1 and r3 played through, r3 with a bar of its
// second page played twice) closes its first page on D2, written D3, three
// times. The follower found the bass an octave under its notes, but the
// run's notes were listened for only as written: of the D2s only a start
// heard at D3, its octave coming through first, was taken for a note of
// the run, the last D never came and the page turned late (r1, at the next
// page's first note) or never (r3), in both modes. Heard also where the
// player sounds them, the page turns on time.
TEST(FollowCorpus, APagesClosingNotesAreHeardInTheOctaveTheInstrumentSounds) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take :
         {corpus::Take{false, 1, 1}, corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("double_bass_minuet", take, cued, 1);
}

// A low reed note heard only from its third partial up: the bassoon's
// rigaudon (r1, with a bar skipped) closes its first page on F2 after A2.
// The F2 was heard first as C4, A4 and F5 (its third, fifth and eighth
// partials), its fundamental not at all before the next page's first note;
// the chord fitted no note, the follower left the page's end for a bar
// behind on it, and the page never turned, in both modes. A chord of a low
// note's partials from its twelfth up, with two odd partials among them,
// is that note.
TEST(FollowCorpus, ALowNoteHeardFromItsThirdPartialUpIsThatNote) {
  for (const bool cued : {false, true})
    expect_take_found_again("bassoon_rigaudon", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, cued, 5.0);
}

// A repeat's last note plucked and heard first at its octave: the
// pizzicato gavotte closes its repeat on A4 held (r2 played through, r3
// with a bar repeated). The pluck was heard first as A5 alone and as A4
// 0.13 to 0.17 s later, nothing heard between; the turn back, held on the
// A5 as on the bar before played again an octave up, waited for the notes
// of the first page, 2.6 to 3 s late, in both modes. The note's own pitch
// heard that soon after its octave, no other between, is the note struck.
TEST(FollowCorpus, ARepeatsLastNotePluckedHeardFirstAtItsOctaveTurnsBackOnItsPitch) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 2, 2}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("pizzicato_gavotte", take, cued, 3);
}

// A bar played again as the octave followed changes: the tenor
// saxophone's lament (its three takes with a bar played again), whose G4 is
// heard now and then as G3. Locks heard an octave under took the player for
// one sounding there just before the repeat, and the next notes heard at
// pitch took them back; each change dropped the notes kept for the
// relocation search, and the player, gone back a bar, was found again only
// once four more notes had come, past the bar's long B4: 10.4 to 11.2 s
// after the repeat. The notes kept are heard again in the new octave, and
// the player is found again within the bar played again.
TEST(FollowCorpus, APlayerWhoseOctaveIsHeardAnewIsFoundAgainFromTheNotesBefore) {
  for (const std::uint32_t seed : {1u, 2u, 3u})
    for (const bool cued : {false, true})
      expect_take_found_again("tenor_sax_lament", corpus::Take{true, seed, seed, corpus::Take::Change::Repeat}, cued,
                              5.0);
}

// Pages closing on one pitch struck or bowed three times: the marimba's
// mazurka (E4, r1 played through and with a bar repeated), the
// vibraphone's ballade (G5, r2 played through, with a bar skipped and with
// one repeated) and the viola's chaconne (G3, r3 with a bar skipped). The
// second note's ringing, beating or wavering, was heard to start again
// 0.03 to 0.35 s before the last note was played, at least three quarters
// of a beat after the note before it, and was taken for the last note: the
// page turned that much early, in both modes. The last note comes no
// sooner than the run's written time after the note it was entered on.
TEST(FollowCorpus, APageClosingOnOnePitchThriceTurnsOnlyOnceItsLastNoteCanHaveCome) {
  using Change = corpus::Take::Change;
  const std::vector<std::pair<const char*, corpus::Take>> takes = {
      {"marimba_mazurka", corpus::Take{false, 1, 1}},
      {"marimba_mazurka", corpus::Take{true, 1, 1, Change::Repeat}},
      {"vibraphone_ballade", corpus::Take{false, 2, 2}},
      {"vibraphone_ballade", corpus::Take{true, 2, 2, Change::Skip}},
      {"vibraphone_ballade", corpus::Take{true, 2, 2, Change::Repeat}},
      {"viola_chaconne", corpus::Take{true, 3, 3, Change::Skip}},
  };
  for (const bool cued : {false, true})
    for (const auto& [piece, take] : takes) expect_take_turns_on_time(piece, take, cued, 1);
}

// A page closing on a note after a chord, the chord ringing on heard
// through its octaves: the accordion's habanera (r1 played through and with
// a bar repeated) closes its first page on A4 after A3, C#4 and E4. A
// quarter of a second after the chord it was heard again as C#4, A4 (A3's
// octave) and E5 (E4's), taken for the A4, and the page turned 0.14 s
// before the A4 was played, in both modes. The chord's notes heard at
// their octaves count for the chord heard again.
TEST(FollowCorpus, AChordHeardAgainAtItsOctavesIsNotThePagesLastNote) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 1, 1}, corpus::Take{true, 1, 1, Change::Repeat}})
      expect_take_turns_on_time("accordion_habanera", take, cued, 1);
}

// A bar played again before a repeat's last bar, by a reed heard now and
// then an octave under: the tenor saxophone's blues (r3, a bar of its
// second page played twice) plays G4 heard as G3, and the octave followed
// moved down though its A4s were heard as written. The A4 that began the
// bar again after the bar's closing E4 was taken for a partial over the
// notes an octave down, the bar's F4 that came next for the repeat's
// closing F4, and the first page came back 1.5 s before that note, in
// both modes. A pitch is a partial over the notes only above the highest
// octave up to the written one that they were last heard in.
TEST(FollowCorpus, ANoteOverABarPlayedAgainByAPlayerHeardInTwoOctavesIsNoPartial) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    expect_take_turns_on_time("tenor_sax_blues", corpus::Take{true, 3, 3, Change::Repeat}, cued, 3);
}

// Without a count-in, the nylon-string guitar's pavane at 76 a minute, its
// first take with a bar skipped: its place first found at 0.65 s a beat,
// the follower took a chord ringing on for the same chord two beats on and
// learnt its first tempi from that (0.48 s a beat, the player taking about
// 0.8). The search later sent it back behind its locks, but those had run
// twenty beats on from the place found before, and the tempo learnt from
// them was kept: the follower ran ahead and the page turned 1.5 s before
// its last chord. A place the player would have come to from the one found
// before more slowly than the tempo found there allows shows the locks
// between ran ahead: the first tempi are learnt again, and the page turns
// on time.
TEST(FollowCorpus, TheFirstTempiAreLearntAgainWhereThePlayerCameSlowerThanTheyAllow) {
  expect_take_turns_on_time("guitar_pavane", corpus::Take{true, 1, 1, corpus::Take::Change::Skip}, false, 1);
}

// Sung chords whose starts go unheard, the sound held on: the choir's hymn
// played through (r2), with the page turn alone. Its chords after a
// two-beat one came 2.8 s apart in the starts heard, the next chord's
// start unheard; taken for a pause at the tempo guessed, the tempo learnt
// from the locks before was dropped and learnt again from the next three,
// two beats apart and heard late, as half as slow again as the choir's.
// The follower fell behind and locked on the page's closing chord 6.6 s
// after it was sung. A gap in the starts heard while the sound held on at
// its level, the chord locked on after it past the next one and in time,
// keeps the locks before the gap for the tempo, and the page turns on
// time.
TEST(FollowCorpus, AGapInTheStartsHeardWhileTheSoundHoldsKeepsTheTempoLearnt) {
  expect_take_turns_on_time("choir_hymn", corpus::Take{false, 2, 2}, false, 1);
}

// A repeat's closing notes on a saxophone heard flat: the alto
// saxophone's hornpipe (r1 and r2 played through, r1 and r3 with a bar
// skipped) goes back from B-flat3 after C4, and the C4's attack was heard
// at 59.4 to 59.5. Taken for a B3, a pitch of none of the notes there, it
// stood for the player playing a bar again (r1, r2); heard at its pitch
// only half a second later, just before the B-flat3, the C4 seemed struck
// there and the B-flat3 rushed to (r3 with a bar skipped). The turn back
// waited for the next page's first note, 2.4 to 3.1 s late, in both
// modes. A note heard about half a semitone off is as much the semitone on
// its other side.
TEST(FollowCorpus, ANoteHeardHalfASemitoneFlatBeforeTheRepeatsLastIsNoOtherPitch) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 1, 1}, corpus::Take{false, 2, 2},
                             corpus::Take{true, 1, 1, Change::Skip}, corpus::Take{true, 3, 3, Change::Skip}})
      expect_take_turns_on_time("alto_sax_hornpipe", take, cued, 3);
}

// A page closing on a harp's chord (the harp waltz, r2 played through and
// with a bar repeated): the A4 before it was heard first for a moment as
// C2 and then at its pitch, and heard again as it faded just before the
// chord. Both hearings, an attack settling and a note ringing on, left the
// notes matched in a row unbroken but lowered the page end's confidence,
// and the chord, matched at once, was not enough to turn: the page turned
// 1.8 s late, on the next page's first chord, in both modes. Such a
// hearing leaves the path as sure of itself as before it.
TEST(FollowCorpus, AnAttackSettlingOrANoteRingingOnLeavesThePageEndAsSure) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 2, 2}, corpus::Take{true, 2, 2, Change::Repeat}})
      expect_take_turns_on_time("harp_waltz", take, cued, 1);
}

// A page closing on a quick run into a chord and a last note, each note
// heard with the one before still sounding: the accordion's tango (r3
// played through and with a bar repeated) closes its first page F5 D5, a
// chord, D5. F5 was heard with the G5 before it, D5 with the F5, and the
// chord with the D5; the page end, taking each hearing for the note ringing
// on, stood a note behind the player, took the last D5 for the one before
// the chord, and the page turned 1.04 s late, in both modes. A chord
// heard that holds the note heard just before it and a note of the next
// one it did not hold is the next one struck.
TEST(FollowCorpus, ANoteStruckWhileTheOneBeforeRingsOnIsTheNoteStruck) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("accordion_tango", take, cued, 1);
}

// A page closing on a guitar's chord struck low: the nylon-string
// guitar's fandango (r2 played through and with a bar repeated) closes its
// first page on E2 G2 B2 E3, heard as E3 G3 B3 D4, its low strings at their
// octaves and G2 at its twelfth too. Taken for no more than a near match,
// the chord left the page end a note behind, and the page turned 1.4 s
// late, in both modes. A chord heard whose every note is a written one or
// its octave, twelfth or double octave, and every written note at its
// pitch or an octave or two over, is that chord.
TEST(FollowCorpus, AChordStruckLowHeardThroughItsUpperPartialsIsThatChord) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 2, 2}, corpus::Take{true, 2, 2, Change::Repeat}})
      expect_take_turns_on_time("guitar_fandango", take, cued, 1);
}

// A page closing on a chord struck just after the note before it, that
// note heard late: the nylon-string guitar's fandango (r2, a bar of its
// first page skipped) plays F#3 and D#3 before its closing chord, D#3
// still ringing from the chord before them; F#3 went unheard and D#3 was
// heard 0.18 s after it was struck, 0.12 s before the closing chord. The
// page end's last two matches came closer than half their written time,
// taken for an attack settling, and the page turned 1.6 s late, in both
// modes. A closing chord heard struck, a pitch of it heard nowhere since
// the match before the two, in time to that match, turns.
TEST(FollowCorpus, AClosingChordStruckAfterANoteHeardLateTurns) {
  for (const bool cued : {false, true})
    expect_take_turns_on_time("guitar_fandango", corpus::Take{true, 2, 2, corpus::Take::Change::Skip}, cued, 1);
}

// A low note heard only through its upper partials, the note before still
// ringing: the trombone's march (r3 played through and with a bar
// repeated) plays A2 after C3, heard as C4, A4, E5 and B5. Locked on as
// the A2 nearly, the next note from the place held and in time, the last
// notes were judged there as fitting not at all, and the follower was
// sent fourteen beats on to a figure they fit with a note astray: the
// page turned 11.3 s before its last note, in both modes. At such a lock
// a chord holding a note under C3 only at its pitch class over it matches
// that note nearly, as a chord heard with a note unheard matches a chord.
TEST(FollowCorpus, ALowNoteHeardThroughItsPartialsKeepsThePlaceHeld) {
  using Change = corpus::Take::Change;
  for (const bool cued : {false, true})
    for (const auto& take : {corpus::Take{false, 3, 3}, corpus::Take{true, 3, 3, Change::Repeat}})
      expect_take_turns_on_time("trombone_march", take, cued, 1);
}

}  // namespace

}  // namespace tolvarine::core::listening
