#include <gtest/gtest.h>

#include "tolvarine/score_reader/musicxml/dynamics.hpp"
#include "tolvarine/score_reader/musicxml/hairpins.hpp"
#include "tolvarine/score_reader/musicxml/harmony.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using Texts = std::vector<std::string>;

TEST(AgreedMarks, DynamicsAgreeOnlyWhenAllCandidatesAreEqual) {
  struct Case {
    Texts candidates;
    std::optional<std::string> agreed;
  };
  const Case cases[] = {
      {{"p"}, "p"},
      {{"p", "p"}, "p"},
      {{"p", "mp"}, std::nullopt},
      {{"f", "f", "f"}, "f"},
      {{"f", "p", "f"}, std::nullopt},
      {{"f", "f", "p", "p"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = agreed_dynamic(7, c.candidates);
    EXPECT_EQ(got ? std::optional<std::string>(got->second) : std::nullopt, c.agreed);
    if (got) {
      EXPECT_EQ(got->first, 7u);
    }
  }
  const DynamicCandidates bar = {{3, {"mf"}}, {1, {"p", "pp"}}, {0, {"sfz", "sfz"}}};
  const std::vector<std::pair<std::uint64_t, std::string>> expected = {{0, "sfz"}, {3, "mf"}};
  EXPECT_EQ(agreed_dynamics(bar), expected);
}

TEST(AgreedMarks, ChordsCompareEveryField) {
  ChordRead c7;
  c7.root = {U'C', 0};
  c7.kind = SharedText::literal("dominant");
  c7.text = "7";
  c7.degrees = {{9, 0, DegreeKind::Add}};
  ChordRead sharp_nine = c7;
  sharp_nine.degrees[0].alter = 1;
  ChordRead over_e = c7;
  over_e.bass = Pitch{U'E', 0};
  ChordRead d7 = c7;
  d7.root.step = U'D';

  EXPECT_EQ(agreed_chord(0, {c7, c7})->second, c7);
  EXPECT_FALSE(agreed_chord(0, {c7, sharp_nine}));  // only a degree's alteration differs
  EXPECT_FALSE(agreed_chord(0, {c7, over_e}));
  EXPECT_FALSE(agreed_chord(0, {d7, c7, d7}));
  const auto agreed = agreed_chords({{2, {over_e, over_e}}, {5, {c7, d7}}});
  ASSERT_EQ(agreed.size(), 1u);
  EXPECT_EQ(agreed[0].first, 2u);
  EXPECT_EQ(agreed[0].second, over_e);
}

// A page of one staff (top 100) with three bars of quarter notes C D E F.
PageNotation hairpin_page(Engraver engraver) {
  PageNotation page;
  page.slur_engraver = engraver;
  page.staves.push_back(Staff{.top = 100, .bottom = 140, .x0 = 0, .x1 = 600, .system = 0, .name = std::nullopt});
  for (int b = 0; b < 3; ++b) {
    MeasureMusic music;
    music.length = {1, 1};
    for (std::uint32_t n = 0; n < 4; ++n)
      music.notes.push_back({static_cast<std::uint8_t>(60 + 2 * n + b), reduce_frac(n, 4), {1, 4}, 0});
    Measure m;
    m.staff = 0;
    m.x0 = 200.0f * static_cast<float>(b);
    m.x1 = m.x0 + 200;
    m.music = std::move(music);
    page.measures.push_back(std::move(m));
  }
  return page;
}

Hairpin hairpin(std::optional<NoteRef> start, std::optional<Stop> stop, float y = 150, Wedge wedge = Wedge::Crescendo) {
  Hairpin h;
  h.start = start;
  h.stop = stop;
  h.y = y;
  h.wedge = wedge;
  return h;
}

TEST(Wedges, OnlyMuseScoreAndDoricoPagesGiveWedges) {
  for (Engraver e : {Engraver::MuseScore, Engraver::Finale, Engraver::Dorico, Engraver::Capella, Engraver::Sibelius,
                     Engraver::LilyPond, Engraver::Other}) {
    std::vector<PageNotation> pages = {hairpin_page(Engraver::Sibelius), hairpin_page(e)};
    for (auto& p : pages) p.hairpins.push_back(hairpin(NoteRef{0, 1}, Stop{1, {1, 2}}, 90, Wedge::Diminuendo));
    const auto spans = collect_wedges(pages);
    const bool kept = e == Engraver::MuseScore || e == Engraver::Dorico;
    ASSERT_EQ(spans.size(), kept ? 1u : 0u) << static_cast<int>(e);
    if (!kept) continue;
    const WedgeSpan expected{.start_page = 1,
                             .start_staff = 0,
                             .start_onset = {1, 4},
                             .start_x = 0,
                             .start_midi = 62,
                             .stop_page = 1,
                             .stop_staff = 0,
                             .stop_onset = {1, 2},
                             .stop_x = 200,
                             .stop_midi = 65,
                             .kind = 1,
                             .at_end = false,
                             .above = true};
    EXPECT_EQ(spans[0], expected);
  }
}

TEST(Wedges, StopsJoinsAndSkips) {
  PageNotation page = hairpin_page(Engraver::MuseScore);
  page.measures[2].music = tl::unexpected(Culprit::Empty);
  page.hairpins = {
      hairpin(NoteRef{0, 0}, std::nullopt),     // 0: broken at a system end, continued by 1
      hairpin(std::nullopt, Stop{1, {3, 4}}),   // 1: no start of its own
      hairpin(NoteRef{0, 0}, Stop{1, {3, 8}}),  // 2: stops between two notes
      hairpin(NoteRef{0, 2}, Stop{1, {1, 1}}),  // 3: runs to the bar line
      hairpin(NoteRef{0, 9}, Stop{1, {0, 1}}),  // 4: no such start note
      hairpin(NoteRef{0, 0}, Stop{2, {0, 1}}),  // 5: the stop bar was not read
      hairpin(NoteRef{7, 0}, Stop{1, {0, 1}}),  // 6: no such bar
      hairpin(NoteRef{0, 0}, std::nullopt),     // 7: joined to a hairpin the page does not have
  };
  page.hairpins[0].joined = 1;
  page.hairpins[7].joined = 99;
  page.hairpins[3].staff = 5;  // a staff the page does not have: not above
  const auto spans = collect_wedges(std::span<const PageNotation>(&page, 1));
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].stop_onset, (Frac{3, 4}));
  EXPECT_EQ(spans[0].stop_midi, 67);
  EXPECT_FALSE(spans[0].at_end);
  EXPECT_FALSE(spans[0].above);
  EXPECT_EQ(spans[1].start_midi, 64);
  EXPECT_EQ(spans[1].stop_onset, (Frac{0, 1}));
  EXPECT_EQ(spans[1].stop_midi, 61);
  EXPECT_TRUE(spans[1].at_end);
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
