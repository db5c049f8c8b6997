// What a page may cost: streams that decode past the 64 MiB limit, and small
// crafted files whose glyphs, forms or text would multiply the work.

#include <gtest/gtest.h>

#include "crafted_pdfs.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(PdfLimits, OversizedFormIsSkipped) {
  const std::string form = testing::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 600 800]",
                                                  "0 100 m 100 100 l S" + std::string(67'108'865, ' '), true);
  auto score = open_pdf_document(
      testing::make_pdf("0 200 m 100 200 l S /F Do", "<< /XObject << /F 5 0 R >> >>", {form}));
  ASSERT_TRUE(score);
  PagePrimitives p = read_pdf_page(*score, 0).value();
  ASSERT_EQ(p.horizontal_lines.size(), 1u);  // the page's own line only
  EXPECT_NEAR(p.horizontal_lines[0].y, 600.0f / 800, 1e-5);
}

// A page content that decodes past the limit is not read (the page is
// reported unreadable), and its decoding stops there: a file of 1 MB that
// would give 1 GB.
TEST(PdfLimits, OversizedPageContentIsSkipped) {
  const auto bytes = testing::content_bomb_pdf(1024);
  EXPECT_LT(bytes.size(), 1u << 20);
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const auto big = read_pdf_page(*score, 0);
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().page, 0u);
  auto small = open_pdf_document(testing::content_bomb_pdf(1));
  ASSERT_TRUE(small);
  EXPECT_EQ(read_pdf_page(*small, 0).value().horizontal_lines.size(), 1u);
}

// A composite glyph whose components nest and branch has an outline while its
// expanded work is small, none past it; the page goes on either way.
TEST(PdfLimits, CompositeGlyphWorkIsCapped) {
  struct Case {
    int levels, fanout;
    bool outline;
  };
  for (const Case c : {Case{2, 3, true}, Case{8, 6, false}, Case{8, 10, false}}) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels of " + std::to_string(c.fanout));
    auto score = open_pdf_document(testing::composite_glyph_pdf(c.levels, c.fanout));
    ASSERT_TRUE(score);
    PagePrimitives p = read_pdf_page(*score, 0).value();
    ASSERT_EQ(p.glyph_prints.size(), 1u);
    EXPECT_EQ(p.glyph_prints[0].has_outline, c.outline);
    EXPECT_EQ(p.horizontal_lines.size(), 1u);
  }
}

// A page reads glyph outlines up to its outline work: of 500 glyphs of
// 19,999 points each, the first have outlines and the last none.
TEST(PdfLimits, OutlineWorkOfAPageIsCapped) {
  auto score = open_pdf_document(testing::many_large_glyphs_pdf(500, 19'999));
  ASSERT_TRUE(score);
  PagePrimitives p = read_pdf_page(*score, 0).value();
  ASSERT_EQ(p.glyph_prints.size(), 500u);
  EXPECT_TRUE(p.glyph_prints.front().has_outline);
  EXPECT_FALSE(p.glyph_prints.back().has_outline);
  EXPECT_EQ(p.horizontal_lines.size(), 1u);
}

// Every draw of a form counts its operations: forms drawn ten million times
// over stop the page at its operation budget, while a form drawn a few times
// in different places is drawn at each.
TEST(PdfLimits, NestedFormsCountTheirOperations) {
  {
    auto score = open_pdf_document(testing::nested_forms_pdf(7, 10, "0 100 m 200 100 l S"));
    ASSERT_TRUE(score);
    PagePrimitives p = read_pdf_page(*score, 0).value();
    for (const auto& line : p.horizontal_lines) EXPECT_NE(line.y, 700.0f / 800);  // the page stopped before it
  }
  {
    const std::string form = testing::stream_object(
        "/Type /XObject /Subtype /Form /BBox [0 0 600 800] /Resources << /XObject << /L 6 0 R >> >>", "/L Do", true);
    const std::string line = testing::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 600 800]",
                                                    "0 0 m 100 0 l S", false);
    auto score = open_pdf_document(testing::make_pdf("q 1 0 0 1 0 100 cm /F Do Q q 1 0 0 1 0 300 cm /F Do Q",
                                                     "<< /XObject << /F 5 0 R >> >>", {form, line}));
    ASSERT_TRUE(score);
    PagePrimitives p = read_pdf_page(*score, 0).value();
    ASSERT_EQ(p.horizontal_lines.size(), 2u);
    EXPECT_NEAR(p.horizontal_lines[0].y, 700.0f / 800, 1e-5);
    EXPECT_NEAR(p.horizontal_lines[1].y, 500.0f / 800, 1e-5);
  }
}

// Each glyph of a text-showing operator counts toward the operation budget.
TEST(PdfLimits, ShownGlyphsCountAsOperations) {
  struct Case {
    std::size_t glyphs;
    bool line_after;
  };
  for (const Case c : {Case{1000, true}, Case{5'000'000, false}}) {
    SCOPED_TRACE(c.glyphs);
    auto score = open_pdf_document(testing::long_text_pdf(c.glyphs));
    ASSERT_TRUE(score);
    PagePrimitives p = read_pdf_page(*score, 0).value();
    EXPECT_EQ(p.horizontal_lines.size(), c.line_after ? 1u : 0u);
  }
}

// A page holds at most 250,000 records: past it the drawing ends, within
// one text operator too.
TEST(PdfLimits, PageRecordsAreCapped) {
  constexpr std::size_t kRecords = 250'000;
  {
    auto score = open_pdf_document(testing::repeated_content_pdf("0 0 m 0 5 5 5 5 0 c f\n", 300'000));
    ASSERT_TRUE(score);
    PagePrimitives p = read_pdf_page(*score, 0).value();
    EXPECT_GT(p.shapes.size(), kRecords / 2);
    EXPECT_LE(p.shapes.size(), kRecords + 256);
  }
  {
    auto score = open_pdf_document(testing::composite_glyph_pdf(1, 1, 300'000));
    ASSERT_TRUE(score);
    PagePrimitives p = read_pdf_page(*score, 0).value();
    EXPECT_EQ(p.glyphs.size(), kRecords);
    EXPECT_TRUE(p.horizontal_lines.empty());  // the line after the text is not drawn
  }
}

// Rest blocks heaped on their staff lines: the pass after the page weighs a
// bounded number of lines and ends with the rests it found.
TEST(PdfLimits, HeapedRestBlocksEndThePass) {
  auto score = open_pdf_document(testing::repeated_content_pdf(
      "0 100 m 300 100 l 0 106 m 300 106 l 0 112 m 300 112 l S 150 112 7 3 re f\n", 40'000));
  ASSERT_TRUE(score);
  PagePrimitives p = read_pdf_page(*score, 0).value();
  EXPECT_EQ(p.horizontal_lines.size(), 120'000u);
  EXPECT_GT(p.shapes.size(), 0u);
  EXPECT_LT(p.shapes.size(), 1'000u);
}

}  // namespace
}  // namespace tolvarine::score_reader
