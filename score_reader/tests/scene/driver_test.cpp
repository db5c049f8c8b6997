// The page loop of a document's reading.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene/driver.hpp"
#include "scene/one_note_bars.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::one_note_bar;

// Runs the page loop with lambdas standing in for the page reader, then the meter vote over
// finished pages. Each lambda gets a page index and the one context shared by the whole reading,
// and returns a page, or nullopt to stop. Bars that lose the vote give up their music and record
// the expected meter, and a later page can still repair bars of the page before through the
// context.
PageNotation page_of(std::vector<Measure> bars, bool text_meter = false, std::vector<bool> drawn = {}) {
  PageNotation page;
  page.measures = std::move(bars);
  page.text_meter = text_meter;
  page.drawn_as_paths = std::move(drawn);
  return page;
}

TEST(ReadPages, AnUnreadablePageEndsTheReadingAndIsNamed) {
  std::size_t asked = 0;
  const NotationReading r = read_pages(5, [&](std::size_t i, ReadingContext&) -> std::optional<PageNotation> {
    ++asked;
    if (i == 2) return std::nullopt;
    return page_of({one_note_bar({1, 1}, 0), one_note_bar({1, 1}, 0), one_note_bar({3, 4}, 0)}, true);
  });
  // Pages 0 and 1 are read and page 2 fails, so pages 3 and 4 are never asked for.
  EXPECT_EQ(asked, 3u);
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(r.unread_page, 2u);
  EXPECT_EQ(r.page_count, 5u);
  EXPECT_FALSE(r.complete());
  // The pages read still go through the meter consensus.
  EXPECT_EQ(r.pages[1].measures[2].expected, (Frac{1, 1}));
  EXPECT_FALSE(r.pages[1].measures[2].music.has_value());

  // This callback would fail on its first call, so a complete result shows that zero pages means
  // no call.
  const NotationReading none = read_pages(0,
                                          [](std::size_t, ReadingContext&) { return std::optional<PageNotation>(); });
  EXPECT_TRUE(none.pages.empty());
  EXPECT_TRUE(none.complete());
}

TEST(ReadPages, FixesFromTheNextPageGoToThePageBefore) {
  const MeasureMusic joined = *one_note_bar({1, 2}, 0).music;
  const NotationReading r = read_pages(3, [&](std::size_t i, ReadingContext& context) -> std::optional<PageNotation> {
    if (i == 0) {
      Measure cut;
      cut.music = unexpected(Culprit::DoesNotFill);
      cut.x0 = 0.7f;
      cut.culprit_x = 0.8f;
      cut.partial = joined;
      cut.left_out = {{0.75f, 0.2f}};
      cut.items = {ReadItem{{60}, {1, 2}, 0.75f, {}, {}}};
      context.carry_count = {4, 1};
      return page_of({one_note_bar({1, 1}, 0), cut});
    }
    EXPECT_EQ(context.carry_count, (PartialCounters{4, 1}));             // the context travels from page to page
    // Each fix pairs a bar index on the preceding page with its new music; page 0 has two bars, so
    // index 9 must be skipped.
    if (i == 1) context.pending_bar_fixes = {{1, joined}, {9, joined}};  // the second names no bar
    if (i == 2) context.pending_bar_fixes = {{0, joined}};               // page 1 has no bars
    return page_of({});
  });
  ASSERT_EQ(r.pages.size(), 3u);
  const Measure& fixed = r.pages[0].measures[1];
  EXPECT_EQ(fixed.music, MeasureOutcome(joined));
  // A fix clears what the failed reading left behind, while the bar's position and items stay.
  EXPECT_FALSE(fixed.partial);
  EXPECT_FALSE(fixed.culprit_x);
  EXPECT_TRUE(fixed.left_out.empty());
  EXPECT_FLOAT_EQ(fixed.x0, 0.7f);
  EXPECT_EQ(fixed.items.size(), 1u);
  EXPECT_TRUE(r.complete());
}

TEST(SettleDocumentMeter, BarsOfEveryPageVoteTogether) {
  // Page 1 sets its meters as text; page 2 draws staff 1 as paths; page 3
  // is neither and keeps its bars untouched.
  std::vector<PageNotation> pages = {
      page_of({one_note_bar({3, 4}, 0), one_note_bar({3, 4}, 0), one_note_bar({3, 4}, 0)}, true),
      page_of({one_note_bar({1, 1}, 0), one_note_bar({1, 1}, 1), one_note_bar({3, 4}, 1)}, false, {false, true}),
      page_of({one_note_bar({1, 1}, 0)}),
  };
  // Among text-set and path-drawn bars, 3/4 leads four to one; page 2's staff 1 alone would tie at
  // one each.
  settle_document_meter(pages);
  EXPECT_EQ(pages[1].measures[1].expected, (Frac{3, 4}));
  EXPECT_FALSE(pages[1].measures[1].music.has_value());
  EXPECT_TRUE(pages[1].measures[2].music.has_value());
  // The path flag counts per staff: staff 0 of this page is unflagged, so its 1/1 bar is left
  // alone.
  EXPECT_FALSE(pages[1].measures[0].expected);
  EXPECT_FALSE(pages[2].measures[0].expected);
  EXPECT_TRUE(pages[2].measures[0].music.has_value());
}

}  // namespace
}  // namespace tolvarine::score_reader
