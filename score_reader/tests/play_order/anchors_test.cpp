// Timelines along the play order and the passages of the anchors.

#include <gtest/gtest.h>

#include <vector>

#include "play_order/play_order_support.hpp"
#include "tolvarine/score_reader/play_order/anchors.hpp"

namespace tolvarine::score_reader {
namespace {

// One staff per system, the given number of bars on each, 0.2 wide from
// x = 0.1; bar k of the page is a whole note of pitch 60 + k in 4/4, or
// unread without a length when listed in `unread`.
PageNotation page_of(std::vector<int> systems, std::vector<int> unread = {}) {
  PageNotation p;
  p.slur_engraver = Engraver::MuseScore;
  int k = 0;
  for (std::size_t s = 0; s < systems.size(); ++s) {
    const float top = 0.1f + 0.2f * static_cast<float>(s);
    p.staves.push_back({top, top + 0.04f, 0.1f, 0.9f, s, {}});
    for (int b = 0; b < systems[s]; ++b, ++k) {
      Measure m;
      m.staff = s;
      m.clef = Clef::G;
      m.x0 = 0.1f + 0.2f * static_cast<float>(b);
      m.x1 = m.x0 + 0.2f;
      if (std::find(unread.begin(), unread.end(), k) != unread.end()) {
        m.music = unexpected(Culprit::UnreadNote);
        m.left_out = {{m.x0, top}};
      } else {
        MeasureMusic music;
        music.length = {1, 1};
        music.notes = {{static_cast<std::uint8_t>(60 + k), {0, 1}, {1, 1}, 0}};
        m.music = music;
      }
      p.measures.push_back(m);
    }
  }
  return p;
}

std::vector<double> beats_of(const std::vector<TimelineBarStart>& bars) {
  std::vector<double> out;
  for (const TimelineBarStart& b : bars) out.push_back(b.beat);
  return out;
}

TEST(Anchors, TimelineFromABarInsideARepeat) {
  // Four bars, the repeat ending at bar 2: 0 1 2 0 1 2 3.
  std::vector<PageNotation> pages = {page_of({4})};
  pages[0].form.repeats = {{0, 0.7f, false, true}};
  const auto timeline = acoustic_timeline(pages, 1);
  ASSERT_TRUE(timeline);
  EXPECT_EQ(beats_of(timeline->bars), (std::vector<double>{0, 4, 8, 12, 16, 20}));
  EXPECT_EQ(timeline->bars[2].bar, 0u);
  EXPECT_EQ(timeline->passage.length, 24);
  EXPECT_EQ(timeline->passage.exit, (PassageExit{PassageExit::Kind::Finished, 0}));
  ASSERT_EQ(timeline->passage.events.size(), 6u);
  EXPECT_EQ(timeline->passage.events[0].gap, 4);
  EXPECT_EQ(timeline->passage.events[5].gap, 4);
  for (const TimelineEvent& e : timeline->passage.events) EXPECT_FALSE(e.closing);
}

TEST(Anchors, ABarThatIsNeverPlayedHasNoTimeline) {
  // An ending for a third pass of a repeat that is played twice.
  std::vector<PageNotation> pages = {page_of({3})};
  pages[0].form.voltas = {{0, 0.3f, 0.5f, {3}, false}};
  EXPECT_FALSE(acoustic_timeline(pages, 1));
  EXPECT_TRUE(acoustic_timeline(pages, 2));
}

TEST(Anchors, BarsWithoutALengthLastAsLongAsTheBarBefore) {
  const std::vector<PageNotation> pages = {page_of({4}, {0, 2})};
  const auto timeline = acoustic_timeline(pages, 0);
  ASSERT_TRUE(timeline);
  EXPECT_EQ(beats_of(timeline->bars), (std::vector<double>{0, 3, 7, 11}));
  EXPECT_EQ(timeline->passage.length, 15);
}

TEST(Anchors, PassagesThroughTheEndOfAPage) {
  // Three systems of two bars; a repeat from the first bar to the end of the
  // last system, then a page of one system.
  std::vector<PageNotation> pages = {page_of({2, 2, 2}), page_of({2})};
  pages[0].form.repeats = {{2, 0.5f, false, true}};
  const auto [passages, page] = anchors_for_page(pages, 0);
  EXPECT_EQ(page, 0u);
  ASSERT_EQ(passages.size(), 2u);
  EXPECT_EQ(passages[0].exit, (PassageExit{PassageExit::Kind::Back, 0}));
  EXPECT_EQ(passages[1].exit, (PassageExit{PassageExit::Kind::Away, 1}));
  for (const AnchorPassage& p : passages) {
    EXPECT_EQ(p.length, 16);
    ASSERT_EQ(p.events.size(), 4u);
    EXPECT_EQ(p.events[0].beat, 0);
    std::vector<bool> closing;
    for (const TimelineEvent& e : p.events) closing.push_back(e.closing);
    EXPECT_EQ(closing, (std::vector<bool>{false, false, true, true}));
  }
  EXPECT_TRUE(anchors_for_page(pages, 5).first.empty());

  // Through the listed pages every exit is Away or Finished.
  const std::uint64_t both[] = {1, 0};
  const auto [through, largest] = anchors_for_pages(pages, both);
  EXPECT_EQ(largest, 1u);
  ASSERT_EQ(through.size(), 1u);
  EXPECT_EQ(through[0].exit.kind, PassageExit::Kind::Finished);
  EXPECT_EQ(through[0].length, 4 * 14);
  const std::uint64_t second[] = {1};
  const auto last_page = anchors_for_pages(pages, second).first;
  ASSERT_EQ(last_page.size(), 1u);
  for (const TimelineEvent& e : last_page[0].events) EXPECT_TRUE(e.closing);  // one system
  EXPECT_EQ(anchors_for_pages(pages, {}), (std::pair<std::vector<AnchorPassage>, std::uint64_t>{{}, 0}));
}

TEST(Anchors, AnEngravedPieceAlongItsPlayOrder) {
  // The repeat with two endings and D.C. al Fine: fifteen bars of 4/4 played,
  // one note each; the line break falls after the first ending.
  for (const char* file : {"ly_form_voltas.pdf", "ms_form_voltas.pdf"}) {
    SCOPED_TRACE(file);
    const std::vector<PageNotation> pages = play_order_testing::read_pages(file);
    const auto timeline = acoustic_timeline(pages, 0);
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->bars.size(), 15u);
    EXPECT_EQ(timeline->passage.length, 60);
    ASSERT_EQ(timeline->passage.events.size(), 15u);
    EXPECT_EQ(timeline->passage.events[4].notes, (std::vector<std::pair<bool, std::uint8_t>>{{true, 74}}));
    // The page's two systems are its last two: one passage through them all,
    // whose events on the second line close it.
    const auto [passages, page] = anchors_for_page(pages, 0);
    ASSERT_EQ(passages.size(), 1u);
    EXPECT_EQ(passages[0].exit.kind, PassageExit::Kind::Finished);
    std::size_t closing = 0;
    for (const TimelineEvent& e : passages[0].events) closing += e.closing;
    EXPECT_EQ(closing, 2u);  // bars 5 and 6, where the piece ends at the Fine
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
