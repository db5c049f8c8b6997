// The staff reader's helpers for reading a bar: column readings, heads pitched
// in order, list operations, harmonic diamonds and circled crosses.

#include <gtest/gtest.h>

#include <string>

#include "chord_events.hpp"
#include "page/page_pass.hpp"
#include "pdf_test_support.hpp"
#include "staff/columns.hpp"
#include "staff/harmonics.hpp"
#include "staff/heads_in_order.hpp"
#include "staff/list_ops.hpp"
#include "symbols/shown_glyphs.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

constexpr float kSpace = 10;

using testing::chord;
using testing::rest;
std::vector<const ChordEvent*> refs(const std::vector<ChordEvent>& events) {
  std::vector<const ChordEvent*> out;
  for (const ChordEvent& e : events) out.push_back(&e);
  return out;
}
// A voice reading that fills `length` with the sum of the values, counting
// its calls.
AssignBarVoices filling(Frac length, int* calls = nullptr) {
  return [length, calls](std::span<const ChordEvent* const> events) -> MeasureOutcome {
    if (calls) ++*calls;
    Frac total{0, 1};
    for (const ChordEvent* e : events) total = frac_ops::add(total, e->dur);
    if (total != length) return unexpected(Culprit::DoesNotFill);
    MeasureMusic m;
    m.length = total;
    return m;
  };
}
HeadMidi pitches(std::size_t n) {
  HeadMidi m;
  for (std::size_t h = 0; h < n; ++h) m[h] = static_cast<std::uint8_t>(60 + h);
  return m;
}

TEST(ColumnReadings, ColumnsAndTheirValues) {
  const Frac q{1, 4}, e{1, 8};
  struct Case {
    std::string name;
    std::vector<ChordEvent> events;
    bool spacing_rule;
    std::optional<Frac> length;
    std::size_t notes;
  } cases[] = {
      {"a full-bar rest alone", {rest({1, 1}, 0, true)}, false, Frac{0, 1}, 0},
      {"a chord and a rest 0.6 spaces apart share the shorter value", {chord({0}, q, 0), rest(e, 6)}, false, e, 1},
      {"events at 0, 0.5 and 1 space: two columns",
       {chord({0}, q, 0), chord({1}, q, 5), chord({2}, q, 10)},
       false,
       Frac{1, 2},
       3},
      {"without the spacing rule",
       {chord({0}, e, 0), chord({1}, e, 20), chord({2}, q, 40), chord({3}, q, 64)},
       false,
       Frac{3, 4},
       4},
      {"a quarter spaced like the eighths becomes one",
       {chord({0}, e, 0), chord({1}, e, 20), chord({2}, q, 40), chord({3}, q, 64)},
       true,
       Frac{5, 8},
       4},
      {"a head without a pitch", {chord({0}, q, 0), chord({9}, q, 20)}, false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const auto r = read_columns(refs(c.events), 0.75f * kSpace, 0.75f * kSpace, c.spacing_rule, pitches(4));
    ASSERT_EQ(r.has_value(), c.length.has_value()) << c.name;
    if (!r) continue;
    EXPECT_EQ(r->length, *c.length) << c.name;
    EXPECT_EQ(r->notes.size(), c.notes) << c.name;
  }
  // Notes carry their column's onset, their chord's value and stem.
  const std::vector<ChordEvent> bar = {chord({0, 1}, q, 0, Stem::Down), chord({2}, e, 30), rest(e, 31)};
  const auto r = read_columns(refs(bar), 7.5f, 7.5f, false, pitches(3));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->notes, (std::vector<ColumnNote>{{{0, 1}, q, 60, 1, 0}, {{0, 1}, q, 61, 1, 1}, {{1, 4}, e, 62, 0, 2}}));
}

