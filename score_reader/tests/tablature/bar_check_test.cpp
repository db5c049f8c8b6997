// The bar check against the tablature: chords and columns, bars that stand
// or are refused on staves set in a music font, near matches, runs and the
// octave of staves drawn as outlines, and the staves without tablature.
#include <gtest/gtest.h>

#include <cstdlib>

#include "page/page_test_support.hpp"
#include "tablature/bar_check.hpp"

namespace tolvarine::score_reader::tablature {
namespace {

using testing::kPageW;

struct Ev {
  int midi;
  Frac onset, dur;
};

// A read bar of staff 0 from x 0.1 to 0.5 of the page, its heads one per note
// and its steps spelling the pitches (C major naturals and sharps alike).
Measure bar_of(const std::vector<Ev>& notes, std::optional<Frac> expected = std::nullopt) {
  MeasureMusic m;
  m.length = {1, 1};
  m.written.complete = true;
  static constexpr int kStep[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  for (const Ev& e : notes) {
    m.notes.push_back({static_cast<std::uint8_t>(e.midi), e.onset, e.dur, 0});
    m.heads.push_back({0.1f + 0.01f * static_cast<float>(m.heads.size()), 0.2f});
    m.written.steps.push_back(e.midi / 12 * 7 + kStep[e.midi % 12]);
  }
  Measure bar;
  bar.x0 = 0.1f, bar.x1 = 0.5f;
  bar.music = std::move(m);
  bar.expected = expected;
  return bar;
}

// Tablature columns at the given x (points, the bar spans 60 to 300).
TabStaffRead tab_at(const std::vector<std::pair<float, std::vector<int>>>& columns) {
  TabStaffRead t;
  for (const auto& [x, pitches] : columns)
    for (int p : pitches) t.notes.push_back({x, static_cast<std::uint8_t>(p)});
  return t;
}
// Columns 30 points apart from x 100.
TabStaffRead tab_of(const std::vector<std::vector<int>>& columns) {
  std::vector<std::pair<float, std::vector<int>>> at;
  for (std::size_t i = 0; i < columns.size(); ++i) at.push_back({100 + 30 * static_cast<float>(i), columns[i]});
  return tab_at(at);
}

const std::vector<StaffLines> kStaves{testing::staff_at(100)};  // space 10

void check(Measure& bar, const std::vector<TabStaffRead>& tabs, bool drawn, bool clef = true,
           std::string_view producer = "LilyPond") {
  std::vector<Measure> bars{bar};
  const EngraverProfile engraver = EngraverProfile::of(producer);
  check_bars_against_tab(bars, tabs, {kStaves, kPageW, {drawn}, {clef}, engraver});
  bar = bars[0];
}

std::vector<int> midis(const std::vector<NoteEvent>& events) {
  std::vector<int> out;
  for (const NoteEvent& e : events) out.push_back(e.midi);
  return out;
}

constexpr Frac k0{0, 1}, kQ{1, 4}, kH{1, 2}, k3Q{3, 4};

TEST(StaffChords, GroupedByOnsetAndSorted) {
  Measure bar = bar_of({{60, kH, kQ}, {55, k0, kH}, {64, kH, kQ}});
  bar.music->held.push_back({48, Frac{2, 4}, kQ, 1});
  const auto notes = staff_chords(*bar.music, false);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], (StaffChord{k0, {55}}));
  EXPECT_EQ(notes[1], (StaffChord{kH, {60, 64}}));
  // 2/4 is the same time as 1/2 but not the same onset: a chord of its own.
  const auto all = staff_chords(*bar.music, true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], (StaffChord{Frac{2, 4}, {48}}));
}

TEST(TabColumns, ToleranceFromTheFirstNote) {
  const std::vector<TabNote> notes{{100, 40}, {104, 47}, {108, 52}, {120, 55}};
  EXPECT_EQ(tab_columns(notes, 5).size(), 3u);  // 108 is 8 from the column's 100
  EXPECT_EQ(tab_columns(notes, 10).size(), 2u);
  EXPECT_EQ(tab_columns(notes, 8).size(), 3u);  // strictly less
}

