// The scene's selections of measures, and the order of pairs of fractions.

#include "staff/measure_selections.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "staff/bar_music.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::note;

// Builds read and refused bars by hand and passes them to the selection functions, checking which
// bars, lengths or note ends come back and in what order. A read bar holds a MeasureMusic in its
// music field, while a refused one holds a Culprit there, and most selections turn on that
// difference. Several results are pointers into the caller's vectors, so those vectors must stay
// alive and unresized while the results are compared.
Measure read_bar(Frac length, std::vector<NoteEvent> notes = {}, std::vector<NoteEvent> held = {}) {
  Measure m;
  MeasureMusic music;
  music.length = length;
  music.notes = std::move(notes);
  music.held = std::move(held);
  m.music = music;
  return m;
}

Measure refused_bar(Culprit why = Culprit::DoesNotFill) {
  Measure m;
  m.music = unexpected(why);
  return m;
}

TEST(DropMeasuresByIndex, KeepsTheOthersInOrder) {
  std::vector<Measure> bars;
  for (float x : {0.1f, 0.2f, 0.3f, 0.4f}) {
    Measure m;
    m.x0 = x;
    bars.push_back(m);
  }
  // Indexes refer to positions before any removal, and 9 lies past the end and drops nothing.
  // Erasing 0 first and then 2 from the shortened list would wrongly leave 0.2 and 0.3.
  drop_measures_by_index(bars, {0, 2, 9});
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].x0, 0.2f);
  EXPECT_EQ(bars[1].x0, 0.4f);
}

TEST(AlignedCompleteMeasures, ReadFilledAndAtTheSameX) {
  auto with = [](Measure m, float x0, std::optional<Frac> expected) {
    m.x0 = x0;
    m.expected = expected;
    return m;
  };
  // Bar 0 is filler in every staff, since the call below asks about index 1; each row changes one
  // condition on bar 1.
  const std::vector<std::vector<Measure>> staves = {
      {read_bar({1, 1}), with(read_bar({3, 4}), 0.5f, Frac{3, 4})},      // complete
      {read_bar({1, 1}), with(read_bar({6, 8}), 0.5f, Frac{3, 4})},      // 6/8 is not stored as 3/4
      {read_bar({1, 1}), with(read_bar({3, 4}), 0.50005f, Frac{3, 4})},  // within 1e-4
      {read_bar({1, 1}), with(read_bar({3, 4}), 0.6f, Frac{3, 4})},      // elsewhere
      {read_bar({1, 1}), with(refused_bar(), 0.5f, Frac{3, 4})},         // refused
      {read_bar({1, 1}), with(read_bar({3, 4}), 0.5f, std::nullopt)},    // no expected length
      {read_bar({1, 1})},                                                // no bar 1
  };
  // The spans view the inner vectors of staves, which therefore has to outlive them.
  const std::vector<std::span<const Measure>> lists(staves.begin(), staves.end());
  // The result lists staff indexes, not bars: staff 2 passes because 0.50005 is only 0.00005 from
  // 0.5.
  EXPECT_EQ(aligned_complete_measures(lists, 1, 0.5f), (std::vector<std::size_t>{0, 2}));
}

TEST(ReadLengths, SkipRefusedBarsAndZeroLengths) {
  const Measure a = read_bar({3, 4}), b = refused_bar(), c = read_bar({0, 1}), d = read_bar({1, 1});
  const std::vector<const Measure*> bars = {&a, &b, &c, &d};
  EXPECT_EQ(read_lengths(bars), (std::vector<Frac>{{3, 4}, {0, 1}, {1, 1}}));
  // Only this variant drops the 0/1 bar; the plain one above keeps it and skips just the refused
  // bar.
  EXPECT_EQ(nonzero_read_lengths(bars), (std::vector<Frac>{{3, 4}, {1, 1}}));
}

