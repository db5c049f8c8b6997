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
  EXPECT_EQ(strip_key_words("Clarinet in B\u266D 1"), "Clarinet 1");
  EXPECT_EQ(strip_key_words("Horn IN f-flat"), "Horn");
  EXPECT_EQ(strip_key_words("Song in Love"), "Song in Love");
  EXPECT_EQ(strip_key_words("Violin in"), "Violin in");
  EXPECT_EQ(strip_key_words("Horn in Bes"), "Horn in Bes");
  EXPECT_EQ(strip_key_words("Trumpet in the band in C"), "Trumpet in the band in C");
  EXPECT_EQ(strip_key_words("Trumpet IN C"), "Trumpet");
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
  EXPECT_TRUE(match_hidden_staves(pages, systems_of_pages(pages), 3).empty());
  // Named, the short line goes to the first and last slots.
  const char* names[] = {"Flute", "Oboe", "Bassoon", "Flute", "Bassoon"};
  for (std::size_t k = 0; k < 5; ++k) pages[0].staves[k].name = names[k];
  const auto taken = match_hidden_staves(pages, systems_of_pages(pages), 3);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].slots, (std::vector<std::optional<std::size_t>>{3, std::nullopt, 4}));
  EXPECT_EQ(taken[0].short_system, 1u);
  EXPECT_EQ(taken[0].reference_system, 0u);
  EXPECT_EQ(count_hidden_staff_bars(pages, 3), 4u);
  EXPECT_EQ(choose_staff_count(pages), 3u);
  // A lone staff that fits no slot by name is not helped by the lenient test.
  pages[0].staves[4].name = "Trumpet";
  EXPECT_TRUE(match_hidden_staves(pages, systems_of_pages(pages), 3).empty());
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