TEST(CheckBarsAgainstTab, GlyphHeadStaves) {
  const struct {
    const char* name;
    std::vector<Ev> notes;
    TabStaffRead tab;
    bool stands;
    std::vector<int> partial;  // the notes kept before `expected` (3/4) of a refused bar
  } cases[] = {
      {"same pitches", {{40, k0, kH}, {52, kH, kH}}, tab_of({{40}, {52}}), true, {}},
      {"an octave below", {{52, k0, kH}, {64, kH, kH}}, tab_of({{40}, {52}}), true, {}},
      {"a chord", {{40, k0, kH}, {47, k0, kH}, {52, k0, kH}}, tab_of({{52, 40, 47}}), true, {}},
      {"a semitone off", {{40, k0, kH}, {52, kH, kQ}, {55, k3Q, kQ}}, tab_of({{40}, {53}, {55}}), false, {40, 52}},
      {"three chords, four columns",
       {{40, k0, kQ}, {45, kQ, kQ}, {50, kH, kH}},
       tab_of({{40}, {45}, {50}, {50}}),
       false,
       {40, 45, 50}},
      {"four columns, three within two spaces",
       {{40, k0, kQ}, {45, kQ, kQ}, {50, kH, kH}},
       tab_at({{100, {40}}, {130, {45}}, {160, {50}}, {170, {50}}}),
       true,
       {}},
      {"no notes, no tablature", {}, tab_of({}), true, {}},
      {"notes without tablature notes in the bar", {{40, k0, kH}}, tab_at({{40, {40}}, {300, {40}}}), false, {40}},
  };
  for (const auto& c : cases) {
    Measure bar = bar_of(c.notes, k3Q);
    const MeasureMusic before = *bar.music;
    check(bar, {c.tab}, false);
    if (c.stands) {
      ASSERT_TRUE(bar.music) << c.name;
      EXPECT_EQ(*bar.music, before) << c.name;
      continue;
    }
    ASSERT_FALSE(bar.music) << c.name;
    EXPECT_EQ(bar.music.error(), Culprit::TabDisagrees) << c.name;
    ASSERT_TRUE(bar.partial) << c.name;
    EXPECT_EQ(midis(bar.partial->notes), c.partial) << c.name;
  }
}

TEST(CheckBarsAgainstTab, OutlineHeadStavesTakeTheTablature) {
  const struct {
    const char* name;
    std::vector<Ev> notes;
    std::vector<std::vector<int>> tab;
    std::string_view producer;
    std::vector<int> midi;
    std::vector<Frac> onsets;
    bool complete;
  } cases[] = {
      {"near, an octave up", {{52, k0, kH}, {57, k0, kH}}, {{40, 46}}, "LilyPond", {52, 58}, {k0, k0}, true},
      {"near, on an iText page", {{52, k0, kH}, {57, k0, kH}}, {{40, 46}}, "iText 5.5.13", {40, 46}, {k0, k0}, true},
      {"exact", {{52, k0, kH}, {59, kH, kH}}, {{52}, {59}}, "LilyPond", {52, 59}, {k0, kH}, true},
      {"a run of three", {{55, k0, kQ}}, {{43}, {45}, {43}}, "LilyPond", {55, 57, 55}, {k0, {1, 12}, {1, 6}}, false},
  };
  for (const auto& c : cases) {
    Measure bar = bar_of(c.notes);
    check(bar, {tab_of(c.tab)}, true, true, c.producer);
    ASSERT_TRUE(bar.music) << c.name;
    EXPECT_EQ(midis(bar.music->notes), c.midi) << c.name;
    std::vector<Frac> onsets;
    for (const NoteEvent& e : bar.music->notes) onsets.push_back(e.onset);
    EXPECT_EQ(onsets, c.onsets) << c.name;
    EXPECT_EQ(bar.music->heads.size(), bar.music->notes.size()) << c.name;
    EXPECT_EQ(bar.music->written.complete, c.complete) << c.name;
  }
  // The run's notes share the read note's duration.
  Measure run = bar_of({{55, k0, kQ}});
  check(run, {tab_of({{43}, {45}, {43}})}, true);
  for (const NoteEvent& e : run.music->notes) EXPECT_EQ(e.dur, (Frac{1, 12}));
}

