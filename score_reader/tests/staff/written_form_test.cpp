// Multi-bar rest bars and the written form of a read bar.

#include "staff/written_form.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "chord_events.hpp"
#include "staff/time_signatures.hpp"

namespace tolvarine::score_reader {
namespace {

// Checks two steps on a bar: giving it its length from a multi-bar rest, and filling in the
// written clef, key and meter beside the notes already read. The bars are made up by hand in one
// range of x, from 100 to 400, and positions decide what counts: which rests and chords belong to
// the bar, and which clef or key stands before which chord. two_notes supplies the read bar, and
// fill_written_form puts its findings into the written member.
const BarRange kBarRange{100, 400};

// The length is the count times the meter, 4 * 3/4 = 3. The largest count gives 3 * 429496729 =
// 1288490187 quarters, which has to come through without overflow.
TEST(WrittenForm, MultiBarRestBars) {
  const std::optional<WrittenMeter> three_four = meter_of(3, 4);
  struct Case {
    std::string name;
    std::vector<MultiBarRest> rests;
    std::optional<WrittenMeter> meter;
    std::optional<Frac> want;  // none: stays Empty
  } cases[] = {
      {"four bars of 3/4", {{200, 4}}, three_four, Frac{3, 1}},
      {"two rests that differ", {{200, 4}, {250, 5}}, three_four, std::nullopt},
      {"an unreadable rest", {{200, std::nullopt}}, three_four, std::nullopt},
      {"no meter", {{200, 4}}, std::nullopt, std::nullopt},
      {"a rest in another bar", {{500, 4}}, three_four, std::nullopt},
      {"the largest count read", {{200, 429496729}}, three_four, Frac{1288490187, 4}},
  };
  for (const Case& c : cases) {
    MeasureOutcome music = tl::unexpected(Culprit::Empty);
    read_multi_bar_rest_bar(music, c.rests, kBarRange, c.meter);
    if (!c.want) {
      EXPECT_FALSE(music) << c.name;
      continue;
    }
    ASSERT_TRUE(music) << c.name;
    EXPECT_EQ(music->length, *c.want) << c.name;
    EXPECT_TRUE(music->notes.empty()) << c.name;
  }
  // A bar that read as music without notes must not stay so when its rest has no readable count:
  // it turns into a failed one.
  MeasureOutcome empty_reading = MeasureMusic{};
  read_multi_bar_rest_bar(empty_reading, std::vector<MultiBarRest>{{200, std::nullopt}}, kBarRange, three_four);
  // Has to stop the test, since error() may not be called on an outcome that holds a value.
  ASSERT_FALSE(empty_reading);
  EXPECT_EQ(empty_reading.error(), Culprit::Empty);
}

// Two half notes, with heads and steps running parallel to notes: an entry added to one needs its
// partner in the other two. The flag complete starts out true, so a test can see it taken back.
MeasureMusic two_notes(float x0, float x1) {
  MeasureMusic m;
  m.notes = {{60, {0, 1}, {1, 2}, 0}, {62, {1, 2}, {1, 2}, 0}};
  m.heads = {{x0, 120}, {x1, 120}};
  m.written.steps = {28, 29};
  m.written.complete = true;
  return m;
}

TEST(WrittenForm, ClefAndClefChanges) {
  const ClefMark treble{10, Clef::G, 32, 2}, bass{250, Clef::F, 24, 6}, treble_again{320, Clef::G, 32, 2};
  const std::vector<ChordEvent> events = {testing::chord({0}, {1, 2}, 200), testing::chord({1}, {1, 2}, 300)};
  struct Case {
    std::string name;
    std::vector<ClefMark> clefs;
    std::vector<ChordEvent> events;
    std::optional<ClefOnLine> clef;
    std::vector<ClefChange> changes;
  } cases[] = {
      {"one treble clef", {treble}, events, ClefOnLine{Clef::G, 2}, {}},
      {"a change between the notes",
       {treble, bass},
       events,
       std::nullopt,
       {{{0, 1}, {Clef::G, 2}}, {{1, 2}, {Clef::F, 4}}}},
      {"no chords: changes from the notes", {treble}, {}, std::nullopt, {{{0, 1}, {Clef::G, 2}}}},
  };
  for (const Case& c : cases) {
    MeasureMusic m = two_notes(200, 300);
    fill_written_form(m, {c.events, {}, c.clefs, 1}, kBarRange, meter_of(4, 4));
    EXPECT_EQ(m.written.clef, c.clef) << c.name;
    EXPECT_EQ(m.written.clef_changes, c.changes) << c.name;
    EXPECT_TRUE(m.written.complete) << c.name;
    EXPECT_EQ(m.written.meter, meter_of(4, 4)) << c.name;
  }
  // Treble, bass and a second treble clef: three changes (the clef marks
  // differ in x).
  MeasureMusic m = two_notes(200, 300);
  m.notes.push_back({64, {3, 4}, {1, 4}, 0});
  m.heads.push_back({350, 120});
  m.written.steps.push_back(30);
  std::vector<ChordEvent> three = events;
  three.push_back(testing::chord({2}, {1, 4}, 350));
  fill_written_form(m, {three, {}, std::vector<ClefMark>{treble, bass, treble_again}, 1}, kBarRange, std::nullopt);
  EXPECT_EQ(m.written.clef_changes.size(), 3u);
  EXPECT_EQ(m.written.meter, std::nullopt);
  // Two notes at one onset under different clefs give up.
  m.notes[1].onset = {0, 1};
  fill_written_form(m, {three, {}, std::vector<ClefMark>{treble, bass, treble_again}, 1}, kBarRange, std::nullopt);
  // m held three changes from the call before, so the empty list also shows that they are cleared.
  EXPECT_TRUE(m.written.clef_changes.empty());
  // A missing written step leaves the bar incomplete.
  MeasureMusic short_steps = two_notes(200, 300);
  short_steps.written.steps.pop_back();
  fill_written_form(short_steps, {events, {}, std::vector<ClefMark>{treble}, 1}, kBarRange, std::nullopt);
  EXPECT_FALSE(short_steps.written.complete);
}

TEST(WrittenForm, KeyOfTheBar) {
  using Alterations = std::array<std::int32_t, 7>;
  // One entry per step from C up: g raises F, f lowers B.
  const Alterations g{0, 0, 0, 1, 0, 0, 0}, f{0, 0, 0, 0, 0, 0, -1};
  const ClefMark treble{10, Clef::G, 32, 2};
  const auto bass_at = [](float x) { return ClefMark{x, Clef::F, 24, 6}; };
  const std::vector<ChordEvent> two = {testing::chord({0}, {1, 2}, 200), testing::chord({1}, {1, 2}, 300)};
  // The third chord at 350 stands behind both a change at 250 and one at 320, so either order of
  // key and clef leaves a chord in between, at 300.
  const std::vector<ChordEvent> three = {testing::chord({0}, {1, 4}, 200), testing::chord({1}, {1, 4}, 300),
                                         testing::chord({2}, {1, 4}, 350)};
  // A chord of the next bar listed between the bar's own.
  const std::vector<ChordEvent> interleaved = {testing::chord({0}, {1, 2}, 200), testing::chord({2}, {1, 2}, 500),
                                               testing::chord({1}, {1, 2}, 300)};
  struct Case {
    std::string name;
    std::vector<ChordEvent> events;
    std::vector<KeyEntry> keys;
    std::vector<ClefMark> clefs;
    // Set where one key holds for the bar's chords, compared by its alterations: a second g at 250
    // is no change, and an f at 350 comes after the last chord at 300.
    std::optional<Alterations> key;
    bool one_clef = true;
  } cases[] = {
      {"no key signature", two, {}, {treble}, std::nullopt},
      {"a key before the bar", two, {{50, g}}, {treble}, g},
      {"a change between the chords", two, {{50, g}, {250, f}}, {treble}, std::nullopt},
      {"a change to the same key", two, {{50, g}, {250, g}}, {treble}, g},
      {"a change after the last chord", two, {{50, g}, {350, f}}, {treble}, g},
      {"a change before a chord of the next bar", interleaved, {{50, g}, {450, f}}, {treble}, g},
      {"the key changing before the clef", three, {{50, g}, {250, f}}, {treble, bass_at(320)}, std::nullopt, false},
      {"the clef changing before the key", three, {{50, g}, {320, f}}, {treble, bass_at(250)}, std::nullopt, false},
      {"the clef changing, the key kept", three, {{50, g}}, {treble, bass_at(250)}, g, false},
  };
  for (const Case& c : cases) {
    MeasureMusic m = two_notes(200, 300);
    fill_written_form(m, {c.events, c.keys, c.clefs, 1}, kBarRange, meter_of(4, 4));
    EXPECT_EQ(m.written.key, c.key) << c.name;
    EXPECT_EQ(m.written.clef.has_value(), c.one_clef) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
