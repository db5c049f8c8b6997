// Bars broken by a line break joined back together.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene/line_breaks.hpp"

namespace tolvarine::score_reader {
namespace {

// Notes at the given steps, one after the other, each `dur` long; heads at
// x = 0.1, 0.2, ... of the page.
MeasureMusic half_bar(std::vector<std::pair<std::int32_t, std::uint8_t>> notes, Frac dur) {
  // Notes, heads and steps grow together, one entry per note, since the join refuses lists of
  // unequal length. Two notes of 1/4 start at 0 and 1/4 and leave the length at 1/2; an empty list
  // leaves it at 0.
  MeasureMusic m;
  Frac at{0, 1};
  float x = 0.1f;
  for (auto [step, midi] : notes) {
    m.notes.push_back({midi, at, dur, 0});
    m.heads.push_back({x, 0.3f});
    m.written.steps.push_back(step);
    at = frac_ops::add(at, dur);
    x += 0.1f;
  }
  m.length = at;
  return m;
}

// A failed bar with its culprit and left-out marks filled in, so that a test can see whether the
// join cleared them.
Measure refused(Frac expected) {
  Measure bar;
  bar.music = unexpected(Culprit::DoesNotFill);
  bar.expected = expected;
  bar.culprit_x = 0.5f;
  bar.left_out = {{0.1f, 0.3f}};
  return bar;
}

// The 0 paired with the reading is the index of the bar it belongs to, here the first of the
// staff.
std::vector<std::pair<std::size_t, SecondReading>> state_of(MeasureMusic music) {
  SecondReading r;
  r.reading = std::move(music);
  return {{0, std::move(r)}};
}

constexpr std::int32_t F4 = 31;  // the step of the F above middle C
constexpr std::int32_t G4 = 32;

// Keeps the lists as they are after the call, since the join changes the bars in place and returns
// just what it could not store there.
struct Join {
  std::vector<Measure> page_bars;  // the previous system's bars on this page
  std::vector<Measure> bars;       // the new system's staff
  std::optional<std::pair<std::size_t, MeasureMusic>> fix;
};

Join join(const LineBreakState& tail, bool from_previous_page, std::vector<std::pair<std::size_t, SecondReading>> head,
          Frac expected) {
  Join j;
  // The carried index below is 1 and names the second of these bars; the first is there to show
  // that a join leaves its neighbour alone.
  j.page_bars = {refused(expected), refused(expected)};
  j.bars = {refused(expected)};
  const std::optional<CarriedLineBreak> carried = CarriedLineBreak{tail, 1, from_previous_page};
  j.fix = join_line_break_bar(j.page_bars, carried, j.bars, head);
  return j;
}

LineBreakState tail_of(MeasureMusic music, Frac expected) {
  LineBreakState t;
  t.music = std::move(music);
  t.expected = expected;
  return t;
}

TEST(JoinLineBreakBar, HalvesThatFillTheBarAreBothRead) {
  struct Case {
    const char* name;
    Frac tail_length;  // in quarters of two notes each
    Frac head_dur;
    Frac head_expected;
    bool joined;
  };
  // Both lengths are those of one note, with two notes to a half. The first row gives 1/2 + 1/2 =
  // 1, the second 1/2 + 3/4 = 5/4. In the last, 3/8 + 3/8 = 3/4 does fill the bar the second half
  // expects, but the first half expects 1/1, so the two disagree.
  const Case cases[] = {
      {"a 4/4 bar broken after two beats", {1, 4}, {1, 4}, {1, 1}, true},
      {"the halves add up to 5/4", {1, 4}, {3, 8}, {1, 1}, false},
      {"equal halves of bars of another length", {3, 16}, {3, 16}, {3, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LineBreakState tail = tail_of(half_bar({{G4, 67}, {G4, 67}}, c.tail_length), {1, 1});
    Join j = join(tail, false, state_of(half_bar({{G4, 67}, {G4, 67}}, c.head_dur)), c.head_expected);
    EXPECT_FALSE(j.fix);
    EXPECT_EQ(j.bars[0].music.has_value(), c.joined);
    EXPECT_EQ(j.page_bars[1].music.has_value(), c.joined);
    EXPECT_FALSE(j.page_bars[0].music.has_value());
    if (!c.joined) continue;
    EXPECT_EQ(*j.page_bars[1].music, tail.music);
    EXPECT_FALSE(j.bars[0].culprit_x);
    EXPECT_TRUE(j.bars[0].left_out.empty());
    EXPECT_EQ(j.bars[0].expected, (Frac{1, 1}));  // untouched
  }
}

TEST(JoinLineBreakBar, AccidentalsOfTheFirstHalfHoldInTheSecond) {
  // The first half wrote F sharp; the key has none.
  LineBreakState tail = tail_of(half_bar({{F4, 66}, {G4, 67}}, {1, 4}), {1, 1});
  tail.alterations = {{F4, 1}};
  struct Case {
    const char* name;
    std::vector<std::pair<std::int32_t, float>> written;  // accidentals of the second half
    std::uint8_t head_midi;                               // the second half's F as read
    std::optional<std::uint8_t> midi;                     // after the join, none when refused
  };
  // The F's head is at x = 0.1, so an accidental at 0.05 stands before it and one at 0.15 after
  // it. With none before it the carried sharp adds 1: 65 becomes 66, while 255 would become 256,
  // which a std::uint8_t cannot hold.
  const Case cases[] = {
      {"F without an accidental becomes F sharp", {}, 65, 66},
      {"a natural written before the note keeps it", {{F4, 0.05f}}, 65, 65},
      {"an accidental after the note does not count", {{F4, 0.15f}}, 65, 66},
      {"a pitch pushed past 255 cancels the join", {}, 255, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto head = state_of(half_bar({{F4, c.head_midi}, {G4, 67}}, {1, 4}));
    head[0].second.accidental_steps = c.written;
    Join j = join(tail, false, head, {1, 1});
    ASSERT_EQ(j.bars[0].music.has_value(), c.midi.has_value());
    if (c.midi) {
      EXPECT_EQ(j.bars[0].music->notes[0].midi, *c.midi);
    }
  }
}

TEST(JoinLineBreakBar, NotesOutOfOrderOrUnequalListsCancelTheJoin) {
  const LineBreakState tail = tail_of(half_bar({{G4, 67}}, {1, 2}), {1, 1});
  // A chord written top down: the same onset with the higher pitch first.
  MeasureMusic chord = half_bar({{G4, 67}}, {1, 2});
  // All three lists get an entry, so their lengths still agree, and the two halves of 1/2 would
  // fill the bar: what cancels the join is the order of the notes.
  chord.notes.insert(chord.notes.begin(), NoteEvent{72, {0, 1}, {1, 2}, 0});
  chord.heads.push_back({0.1f, 0.25f});
  chord.written.steps.insert(chord.written.steps.begin(), 35);
  EXPECT_FALSE(join(tail, false, state_of(chord), {1, 1}).bars[0].music.has_value());
  MeasureMusic uneven = half_bar({{G4, 67}}, {1, 2});
  // Leaves one note and one head without a step.
  uneven.written.steps.clear();
  EXPECT_FALSE(join(tail, false, state_of(uneven), {1, 1}).bars[0].music.has_value());
}

TEST(JoinLineBreakBar, ABarOnThePreviousPageIsReturnedForTheCaller) {
  const LineBreakState tail = tail_of(half_bar({{G4, 67}}, {1, 2}), {1, 1});
  Join j = join(tail, true, state_of(half_bar({{G4, 67}}, {1, 2})), {1, 1});
  // The bar to complete is not in page_bars, which covers this page alone. Its index and the first
  // half's music come back for the caller to store, while the second half is still read in place.
  ASSERT_TRUE(j.fix);
  EXPECT_EQ(j.fix->first, 1u);
  EXPECT_EQ(j.fix->second, tail.music);
  EXPECT_TRUE(j.bars[0].music.has_value());
  EXPECT_FALSE(j.page_bars[1].music.has_value());  // untouched
}

TEST(JoinLineBreakBar, ACarriedIndexPastThePageBarsChangesNothing) {
  std::vector<Measure> page_bars;
  std::vector<Measure> bars = {refused({1, 1})};
  const LineBreakState tail = tail_of(half_bar({{G4, 67}}, {1, 2}), {1, 1});
  // Index 4 into an empty list: the halves would fill the bar, but with no place for the first one
  // the second stays refused too.
  const std::optional<CarriedLineBreak> carried = CarriedLineBreak{tail, 4, false};
  EXPECT_FALSE(join_line_break_bar(page_bars, carried, bars, state_of(half_bar({{G4, 67}}, {1, 2}))));
  EXPECT_FALSE(bars[0].music.has_value());
}

TEST(PendingLineBreakBar, OnlyAShortPartialReadingIsCarried) {
  const std::vector<Measure> bars = {refused({1, 1})};
  EXPECT_TRUE(pending_line_break_bar(bars, state_of(half_bar({{G4, 67}}, {1, 2})), 0));
  EXPECT_FALSE(pending_line_break_bar(bars, state_of(half_bar({{G4, 67}}, {1, 1})), 0));  // not shorter
  EXPECT_FALSE(pending_line_break_bar(bars, state_of(half_bar({}, {1, 2})), 0));          // nothing read
  EXPECT_FALSE(pending_line_break_bar(bars, state_of(half_bar({{G4, 67}}, {1, 2})), 1));  // no such bar
  EXPECT_FALSE(pending_line_break_bar(bars, {}, 0));
  std::vector<Measure> unmetered = {refused({1, 1})};
  // Without an expected length there is nothing for the reading to fall short of.
  unmetered[0].expected.reset();
  EXPECT_FALSE(pending_line_break_bar(unmetered, state_of(half_bar({{G4, 67}}, {1, 2})), 0));
}

}  // namespace
}  // namespace tolvarine::score_reader