TEST(HiddenStaves, ALargerFullSystemCountMustFitAndScoreHigher) {
  // One system of three staves holding 4, 4 and 5 bars.
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 3, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
  Measure extra = pages[0].measures.back();
  extra.x0 = 0.9f;
  extra.x1 = 0.95f;
  pages[0].measures.push_back(extra);
  EXPECT_FALSE(full_system_candidate(3, 2, pages));  // uneven
  EXPECT_FALSE(full_system_candidate(2, 2, pages));  // not larger
  EXPECT_TRUE(full_system_candidate(4, 2, pages));   // no system of four at all
  using Totals = std::map<std::size_t, std::size_t>;
  using Best = std::optional<std::pair<std::size_t, std::size_t>>;
  struct Case {
    const char* what;
    Totals totals;
    std::size_t current, score;
    Best best;
  };
  const Case cases[] = {
      {"the highest score", {{2, 10}, {3, 40}, {4, 20}, {5, 30}}, 2, 15, std::pair{30u, 5u}},
      {"equal scores: the smaller count", {{2, 10}, {4, 20}, {5, 20}}, 2, 15, std::pair{20u, 4u}},
      {"a score equal to the current one", {{2, 10}, {4, 20}}, 2, 20, std::nullopt},
      {"no larger count", {{1, 100}, {2, 10}}, 2, 10, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(best_full_system_count(c.totals, c.current, c.score, pages), c.best) << c.what;
}

TEST(HiddenStaves, UnitsFollowStaffGroupsByTheirEnds) {
  PageNotation page;
  add_line(page, 5, {{3, 4}});
  const PageSystem system{{0, 1, 2, 4, 3}, 0};
  struct Case {
    std::vector<Range> groups;
    std::vector<SlotGroup> units;
  };
  const Case cases[] = {
      {{}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},       {{{0, 2}}, {{0, 2}, {2, 3}, {3, 4}, {4, 5}}},
      {{{1, 4}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},  // position 3 holds staff 4, not 3
      {{{0, 3}, {0, 2}}, {{0, 3}, {3, 4}, {4, 5}}},          // the first group that fits
      {{{4, 6}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},  // would end beyond the system
      {{{2, 3}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},  // a group of one is no unit
  };
  for (const Case& c : cases) {
    page.groups = c.groups;
    EXPECT_EQ(staff_units(page, system), c.units);
  }
}

TEST(HiddenStaves, EachShortSystemTakesTheNearestFullSystemBeforeIt) {
  // A short system, a full one, a short one, a full one, on one page; the
  // full systems name their staves differently, so each short system is
  // matched against the one its reference is.
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 1, {{3, 4}});
  add_line(pages[0], 2, {{3, 4}});
  add_line(pages[0], 1, {{3, 4}});
  add_line(pages[0], 2, {{3, 4}});
  const std::vector<PageSystem> systems = systems_of_pages(pages);
  ASSERT_EQ(systems.size(), 4u);
  // No full system comes before the first short one: it takes the one after.
  EXPECT_EQ(full_systems(pages, systems, 2), (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(short_systems(pages, systems, 2), (std::vector<std::size_t>{0, 2}));
  const auto matches = match_hidden_staves(pages, systems, 2);
  // Unnamed treble staves against two trebles: two ways each.
  EXPECT_TRUE(matches.empty());
  // Treble over bass in the first full system, bass over treble in the
  // second; the second short system is a bass staff.
  for (std::size_t staff : {2u, 3u, 4u}) pages[0].measures[staff].music->written.clef = ClefOnLine{Clef::F, 4};
  const auto bass = match_hidden_staves(pages, systems, 2);
  ASSERT_EQ(bass.size(), 2u);
  EXPECT_EQ(bass[0].short_system, 0u);
  EXPECT_EQ(bass[0].reference_system, 1u);
  EXPECT_EQ(bass[0].slots, (std::vector<std::optional<std::size_t>>{0, std::nullopt}));
  EXPECT_EQ(bass[1].short_system, 2u);
  EXPECT_EQ(bass[1].reference_system, 1u);
  EXPECT_EQ(bass[1].slots, (std::vector<std::optional<std::size_t>>{std::nullopt, 3}));
}

TEST(HiddenStaves, TwoHalvesOfOneSystemAreLeftAlone) {
  const char* names[] = {"Flute", "Oboe", "Horn", "Flute", "Horn"};
  struct Case {
    const char* what;
    float shift;  // of the bar lines of the second short system
    bool between_full;
    std::size_t matched;
  };
  const Case cases[] = {
      {"the same bar lines", 0.0049f, false, 0},
      {"bar lines 0.006 apart", 0.006f, false, 2},
      {"a full system between them", 0.0f, true, 2},
  };
  for (const Case& c : cases) {
    std::vector<PageNotation> pages(1);
    add_line(pages[0], 3, {{3, 4}, {3, 4}});
    add_line(pages[0], 1, {{3, 4}, {3, 4}});
    if (c.between_full) add_line(pages[0], 3, {{3, 4}, {3, 4}});
    add_line(pages[0], 1, {{3, 4}, {3, 4}});
    for (std::size_t k = 0; k < 3; ++k) pages[0].staves[k].name = names[k];
    pages[0].staves[3].name = names[3];
    if (c.between_full)
      for (std::size_t k = 0; k < 3; ++k) pages[0].staves[4 + k].name = names[k];
    pages[0].staves.back().name = names[4];
    for (Measure& m : pages[0].measures)
      if (m.staff + 1 == pages[0].staves.size()) m.x0 += c.shift, m.x1 += c.shift;
    const auto systems = systems_of_pages(pages);
    EXPECT_EQ(match_hidden_staves(pages, systems, 3).size(), c.matched) << c.what;
    EXPECT_EQ(count_hidden_staff_bars(pages, 3), 2 * c.matched) << c.what;
    EXPECT_EQ(fill_hidden_staves(pages).has_value(), c.matched > 0) << c.what;
  }
}

TEST(HiddenStaves, AStaffsClefIsItsFirstWrittenClefOrItsFirstBarsClef) {
  PageNotation page;
  add_line(page, 1, {{3, 4}, {3, 4}});
  for (Measure& m : page.measures) m.music->written.clef.reset();
  EXPECT_EQ(staff_clef(page, 0, 0), std::nullopt);
  page.measures[1].clef = Clef::F;
  EXPECT_EQ(staff_clef(page, 0, 0), std::nullopt);  // the first bar has none
  page.measures[0].clef = Clef::C;
  EXPECT_EQ(staff_clef(page, 0, 0), (ClefOnLine{Clef::C, 0}));
  page.measures[1].music->written.clef = ClefOnLine{Clef::G, 2};
  EXPECT_EQ(staff_clef(page, 0, 0), (ClefOnLine{Clef::G, 2}));
  EXPECT_EQ(staff_clef(page, 0, 1), std::nullopt);  // no bars
}

TEST(HiddenStaves, TheViolinsOfAQuartetLineTakeTheirSlots) {
  const auto bytes = testing::read_fixture("parts/ly_quartet.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading r = read_notation(*score);
  EXPECT_EQ(choose_staff_count(r.pages), 4u);
  const std::vector<PageSystem> systems = systems_of_pages(r.pages);
  const auto taken = match_hidden_staves(r.pages, systems, 4);
  ASSERT_EQ(taken.size(), 1u);
  const std::vector<std::size_t>& violins = systems[taken[0].short_system].staves;
  ASSERT_EQ(violins.size(), 2u);
  EXPECT_EQ(taken[0].slots,
            (std::vector<std::optional<std::size_t>>{violins[0], violins[1], std::nullopt, std::nullopt}));
  EXPECT_EQ(count_hidden_staff_bars(r.pages, 4), 8u);
  EXPECT_FALSE(full_system_candidate(4, 4, r.pages));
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

TEST(HiddenStaves, AVirtualBarWithNothingToBorrowIsReadAsEmpty) {
  for (const bool clef_known : {true, false}) {
    std::vector<PageNotation> pages(1);
    add_line(pages[0], 2, {{3, 4}, {3, 4}});
    add_line(pages[0], 1, {{3, 4}, {3, 4}});
    const char* names[] = {"Flute", "Oboe", "Flute"};
    for (std::size_t k = 0; k < 3; ++k) pages[0].staves[k].name = names[k];
    pages[0].measures[4].music = tl::unexpected(Culprit::DoesNotFill);  // the short system's first bar
    if (!clef_known)
      for (Measure& m : pages[0].measures)
        if (m.staff == 1) m.music->written.clef.reset(), m.clef.reset();
    const auto filled = fill_hidden_staves(pages);
    ASSERT_TRUE(filled);
    std::vector<const Measure*> oboe;
    for (const Measure& m : (*filled)[0].measures)
      if (m.staff == 3) oboe.push_back(&m);
    ASSERT_EQ(oboe.size(), 2u);
    EXPECT_EQ(oboe[0]->music, MeasureOutcome(tl::unexpected(Culprit::Empty)));
    EXPECT_EQ(oboe[1]->music.has_value(), clef_known);
  }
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