TEST(ColumnReadings, BarByColumnsAndTries) {
  const Frac q{1, 4};
  int placed = 0;
  const PlaceColumnNotes place = [&](Frac length, std::span<const ColumnNote> notes) {
    ++placed;
    MeasureMusic m;
    m.length = length;
    for (const ColumnNote& n : notes) m.notes.push_back({n.midi, n.onset, n.dur, n.down});
    return m;
  };
  // Events in any order are read left to right.
  const std::vector<ChordEvent> bar = {chord({1}, q, 40), chord({0}, q, 0), chord({2}, {1, 2}, 80)};
  const auto m = read_bar_by_columns(refs(bar), Frac{1, 1}, kSpace, pitches(3), place);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->notes.front(), (NoteEvent{60, {0, 1}, q, 0}));
  EXPECT_FALSE(read_bar_by_columns(refs(bar), Frac{3, 4}, kSpace, pitches(3), place));  // another length
  EXPECT_FALSE(read_bar_by_columns(refs(std::vector<ChordEvent>{rest({1, 1}, 0, true)}), std::nullopt, kSpace,
                                   pitches(1), place));
  EXPECT_EQ(placed, 1);

  // A rest one space after a chord joins it only with the wider rest
  // tolerance; the chord after the rest then starts its own column.
  const std::vector<ChordEvent> tries = {chord({0}, {1, 2}, 0), rest({1, 8}, 10), chord({1}, {5, 8}, 14)};
  const auto three_quarters = try_column_readings(refs(tries), kSpace, pitches(2), [](Frac l) {
    return l == Frac{3, 4};
  });
  ASSERT_TRUE(three_quarters);
  EXPECT_EQ(three_quarters->notes.back().onset, (Frac{1, 8}));
  const auto first = try_column_readings(refs(tries), kSpace, pitches(2), [](Frac l) {
    return frac_ops::less(l, Frac{1, 1});
  });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->length, (Frac{5, 8}));
  EXPECT_FALSE(try_column_readings(refs(tries), kSpace, pitches(2), [](Frac) { return false; }));
}

StaffSymbol head_at(float x) { return {x, 12, 0, 10, 0, GlyphSymbol::head_of(HeadKind::Black)}; }

TEST(HeadsInOrder, AccidentalsHoldOnTheirStep) {
  // Heads 0..4 at x 50, 10, 20, 30, 40 on steps 31 (F4), 31, 31, none, 31.
  const std::vector<StaffSymbol> symbols = {head_at(50), head_at(10), head_at(20),
                                            head_at(30), head_at(40), head_at(60)};
  const std::map<std::size_t, std::optional<std::int32_t>> steps = {{0, 31},           {1, 31}, {2, 31},
                                                                    {3, std::nullopt}, {4, 31}, {5, -1}};
  HeadPitchContext context;
  context.step = [&](std::size_t h) { return steps.at(h); };
  context.alteration_in_force = [](float, std::int32_t) { return 0; };
  context.octave_shift = [](float) { return 0; };
  // A sharp on head 1 (the leftmost), a natural on head 4, a flat on the stepless head 3.
  const AlterationMap accidentals = {{1, 1}, {4, 0}, {3, -1}};
  using Row = std::pair<std::size_t, std::optional<std::uint8_t>>;
  EXPECT_EQ(pitch_heads_in_order(symbols, {0, 1, 2, 3, 4, 5}, accidentals, context),
            (std::vector<Row>{{1, 66}, {2, 66}, {3, std::nullopt}, {4, 65}, {0, 65}, {5, 11}}));
  context.octave_shift = [](float x) { return x > 45 ? 1 : 0; };
  context.alteration_in_force = [](float x, std::int32_t) { return x < 15 ? -1 : 0; };
  EXPECT_EQ(pitch_heads_in_order(symbols, {0, 2}, {}, context), (std::vector<Row>{{2, 65}, {0, 77}}));
}

