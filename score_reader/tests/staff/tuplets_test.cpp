// Tuplet numbers scaling their chords, and cue-sized chords set aside.

#include "staff/tuplets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chord_events.hpp"

namespace tolvarine::score_reader {
namespace {

// Checks the steps that turn printed chord values into sounding ones under tuplet numbers, and the
// one that sets small chords aside. The tests build events with chord and numbers with mark, run
// the steps, and look at the values left and at the marks recorded for refused numbers. Order
// matters: the step for bracketed tuplets returns positions, which the steps for rests under beams
// and for unbracketed tuplets take in. The tests of unwritten ratios and missing numbers start
// from a bar that failed to fill and pass in a reader that accepts it where its chords add up to a
// given length.
constexpr float kSpace = 10;

ChordEvent chord(float x, Frac dur, Stem up = Stem::Up, HeadList heads = {0}) {
  return testing::chord(std::move(heads), dur, x, up);
}

// Gives a triplet, three in the time of two, unless told otherwise. The argument actual changes n
// alone, so a 5 made here still has m = 2 until the caller sets 4. With bracketed the span names
// beam 0, which the links of the tests refer to; without it the span keeps its default.
TupletMark mark(float x0, float x1, std::uint8_t actual = 3, bool bracketed = false) {
  TupletMark t;
  if (bracketed) t.span = {TupletSpan::Kind::Beam, 0};
  t.from_x = x0, t.to_x = x1, t.cx = (x0 + x1) / 2, t.cy = 80;
  t.known_ratio = 1, t.m = 2, t.n = actual, t.above = true;
  return t;
}

// The scaled value is the printed one times m / n: 1/8 * 2/3 = 1/12. Six sixteenths make 3/8,
// again three eighths, and pass; four eighths make 1/2, whose third, 1/6, is no plain note value,
// so the number is refused.
TEST(Tuplets, Bracketed) {
  struct Case {
    std::string name;
    std::size_t chords;
    Frac dur, want;
    bool refused;
  } cases[] = {
      {"three eighths under a 3", 3, {1, 8}, {1, 12}, false},
      {"six sixteenths under a 3", 6, {1, 16}, {1, 24}, false},
      {"four eighths under a 3", 4, {1, 8}, {1, 8}, true},
  };
  for (const Case& c : cases) {
    std::vector<ChordEvent> events;
    std::vector<EventLink> links;
    for (std::size_t i = 0; i < c.chords; ++i) {
      events.push_back(chord(100 + 15 * static_cast<float>(i), c.dur));
      links.push_back({i, 0});
    }
    const TupletMark t = mark(95, 200, 3, true);
    const TupletMark* tuplets[] = {&t};
    std::vector<CulpritMark> marks;
    const auto positions = apply_bracketed_tuplets(tuplets, links, events, kSpace, marks);
    // The positions come back for a refused number too, and its chords are flagged as numbered
    // although their values stay as printed.
    EXPECT_EQ(positions.size(), c.chords) << c.name;
    EXPECT_EQ(marks.size(), c.refused ? 1u : 0u) << c.name;
    for (const ChordEvent& e : events) {
      EXPECT_EQ(e.dur, c.want) << c.name;
      EXPECT_EQ(e.numbered, 1) << c.name;
    }
  }
}

// A beam of mixed values under its number: its chords scaled where their
// values make the number's count of one plain value, a rest under the beam
// (read after them) taken in where it makes them so.
TEST(Tuplets, BeamedMixedValues) {
  struct Case {
    std::string name;
    std::vector<Frac> chords;  // at x 100, 115, 130, ...
    // Rests by x and value. The sixteenth at 107 lies between the chords at 100 and 115 and is
    // taken in: 1/8 + 1/16 + 1/16 + 1/8 = 3/8, three eighths. The one at 115 shares its column
    // with a chord and keeps its value.
    std::vector<std::pair<float, Frac>> rests;
    std::vector<Frac> want;  // the chords', then the rests'
    // Three chords under the 3 are scaled even where they add up to 5/16 without the rest; four
    // chords with that same sum are refused.
    bool refused;
  } cases[] = {
      {"an eighth, two sixteenths and an eighth",
       {{1, 8}, {1, 16}, {1, 16}, {1, 8}},
       {},
       {{1, 12}, {1, 24}, {1, 24}, {1, 12}},
       false},
      {"an eighth and three sixteenths",
       {{1, 8}, {1, 16}, {1, 16}, {1, 16}},
       {},
       {{1, 8}, {1, 16}, {1, 16}, {1, 16}},
       true},
      {"an eighth, a sixteenth's rest, a sixteenth and an eighth",
       {{1, 8}, {1, 16}, {1, 8}},
       {{107, {1, 16}}},
       {{1, 12}, {1, 24}, {1, 12}, {1, 24}},
       false},
      {"the rest in the column of a note is the other voice's",
       {{1, 8}, {1, 16}, {1, 8}},
       {{115, {1, 16}}},
       {{1, 12}, {1, 24}, {1, 12}, {1, 16}},
       false},
      {"three eighths around a rest they fill without",
       {{1, 8}, {1, 8}, {1, 8}},
       {{107, {1, 8}}},
       {{1, 12}, {1, 12}, {1, 12}, {1, 8}},
       false},
  };
  for (const Case& c : cases) {
    std::vector<ChordEvent> events;
    std::vector<EventLink> links;
    for (std::size_t i = 0; i < c.chords.size(); ++i) {
      events.push_back(chord(100 + 15 * static_cast<float>(i), c.chords[i]));
      links.push_back({i, 0});
    }
    const TupletMark t = mark(95, 150, 3, true);
    const TupletMark* tuplets[] = {&t};
    std::vector<CulpritMark> marks;
    std::vector<BracketedPosition> positions = apply_bracketed_tuplets(tuplets, links, events, kSpace, marks);
    // The rests go in behind the chords, so the indices in links still fit and want can list the
    // rests last.
    for (const auto& [x, dur] : c.rests) events.push_back(testing::rest(dur, x));
    // Needs the positions from the call before. It takes no marks, so whether the number is
    // refused is settled before the rests are there.
    take_rests_into_beamed_tuplets(tuplets, positions, events, kSpace);
    EXPECT_EQ(marks.size(), c.refused ? 1u : 0u) << c.name;
    ASSERT_EQ(events.size(), c.want.size()) << c.name;
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].dur, c.want[i]) << c.name << " " << i;
  }
}

