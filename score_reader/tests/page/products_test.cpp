// The correction tools' lists of a page: heads and open heads of the
// melodies fixture against its notes, accidental boxes around their glyphs,
// and the page's straight lines in order.
#include <gtest/gtest.h>

#include "pdf_test_support.hpp"
#include "staff/bar_tally.hpp"
#include "test_paths.hpp"
#include "tolvarine/score_reader/page/products.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

// Checks the lists drawn from a page's primitives, once on engraved pages and once on a page built
// by hand. The expected counts come from one notes file, and both engravings of the melodies must
// match them, so a change to the notes needs both PDFs engraved again.
TEST(PageProducts, MelodiesHeadsAndOpenHeads) {
  const auto expected = testing::load_expected_bars(std::string(TOLVARINE_TEST_DATA) + "/bars/melodies.notes");
  ASSERT_TRUE(expected);
  std::size_t notes = 0, open = 0;
  for (const auto& bar : *expected)
    for (const auto& n : bar.notes) {
      // Entries without a pitch are left out, since the total is compared with the number of note
      // heads.
      if (!n.midi) continue;
      ++notes;
      // A half note or longer has an open head: 1/2 counts, 1/4 does not.
      if (compare_frac(n.dur, Frac{1, 2}) >= 0) ++open;
    }
  for (const char* file : {"bars/ly_melodies.pdf", "bars/ms_melodies.pdf"}) {
    SCOPED_TRACE(file);
    auto score = open_pdf_document(testing::read_fixture(file));
    ASSERT_TRUE(score);
    const PagePrimitives page = read_pdf_page(*score, 0).value();
    const PageSymbolLists lists = sort_page_symbols(page);
    EXPECT_EQ(lists.heads.size(), notes);
    EXPECT_EQ(selected_head_centres(page).size(), open);
    for (const AccidentalBox& b : symbol_boxes(page)) {
      EXPECT_LT(b.x0, b.x1);
      EXPECT_LT(b.y0, b.origin.y + 1e-6f);
      EXPECT_GT(b.y1, b.y0);
    }
  }
}

TEST(PageProducts, SegmentsHorizontalFirst) {
  PagePrimitives page;
  page.horizontal_lines = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}};
  page.vertical_lines = {{0.7f, 0.8f, 0.9f}};
  // Horizontal lines are stored as y, x0, x1 and vertical ones as x, y0, y1, while segments are
  // x0, y0, x1, y1, so {0.1, 0.2, 0.3} becomes {0.2, 0.1, 0.3, 0.1}.
  EXPECT_EQ(join_segments(page),
            (std::vector<PageSegment>{{0.2f, 0.1f, 0.3f, 0.1f}, {0.5f, 0.4f, 0.6f, 0.4f}, {0.7f, 0.8f, 0.7f, 0.9f}}));
  const PageSymbolLists none = sort_page_symbols(page);
  EXPECT_TRUE(none.heads.empty() && none.dots.empty() && none.flags.empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
