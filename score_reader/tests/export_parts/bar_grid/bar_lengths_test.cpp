// One length per bar of the grid from the staves visible in it.

#include "export_parts/bar_grid/bar_lengths.hpp"

#include <gtest/gtest.h>

#include "export_parts/builder/part_pages.hpp"

namespace tolvarine::score_reader {
namespace {

// Three slots of three bars each, every bar a measure of its own.
struct Grid {
  std::vector<Measure> measures;
  SlotBarLists lists;
  std::vector<std::vector<Frac>> records = std::vector<std::vector<Frac>>(3, std::vector<Frac>(3, Frac{1, 1}));

  Grid(const std::vector<std::vector<std::optional<Frac>>>& read) {  // none: not read
    for (std::size_t s = 0; s < read.size(); ++s)
      for (const std::optional<Frac>& len : read[s]) {
        Measure m;
        m.staff = s;
        if (len) m.music = testing::bar_music(*len);
        else m.music = tl::unexpected(Culprit::Empty);
        measures.push_back(std::move(m));
      }
    lists.resize(read.size());
    std::size_t i = 0;
    for (std::size_t s = 0; s < read.size(); ++s)
      for (std::size_t b = 0; b < read[s].size(); ++b) lists[s].push_back({&measures[i++], 0, s});
  }
};

std::set<PartCell> column(std::size_t bar) { return {{0, bar}, {1, bar}, {2, bar}}; }

TEST(BarLengths, TheFirstShownStaffGivesTheBarItsLength) {
  const std::optional<Frac> q{Frac{1, 4}}, h{Frac{1, 2}}, w{Frac{1, 1}}, w2{Frac{5, 4}}, no;
  struct Case {
    const char* what;
    std::vector<std::vector<std::optional<Frac>>> read;
    std::set<PartCell> withheld;
    LengthOverrides overrides;
    std::vector<Frac> lengths;
  };
  const Case cases[] = {
      {"the top staff's", {{h, w, w}, {q, q, q}, {w, w, w}}, {}, {}, {{1, 2}, {1, 1}, {1, 1}}},
      {"the top staff withheld", {{h, w, w}, {q, q, q}, {w, w, w}}, {{0, 0}}, {}, {{1, 4}, {1, 1}, {1, 1}}},
      {"an override", {{h, w, w}, {q, q, q}, {w, w, w}}, {}, {{{0, 1}, Frac{3, 4}}}, {{1, 2}, {3, 4}, {1, 1}}},
      // Withheld throughout: the record's length, but a short first or last
      // bar keeps the length of its first read staff.
      {"a pickup", {{q, w, w}, {q, w, w}, {h, w, w}}, column(0), {}, {{1, 4}, {1, 1}, {1, 1}}},
      {"a pickup read below", {{no, w, w}, {h, w, w}, {q, w, w}}, column(0), {}, {{1, 2}, {1, 1}, {1, 1}}},
      {"a short last bar", {{w, w, h}, {w, w, h}, {w, w, h}}, column(2), {}, {{1, 1}, {1, 1}, {1, 2}}},
      {"a short middle bar", {{w, q, w}, {w, q, w}, {w, q, w}}, column(1), {}, {{1, 1}, {1, 1}, {1, 1}}},
      {"a longer first bar", {{w2, w, w}, {w2, w, w}, {w2, w, w}}, column(0), {}, {{1, 1}, {1, 1}, {1, 1}}},
      {"nothing read", {{no, w, w}, {no, w, w}, {no, w, w}}, column(0), {}, {{1, 1}, {1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    const Grid g(c.read);
    EXPECT_EQ(bar_lengths(0, 3, 3, c.withheld, c.overrides, g.lists, g.records, 3), c.lengths) << c.what;
  }
  const Grid g({{h, w, w}, {q, q, q}, {w, w, w}});
  EXPECT_EQ(bar_lengths(1, 2, 3, {}, {}, g.lists, g.records, 3), (std::vector<Frac>{Frac{1, 1}}));
  // The last of the bars, not of the range asked for.
  const Grid short_last({{w, w, h}, {w, w, h}, {w, w, h}});
  EXPECT_EQ(bar_lengths(2, 3, 3, column(2), {}, short_last.lists, short_last.records, 4),
            (std::vector<Frac>{Frac{1, 1}}));
}

TEST(BarLengths, OverridesStandForReadLengthsExceptInReadLengths) {
  const std::optional<Frac> h{Frac{1, 2}}, w{Frac{1, 1}};
  Grid g({{h}, {w}, {w}});
  g.measures[2].music->notes.clear();  // slot 2 is silent
  const LengthOverrides overrides{{{1, 0}, Frac{3, 4}}};
  const std::size_t slots[] = {0, 1, 2};
  EXPECT_EQ(sounding_lengths(g.lists, 0, slots, overrides), (std::vector<Frac>{{1, 2}, {3, 4}}));
  EXPECT_EQ(slot_lengths(g.lists, 0, slots, overrides),
            (std::vector<std::pair<std::size_t, Frac>>{{0, {1, 2}}, {1, {3, 4}}, {2, {1, 1}}}));
  EXPECT_EQ(read_lengths(g.lists, 0, 0, 3, {{0, 0}}), (std::vector<Frac>{{1, 1}, {1, 1}}));
  EXPECT_EQ(read_lengths(g.lists, 1, 0, 3, {}), std::vector<Frac>{});  // no bar 1
  EXPECT_FALSE(cell_sounds(g.lists, 0, 2));
  g.measures[2].music->tied.push_back(NoteEvent{});
  EXPECT_TRUE(cell_sounds(g.lists, 0, 2));
  EXPECT_EQ(visible_slots(0, 0, 3, {{0, 0}}, {{2, 0}, {1, 1}}), std::vector<std::size_t>{1});
}

TEST(BarLengths, FrequentLengthsAndShortSlots) {
  std::map<Frac, std::size_t, FracValueLess> counts{{{1, 1}, 4}, {{3, 4}, 3}, {{1, 2}, 1}};
  EXPECT_EQ(frequent_lengths(counts, 8), (std::vector<Frac>{{3, 4}, {1, 1}}));
  counts = {{{1, 1}, 6}, {{1, 2}, 2}};
  EXPECT_EQ(frequent_lengths(counts, 8), (std::vector<Frac>{Frac{1, 1}}));  // 2 of 8 is not frequent
  std::vector<std::pair<Frac, std::size_t>> tally{{{1, 2}, 1}, {{3, 4}, 2}, {{1, 1}, 2}};
  order_by_count(tally);
  EXPECT_EQ(tally, (std::vector<std::pair<Frac, std::size_t>>{{{3, 4}, 2}, {{1, 1}, 2}, {{1, 2}, 1}}));
  const std::map<std::size_t, Frac> lengths{{0, {1, 2}}, {1, {3, 4}}, {2, {2, 4}}};
  const std::size_t slots[] = {2, 1, 0};
  EXPECT_EQ(slots_shorter_than(slots, lengths, Frac{3, 4}), (std::vector<std::size_t>{2, 0}));
}

TEST(BarLengths, NotesEndingAtTheBarsEndMatchItsTerms) {
  MeasureMusic music;
  music.length = Frac{3, 4};
  const NoteEvent reference{64, {0, 1}, {1, 4}, 0};
  const std::vector<NoteEvent> notes{
      {64, {1, 2}, {1, 4}, 0},  // 1/2 + 1/4 reduces to 3/4
      {65, {1, 2}, {1, 4}, 0},  // another pitch
      {64, {1, 4}, {1, 4}, 0},  // ends early
      {64, {1, 4}, {1, 2}, 1},
  };
  EXPECT_EQ(notes_ending_at_bar_end(reference, notes, 0, music), (std::vector<std::size_t>{0, 3}));
  EXPECT_EQ(notes_ending_at_bar_end(reference, notes, 1, music), std::vector<std::size_t>{3});
  music.length = Frac{6, 8};
  EXPECT_TRUE(notes_ending_at_bar_end(reference, notes, 0, music).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
