// Bars that do not fill their meter: unmarked triplets read again at two
// thirds of their values, the lengths that repeat signs and the pickup
// propose, the run of bar fragments of a staff read as one voice, and the
// pickup a meter starts with.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bar_music.hpp"
#include "chord_events.hpp"
#include "staff/fragment_runs.hpp"
#include "staff/repeat_cuts.hpp"
#include "staff/unmarked_triplets.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::chord;
using testing::music;
using testing::note;
using testing::rest;

// The staff space in the units of every x and y here: the five lines of RepeatStaff at y 100 to
// 132 leave four gaps of 8.
constexpr float kSpace = 8;
const Frac kEighth{1, 8}, kQuarter{1, 4}, kHalf{1, 2}, kWhole{1, 1};
const MeasureOutcome kDoesNotFill = tl::unexpected(Culprit::DoesNotFill);

// A bar that is not read gives no length, so one comparison covers both outcomes. The culprit is
// dropped on the way, so these checks do not notice if it changes.
std::optional<Frac> length_of(const MeasureOutcome& m) { return m ? std::optional(m->length) : std::nullopt; }

TEST(UnmarkedTriplets, GroupsNoOtherChordContradicts) {
  const BarRange bar{0, 200};
  const std::vector<std::size_t> group{0, 1, 2};
  struct Case {
    std::string name;
    // The triplet starts at x 10 and three of its written eighths last 3/8. The dotted half at x
    // 11 is longer than that and leaves the group standing; the quarter at x 11 is shorter and
    // contradicts it.
    std::vector<ChordEvent> others;
    bool kept;
  } cases[] = {
      {"the bar's other eighths are plain", {chord({3}, kEighth, 100), chord({4}, kEighth, 120)}, false},
      {"a half note on the other stem side", {chord({3}, kHalf, 100, Stem::Down)}, true},
      {"a dotted half at the triplet's start", {chord({3}, {3, 4}, 11, Stem::Up)}, true},
      {"a quarter at the triplet's start, shorter than three of its values", {chord({3}, kQuarter, 11)}, false},
      {"a half note with the same stem away from the triplet's start", {chord({3}, kHalf, 100)}, false},
      {"rests and chords outside the bar do not count", {rest(kEighth, 100), chord({3}, kEighth, 300)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ChordEvent> chords{chord({0}, kEighth, 10), chord({1}, kEighth, 20), chord({2}, kEighth, 30)};
    // The added chords go behind the triplet, so the indices 0 to 2 in the group still name its
    // three eighths.
    chords.insert(chords.end(), c.others.begin(), c.others.end());
    const auto kept = keep_uncontradicted_triplets({group}, chords, kSpace, bar);
    EXPECT_EQ(kept.size(), c.kept ? 1u : 0u);
  }
}

TEST(UnmarkedTriplets, ReadingsTakenAndRefused) {
  // A beamed triplet of eighths and a quarter in 2/4, read by a stand-in
  // for the voice reader that answers with the onsets given.
  std::vector<ChordEvent> chords{chord({0}, kEighth, 10), chord({1}, kEighth, 20), chord({2}, kEighth, 30),
                                 chord({3}, kQuarter, 50, Stem::Down)};
  const std::vector<BeamPair> beams{{0, 0}, {1, 0}, {2, 0}};
  struct Case {
    std::string name;
    // The flags are given by position, so a member added or moved in TripletOptions changes what
    // the rows below ask for.
    TripletOptions options;
    // On the triplet grid 1/12, 1/6 and 1/4 are one, two and three twelfths and the reading is
    // taken. An onset of 1/8 is one and a half twelfths and the bar stays unread. With no onsets
    // nothing is off the grid.
    std::vector<Frac> onsets;  // of the reading the voice reader gives
    bool columns;              // the column reading reads
    // The value tells which reader answered: the voice reader below gives a half, the column
    // reader 3/4, and none means that neither reading was taken.
    std::optional<Frac> length;
  } cases[] = {
      {"option a takes the first group that reads, whatever its onsets", {true}, {{0, 1}, {1, 8}}, false, kHalf},
      {"off the triplet grid", {false, false, false, true}, {{0, 1}, {1, 8}}, false, std::nullopt},
      {"on the triplet grid", {false, false, false, true}, {{0, 1}, {1, 12}, {1, 6}, {1, 4}}, false, kHalf},
      {"a reading without notes", {false, false, false, true}, {}, false, kHalf},
      {"no row of the options searches", {false, true, true, true}, {{0, 1}}, false, std::nullopt},
      {"the columns after the groups", {false, true, true, true, true}, {{0, 1}}, true, Frac{3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Frac> scaled;
    const ReadChords read = [&](std::span<const ChordEvent* const> events) -> MeasureOutcome {
      // Only the last call is kept; without this the values of several tries would run together
      // and the check on them below would fail.
      scaled.clear();
      for (const ChordEvent* e : events) scaled.push_back(e->dur);
      MeasureMusic m;
      m.length = kHalf;
      for (Frac o : c.onsets) m.notes.push_back(note(60, o, {1, 12}));
      return m;
    };
    const ReadColumns columns = [&]() -> std::optional<MeasureMusic> {
      if (!c.columns) return std::nullopt;
      return music({3, 4}, {});
    };
    MeasureOutcome m = kDoesNotFill;
    read_unmarked_triplets({chords, beams, {0, 200}, kHalf, std::nullopt, kSpace, c.options}, m, read, columns);
    EXPECT_EQ(length_of(m), c.length);
    if (c.options.a) {
      // Two thirds of 1/8 is 1/12, so the triplet adds up to 1/4 and with the untouched quarter
      // fills 2/4. At their written values the chords would add up to 5/8.
      EXPECT_EQ(scaled, (std::vector<Frac>{{1, 12}, {1, 12}, {1, 12}, kQuarter}));
    }
  }
  // A bar that reads is not touched.
  MeasureOutcome read_bar = music(kHalf, {});
  // Both readers fail here, so the outcome would lose its value if the answer of either one
  // replaced it.
  read_unmarked_triplets(
      {chords, beams, {0, 200}, kHalf, std::nullopt, kSpace, {true}}, read_bar,
      [](auto) -> MeasureOutcome { return kDoesNotFill; }, [] { return std::nullopt; });
  EXPECT_TRUE(read_bar);
}

// A staff with its lines at y 100 to 132 and the glyphs of repeat signs: a
// thick stroke 6 units before a bar line and the two dots beside it.
struct RepeatStaff {
  StaffGeometry geometry{100, 132, 0, 500, kSpace, false};
  std::vector<StemLine> strokes;
  std::vector<StaffSymbol> symbols;
  std::vector<float> bar_xs{100, 200, 300, 400};
  std::vector<ChordEvent> cues;

  void stroke_before(float bar) { strokes.push_back({bar - 6, 100, 132}); }
  // The dots sit in the two spaces beside the middle line at y 116. A count of 1 draws only the
  // upper one, and a count above 2 still draws two.
  void dots_at(float x, std::size_t count = 2) {
    for (float y : {112.f, 120.f})
      if (count-- > 0) symbols.push_back({x - 1, 2, y, 2, 0, GlyphSymbol::of(SymbolKind::Dot)});
  }
  // One symbol in place of two dots and of another kind, so a search for pairs of Dot symbols does
  // not find it.
  void glyph_at(float x) { symbols.push_back({x - 1, 2, 116, 10, 0, GlyphSymbol::of(SymbolKind::RepeatDot)}); }
  // An end-repeat closing the bar that ends at `bar`.
  void end_repeat(float bar) {
    stroke_before(bar);
    dots_at(bar - 10);
  }
  // A start-repeat opening the bar that starts at `bar`.
  void start_repeat(float bar) {
    // The stroke stays left of the bar line, as for an end-repeat, and only the dots change sides:
    // at bar 200 the stroke is at 194 and the dots at 206, against 190 for an end-repeat.
    stroke_before(bar);
    dots_at(bar + 6);
  }

  // The full length is a whole note in every case, so the pickups and halves below are measured
  // against 4/4. The measure number is what comes back when a waiting first half is handed over.
  RepeatCutInput input(BarRange bar, PickupState pickup, std::size_t measure) const {
    return {geometry, strokes, symbols, bar_xs, cues, bar, kWhole, pickup, measure};
  }
};

// The bar's chords add up to `content`: they read at that length or freely.
ReadAtLength chords_of(Frac content) {
  // A proposed length that differs from the content fails, so a bar that ends up read shows that
  // its own length was proposed or that it was read with no length given.
  return [content](std::optional<Frac> length) -> std::optional<MeasureMusic> {
    if (length && !frac_ops::same(*length, content)) return std::nullopt;
    return music(content, {note(60, {0, 1}, content)});
  };
}

// A pair of dots counts only inside the x range asked for, and a single dot is not enough. The
// one-piece glyph counts only when the last argument allows it.
TEST(RepeatCuts, RepeatDots) {
  RepeatStaff s;
  s.dots_at(190);
  EXPECT_TRUE(repeat_dots_between(s.input({100, 200}, {}, 0), 180, 200, false));
  EXPECT_FALSE(repeat_dots_between(s.input({100, 200}, {}, 0), 200, 220, false));
  RepeatStaff one;
  one.dots_at(190, 1);
  EXPECT_FALSE(repeat_dots_between(one.input({100, 200}, {}, 0), 180, 200, false));
  RepeatStaff glyph;
  glyph.glyph_at(190);
  EXPECT_FALSE(repeat_dots_between(glyph.input({100, 200}, {}, 0), 180, 200, false));
  EXPECT_TRUE(repeat_dots_between(glyph.input({100, 200}, {}, 0), 180, 200, true));
}

TEST(RepeatCuts, LengthsThePickupProposes) {
  struct Case {
    std::string name;
    std::function<void(RepeatStaff&)> draw;
    // The first value says whether a pickup is in force, the next two are its length. Behind a
    // double bar {1, 3, 4} proposes the rest of the bar, 1 - 3/4 = 1/4; a pickup of 1/1 would
    // leave nothing and proposes no length.
    PickupState pickup;
    Frac content;
    bool read;
  } cases[] = {
      {"the last bar completes a pickup of 3/4 behind a double bar",
       [](RepeatStaff& s) { s.stroke_before(200); },
       {1, 3, 4},
       kQuarter,
       true},
      {"no pickup in force", [](RepeatStaff& s) { s.stroke_before(200); }, {0, 3, 4}, kQuarter, false},
      {"a pickup after an end-repeat drawn as a dot glyph",
       [](RepeatStaff& s) { s.glyph_at(95); },
       {1, 1, 4},
       kQuarter,
       true},
      {"the same with a pickup over half the bar", [](RepeatStaff& s) { s.glyph_at(95); }, {1, 3, 4}, {3, 4}, false},
      {"a pickup as long as the bar", [](RepeatStaff& s) { s.stroke_before(200); }, {1, 1, 1}, {0, 1}, false},
      {"a cue chord: the pickup itself is not proposed before an end-repeat",
       [](RepeatStaff& s) {
         s.end_repeat(200);
         // The cue keeps this bar from being taken as the first half of a cut bar, which could be
         // read at its free length. Only lengths taken from the pickup are left to try.
         s.cues.push_back(chord({9}, kEighth, 150));
       },
       {1, 1, 4},
       kQuarter,
       false},
      {"a cue chord: the rest of the bar still is",
       [](RepeatStaff& s) {
         s.end_repeat(200);
         s.cues.push_back(chord({9}, kEighth, 150));
       },
       {1, 1, 4},
       {3, 4},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RepeatStaff s;
    c.draw(s);
    CutBarState state;
    MeasureOutcome m = kDoesNotFill;
    EXPECT_FALSE(read_repeat_cut_bar(s.input({100, 200}, c.pickup, 0), m, state, chords_of(c.content)));
    EXPECT_EQ(length_of(m), c.read ? std::optional(c.content) : std::nullopt);
    // A length found through the pickup completes the bar by itself, so no first half is left
    // waiting for the next one.
    EXPECT_EQ(state.pending, false);
  }
}

TEST(RepeatCuts, TheTwoHalvesOfABarCutByRepeats) {
  struct Case {
    std::string name;
    bool start_repeat;  // at the second bar
    bool cue_in_first;
    Frac first, second;
    std::optional<Frac> first_read, second_read;
    // Only its presence counts: the check expects 4, the measure number given to the first bar,
    // whatever number stands in the row.
    std::optional<std::size_t> handed;  // at the second bar
  } cases[] = {
      {"both halves read", true, false, {3, 4}, kQuarter, Frac{3, 4}, kQuarter, std::nullopt},
      {"the second half does not start with a repeat", false, false, {3, 4}, kQuarter, Frac{3, 4}, std::nullopt, 0},
      {"the second half is too long", true, false, {3, 4}, kHalf, Frac{3, 4}, std::nullopt, 0},
      {"a first half as long as the bar is none", true, false, kWhole, kQuarter, std::nullopt, std::nullopt,
       std::nullopt},
      {"a bar with a cue chord is no half", true, true, {3, 4}, kQuarter, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RepeatStaff s;
    s.end_repeat(200);
    if (c.start_repeat) s.start_repeat(200);
    if (c.cue_in_first) s.cues.push_back(chord({9}, kEighth, 150));
    // One state serves both calls, and the first bar must come first: its 3/4 waits here until the
    // second bar brings the missing 1/4. A second bar of 1/2 would make 5/4, so it stays unread
    // and the first is handed over.
    CutBarState state;
    MeasureOutcome first = kDoesNotFill, second = kDoesNotFill;
    EXPECT_FALSE(read_repeat_cut_bar(s.input({100, 200}, {}, 4), first, state, chords_of(c.first)));
    EXPECT_EQ(length_of(first), c.first_read);
    EXPECT_EQ(read_repeat_cut_bar(s.input({200, 300}, {}, 5), second, state, chords_of(c.second)),
              c.handed ? std::optional<std::size_t>(4) : std::nullopt);
    EXPECT_EQ(length_of(second), c.second_read);
    // The wait ends with the second bar, whether that bar completed the first or caused it to be
    // handed over.
    EXPECT_FALSE(state.pending);
  }
  // A bar that is not read hands a waiting first half over.
  CutBarState waiting{true, 3, kQuarter};
  EXPECT_EQ(hand_over_cut_bar(waiting), std::optional<std::size_t>(3));
  EXPECT_FALSE(waiting.pending);
}

TEST(FragmentRuns, BarsOfAStaffReadAsOneVoice) {
  const std::vector<MeterMark> meters{{5, WrittenMeter{kWhole, std::nullopt, false}}};
  const std::vector<float> bar_xs{100, 200, 300};
  // The second note runs from 3/4 to 5/4 and so crosses the bar's end at 4/4; its last quarter is
  // what the run carries on.
  const MeasureMusic five = music({5, 4}, {note(60, {0, 1}, {3, 4}), note(62, {3, 4}, kHalf)});
  // With the quarter carried in this makes 4/4 and the run goes on. With nothing carried in it
  // falls short.
  const MeasureMusic three = music({3, 4}, {note(64, {0, 1}, {3, 4})});
  const MeasureMusic whole = music(kWhole, {note(65, {0, 1}, kWhole)});
  struct Bar {
    MeasureOutcome music;      // after the bar's other readings
    MeasureMusic free;         // read with no length
    // None is also expected for a bar that came in read: when it is handed over, its outcome is
    // taken away and it counts among the pending ones.
    std::optional<Frac> read;  // the bar's length afterwards; none: DoesNotFill
  };
  struct Case {
    std::string name;
    // The meter mark is at x 5, so a first bar from 0 to 100 holds it and opens a run, while one
    // starting at 100 does not.
    float first_bar;  // x of the first bar's left line: 0 holds the time signature
    std::vector<Bar> bars;
    std::size_t pending;
  } cases[] = {
      {"outside a run a bar that reads is handed over", 100, {{whole, whole, std::nullopt}}, 1},
      {"a run keeps whole bars", 0, {{whole, whole, kWhole}, {whole, whole, kWhole}}, 0},
      {"5/4 of music closes at 4/4 and carries its last quarter on",
       0,
       {{kDoesNotFill, five, kWhole}, {kDoesNotFill, three, kWhole}},
       0},
      {"3/4 with nothing carried in closes the run",
       0,
       {{kDoesNotFill, three, std::nullopt}, {whole, whole, std::nullopt}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both live across the bars of a case, since the carried music and the open run pass from one
    // bar to the next; the bars must be given from left to right.
    FragmentRuns runs;
    PartialCounters counters;
    float left = c.first_bar;
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
      const FragmentBar bar{{left, left + 100}, meters, {}, bar_xs, kWhole, false, false, i};
      MeasureOutcome m = c.bars[i].music;
      read_fragment_bar(bar, m, runs, counters, [&] { return std::optional(c.bars[i].free); });
      EXPECT_EQ(length_of(m), c.bars[i].read) << "bar " << i;
      left += 100;
    }
    EXPECT_EQ(runs.pending.size(), c.pending);
  }
  {  // With the meter and 2/1 allowed and both fitting, even counters refuse the bar.
    // The run is open from the start, because this bar has no meter mark that could open one.
    FragmentRuns runs{RunState{}, {}};
    PartialCounters counters;
    const MeasureMusic overrun = music({2, 1}, {note(60, {0, 1}, {2, 1})});
    const FragmentBar bar{{100, 200}, {}, {}, bar_xs, kWhole, true, true, 0};
    MeasureOutcome m = kDoesNotFill;
    read_fragment_bar(bar, m, runs, counters, [&] { return std::optional(overrun); });
    EXPECT_EQ(length_of(m), std::nullopt);
    EXPECT_FALSE(runs.open);
  }
}

TEST(FragmentRuns, ThePickupAMeterStartsWith) {
  struct Case {
    std::string name;
    PickupState before;
    MeasureOutcome music;
    bool meter_change;
    // The whole state is compared. Clearing a pickup only drops the first value: after {1, 1, 4}
    // the state is {0, 1, 4}, with the old length still in it.
    PickupState after;
  } cases[] = {
      {"a first bar of a quarter under 4/4", {0, 0, 0}, music(kQuarter, {}), false, {1, 1, 4, kWhole}},
      {"a full bar where the meter changes clears it", {1, 1, 4}, music(kWhole, {}), true, {0, 1, 4}},
      {"a pickup in force stays without a meter change", {1, 1, 4}, music(kWhole, {}), false, {1, 1, 4}},
      {"a bar not read leaves it", {1, 1, 4}, kDoesNotFill, true, {1, 1, 4}},
      {"a bar of no length is no pickup", {0, 0, 0}, music({0, 1}, {}), false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickupState p = c.before;
    // The state is changed in place. A full bar clears a pickup only together with a meter change,
    // and a bar that was not read changes nothing even then.
    update_pickup(c.music, kWhole, c.meter_change, p);
    EXPECT_EQ(p, c.after);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
