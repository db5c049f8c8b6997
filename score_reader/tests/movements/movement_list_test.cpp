// Movement starts as the measures they begin with, system headings without
// running heads, and the movement breaks and titles of an export, on hand-made
// pages and on scores engraved by MuseScore and LilyPond.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "export_parts/export_test_support.hpp"
#include "notation_test_support.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_notes.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::system_cue;

Measure measure(std::uint64_t staff, float x0) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x0 + 0.1f;
  m.music = MeasureMusic{};
  return m;
}

TEST(MovementStarts, TheLeftmostMeasureOfTheStartsStaff) {
  std::vector<PageNotation> pages(3);
  pages[0].systems = {system_cue(0)};
  pages[0].measures = {measure(0, 0.1f)};
  pages[1].systems = {system_cue(0, "Menuet")};
  pages[1].measures = {measure(0, 0.3f), measure(1, 0.05f), measure(0, 0.12f), measure(0, 0.12f)};
  // A heading over a staff without measures on its page gives no key.
  pages[2].systems = {system_cue(1, "Trio")};
  pages[2].measures = {measure(0, 0.1f)};
  EXPECT_EQ(list_movement_starts(pages), (std::vector<MeasureKey>{{1, 0, 0.12f}}));
  EXPECT_TRUE(list_movement_starts({}).empty());
}

TEST(MovementStarts, RunningHeadsAreNoHeadings) {
  std::vector<PageNotation> pages(3);
  pages[0].systems = {system_cue(0, "Sonata No. 1"), system_cue(2)};
  pages[1].systems = {system_cue(0, "SONATA no 2!"), system_cue(3, "Allegro")};
  // pages[2] has no systems and gives no entry.
  const std::vector<SystemHeadingEntry> entries = system_headings(pages);
  ASSERT_EQ(entries.size(), 4u);
  std::vector<std::optional<std::string>> headings;
  for (const SystemHeadingEntry& e : entries) headings.push_back(e.cues.heading);
  EXPECT_EQ(headings, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, std::nullopt, "Allegro"}));
  EXPECT_EQ(entries[3].page, 1u);
  EXPECT_EQ(entries[3].cues.top_staff, 3u);
  EXPECT_EQ(entries[1].cues.top_staff, 2u);
}

using BarIndex = std::unordered_map<MeasureKey, std::size_t, MeasureKeyHash>;

// Systems of one staff, two per page, each system's staff with one measure
// at 0.1 (bar 2p + s) and one at 0.5 (bar 2p + s + 1 counted apart).
struct Systems {
  std::vector<PageNotation> pages;
  BarIndex bars;
  explicit Systems(std::size_t page_count) : pages(page_count) {
    std::size_t bar = 0;
    for (std::size_t p = 0; p < page_count; ++p) {
      pages[p].slur_engraver = Engraver::MuseScore;
      for (std::uint64_t s = 0; s < 2; ++s) {
        pages[p].systems.push_back(system_cue(s));
        pages[p].measures.push_back(measure(s, 0.5f));
        pages[p].measures.push_back(measure(s, 0.1f));
        bars[{p, s, 0.1f}] = bar++;
        bars[{p, s, 0.5f}] = bar++;
      }
    }
  }
  SystemCues& system(std::size_t page, std::size_t s) { return pages[page].systems[s]; }
  // "Trio" over the second system of page 0, after a final bar.
  void trio() {
    system(0, 0).ends_final = true;
    system(0, 1).heading = "Trio";
  }
};