TEST(Tuplets, Unbracketed) {
  struct Case {
    std::string name;
    std::vector<ChordEvent> events;
    // Lets a number with no chord under it pass without a mark; the chord at 300 keeps its value
    // either way.
    bool beam_option;
    bool refused;
    std::vector<Frac> want;
  } cases[] = {
      {"a quarter and an eighth", {chord(100, {1, 4}), chord(120, {1, 8})}, false, false, {{1, 6}, {1, 12}}},
      {"one dotted quarter", {chord(100, {3, 8})}, false, false, {{1, 4}}},
      {"two quarters", {chord(100, {1, 4}), chord(120, {1, 4})}, false, true, {{1, 4}, {1, 4}}},
      {"no chord under it", {chord(300, {1, 4})}, false, true, {{1, 4}}},
      {"no chord under it, beam option", {chord(300, {1, 4})}, true, false, {{1, 4}}},
  };
  for (const Case& c : cases) {
    std::vector<ChordEvent> events = c.events;
    // Reaches over the chords at 100 and 120 but not the one at 300. A quarter and an eighth make
    // 3/8, as one dotted quarter does; two quarters make 1/2, which has no plain third.
    const TupletMark t = mark(95, 125);
    const TupletMark* tuplets[] = {&t};
    std::vector<CulpritMark> marks;
    apply_unbracketed_tuplets(tuplets, {}, events, kSpace, c.beam_option, marks);
    EXPECT_EQ(marks.size(), c.refused ? 1u : 0u) << c.name;
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].dur, c.want[i]) << c.name << " " << i;
  }
}

TEST(Tuplets, ChordsOfABracketAreNotScaledAgain) {
  std::vector<ChordEvent> events = {chord(100, {1, 12}), chord(120, {1, 12}), chord(140, {1, 12})};
  // These positions hold the chords back from the number; scaled again, a 1/12 would become 1/18.
  const std::vector<BracketedPosition> bracketed = {{100, Stem::Up}, {120, Stem::Up}, {140, Stem::Up}};
  const TupletMark t = mark(95, 145);
  const TupletMark* tuplets[] = {&t};
  std::vector<CulpritMark> marks;
  apply_unbracketed_tuplets(tuplets, bracketed, events, kSpace, false, marks);
  EXPECT_EQ(events[0].dur, (Frac{1, 12}));
  EXPECT_EQ(marks.size(), 1u);  // nothing left under it
}

