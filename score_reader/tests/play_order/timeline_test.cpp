// One bar of a timeline: its length and its note onsets in beats.

#include <gtest/gtest.h>

#include <vector>

#include "tolvarine/score_reader/play_order/timeline.hpp"

namespace tolvarine::score_reader {
namespace {

MeasureMusic music(Frac length, std::vector<NoteEvent> notes) {
  MeasureMusic m;
  m.length = length;
  m.notes = std::move(notes);
  return m;
}

Measure measure(std::uint64_t staff, MeasureOutcome music, Clef clef = Clef::G) {
  Measure m;
  m.staff = staff;
  m.clef = clef;
  m.music = std::move(music);
  return m;
}

ReadingBar bar_of(std::vector<std::uint64_t> measures, std::uint64_t bar = 0) { return {measures, 0, 0, bar, 0, 1}; }

using Notes = std::vector<std::pair<bool, std::uint8_t>>;

TEST(Timeline, TheLengthOfABar) {
  Measure unread = measure(0, unexpected(Culprit::UnreadNote));
  Measure partial = unread;
  partial.partial = music({3, 8}, {});
  Measure expected = unread;
  expected.expected = Frac{1, 1};
  struct Case {
    const char* name;
    std::vector<Measure> measures;
    std::optional<Frac> length;
  };
  const Case cases[] = {
      {"unread, no partial music, no expected length", {unread, unread}, std::nullopt},
      {"partial music", {partial}, Frac{3, 8}},
      {"the longest staff", {measure(0, music({1, 4}, {})), measure(1, music({3, 4}, {}))}, Frac{3, 4}},
      {"an expected length longer than the music", {measure(0, music({1, 4}, {})), expected}, Frac{1, 1}},
      {"equal lengths: the later one", {measure(0, music({1, 2}, {})), measure(1, music({2, 4}, {}))}, Frac{2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageNotation page;
    page.measures = c.measures;
    std::vector<std::uint64_t> all;
    for (std::uint64_t i = 0; i < c.measures.size(); ++i) all.push_back(i);
    all.push_back(99);  // a measure the page does not have counts nothing
    EXPECT_EQ(bar_length(bar_of(all), page), c.length);
  }
}

TEST(Timeline, EventsOfABar) {
  // Treble staff: C and E together, then G; bass staff: the same E and a
  // low C at the start. A quarter note with a grace note before it.
  const std::vector<Measure> measures = {
      measure(0, music({1, 1}, {{60, {0, 1}, {1, 2}, 0}, {64, {0, 1}, {1, 2}, 0}, {67, {1, 2}, {1, 2}, 0}})),
      measure(1, music({1, 1}, {{64, {0, 1}, {1, 1}, 0}, {48, {0, 1}, {1, 1}, 0}}), Clef::F),
      measure(0, unexpected(Culprit::Tuplet)),
  };
  std::vector<TimelineEvent> timeline;
  bar_timeline_events(measures, bar_of({0, 1, 2}), 8, timeline);
  ASSERT_EQ(timeline.size(), 2u);
  EXPECT_EQ(timeline[0].notes, (Notes{{false, 48}, {true, 60}, {true, 64}}));
  EXPECT_EQ(timeline[0].beat, 8);
  EXPECT_EQ(timeline[0].gap, 8);
  EXPECT_FALSE(timeline[0].closing);
  EXPECT_EQ(timeline[1].notes, (Notes{{true, 67}}));
  EXPECT_EQ(timeline[1].beat, 10);

  // The next bar at the same beat (after a bar of no length) starts its own event.
  bar_timeline_events(measures, bar_of({1}, 1), 10, timeline);
  ASSERT_EQ(timeline.size(), 3u);
  EXPECT_EQ(timeline[2].bar, 1u);

  MeasureMusic graced = music({1, 4}, {{72, {0, 1}, {1, 4}, 0}});
  graced.graces = {{0, 74, false, {0.5f, 0.5f}}};
  timeline.clear();
  bar_timeline_events(std::vector<Measure>{measure(0, graced)}, bar_of({0}), 0, timeline);
  ASSERT_EQ(timeline.size(), 2u);
  EXPECT_EQ(timeline[0].notes, (Notes{{true, 74}}));
  EXPECT_EQ(timeline[0].beat, 0);
  EXPECT_EQ(timeline[1].notes, (Notes{{true, 72}}));
  EXPECT_EQ(timeline[1].beat, 4.0 / 32);  // the main note after its grace
}

TEST(Timeline, AnUnreadBarWithPartialMusicPlaysIt) {
  Measure m = measure(0, unexpected(Culprit::DoesNotFill));
  m.partial = music({1, 2}, {{62, {1, 4}, {1, 4}, 0}});
  std::vector<TimelineEvent> timeline;
  bar_timeline_events(std::vector<Measure>{m}, bar_of({0}), 0, timeline);
  ASSERT_EQ(timeline.size(), 1u);
  EXPECT_EQ(timeline[0].beat, 1);
}

}  // namespace
}  // namespace tolvarine::score_reader