TEST(ListOperations, EventsLinksAndEyeNotes) {
  std::vector<ChordEvent> events = {chord({0}, {1, 4}, 0), chord({1}, {1, 4}, 10), rest({1, 4}, 20)};
  const std::vector<ChordEvent> all = events;
  std::vector<ChordEvent> out;
  take_out_flagged_events(events, std::vector<bool>{false, false, false}, out);
  EXPECT_EQ(events, all);
  EXPECT_TRUE(out.empty());
  take_out_flagged_events(events, std::vector<bool>{true, false, true}, out);
  EXPECT_EQ(events, (std::vector<ChordEvent>{all[1]}));
  EXPECT_EQ(out, (std::vector<ChordEvent>{all[0], all[2]}));
  take_out_flagged_events(events, std::vector<bool>{true}, out);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(out.size(), 3u);

  std::vector<std::pair<std::size_t, int>> links = {{0, 7}, {1, 8}, {2, 9}, {4, 3}, {6, 1}};
  const std::vector<std::optional<std::size_t>> renumber = {0, std::nullopt, 1, 2, 3};
  drop_removed_links(links, renumber);
  EXPECT_EQ(links, (std::vector<std::pair<std::size_t, int>>{{0, 7}, {1, 9}, {3, 3}}));

  const std::vector<Frac> onsets = {{0, 1}, {1, 4}, {1, 2}};
  auto times = [&](std::vector<EyeRecord> records, Frac unit) {
    std::vector<std::pair<Frac, Frac>> out_times;
    for (const EyeNote& n : eye_note_times(std::move(records), onsets, unit)) out_times.emplace_back(n.at, n.until);
    return out_times;
  };
  using Times = std::vector<std::pair<Frac, Frac>>;
  EXPECT_EQ(times({{1, 60, {}}, {2, 62, {}}, {5, 64, {}}}, {1, 1}),
            (Times{{{1, 4}, {1, 2}}, {{1, 2}, {1, 1}}, {{1, 1}, {1, 1}}}));
  EXPECT_EQ(times({{1, 60, {}}}, {1, 2}), (Times{{{1, 2}, {1, 1}}}));
  EXPECT_EQ(times({{1, 60, {}}}, {0, 1}), (Times{{{0, 1}, {0, 1}}}));  // a bar of no length measures nothing
  const auto kept = eye_note_times({{0, 67, {0.2f, 0.3f}}}, onsets, {1, 1});
  EXPECT_EQ(kept, (std::vector<EyeNote>{{67, {0.2f, 0.3f}, {0, 1}, {1, 4}}}));

  const std::vector<StaffSymbol> symbols = {head_at(10)};
  EXPECT_EQ(symbol_centre(symbols)(0), (PagePoint{16, 0}));
  EXPECT_EQ(symbol_centre_scaled(symbols, 2, 4)(0), (PagePoint{8, 0}));
  EXPECT_EQ(symbol_centre(symbols)(3), (PagePoint{0, 0}));
}

TEST(OneLineStaves, PercussionClefMarksOfAPage) {
  for (const auto& [fixture, count] :
       std::vector<std::pair<std::string, std::size_t>>{{"ms_clefs.pdf", 1}, {"ly_piano.pdf", 0}}) {
    const auto bytes = testing::read_fixture(fixture);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score);
    const PagePrimitives page = read_pdf_page(*score, 0).value();
    std::vector<GlyphSymbol> symbols;
    for (const TextGlyph& g : page.glyphs) symbols.push_back(apply_override_marker(g));
    const auto marks = percussion_clef_marks(page.glyphs, symbols, 2, 3);
    ASSERT_EQ(marks.size(), count) << fixture;
    for (const auto& m : marks) {  // the drum staff's clef, in the page's left margin
      EXPECT_LT(m[0], 2 * 0.2f);
      EXPECT_GT(m[1], 0);
      EXPECT_GT(m[2], 0);
    }
  }
}