// A tuplet holding another: the inner one's chords, scaled first (by its
// beam, or by its own bracket inside the outer one's), count at their values.
TEST(Tuplets, ATupletHoldingAnother) {
  const auto three = [](float x0, float x1) { return mark(x0, x1); };
  const auto five = [](float x0, float x1) {
    TupletMark t = mark(x0, x1, 5);
    t.m = 4;
    return t;
  };
  struct Case {
    std::string name;
    TupletMark outer, inner;
    bool inner_beamed;
    std::vector<ChordEvent> events;  // the inner tuplet's at 115 to 135
    // The inner chords count at their scaled values: 3 * 1/24 = 1/8, with two eighths 3/8, and the
    // outer 3 turns 1/24 into 1/36. In the quintuplet they make 1/8 as well, with three sixteenths
    // 5/16, and 1/24 * 4/5 = 1/30.
    std::vector<Frac> want;
    bool refused;
  } cases[] = {
      {"sixteenths' triplet in an eighths' triplet",
       three(95, 155),
       three(112, 138),
       true,
       {chord(100, {1, 8}), chord(115, {1, 24}), chord(125, {1, 24}), chord(135, {1, 24}), chord(150, {1, 8})},
       {{1, 12}, {1, 36}, {1, 36}, {1, 36}, {1, 12}},
       false},
      {"a triplet in a quintuplet",
       five(80, 155),
       three(112, 138),
       true,
       {chord(85, {1, 16}), chord(100, {1, 16}), chord(115, {1, 24}), chord(125, {1, 24}), chord(135, {1, 24}),
        chord(150, {1, 16})},
       {{1, 20}, {1, 20}, {1, 30}, {1, 30}, {1, 30}, {1, 20}},
       false},
      {"eighths' triplet bracketed in a quarters' triplet",
       three(95, 155),
       three(112, 138),
       false,
       {chord(100, {1, 4}), chord(115, {1, 8}), chord(125, {1, 8}), chord(135, {1, 8}), chord(150, {1, 4})},
       {{1, 6}, {1, 18}, {1, 18}, {1, 18}, {1, 6}},
       false},
      {"two eighths too many around the inner triplet",
       three(95, 175),
       three(112, 138),
       true,
       {chord(100, {1, 8}), chord(115, {1, 24}), chord(125, {1, 24}), chord(135, {1, 24}), chord(150, {1, 8}),
        chord(160, {1, 8}), chord(170, {1, 8})},
       {{1, 8}, {1, 24}, {1, 24}, {1, 24}, {1, 8}, {1, 8}, {1, 8}},
       true},
  };
  for (Case& c : cases) {
    std::vector<ChordEvent> events = c.events;
    std::vector<BracketedPosition> bracketed;
    if (c.inner_beamed) {
      // An inner tuplet under a beam counts as scaled already, as its events carry 1/24; the one
      // with its own bracket starts at the printed 1/8 and is scaled in the call below.
      c.inner.span = {TupletSpan::Kind::Beam, 0};
      for (const ChordEvent& e : events)
        if (e.x > 110 && e.x < 140) bracketed.push_back({e.x, e.up, 1});
    }
    // The outer number is listed first, yet the inner one has to be applied first: the bracketed
    // eighths then count 3 * 1/12 = 1/4 and complete three quarters, while at 1/8 the sum would be
    // 7/8, which has no plain third.
    const TupletMark* tuplets[] = {&c.outer, &c.inner};
    std::vector<CulpritMark> marks;
    apply_unbracketed_tuplets(tuplets, bracketed, events, kSpace, false, marks);
    EXPECT_EQ(marks.size(), c.refused ? 1u : 0u) << c.name;
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].dur, c.want[i]) << c.name << " " << i;
  }
}