TEST(UnreadOrFilledMeasures, EmptyReadBarsAreLeftOut) {
  const std::vector<Measure> bars = {read_bar({1, 1}), refused_bar(Culprit::Empty),
                                     read_bar({1, 1}, {note(60, {0, 1}, {1, 1})})};
  // The refused bar is kept even though its culprit is Empty; only a bar that was read and holds
  // no notes is left out.
  EXPECT_EQ(unread_or_filled_measures(bars), (std::vector<const Measure*>{&bars[1], &bars[2]}));
}

TEST(NotesEndingAtBarEnd, SumsAreReducedBeforeTheyAreCompared) {
  struct Case {
    const char* name;
    Frac onset, dur;
    bool ends;
  };
  // Adding 2/4 and 2/4 gives 4/4, which has to count as the bar length 1/1, while 1/4 + 1/2
  // reaches only 3/4.
  const Case cases[] = {
      {"1/2 + 1/2", {1, 2}, {1, 2}, true},
      {"2/4 + 2/4", {2, 4}, {2, 4}, true},
      {"1/4 + 1/2 stops short", {1, 4}, {1, 2}, false},
      {"0 + 1/1", {0, 1}, {1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CarriedEnd> out;
    notes_ending_at_bar_end(read_bar({1, 1}, {note(60, c.onset, c.dur)}), out);
    EXPECT_EQ(out.size(), c.ends ? 1u : 0u);
  }
  // Notes first, then held notes; a refused bar gives nothing.
  std::vector<CarriedEnd> out = {{1, 3, 40}};
  notes_ending_at_bar_end(read_bar({1, 1}, {note(64, {0, 1}, {1, 1})}, {note(62, {0, 1}, {1, 1})}), out);
  // The entry already in the list stays in front, so results are appended. Pitch 64 comes before
  // 62 because notes precede held notes, not because of any sorting.
  EXPECT_EQ(out, (std::vector<CarriedEnd>{{1, 3, 40}, {0, 0, 64}, {0, 0, 62}}));
  notes_ending_at_bar_end(refused_bar(), out);
  EXPECT_EQ(out.size(), 3u);
}

TEST(PathOrTextMeterMeasures, StavesDrawnAsPathsAndTextMeterPages) {
  std::vector<PageNotation> pages(2);
  for (std::uint64_t s : {0u, 1u, 2u}) {
    Measure m;
    m.staff = s;
    pages[0].measures.push_back(m);
    pages[1].measures.push_back(m);
  }
  // The flags cover staves 0 and 1 only, so staff 2 counts as not drawn as paths; page 1 gives all
  // three of its bars through text_meter.
  pages[0].drawn_as_paths = {false, true};  // staff 2 lies beyond the flags
  pages[1].text_meter = true;
  const auto bars = path_or_text_meter_measures(pages);
  EXPECT_EQ(bars, (std::vector<Measure*>{&pages[0].measures[1], &pages[1].measures[0], &pages[1].measures[1],
                                         &pages[1].measures[2]}));
}

TEST(SortByFractionPair, ByValueThroughCrossProducts) {
  using P = std::pair<Frac, Frac>;
  // 2/4 and 1/2 are one value: their second fractions decide; products of
  // large terms do not wrap.
  std::vector<P> records = {{{3, 4}, {0, 1}}, {{2, 4}, {1, 1}}, {{1, 2}, {1, 4}}, {{4000000000u, 4000000001u}, {0, 1}},
                            {{0, 1}, {5, 1}}, {{1, 2}, {2, 8}}};
  // Comparing 4000000000/4000000001 with 3/4 needs the products 16000000000 and 12000000003. Cut
  // to 32 bits they would be 3115098112 and 3410065411, and the larger fraction would sort first.
  // The records with 1/4 and 2/8 after 1/2 tie in both fractions and are expected in their input
  // order.
  sort_by_fraction_pair(records);
  const std::vector<P> want = {{{0, 1}, {5, 1}}, {{1, 2}, {1, 4}}, {{1, 2}, {2, 8}},
                               {{2, 4}, {1, 1}}, {{3, 4}, {0, 1}}, {{4000000000u, 4000000001u}, {0, 1}}};
  EXPECT_EQ(records, want);
}

}  // namespace
}  // namespace tolvarine::score_reader