TEST(MovementBreaks, HeadingsWithMoreEvidenceOnMuseScorePages) {
  const struct {
    const char* name;
    void (*arrange)(Systems&);
    std::vector<MovementBreak> breaks;
  } cases[] = {
      {"a heading after a final bar", [](Systems& s) { s.trio(); }, {{2, "Trio"}}},
      {"a heading alone is no break", [](Systems& s) { s.system(0, 1).heading = "Trio"; }, {}},
      {"a final bar alone is no break", [](Systems& s) { s.system(0, 0).ends_final = true; }, {}},
      {"an indented heading",
       [](Systems& s) {
         s.system(1, 0).heading = "Rondo";
         s.system(1, 0).x0 = 0.15f;
       },
       {{4, "Rondo"}}},
      {"on a page engraved by Sibelius",
       [](Systems& s) {
         s.trio();
         s.pages[0].slur_engraver = Engraver::Sibelius;
       },
       {}},
      {"a running head on every page is no heading",
       [](Systems& s) {
         s.system(0, 0).ends_final = true;
         s.system(0, 1).heading = "Sonata";
         s.system(1, 0).heading = "SONATA";
       },
       {}},
      {"a start whose measure is in no bar",
       [](Systems& s) {
         s.trio();
         s.bars.erase({0, 1, 0.1f});
       },
       {}},
      {"two starts on one bar: the first found holds it",
       [](Systems& s) {
         s.trio();
         s.system(0, 1).ends_final = true;
         s.system(1, 0).heading = "Coda";
         s.bars[{1, 0, 0.1f}] = 2;
       },
       {{2, "Trio"}}},
      {"sorted by bar",
       [](Systems& s) {
         s.trio();
         s.system(0, 1).ends_final = true;
         s.system(1, 0).heading = "Coda";
         std::swap(s.bars[{1, 0, 0.1f}], s.bars[{0, 1, 0.1f}]);
       },
       {{2, "Coda"}, {4, "Trio"}}},
  };
  for (const auto& c : cases) {
    Systems s(2);
    c.arrange(s);
    EXPECT_EQ(movement_list(s.pages, s.bars), c.breaks) << c.name;
  }
  // A start on the first bar begins nothing.
  Systems s(2);
  s.trio();
  s.bars[{0, 1, 0.1f}] = 0;
  EXPECT_TRUE(movement_list(s.pages, s.bars).empty());
  EXPECT_TRUE(movement_titles(s.pages, s.bars).empty());
}

TEST(MovementBreaks, OneTitlePerMovement) {
  Systems s(3);
  s.system(0, 0).heading = "Suite";
  s.system(0, 1).ends_final = true;
  s.system(1, 0).heading = "Menuetto";
  s.system(1, 1).ends_final = true;
  s.system(2, 0).heading = "Gigue";
  using Titles = std::vector<std::optional<std::string>>;
  EXPECT_EQ(movement_titles(s.pages, s.bars), (Titles{"Suite", "Menuetto", "Gigue"}));
  // The first system's heading repeated on another page is a running head.
  s.system(2, 1).heading = "SUITE";
  EXPECT_EQ(movement_titles(s.pages, s.bars), (Titles{std::nullopt, "Menuetto", "Gigue"}));
  // A break without a heading of its own keeps its place.
  EXPECT_EQ(section_names("Suite", std::vector<MovementBreak>{{3, std::nullopt}}), (Titles{"Suite", std::nullopt}));
}

TEST(MovementBreaks, EngravedMovements) {
  // MuseScore: three movements under title frames, each after a final bar
  // and a section break; LilyPond: a second piece after a final bar.
  using Titles = std::vector<std::optional<std::string>>;
  const struct {
    const char* file;
    std::size_t bars, starts;
    std::vector<MovementBreak> breaks;
    Titles titles;
  } cases[] = {
      {"parts/ms_movements.pdf", 12, 2, {{4, "Menuetto"}, {8, "Trio"}}, {"Sonatina", "Menuetto", "Trio"}},
      {"ly_cues.pdf", 10, 1, {}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<PageNotation> pages = testing::read_fixture_pages(c.file);
    const std::vector<std::vector<MeasureKey>> sources = export_fixtures::built_bar_sources(pages, false);
    const std::size_t bar_count = sources.size();
    BarIndex bars;
    for (std::size_t b = 0; b < bar_count; ++b)
      for (const MeasureKey& k : sources[b]) bars[k] = b;
    EXPECT_EQ(bar_count, c.bars) << c.file;
    const std::vector<MeasureKey> starts = list_movement_starts(pages);
    EXPECT_EQ(starts.size(), c.starts) << c.file;
    EXPECT_EQ(movement_list(pages, bars), c.breaks) << c.file;
    EXPECT_EQ(movement_titles(pages, bars), c.titles) << c.file;

    // The quality notes put every break on a new page under its heading.
    ExportScore score;
    score.pages = pages;
    score.bar_index = bars;
    EXPECT_EQ(movement_titles(score), c.titles) << c.file;
    ScoreParts parts;
    parts.parts.resize(1);
    parts.parts[0].measures.resize(bar_count);
    parts.bar_sources = sources;
    apply_quality_notes(parts, score, ShortfallPolicy::StrictReject);
    std::vector<MovementBreak> marked;
    std::size_t movement_starts = 0;
    for (std::size_t b = 0; b < bar_count; ++b) {
      const PartMeasure& m = parts.parts[0].measures[b];
      if (m.new_page) marked.push_back({b, m.heading});
      movement_starts += m.movement_start;
    }
    EXPECT_EQ(marked, c.breaks) << c.file;
    EXPECT_EQ(movement_starts, c.starts) << c.file;
    EXPECT_EQ(parts.movement_title, c.titles.empty() ? std::nullopt : c.titles.front()) << c.file;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
