// Lines with hidden staves: names, clefs and staff groups that place the
// staves of a short line in the part slots of the full layout.

#include "export_parts/hidden/hidden_staves.hpp"

#include <gtest/gtest.h>

#include "export_parts/builder/part_pages.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_line;

TEST(HiddenStaves, NamesComparedWithoutTheirKey) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", false},
      {"Violin (solo)", "violin solo", true},
      {"Violin", "Violin 2", false},
      {"Oboe", "Oboe", true},
  };
  for (const Case& c : cases) EXPECT_EQ(part_names_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
  EXPECT_EQ(strip_key_phrase("Clarinet in B\u266D 1"), "Clarinet 1");
  EXPECT_EQ(strip_key_phrase("Horn IN f-flat"), "Horn");
  EXPECT_EQ(strip_key_phrase("Song in Love"), "Song in Love");
  EXPECT_EQ(strip_key_phrase("Violin in"), "Violin in");
  EXPECT_EQ(strip_key_phrase("Horn in Bes"), "Horn in Bes");
  EXPECT_EQ(strip_key_phrase("Trumpet in the band in C"), "Trumpet in the band in C");
}

// A layout of `slots` and one short line on a second page, staves named as given.
struct Layout {
  std::vector<PageNotation> pages = std::vector<PageNotation>(2);
  SlotFit fit;
};

Layout layout_of(const std::vector<std::optional<std::string>>& slot_names,
                 const std::vector<std::optional<std::string>>& line_names) {
  Layout l;
  add_line(l.pages[0], slot_names.size(), {{3, 4}});
  add_line(l.pages[1], line_names.size(), {{3, 4}});
  for (std::size_t k = 0; k < slot_names.size(); ++k) l.pages[0].staves[k].name = slot_names[k];
  for (std::size_t k = 0; k < line_names.size(); ++k) l.pages[1].staves[k].name = line_names[k];
  l.fit.pages = l.pages;
  for (std::size_t k = 0; k < slot_names.size(); ++k) {
    l.fit.slot_names.emplace_back();
    if (slot_names[k]) l.fit.slot_names.back().push_back(*slot_names[k]);
    l.fit.reference.emplace_back(0, k);
  }
  l.fit.page = 1;
  for (std::size_t k = 0; k < line_names.size(); ++k) l.fit.line.push_back(k);
  return l;
}

TEST(HiddenStaves, StavesFitSlotsByNameOrClef) {
  {
    const Layout l = layout_of({"Clarinet", "Horn"}, {"Clarinet in Bb", "Horn in F"});
    EXPECT_TRUE(l.fit.staff_fits_slot(0, 0));
    EXPECT_TRUE(l.fit.staff_fits_slot(1, 1));
    EXPECT_FALSE(l.fit.staff_fits_slot(0, 1));
  }
  {
    // An exact match elsewhere rules out a loose one here.
    const Layout l = layout_of({"Oboe", "Oboe 2"}, {"Oboe"});
    EXPECT_TRUE(l.fit.staff_fits_slot(0, 0));
    EXPECT_FALSE(l.fit.staff_fits_slot(0, 1));
  }
  {
    // Unnamed staves fit by clef class.
    Layout l = layout_of({std::nullopt, std::nullopt}, {std::nullopt});
    EXPECT_TRUE(l.fit.staff_fits_slot(0, 0));
    l.pages[0].measures[1].music->written.clef = ClefOnLine{Clef::F, 4};
    EXPECT_FALSE(l.fit.staff_fits_slot(0, 1));
    // A staff without measures has no clef class.
    l.pages[1].measures.clear();
    l.pages[0].measures.clear();
    EXPECT_TRUE(l.fit.staff_fits_slot(0, 1));
  }
}

TEST(HiddenStaves, EmbeddingsAreCountedUpToTwo) {
  // One group of two staves that fits only the last of three slot groups.
  const auto only_last = [](std::size_t, std::size_t c) { return c == 2; };
  EXPECT_EQ(count_line_embeddings(1, 3, only_last)[0][0], 1);
  const auto any = [](std::size_t, std::size_t) { return true; };
  EXPECT_EQ(count_line_embeddings(1, 3, any)[0][0], 2);
  EXPECT_EQ(count_line_embeddings(2, 2, any)[0][0], 1);
  EXPECT_EQ(count_line_embeddings(3, 2, any)[0][0], 0);
  EXPECT_EQ(count_line_embeddings(0, 2, any)[0][0], 1);
}

TEST(HiddenStaves, ShortLinesTakenOnlyWhenOneWayExists) {
  // Two unnamed treble staves against three unnamed treble slots: ambiguous.
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 3, {{3, 4}, {3, 4}});
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  EXPECT_TRUE(line_groups_to_layout(pages, 3).empty());
  // Named, the short line goes to the first and last slots.
  const char* names[] = {"Flute", "Oboe", "Bassoon", "Flute", "Bassoon"};
  for (std::size_t k = 0; k < 5; ++k) pages[0].staves[k].name = names[k];
  const auto taken = line_groups_to_layout(pages, 3);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].slots, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(taken[0].bars, 4u);
  EXPECT_EQ(hidden_gain(pages, 3), 4u);
  EXPECT_EQ(choose_staff_count(pages), 3u);
  // A lone staff that fits no slot by name is not helped by the lenient test.
  pages[0].staves[4].name = "Trumpet";
  EXPECT_TRUE(line_groups_to_layout(pages, 3).empty());
}

