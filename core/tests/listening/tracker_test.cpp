// The tracker on synthesised playing of hand-made sections: the page turn
// and its timing, repeats of a page, positions, and its settings.
#include "tolvarine/core/listening/tracker.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "sections.hpp"
#include "tones.hpp"

namespace tolvarine::core::listening {
namespace {

std::vector<float> play(const Section& s, double spb, double lead_in, std::uint32_t rate, double tail = 1.0) {
  std::vector<test::Tone> tones;
  for (const ScoreEvent& e : s.events)
    tones.push_back({{float(e.pitches[0])}, lead_in + e.start_beat * spb, e.duration_beats * spb * 0.95});
  return test::render(tones, rate, lead_in + s.end_beat * spb + tail);
}

// The signal fed in blocks of `block` samples; the outputs in order.
std::vector<TrackerOutput> feed(AudioTracker& tracker, const std::vector<float>& signal, std::size_t block) {
  std::vector<TrackerOutput> out;
  for (std::size_t at = 0; at < signal.size(); at += block)
    tracker.process(std::span(signal).subspan(at, std::min(block, signal.size() - at)), out);
  return out;
}

std::vector<TrackerTurn> turns_of(const std::vector<TrackerOutput>& out) {
  std::vector<TrackerTurn> t;
  for (const auto& o : out)
    if (const auto* turn = std::get_if<TrackerTurn>(&o)) t.push_back(*turn);
  return t;
}

TEST(TrackerSettings, AreSanitised) {
  struct Case {
    TrackerSettings in, out;
  };
  const Case cases[] = {
      {{NAN, NAN, 90, 60}, {1.0f, 0.82f, 40, 88}},
      {{7, 0.2f, 33, 100}, {4, 0.5f, 33, 100}},
      {{-1, 1.5f, 60, 60}, {0, 0.99f, 40, 88}},
  };
  for (const Case& c : cases) EXPECT_EQ(sanitize_tracker_settings(c.in), c.out);
  EXPECT_EQ(AudioTracker(48000, {}).chunk_length(), 480u);
  EXPECT_EQ(AudioTracker(150, {}).chunk_length(), 1u);
}

TEST(AudioTracker, TurnsTheBeatBeforeThePageEnds) {
  const Section s = test::melody({60, 62, 64, 65, 67, 69, 71, 72}, Section::PageTurn, 4, 4);
  for (const double spb : {0.4, 0.5, 0.6}) {
    AudioTracker tracker(48000, {1.0f, 0.82f, 40, 88});
    tracker.set_anchors({s}, 3);
    const auto out = feed(tracker, play(s, spb, 0.5, 48000), 512);
    const auto turns = turns_of(out);
    ASSERT_EQ(turns.size(), 1u) << spb;
    EXPECT_EQ(turns[0].target, 4u);
    const double due = 0.5 + (s.end_beat - 1.0) * spb;  // one beat before the end
    EXPECT_NEAR(turns[0].time, due, 0.1) << spb;
    EXPECT_FALSE(tracker.has_aligner());
    // The note that turned the page is the last position told: the page's
    // last bar, matched.
    const auto last = std::find_if(out.rbegin(), out.rend(), [](const TrackerOutput& o) {
      return std::holds_alternative<TrackerPositionOutput>(o);
    });
    ASSERT_NE(last, out.rend());
    EXPECT_EQ(std::get<TrackerPositionOutput>(*last).key_index, s.events.back().key_index) << spb;
    EXPECT_TRUE(std::get<TrackerPositionOutput>(*last).last_bar) << spb;
    // Positions are emitted only when they change.
    for (std::size_t i = 1; i < out.size(); ++i) {
      const auto* now = std::get_if<TrackerPositionOutput>(&out[i]);
      const auto* before = std::get_if<TrackerPositionOutput>(&out[i - 1]);
      if (now && before) {
        EXPECT_NE(*now, *before);
      }
    }
  }
}

TEST(AudioTracker, AWrongPieceTurnsNothing) {
  const Section s = test::melody({60, 62, 64, 65, 67, 69, 71, 72}, Section::PageTurn, 4, 4);
  const Section other = test::melody({70, 58, 75, 53, 68, 61, 73, 56}, Section::PageTurn, 4, 4);
  AudioTracker tracker(44100, {});
  tracker.set_anchors({s}, 3);
  const auto signal = play(other, 0.5, 0.5, 44100);
  EXPECT_TRUE(turns_of(tracker.process(signal)).empty());
}

TEST(AudioTracker, APageVisitedTwiceTurnsOncePerVisit) {
  // The page's end is played twice (a repeat back to it): after the first
  // turn the same anchors start at the second section.
  const Section first = test::melody({60, 62, 64, 65, 67, 69, 71, 72}, Section::PageTurn, 2, 4);
  Section second = first;
  second.target = 5;
  AudioTracker tracker(16000, {});
  tracker.set_anchors({first, second}, 1);
  const auto signal = play(first, 0.5, 0.3, 16000);
  auto turns = turns_of(tracker.process(signal));
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].target, 2u);
  tracker.set_anchors({first, second}, 1);
  EXPECT_EQ(tracker.section_index(), 1u);
  turns = turns_of(tracker.process(signal));
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].target, 5u);
}