TEST(CheckBarsAgainstTab, OutlineHeadBarWithoutMatchIsTakenByEye) {
  Measure bar = bar_of({{40, k0, kH}, {50, kH, kH}, {60, k3Q, kQ}}, k3Q);
  check(bar, {tab_of({{44}, {55}, {67}})}, true);
  ASSERT_FALSE(bar.music);
  EXPECT_EQ(bar.music.error(), Culprit::TabDisagrees);
  EXPECT_EQ(bar.left_out.size(), 3u);
  ASSERT_EQ(bar.by_eye.size(), 2u);  // the third note starts at `expected`
  EXPECT_EQ(bar.by_eye[1].midi, 50);
  EXPECT_EQ(bar.by_eye[1].at, kH);
  EXPECT_EQ(bar.by_eye[1].until, k3Q);  // cut at `expected`
}

TEST(CheckBarsAgainstTab, OutlineHeadStavesWithoutTablature) {
  // No clef: the bar loses its reading.
  Measure bar = bar_of({{40, k0, kH}});
  check(bar, {}, true, false);
  ASSERT_FALSE(bar.music);
  EXPECT_EQ(bar.music.error(), Culprit::NoClef);
  // An empty bar keeps it.
  Measure empty = bar_of({});
  check(empty, {}, true, false);
  EXPECT_TRUE(empty.music);
  // A clef on an iText page: an octave down, 0 at the lowest.
  Measure itext = bar_of({{52, k0, kQ}, {7, kQ, kQ}});
  itext.by_eye.push_back({64, {}, k0, kQ});
  check(itext, {}, true, true, "iText 2.1.7");
  ASSERT_TRUE(itext.music);
  EXPECT_EQ(midis(itext.music->notes), (std::vector<int>{40, 0}));
  EXPECT_EQ(itext.by_eye[0].midi, 52);
  // Elsewhere nothing changes; nor on staves set in a music font.
  for (const auto& [drawn, producer] : {std::pair{true, "LilyPond"}, std::pair{false, "iText"}}) {
    Measure other = bar_of({{52, k0, kQ}});
    check(other, {}, drawn, true, producer);
    EXPECT_EQ(midis(other.music->notes), std::vector<int>{52});
  }
}

TEST(CheckBarsAgainstTab, DisagreementsWrittenForDebugging) {
  ::setenv("SCORE_READER_DEBUG", "", 1);
  const struct {
    bool drawn;
    const char* want;
  } cases[] = {
      {false, "tab disagrees, staff 0 x 0.100: staff [[40, 47], [52]]\n  tab [[41, 47], [52]]\n"},
      {true, "paths tab disagrees, staff 0 x 0.100: heads [[40, 47], [52]]\n  tab [[43, 47], [52]]\n"},
  };
  for (const auto& c : cases) {
    Measure bar = bar_of({{47, k0, kH}, {40, k0, kH}, {52, kH, kH}});
    ::testing::internal::CaptureStderr();
    check(bar, {tab_of({{c.drawn ? 43 : 41, 47}, {52}})}, c.drawn);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.want);
  }
  ::unsetenv("SCORE_READER_DEBUG");
  Measure quiet = bar_of({{40, k0, kH}});
  ::testing::internal::CaptureStderr();
  check(quiet, {tab_of({{41}})}, false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(quiet.music);
}

TEST(CheckBarsAgainstTab, TheFirstTablatureOfTheStaffCounts) {
  Measure bar = bar_of({{40, k0, kH}});
  TabStaffRead other = tab_of({{41}});
  other.staff = 1;
  check(bar, {other, tab_of({{40}}), tab_of({{41}})}, false);
  EXPECT_TRUE(bar.music);
}

}  // namespace
}  // namespace tolvarine::score_reader::tablature