TEST(HiddenStaves, TheStaffCountWithHiddenStavesCounted) {
  EXPECT_EQ(choose_staff_count({}), std::nullopt);
  // Six bars on three-staff lines, eight on a two-staff line whose staves
  // are two of the three: the larger layout wins only with a higher score.
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 3, {{3, 4}, {3, 4}});
  add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
  const char* names[] = {"Flute", "Oboe", "Bassoon", "Flute", "Bassoon"};
  for (std::size_t k = 0; k < 5; ++k) pages[0].staves[k].name = names[k];
  EXPECT_EQ(choose_staff_count(pages), 3u);  // 6 + 8 over 8
  pages[0].staves[4].name = "Horn";
  EXPECT_EQ(choose_staff_count(pages), 2u);  // 6 is not more than 8
}

TEST(HiddenStaves, TheViolinsOfAQuartetLineTakeTheirSlots) {
  const auto bytes = testing::read_fixture("parts/ly_quartet.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading r = read_notation(*score);
  EXPECT_EQ(choose_staff_count(r.pages), 4u);
  const auto taken = line_groups_to_layout(r.pages, 4);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].slots, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(taken[0].bars, 8u);
  EXPECT_FALSE(layout_consistent(r.pages, 4, 4));
}

TEST(HiddenStaves, LinesTakenInGetStavesForTheirRestingParts) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 4, {{3, 4}, {3, 4}});
  EXPECT_EQ(fill_hidden_staves(pages), std::nullopt);  // every line full
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  const char* names[] = {"Flute", "Oboe", "Horn", "Bassoon", "Flute", "Bassoon"};
  for (std::size_t k = 0; k < 6; ++k) pages[0].staves[k].name = names[k];
  pages[0].groups = {{1, 3}};                                         // oboe and horn bracketed together
  pages[0].measures[4].music->written.clef = ClefOnLine{Clef::F, 4};  // the horn's first bar
  const auto filled = fill_hidden_staves(pages);
  ASSERT_TRUE(filled);
  const PageNotation& page = (*filled)[0];
  ASSERT_EQ(page.staves.size(), 8u);
  // Spread evenly between the flute's bottom and the bassoon's top.
  const float bottom = pages[0].staves[4].bottom, top = pages[0].staves[5].top;
  EXPECT_FLOAT_EQ(page.staves[6].top, bottom + (top - bottom) / 3);
  EXPECT_FLOAT_EQ(page.staves[7].top, bottom + (top - bottom) * 2 / 3);
  EXPECT_EQ(page.staves[6].system, pages[0].staves[4].system);
  EXPECT_FALSE(page.staves[6].name);
  EXPECT_EQ(page.groups.back(), (Range{6, 8}));
  std::vector<const Measure*> horn;
  for (const Measure& m : page.measures)
    if (m.staff == 7) horn.push_back(&m);
  ASSERT_EQ(horn.size(), 2u);
  ASSERT_TRUE(horn[0]->music);
  EXPECT_TRUE(horn[0]->music->notes.empty());
  EXPECT_EQ(horn[0]->music->length, (Frac{3, 4}));
  EXPECT_EQ(horn[0]->music->written.clef, (ClefOnLine{Clef::F, 4}));
  EXPECT_EQ(horn[0]->music->written.meter, pages[0].measures[8].music->written.meter);
  EXPECT_EQ(horn[0]->x0, pages[0].measures[8].x0);
  // With the filled pages every line has four staves.
  EXPECT_EQ(staff_count_census(*filled), (std::map<std::size_t, std::size_t>{{4, 16}}));
}

TEST(HiddenStaves, MissingSlotsAtTheEdgesAreStacked) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 3, {{3, 4}, {3, 4}});
  add_line(pages[0], 1, {{3, 4}, {3, 4}});
  const char* names[] = {"Flute", "Oboe", "Bassoon", "Oboe"};
  for (std::size_t k = 0; k < 4; ++k) pages[0].staves[k].name = names[k];
  const auto filled = fill_hidden_staves(pages);
  ASSERT_TRUE(filled);
  const Staff& oboe = pages[0].staves[3];
  EXPECT_FLOAT_EQ((*filled)[0].staves[4].top, oboe.top - 0.002f);
  EXPECT_FLOAT_EQ((*filled)[0].staves[5].top, oboe.bottom + 0.001f);
}

TEST(HiddenStaves, AQuartetLineOfViolinsGetsItsViolaAndCello) {
  const auto bytes = testing::read_fixture("parts/ly_quartet.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading r = read_notation(*score);
  const auto filled = fill_hidden_staves(r.pages);
  ASSERT_TRUE(filled);
  EXPECT_EQ(staff_count_census(*filled), (std::map<std::size_t, std::size_t>{{4, 48}}));
  const PageNotation& page = (*filled)[0];
  ASSERT_EQ(page.staves.size(), 12u);
  // The viola keeps its alto clef and the cello its bass clef, both in D major.
  for (const Measure& m : page.measures) {
    if (m.staff < 10) continue;
    ASSERT_TRUE(m.music);
    EXPECT_TRUE(m.music->notes.empty());
    EXPECT_EQ(m.music->written.clef, m.staff == 10 ? (ClefOnLine{Clef::C, 3}) : (ClefOnLine{Clef::F, 4}));
    EXPECT_EQ(m.music->written.key, (std::array<std::int32_t, 7>{1, 0, 0, 1, 0, 0, 0}));
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