TEST(HarmonicDiamonds, HalvedWhenTheBarDoesNotFill) {
  const GlyphSymbol diamond = GlyphSymbol::head_of(HeadKind::HollowDiamond);
  const std::vector<StaffSymbol> symbols = {{0, 10, 0, 10, 0, diamond},
                                            {20, 10, 0, 10, 0, diamond},
                                            {40, 10, 0, 10, 0, diamond},
                                            {60, 10, 0, 10, 0, diamond},
                                            {60, 10, 5, 10, 0, GlyphSymbol::head_of(HeadKind::Black)}};
  // The voice reading of these tests fills 2/4 with the sum of the values.
  int calls = 0;
  const AssignBarVoices fills_half = filling({1, 2}, &calls);
  const Frac half{1, 2};
  const std::vector<ChordEvent> four = {chord({0}, half, 0), chord({1}, half, 20), chord({2}, half, 40),
                                        chord({3}, half, 60)};
  MeasureOutcome music = unexpected(Culprit::DoesNotFill);
  retry_hollow_diamonds(music, refs(four), symbols, fills_half);
  EXPECT_FALSE(music);  // four quarters fill 1/1, not 2/4
  const std::vector<ChordEvent> two = {chord({0}, half, 0), chord({1}, half, 20)};
  retry_hollow_diamonds(music, refs(two), symbols, fills_half);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->length, half);

  // Another culprit, a flagged diamond, a mixed chord, a stemless one: no retry.
  calls = 0;
  MeasureOutcome ambiguous = unexpected(Culprit::Ambiguous);
  retry_hollow_diamonds(ambiguous, refs(two), symbols, fills_half);
  EXPECT_EQ(ambiguous, MeasureOutcome(unexpected(Culprit::Ambiguous)));
  const std::vector<ChordEvent> none = {chord({0}, {1, 4}, 0), chord({3, 4}, half, 60),
                                        chord({1}, half, 20, Stem::None)};
  MeasureOutcome dnf = unexpected(Culprit::DoesNotFill);
  retry_hollow_diamonds(dnf, refs(none), symbols, fills_half);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(dnf);
  // The halving copies every event and halves only the qualifying ones.
  const std::vector<ChordEvent> mixed = {chord({3, 4}, half, 60), chord({0}, {1, 1}, 0)};
  const auto halved = halve_hollow_diamond_chords(refs(mixed), symbols);
  EXPECT_EQ(halved[0], mixed[0]);
  EXPECT_EQ(halved[1].dur, half);
}