// Five sixteenths under a 5, read as five in the time of four, in a bar that
// does not fill; the bar reads where its chords add up to `fills`.
TEST(Tuplets, UnwrittenRatioReadAgainByTheBar) {
  struct Case {
    std::string name;
    std::uint8_t shown_ratio;
    // With five chords, 3/8 is met by five in the time of six, 5 * 3/40, and 1/2 by five in the
    // time of eight, 5 * 1/10. If both read, nothing decides between them and the chords stay at
    // 1/20. The 5/16 would take five in the time of five, which is not accepted.
    std::vector<Frac> fills;  // the lengths that read
    Frac want;                // each chord's value after
  } cases[] = {
      {"five sixteenths filling a bar of 3/8: five in the time of six", 0, {{3, 8}}, {3, 40}},
      {"the ratio 5:4 written: left as it is", 1, {{3, 8}}, {1, 20}},
      {"two counts filling: left as it is", 0, {{3, 8}, {1, 2}}, {1, 20}},
      {"no count filling", 0, {{5, 16}}, {1, 20}},
  };
  for (const Case& c : cases) {
    std::vector<ChordEvent> events;
    for (int i = 0; i < 5; ++i) {
      events.push_back(chord(100 + 10 * static_cast<float>(i), {1, 20}));
      events.back().numbered = 1;
    }
    TupletMark t = mark(95, 145, 5);
    t.m = 4, t.shown_ratio = c.shown_ratio;
    const TupletMark* tuplets[] = {&t};
    MeasureOutcome music = tl::unexpected(Culprit::DoesNotFill);
    const auto read = [&](std::span<const ChordEvent* const> chords) -> MeasureOutcome {
      Frac sum{0, 1};
      for (const ChordEvent* e : chords) sum = frac_ops::add(sum, e->dur);
      for (const Frac& f : c.fills)
        if (frac_ops::same(sum, f)) {
          MeasureMusic m;
          m.length = sum;
          // The notes take over the values the chords have at the time of the call, which is how
          // the test sees the ratio that was tried.
          for (const ChordEvent* e : chords) m.notes.push_back({0, Frac{0, 1}, e->dur, 1});
          return m;
        }
      return tl::unexpected(Culprit::DoesNotFill);
    };
    read_unwritten_tuplet_ratio(tuplets, events, {50, 200}, kSpace, music, read);
    // A bar that reads shows the new value in its notes; where none reads, the events must still
    // hold 1/20.
    const Frac got = music ? music->notes.front().dur : events.front().dur;
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(music.has_value(), !(c.want == Frac{1, 20})) << c.name;
  }
}

// The bar read where its chords add up to `length`, each chord one note.
MeasureOutcome read_at_length(std::span<const ChordEvent* const> chords, Frac length) {
  Frac sum{0, 1};
  for (const ChordEvent* e : chords) sum = frac_ops::add(sum, e->dur);
  if (!frac_ops::same(sum, length)) return tl::unexpected(Culprit::DoesNotFill);
  MeasureMusic m;
  m.length = sum;
  for (const ChordEvent* e : chords) m.notes.push_back({0, Frac{0, 1}, e->dur, 1});
  return m;
}

// Two 7s over thirty-seconds, read as 7:4, with nine sixteenths more in the
// bar of 4/4: 7:6 and 7:8 fill it either way round, and the tuplet whose
// notes stand wider apart takes the longer count.
TEST(Tuplets, UnwrittenRatiosOfTwoTupletsChosenByTheirSpacing) {
  struct Case {
    std::string name;
    float gap_a, gap_b;  // between the chords of each tuplet
    // 1/32 * 6/7 = 3/112 and 1/32 * 8/7 = 1/28. Seven of each and the 9/16 make 3/16 + 4/16 + 9/16
    // = 1, while at 7:4 the bar has 2/16 + 2/16 + 9/16 = 13/16.
    Frac want_a, want_b;
  } cases[] = {
      {"the second wider: 7:6 then 7:8", 10, 14, {3, 112}, {1, 28}},
      {"the first wider: 7:8 then 7:6", 14, 10, {1, 28}, {3, 112}},
      {"spaced alike: no one reading, left as it is", 12, 12, {1, 56}, {1, 56}},
  };
  for (const Case& c : cases) {
    std::vector<ChordEvent> events;
    const auto add = [&](float x0, float gap) {
      for (int i = 0; i < 7; ++i) {
        events.push_back(chord(x0 + gap * static_cast<float>(i), {1, 56}));
        events.back().numbered = 1;
      }
    };
    add(100, c.gap_a);
    add(300, c.gap_b);
    events.push_back(chord(500, {9, 16}));
    TupletMark a = mark(95, 100 + 6 * c.gap_a + 5, 7), b = mark(295, 300 + 6 * c.gap_b + 5, 7);
    a.m = b.m = 4;
    const TupletMark* tuplets[] = {&a, &b};
    MeasureOutcome music = tl::unexpected(Culprit::DoesNotFill);
    read_unwritten_tuplet_ratio(tuplets, events, {50, 600}, kSpace, music,
                                [](std::span<const ChordEvent* const> chords) {
                                  return read_at_length(chords, {1, 1});
                                });
    const Frac got_a = music ? music->notes.front().dur : events.front().dur;
    const Frac got_b = music ? music->notes[7].dur : events[7].dur;
    EXPECT_EQ(got_a, c.want_a) << c.name;
    EXPECT_EQ(got_b, c.want_b) << c.name;
  }
}