TEST(AudioTracker, TurnsWhenTheCuedFollowerIsPastThePageEnd) {
  // A page of three bars, its last two on the closing system, then a bar of
  // the next page. The player skips the second bar: the page-end aligner
  // enters the closing system afresh and is never confident enough by its
  // last note, but the cued follower, following the whole piece, is; the
  // page turns by the time the next page's first note is heard.
  const std::vector<std::uint8_t> notes = {60, 62, 64, 65, 67, 69, 71, 72, 74, 72, 71, 69, 67, 65, 64, 62};
  const Section piece = test::melody(notes, Section::PieceEnd, 0, 0);
  Section page = test::melody(std::vector<std::uint8_t>(notes.begin(), notes.begin() + 12), Section::PageTurn, 2, 8);
  std::vector<test::Tone> tones;
  const double spb = 0.5, lead_in = 1.5;
  double at = lead_in;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i >= 4 && i < 8) continue;
    tones.push_back({{float(notes[i])}, at, 0.95 * spb});
    at += spb;
  }
  const auto signal = test::render(tones, 48000, at + 0.5);
  AudioTracker tracker(48000, {1.0f, 0.82f, 40, 88});
  tracker.set_anchors({page}, 1);
  tracker.start_cued_following(test::cued(piece), lead_in, spb);
  std::vector<TrackerOutput> out;
  for (std::size_t k = 0; k < signal.size(); k += 2048)
    tracker.process(std::span(signal).subspan(k, std::min<std::size_t>(2048, signal.size() - k)), out);
  const auto turns = turns_of(out);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].target, 2u);
  const double last_note = lead_in + 7 * spb;  // the eighth note played is the page's last
  EXPECT_GE(turns[0].time, last_note);
  EXPECT_LE(turns[0].time, last_note + spb + 0.2);
}

TEST(AudioTracker, NeverTurnsEarlyOnANoteOfTheLastOnesPitchJustBeforeIt) {
  // A page of three bars ending G4 (a half note), E4 and D4 (eighths) and
  // E4; then a bar of the next page. The player holds the G4 half as long
  // again: the first E4 then comes when the last one would at the tempo,
  // and fits the page's last note as well as its own. The page turns at the
  // last E4, not the one two notes before it, in both ways of following.
  Section piece = test::melody({60, 62, 64, 65, 67, 65, 64, 62, 67, 64, 62, 64, 60, 62, 64, 65}, Section::PieceEnd, 0,
                               0);
  const double beats[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 10.5, 11, 12, 13, 14, 15};
  for (std::size_t i = 0; i < piece.events.size(); ++i) {
    piece.events[i].start_beat = beats[i];
    piece.events[i].duration_beats = (i + 1 < piece.events.size() ? beats[i + 1] : 16.0) - beats[i];
    piece.events[i].key_index = static_cast<std::uint64_t>(beats[i] / 4) + 1;
  }
  Section page;
  page.kind = Section::PageTurn;
  page.target = 2;
  page.events.assign(piece.events.begin(), piece.events.begin() + 12);
  for (std::size_t i = 4; i < 12; ++i) page.events[i].last_bar = true;
  page.events.back().duration_beats = 1;
  page.end_beat = 12;
  const double spb = 0.5, lead_in = 1.5;
  std::vector<test::Tone> tones;
  double at = lead_in;
  for (std::size_t i = 0; i < piece.events.size(); ++i) {
    const double held = piece.events[i].duration_beats * spb * (i == 8 ? 1.5 : 1.0);
    tones.push_back({{float(piece.events[i].pitches[0])}, at, 0.95 * held});
    at += held;
  }
  const double last_note = tones[11].start;
  const auto signal = test::render(tones, 48000, at + 0.5);
  for (const bool cued : {true, false}) {
    AudioTracker tracker(48000, {1.0f, 0.82f, 40, 88});
    tracker.set_anchors({page}, 1);
    CuedNotes notes = test::cued(piece);
    for (BarMark& m : notes.marks) m.page = m.beat < 12 ? 1 : 2;
    if (cued) tracker.start_cued_following(notes, lead_in, spb);
    else tracker.set_piece(notes);
    const auto turns = turns_of(feed(tracker, signal, 2048));
    ASSERT_EQ(turns.size(), 1u) << cued;
    EXPECT_EQ(turns[0].target, 2u);
    EXPECT_GE(turns[0].time, last_note) << cued;
    EXPECT_LE(turns[0].time, last_note + 1.0) << cued;
  }
}

TEST(AudioTracker, FollowsACuedStartToTheBarBeingPlayed) {
  const Section s = test::melody(test::kScale, Section::PieceEnd, 0, 4);
  AudioTracker tracker(48000, {});
  const double start = tracker.start_cued_following(test::cued(s), 1.5, 0.5);
  EXPECT_DOUBLE_EQ(start, 1.5);
  const auto signal = play(s, 0.5, 1.5, 48000, 0.0);
  // Stop in the middle of the third bar (beat 9.5).
  const auto upto = static_cast<std::size_t>((1.5 + 9.5 * 0.5) * 48000);
  EXPECT_FALSE(tracker.following_started());
  tracker.process(std::span(signal).first(48000));
  EXPECT_FALSE(tracker.following_started()) << "the count-in has not ended";
  tracker.process(std::span(signal).subspan(48000, upto - 48000));
  EXPECT_TRUE(tracker.following_started());
  const auto pos = tracker.follow_position();
  ASSERT_TRUE(std::holds_alternative<CursorPosition>(pos));
  EXPECT_EQ(std::get<CursorPosition>(pos).key_index, 3u);
  EXPECT_TRUE(tracker.still_on_page());
  const auto spans = tracker.cursor_spans(1.0, 1.0);
  ASSERT_FALSE(spans.empty());
  tracker.reset_state();
  EXPECT_FALSE(tracker.still_on_page());
  EXPECT_FALSE(tracker.following_started());
}

}  // namespace
}  // namespace tolvarine::core::listening
