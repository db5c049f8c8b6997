// The hairpins the part builder takes from the pages, as spans between notes.

#include <gtest/gtest.h>

#include "tolvarine/score_reader/export_parts/score_parts.hpp"

namespace tolvarine::score_reader {
namespace {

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
    const auto spans = collect_part_wedges(pages);
    const bool kept = e == Engraver::MuseScore || e == Engraver::Dorico;
    ASSERT_EQ(spans.size(), kept ? 1u : 0u) << static_cast<int>(e);
    if (!kept) continue;
    const WedgeSpan expected{NoteAnchor{1, 0, 0, {1, 4}, 62}, NoteAnchor{1, 0, 200, {1, 2}, 65}, Wedge::Diminuendo,
                             false, true};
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
  const auto spans = collect_part_wedges(std::span<const PageNotation>(&page, 1));
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].stop.onset, (Frac{3, 4}));
  EXPECT_EQ(spans[0].stop.midi, 67);
  EXPECT_FALSE(spans[0].to_bar_end);
  EXPECT_FALSE(spans[0].above);
  EXPECT_EQ(spans[1].start.midi, 64);
  EXPECT_EQ(spans[1].stop.onset, (Frac{0, 1}));
  EXPECT_EQ(spans[1].stop.midi, 61);
  EXPECT_TRUE(spans[1].to_bar_end);
}

}  // namespace
}  // namespace tolvarine::score_reader