// A quintuplet of sixteenths marked with its 5, then five sixteenths under
// one beam without a number, and a half: the bar fills only with the second
// group read at the first one's ratio.
TEST(Tuplets, AGroupWithoutItsNumberRepeatsTheTupletMarkedBefore) {
  struct Case {
    std::string name;
    int notes;           // under the later beam
    float later_x;       // where that beam starts
    std::uint8_t beams;  // of its chords
    // What the bar would add up to with the later group read at 5:4: four sixteenths give 1/4 +
    // 4/20 + 1/2 = 19/20, five thirty-seconds 1/4 + 5/40 + 1/2 = 7/8. So the refusals come from
    // the grouping, the value or the order, not from the sum.
    Frac length;         // the bar's
    bool read;
  } cases[] = {
      {"five sixteenths after the 5", 5, 200, 2, {1, 1}, true},
      {"four sixteenths: another grouping", 4, 200, 2, {19, 20}, false},
      {"five thirty-seconds: another value", 5, 200, 3, {7, 8}, false},
      {"the beam before the marked tuplet", 5, 20, 2, {1, 1}, false},
  };
  for (const Case& c : cases) {
    std::vector<ChordEvent> events;
    std::vector<std::pair<std::size_t, std::size_t>> links;
    for (int i = 0; i < 5; ++i) {
      events.push_back(chord(100 + 10 * static_cast<float>(i), {1, 20}));
      events.back().numbered = 1, events.back().beams = 2;
    }
    const Frac value = c.beams == 2 ? Frac{1, 16} : Frac{1, 32};
    for (int i = 0; i < c.notes; ++i) {
      events.push_back(chord(c.later_x + 10 * static_cast<float>(i), value));
      events.back().beams = c.beams;
      links.push_back({events.size() - 1, 7});
    }
    events.push_back(chord(300, {1, 2}));
    TupletMark t = mark(95, 145, 5);
    t.m = 4;
    const TupletMark* tuplets[] = {&t};
    MeasureOutcome music = tl::unexpected(Culprit::DoesNotFill);
    read_tuplets_marked_before(
        tuplets, events, links, {10, 400}, kSpace, music,
        [&](std::span<const ChordEvent* const> chords) { return read_at_length(chords, c.length); });
    EXPECT_EQ(music.has_value(), c.read) << c.name;
    if (music) {
      EXPECT_EQ(music->notes[5].dur, (Frac{1, 20})) << c.name;
    }
  }
}

TEST(Tuplets, CueChordsLeaveTheEvents) {
  const std::vector<StaffSymbol> symbols = {{100, 10, 120, 7, 0, GlyphSymbol::head_of(HeadKind::Black)},
                                            {150, 10, 120, 10, 0, GlyphSymbol::head_of(HeadKind::Black)},
                                            {200, 10, 120, 7, 0, GlyphSymbol::head_of(HeadKind::Whole)}};
  std::vector<ChordEvent> events = {chord(105, {1, 8}, Stem::Up, {0}), chord(155, {1, 4}, Stem::Up, {1}),
                                    chord(205, {1, 1}, Stem::None, {2})};
  StemChords chords;
  chords.dots = {0, 0, 0};
  chords.beam_links = {{0, 0}, {1, 1}};
  chords.splits = {{1, {}, {}}};
  const auto small = take_out_cue_chords(events, chords, symbols, 10);
  // The stemless small chord is set aside too: a small whole note counts
  // where its bar needs it, as a small stemmed one does.
  ASSERT_EQ(small.size(), 2u);
  EXPECT_EQ(small[0].x, 105);
  EXPECT_EQ(small[1].x, 205);
  ASSERT_EQ(events.size(), 1u);
  // The events are renumbered once the first chord has gone: the link {0, 0} leaves with it and
  // {1, 1} becomes {0, 1}. The split and the dots, also kept by event, have to follow, or they
  // would belong to the wrong chord.
  EXPECT_EQ(chords.beam_links, (std::vector<EventLink>{{0, 1}}));
  ASSERT_EQ(chords.splits.size(), 1u);
  EXPECT_EQ(chords.splits[0].event, 0u);
  EXPECT_EQ(chords.dots.size(), 1u);
}

}  // namespace
}  // namespace tolvarine::score_reader
