// The bar table: bar numbers through the document, the form of a numbered
// bar and bar ranges along the play order.

#include <gtest/gtest.h>

#include <vector>

#include "play_order/play_order_support.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"
#include "tolvarine/score_reader/play_order/bar_ranges.hpp"

namespace tolvarine::score_reader {
namespace {

// A staff per entry of `systems`; staff s gets counts[s] bars 0.1 wide from
// x = 0.1, the first of them `Empty` when empty_first[s].
PageNotation page_of(std::vector<std::uint64_t> systems, std::vector<int> counts, std::vector<bool> empty_first = {}) {
  PageNotation p;
  p.slur_engraver = Engraver::MuseScore;
  for (std::size_t s = 0; s < systems.size(); ++s) {
    const float top = 0.1f + 0.1f * static_cast<float>(s);
    p.staves.push_back({top, top + 0.04f, 0.1f, 0.9f, systems[s], {}});
    for (int k = 0; k < counts[s]; ++k) {
      Measure m;
      m.staff = s;
      m.x0 = 0.1f + 0.1f * static_cast<float>(k);
      m.x1 = m.x0 + 0.1f;
      if (k == 0 && s < empty_first.size() && empty_first[s]) m.music = unexpected(Culprit::Empty);
      else m.music = MeasureMusic{};
      p.measures.push_back(m);
    }
  }
  return p;
}

// (staff, bar) of every entry, in table order.
std::vector<std::pair<std::size_t, std::size_t>> numbers_of(const BarTable& t) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const BarEntry& e : t.entries) out.push_back({e.staff, e.bar});
  return out;
}

TEST(BarTable, NumbersRunColumnByColumnThroughTheDocument) {
  using Numbers = std::vector<std::pair<std::size_t, std::size_t>>;
  struct Case {
    const char* name;
    std::vector<PageNotation> pages;
    Numbers numbers;
    std::size_t count;
  };
  const Case cases[] = {
      {"no pages", {}, {}, 0},
      {"pages without staves", {PageNotation{}, PageNotation{}}, {}, 0},
      {"staves of four and three bars, then the next system",
       {page_of({0, 0, 1}, {4, 3, 2})},
       {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 4}, {2, 5}, {2, 6}},
       6},
      {"an empty leftmost bar gets no number, an empty later one keeps its own",
       {page_of({0, 0}, {3, 2}, {true, false})},
       {{0, 1}, {1, 1}, {0, 2}, {1, 2}},
       2},
      {"the second page goes on from the first", {page_of({0}, {2}), page_of({0}, {1})}, {{0, 1}, {0, 2}, {0, 3}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BarTable t = number_bars(c.pages);
    EXPECT_EQ(numbers_of(t), c.numbers);
    EXPECT_EQ(t.bar_count, c.count);
  }
  // An empty bar that is not the leftmost keeps its number.
  std::vector<PageNotation> pages = {page_of({0}, {3})};
  pages[0].measures[1].music = unexpected(Culprit::Empty);
  EXPECT_EQ(number_bars(pages).bar_count, 3u);
}

TEST(BarTable, MeasuresOfABarAndOfAStaff) {
  const std::vector<PageNotation> pages = {page_of({0, 0}, {2, 2}), page_of({0}, {1})};
  const BarTable t = number_bars(pages);
  EXPECT_EQ(measures_of_bar(t, 2), (std::vector<BarEntry>{{0, 1, 0, 2}, {0, 3, 1, 2}}));
  EXPECT_EQ(measures_of_bar(t, 3), (std::vector<BarEntry>{{1, 0, 0, 3}}));
  EXPECT_TRUE(measures_of_bar(t, 0).empty());
  EXPECT_TRUE(measures_of_bar(t, 4).empty());
  EXPECT_EQ(measures_of_staff(pages[0], 1, 0, 4), (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(measures_of_staff(pages[0], 0, 1, 3), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(measures_of_staff(pages[0], 0, 2, 9).empty());
}

TEST(BarTable, TheFormOfANumberedBar) {
  // Four bars; an ending over bars 3 and 4 for passes 1 and 2, a forward
  // repeat at bar 2 and a backward one at bar 4, drawn over the lower staff.
  PageNotation page = page_of({0, 0}, {4, 4});
  page.form.repeats = {{1, 0.2f, true, false}, {1, 0.503f, false, true}};
  page.form.voltas = {{1, 0.3f, 0.5f, {1, 2}, true}};
  const std::vector<MeasureKey> starts = {{0, 0, page.measures[1].x0}};
  std::vector<PageNotation> pages = {page};
  const BarTable t = number_bars(pages);
  std::vector<PlayBar> bars;
  for (std::size_t n = 1; n <= 4; ++n) bars.push_back(play_bar(t, pages, n, starts));
  EXPECT_EQ(bars, play_order_testing::form("- |:+M 1,2 1,2+:|"));
  EXPECT_EQ(play_bar(t, pages, 5, starts), PlayBar{});
  for (Engraver e : {Engraver::Sibelius, Engraver::Capella}) {
    pages[0].slur_engraver = e;
    EXPECT_EQ(play_bar(t, pages, 4, starts), PlayBar{});
  }
}

TEST(BarTable, RangesAlongThePlayOrder) {
  // Bars 1 to 4 repeated once: 1 2 3 4 1 2 3 4 5.
  std::vector<PageNotation> pages = {page_of({0}, {5})};
  pages[0].form.repeats = {{0, 0.5f, false, true}};
  const BarTable t = number_bars(pages);
  struct Case {
    BarNumberRange range;
    std::vector<BarNumberRange> ranges;
  };
  const Case cases[] = {
      {{1, 4}, {{1, 4}, {1, 4}}}, {{3, 4}, {{3, 4}, {1, 4}}}, {{2, 5}, {{2, 4}, {1, 5}}},
      {{3, 3}, {{3, 3}}},         {{4, 2}, {{4, 2}}},         {{7, 9}, {{7, 9}}},
  };
  for (const Case& c : cases) EXPECT_EQ(bar_ranges_in_play_order(t, pages, c.range), c.ranges);
}

TEST(BarTable, AnEngravedPieceWithEndings) {
  // MuseScore's repeat and both endings count (the second opens a system,
  // its bracket after the clef), and LilyPond's the same: bars 2 to 4, the
  // repeat without the first ending, then the second.
  std::vector<PageNotation> pages = play_order_testing::read_pages("ms_form_voltas.pdf");
  BarTable t = number_bars(pages);
  EXPECT_EQ(t.bar_count, 8u);
  const std::vector<MeasureKey> starts = list_movement_starts(pages);
  EXPECT_TRUE(play_bar(t, pages, 2, starts).repeat_start);
  const PlayBar first_ending = play_bar(t, pages, 4, starts);
  EXPECT_TRUE(first_ending.repeat_end);
  EXPECT_EQ(first_ending.passes, (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(play_bar(t, pages, 5, starts).passes, (std::vector<std::uint8_t>{2}));
  pages = play_order_testing::read_pages("ly_form_voltas.pdf");
  t = number_bars(pages);
  EXPECT_EQ(t.bar_count, 8u);
  EXPECT_EQ(bar_ranges_in_play_order(t, pages, {2, 8}), (std::vector<BarNumberRange>{{2, 4}, {2, 3}, {5, 8}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