// LilyPond draws a circled cross with one glyph for the quarter and the
// half: a bar of them that does not fill is read again with them as halves.
TEST(CircledCrosses, DoubledWhenTheBarDoesNotFill) {
  const GlyphSymbol black = GlyphSymbol::head_of(HeadKind::Black);
  const std::vector<StaffSymbol> symbols = {
      {0, 10, 0, 10, 0, black}, {20, 10, 0, 10, 0, black}, {40, 10, 5, 10, 0, black}, {60, 10, 0, 10, 0, black}};
  const auto circled = static_cast<std::uint8_t>(DrumShape::CircleX), cross = static_cast<std::uint8_t>(DrumShape::X);
  // Heads 0 and 1 are circled crosses, head 3 a plain cross, head 2 a plain head.
  const std::vector<DrumMark> drums = {{5, 0, circled}, {25, 0, circled}, {65, 0, cross}};
  const AssignBarVoices fills_whole = filling({1, 1});
  const Frac quarter{1, 4}, half{1, 2};
  // A circled cross and a half: 3/4 read, the whole bar once the cross is a half.
  const std::vector<ChordEvent> bar = {chord({0}, quarter, 0), chord({2}, half, 40)};
  EXPECT_TRUE(is_circled_cross_quarter(bar[0], symbols, drums));
  MeasureOutcome music = unexpected(Culprit::DoesNotFill);
  retry_circled_crosses(music, refs(bar), symbols, drums, 80, fills_whole);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->length, (Frac{1, 1}));

  // Not retried: a bar that read, another culprit, a plain cross, a chord
  // with a plain head, a flagged or dotted cross, one without a stem.
  MeasureOutcome ambiguous = unexpected(Culprit::Ambiguous);
  retry_circled_crosses(ambiguous, refs(bar), symbols, drums, 80, fills_whole);
  EXPECT_EQ(ambiguous, MeasureOutcome(unexpected(Culprit::Ambiguous)));
  ChordEvent flagged = chord({0}, quarter, 0), dotted = chord({1}, quarter, 20);
  flagged.flags = 1;
  dotted.dots = 1;
  for (const ChordEvent& e : {chord({3}, quarter, 60), chord({0, 2}, quarter, 0), flagged, dotted,
                              chord({0}, quarter, 0, Stem::None), chord({0}, half, 0)})
    EXPECT_FALSE(is_circled_cross_quarter(e, symbols, drums));
  const std::vector<ChordEvent> plain = {chord({3}, quarter, 60), chord({2}, half, 40)};
  MeasureOutcome dnf = unexpected(Culprit::DoesNotFill);
  retry_circled_crosses(dnf, refs(plain), symbols, drums, 80, fills_whole);
  EXPECT_FALSE(dnf);
  // Two circled crosses that would overfill as halves keep the failure.
  const std::vector<ChordEvent> two = {chord({0}, quarter, 0), chord({1}, quarter, 20), chord({2}, half, 40)};
  retry_circled_crosses(dnf, refs(two), symbols, drums, 80, fills_whole);
  EXPECT_FALSE(dnf);
}

// Quarters and halves of circled crosses in one bar: the halves are those
// that leave the most room before the next note or the bar line.
TEST(CircledCrosses, TheCrossesWithTheMostRoomAreTheHalves) {
  const GlyphSymbol black = GlyphSymbol::head_of(HeadKind::Black);
  std::vector<StaffSymbol> symbols;
  std::vector<DrumMark> drums;
  for (float x : {0.f, 10.f, 20.f, 30.f}) {
    symbols.push_back({x, 10, 0, 10, 0, black});
    drums.push_back({x + 5, 0, static_cast<std::uint8_t>(DrumShape::CircleX)});
  }
  std::vector<Frac> read;
  const AssignBarVoices keep = [&](std::span<const ChordEvent* const> events) -> MeasureOutcome {
    Frac total{0, 1};
    for (const ChordEvent* e : events) total = frac_ops::add(total, e->dur);
    if (total != Frac{1, 1}) return unexpected(Culprit::DoesNotFill);
    read.clear();
    for (const ChordEvent* e : events) read.push_back(e->dur);
    return MeasureMusic{};
  };
  const Frac q{1, 4}, h{1, 2};
  struct Case {
    std::vector<float> xs;
    float right;
    std::vector<Frac> want;  // empty: the failure stays
  } cases[] = {
      {{0, 10, 20}, 40, {q, q, h}},  // the last leaves 20 to the bar line
      {{0, 20, 30}, 40, {h, q, q}},  // the first leaves 20 to the next
      {{0, 10, 20}, 30, {}},         // three quarters that all leave 10: which is not known, nor a fill in room
      {{0, 20}, 40, {h, h}},         // all doubled first
  };
  for (const Case& c : cases) {
    std::vector<ChordEvent> bar;
    for (float x : c.xs) {
      bar.push_back(chord({static_cast<std::size_t>(x / 10)}, q, x));
    }
    read.clear();
    MeasureOutcome music = unexpected(Culprit::DoesNotFill);
    retry_circled_crosses(music, refs(bar), symbols, drums, c.right, keep);
    EXPECT_EQ(static_cast<bool>(music), !c.want.empty()) << c.xs.size() << " at " << c.right;
    if (music) {
      EXPECT_EQ(read, c.want);
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
